// The game speaks Windows-1252 and the host UTF-8. What the code page lacks becomes a question mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantral {

char16_t Cp1252ToCodePoint(char byte);
std::optional<char> CodePointToCp1252(char32_t codePoint);

void Utf8AppendCodePoint(std::string& text, char32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);

// Converts a zero-terminated text, which may be null, into at most capacity - 1 bytes and a terminator.
void Utf16ToCp1252Buffer(const char16_t* text, char* buffer, size_t capacity);

}  // namespace vantral
