// Case and character classes for the UTF-16 units that code page 1252 can hold.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantral {

std::u16string Widen1252(std::string_view text);

char16_t ToUpper1252(char16_t unit);
char16_t ToLower1252(char16_t unit);

// Windows' CT_CTYPE1 bits.
uint16_t CharType1252(char16_t unit);

// By the units' values, with no rules of language.
std::strong_ordering CompareString1252(std::u16string_view first, std::u16string_view second,
                                       bool ignoreCase);

}  // namespace vantral
