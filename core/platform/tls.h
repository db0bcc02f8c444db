// The game's thread-local storage slots: TlsAlloc and its family.
#pragma once

#include <cstdint>

namespace vantral {

constexpr uint32_t kTlsOutOfIndexes = 0xFFFFFFFF;

uint32_t PlatformTlsAlloc();
bool PlatformTlsFree(uint32_t slot);
bool PlatformTlsSetValue(uint32_t slot, void* value);

// Clears the last error on success, since null is also a value.
void* PlatformTlsGetValue(uint32_t slot);

}  // namespace vantral
