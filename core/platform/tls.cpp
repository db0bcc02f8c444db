#include "core/platform/tls.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "core/platform/errors.h"

namespace vantral {
namespace {

constexpr uint32_t kSlotCount = 1088;

std::mutex tlsSlotsMutex;
std::array<bool, kSlotCount> tlsSlotsUsed;

thread_local std::array<void*, kSlotCount> tlsSlots;

}  // namespace

uint32_t PlatformTlsAlloc() {
    const std::lock_guard lock(tlsSlotsMutex);
    auto* const unused = std::ranges::find(tlsSlotsUsed, false);
    if (unused == tlsSlotsUsed.end()) {
        return FailWith(kErrorNoMoreFiles, kTlsOutOfIndexes);
    }
    *unused = true;
    return unused - tlsSlotsUsed.begin();
}

bool PlatformTlsFree(uint32_t slot) {
    const std::lock_guard lock(tlsSlotsMutex);
    if (slot >= kSlotCount || !tlsSlotsUsed[slot]) {
        return FailWith(kErrorInvalidParameter);
    }
    tlsSlotsUsed[slot] = false;
    return true;
}

bool PlatformTlsSetValue(uint32_t slot, void* value) {
    if (slot >= kSlotCount) {
        return FailWith(kErrorInvalidParameter);
    }
    tlsSlots[slot] = value;
    return true;
}

void* PlatformTlsGetValue(uint32_t slot) {
    if (slot >= kSlotCount) {
        return FailWith(kErrorInvalidParameter, nullptr);
    }
    PlatformSetLastError(kErrorSuccess);
    return tlsSlots[slot];
}

}  // namespace vantral
