// Small text helpers. Case is ASCII case, whatever the locale, as in the game's file and key names.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace vantral {

[[gnu::format(printf, 1, 2)]] std::string FormatToString(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string FormatToStringV(const char* format, va_list arguments);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool IsLetter(char c) { return ToLower(c) >= 'a' && ToLower(c) <= 'z'; }

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}
bool ContainsNoCase(std::string_view text, std::string_view piece);

// The pieces between any of the separator characters, leaving out the empty ones.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// A path's halves, cut after its last slash or backslash: FolderOf(path) + FileNameOf(path) is the path.
std::string_view FolderOf(std::string_view path);
std::string_view FileNameOf(std::string_view path);

}  // namespace vantral
