/*
 * Formats text the way wsprintfA does by walking the format, copying plain characters and handing
 * one conversion at a time to the host's snprintf. ReadConversion splits a conversion into its
 * parts, Expand takes the matching argument, and Print writes it out. The arguments are read in
 * step with the format, so a conversion that took too much or too little would spoil those after
 * it.
 */
#include "core/win32/kernel/format.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/game/api_table.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr int kBufferSize = 1024;

struct Conversion {
    std::string_view text;    // All of it, from the percent sign on.
    std::string_view layout;  // The percent sign, flags, width and precision, which printf understands.
    char type = '\0';         // None when the format ends first.
    bool wide = false;
};

// Expects a format that starts with a percent sign. "%-08lX!" gives the layout "%-08", the type X
// and the text "%-08lX".
Conversion ReadConversion(std::string_view format) {
    size_t position = 1;
    const auto skipAll = [&](std::string_view characters) {
        // At the end of the format the search gives npos, which is cut back to the size.
        position = std::min(format.find_first_not_of(characters, position), format.size());
    };
    const auto skipOne = [&](std::string_view characters) {
        const bool there = position < format.size() && characters.find(format[position]) != format.npos;
        position += there ? 1 : 0;
        return there;
    };
    constexpr std::string_view kDigits = "0123456789";
    skipAll("-#0");
    skipAll(kDigits);
    if (skipOne(".")) {
        skipAll(kDigits);
    }
    // Taken before the size letters are skipped, so they never reach printf. A host whose long has
    // 64 bits would otherwise expect more than the 32 bits that are passed.
    const std::string_view layout = format.substr(0, position);
    const bool isLong = skipOne("lL");
    const bool isShort = !isLong && skipOne("h");
    const char type = position < format.size() ? format[position] : '\0';
    // Capital C and S are wide unless an h comes before them; the small ones are wide only after l
    // or L. So "%S" and "%ls" are wide and "%hS" is not.
    const bool wide = type == 'C' || type == 'S' ? !isShort : isLong;
    // substr stops at the end of the format. The text holds at least the percent sign, so the loop
    // in FormatAsWindows always moves on.
    return {format.substr(0, position + 1), layout, type, wide};
}

// Whatever lies beyond the buffer would be cut from the result anyway.
template <typename Argument>
std::string Print(const Conversion& conversion, char type, Argument argument) {
    char buffer[kBufferSize];
    const std::string format = std::string(conversion.layout) + type;
    const int length = std::snprintf(buffer, sizeof buffer, format.c_str(), argument);
    // snprintf returns the length it wanted, or a negative number on failure. "%2000d" wants 2000
    // and is cut to the 1023 characters that are in the buffer.
    return {buffer, static_cast<size_t>(std::clamp(length, 0, kBufferSize - 1))};
}

char Narrow(uint32_t unit) { return unit <= 0xFF ? static_cast<char>(unit) : '?'; }

std::string PrintString(const Conversion& conversion, const void* text) {
    if (text == nullptr || !conversion.wide) {
        return Print(conversion, 's', text != nullptr ? static_cast<const char*>(text) : "(null)");
    }
    const std::u16string_view wide = static_cast<const char16_t*>(text);
    std::string narrow(wide.size(), '\0');
    std::ranges::transform(wide, narrow.begin(), Narrow);
    return Print(conversion, 's', narrow.c_str());
}

// The list is passed by reference so that each va_arg moves the one list on for the next
// conversion.
std::string Expand(const Conversion& conversion, va_list& arguments) {
    switch (conversion.type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    // All of these take 32 bits, and the type letter decides how they are read: 0xFFFFFFFF is -1
    // with d and 4294967295 with u.
    case 'X': return Print(conversion, conversion.type, va_arg(arguments, uint32_t));
    case 'c':
    case 'C': {
        const uint32_t character = va_arg(arguments, uint32_t);
        return Print(conversion, 'c', conversion.wide ? Narrow(character) : static_cast<char>(character));
    }
    case 's':
    case 'S': return PrintString(conversion, va_arg(arguments, const void*));
    case '%': return "%";
    // An unknown type, or a format that ends early, comes out as it was written and takes no
    // argument.
    default: return std::string(conversion.text);
    }
}

std::string FormatAsWindows(std::string_view format, va_list& arguments) {
    std::string result;
    while (!format.empty()) {
        if (format.front() == '%') {
            const Conversion conversion = ReadConversion(format);
            result += Expand(conversion, arguments);
            format.remove_prefix(conversion.text.size());
        } else {
            result += format.front();
            format.remove_prefix(1);
        }
    }
    return result;
}

// The caller clears the stack, since only it knows how many arguments it passed.
uint32_t GAME_CDECL WsprintfA(char* buffer, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string result = FormatAsWindows(format != nullptr ? format : "", arguments);
    va_end(arguments);
    return CopyTextCut(result, buffer, kBufferSize);
}

}  // namespace

void RegisterFormatApis() { RegisterApi("USER32.dll", "wsprintfA", WsprintfA); }

}  // namespace vantral
