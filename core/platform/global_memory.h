// GlobalAlloc and its family. A movable block is known by a handle, a fixed one by its data.
#pragma once

#include <cstdint>

#include "core/platform/windows_abi.h"

namespace vantral {

constexpr uint32_t kGlobalMoveable = 0x2;
constexpr uint32_t kGlobalZeroInit = 0x40;
constexpr uint32_t kGlobalModify = 0x80;

HANDLE PlatformGlobalAlloc(uint32_t flags, uint32_t size);
HANDLE PlatformGlobalReAlloc(HANDLE handle, uint32_t size, uint32_t flags);

// Null on success. A value that is no block is given back untouched.
HANDLE PlatformGlobalFree(HANDLE handle);

void* PlatformGlobalLock(HANDLE handle);

// True while the block is still locked.
bool PlatformGlobalUnlock(HANDLE handle);

HANDLE PlatformGlobalHandle(void* data);

}  // namespace vantral
