/*
 * Formats, compares, splits and replaces text. The comparisons rest on EqualsNoCase, which lowers
 * one character at a time, except that ContainsNoCase searches lowered copies. Split, FolderOf and
 * FileNameOf return views into the caller's text, which must outlive them.
 */
#include "common/text.h"

#include <algorithm>
#include <cstdio>

namespace vantral {

std::string FormatToString(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatToStringV(format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatToStringV(const char* format, va_list arguments) {
    char buffer[256];
    va_list firstTry;
    // A va_list can be walked only once, so the first try gets a copy and the original is left for
    // the second.
    va_copy(firstTry, arguments);
    // vsnprintf returns the length of the whole text even when it had to cut it. An error is
    // negative, and becomes an empty text.
    const size_t length = std::max(std::vsnprintf(buffer, sizeof buffer, format, firstTry), 0);
    va_end(firstTry);
    // 255 characters fit with their closing zero; 256 need the second try.
    if (length < sizeof buffer) {
        return {buffer, length};
    }
    std::string text(length, '\0');
    std::vsnprintf(text.data(), length + 1, format, arguments);
    return text;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = ToLower(c);
    }
    return lower;
}

std::string ToUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = ToUpper(c);
    }
    return upper;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // A text shorter than the prefix stays shorter here, and the unequal lengths make the
    // comparison fail.
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool ContainsNoCase(std::string_view text, std::string_view piece) {
    return Contains(ToLower(text), ToLower(piece));
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const size_t end = text.find_first_of(separators, start);
        // For the last piece `end` is npos: substr stops at the end of the text, and the next
        // search finds nothing.
        pieces.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever. What was put in is not searched again: replacing
    // "aa" by "a" in "aaa" gives "aa".
    for (size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string_view FileNameOf(std::string_view path) { return path.substr(FolderOf(path).size()); }

}  // namespace vantral
