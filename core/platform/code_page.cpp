/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, one character at a time by way of its code
 * point. Both directions of the 1252 conversion share one table for the bytes 0x80 to 0x9F. What
 * cannot be read or represented becomes a question mark, so a conversion does not fail.
 */
#include "core/platform/code_page.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace vantral {
namespace {

// The only bytes that are not their own code point. The five unassigned ones are, as on Windows.
constexpr uint8_t kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> specialCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One comparison checks both ends, because a value below 0x80 wraps to a huge unsigned number.
bool IsSpecial(char32_t value) { return value - kFirstSpecial < specialCodePoints.size(); }

// Takes one character off the text. A malformed one costs only its first byte.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    // The text must not be empty.
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    const int leadingOnes = std::countl_one(lead);
    if (leadingOnes == 0) {
        return lead;
    }
    const size_t following = leadingOnes - 1;
    // Rejects a stray continuation byte, which has one leading one, a lead with more than four,
    // and a sequence that the text cuts short.
    if (following < 1 || following > 3 || following > text.size()) {
        return std::nullopt;
    }
    // Keeps the lead's payload bits. For E2 82 AC that is 2, and the two following bytes make it
    // 0x82 and then 0x20AC.
    char32_t codePoint = lead & (0x7F >> leadingOnes);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80) {
            return std::nullopt;
        }
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // Taken off only once all following bytes have passed, so after a failure reading resumes
    // right behind the lead.
    text.remove_prefix(following);
    return codePoint;
}

}  // namespace

char16_t Cp1252ToCodePoint(char byte) {
    const auto value = static_cast<uint8_t>(byte);
    return IsSpecial(value) ? specialCodePoints[value - kFirstSpecial] : char16_t{value};
}

std::optional<char> CodePointToCp1252(char32_t codePoint) {
    // Code points 0x80 to 0x9F go on to the table, where only the unassigned ones stand for
    // themselves.
    if (codePoint <= 0xFF && !IsSpecial(codePoint)) {
        return static_cast<char>(codePoint);
    }
    const auto* const found = std::ranges::find(specialCodePoints, codePoint);
    if (found == specialCodePoints.end()) {
        return std::nullopt;
    }
    return static_cast<char>(kFirstSpecial + (found - specialCodePoints.begin()));
}

void Utf8AppendCodePoint(std::string& text, char32_t codePoint) {
    constexpr uint8_t leadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Counts the bytes after the lead: 0x20AC passes two of the three limits and takes three bytes
    // in all.
    int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    text += static_cast<char>(leadMarks[following] | codePoint >> (6 * following));
    while (following-- > 0) {
        text += static_cast<char>(0x80 | (codePoint >> (6 * following) & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string converted;
    converted.reserve(text.size());
    for (const char byte : text) {
        Utf8AppendCodePoint(converted, Cp1252ToCodePoint(byte));
    }
    return converted;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string converted;
    converted.reserve(text.size());
    while (!text.empty()) {
        converted += CodePointToCp1252(TakeUtf8(text).value_or('?')).value_or('?');
    }
    return converted;
}

void Utf16ToCp1252Buffer(const char16_t* text, char* buffer, size_t capacity) {
    if (capacity == 0) {
        return;
    }
    size_t length = 0;
    // Stops one short of the capacity to leave room for the terminator. A null text gives an empty
    // string. Units are converted singly, so a surrogate pair becomes two question marks.
    for (; text != nullptr && length + 1 < capacity && text[length] != 0; ++length) {
        buffer[length] = CodePointToCp1252(text[length]).value_or('?');
    }
    buffer[length] = '\0';
}

}  // namespace vantral
