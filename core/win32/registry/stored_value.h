// A registry value as the text behind the "=" of its line: "dword:1234", "hex:00ab", or the text itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/byte_reader.h"

namespace vantral {

enum class RegistryType : uint32_t { kText = 1, kExpandableText = 2, kBinary = 3, kNumber = 4 };

struct RegistryValue {
    RegistryType type;
    Bytes data;  // A text's terminator counts.
};

// A value named "...Path" is stored relative to the base folder, so that an installation can be moved.
std::string EncodeRegistryValue(std::string_view name, RegistryType type, std::optional<ByteSpan> data,
                                std::string_view baseFolder);
RegistryValue DecodeRegistryValue(std::string_view name, std::string_view stored,
                                  std::string_view baseFolder);

bool IsStoredAsText(std::string_view stored);

inline bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The stored form of what the game's own installer would have written. Names ignore case.
std::optional<std::string_view> RegistryDefault(std::string_view name);

}  // namespace vantral
