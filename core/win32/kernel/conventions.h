// The ways in which KERNEL32's functions pass their results back.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/platform/windows_abi.h"

namespace vantral {

constexpr std::string_view kKernel32 = "KERNEL32.dll";

inline HANDLE InvalidHandle() { return PointerAt(0xFFFFFFFF); }

// Copies as much of the text as fits with a terminator, and gives the number of characters copied.
inline uint32_t CopyTextCut(std::string_view text, char* buffer, uint32_t size) {
    if (buffer == nullptr || size == 0) {
        return 0;
    }
    const size_t length = text.copy(buffer, size - 1);
    buffer[length] = '\0';
    return length;
}

// Copies the text and gives its length, or writes nothing and gives the size that the buffer needs.
inline uint32_t CopyTextOrAskForRoom(std::string_view text, char* buffer, uint32_t size) {
    return buffer != nullptr && text.size() < size ? CopyTextCut(text, buffer, size) : text.size() + 1;
}

}  // namespace vantral
