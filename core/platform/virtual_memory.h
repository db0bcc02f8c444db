// Whole pages: the game's VirtualAlloc, and executable memory and code patches for the core itself.
#pragma once

#include <cstdint>

#include "common/byte_reader.h"

namespace vantral {

constexpr uint32_t kPageSize = 0x1000;
constexpr uint32_t kAllocationGranularity = 0x10000;

// Maps pages without access at exactly this place, if it is free. They are not a region that can be released.
bool ReserveExactly(uint32_t start, uint32_t end);

// A null address leaves the place to the system. Null on failure.
void* PlatformVirtualReserve(void* address, uint32_t size);
void* PlatformVirtualCommit(void* address, uint32_t size);
void* PlatformVirtualAlloc(void* address, uint32_t size);  // Both at once.

bool PlatformVirtualDecommit(void* address, uint32_t size);
bool PlatformVirtualRelease(void* address);

// Zeroed pages that can be read, written and run.
void* PlatformAllocExecutable(uint32_t size);
void PlatformFreeExecutable(void* address);
bool PlatformMakeExecutable(void* address, uint32_t size);

// Writes into code. Pages that were not writable get their protection back.
bool PlatformPatchCode(void* destination, ByteSpan bytes);

}  // namespace vantral
