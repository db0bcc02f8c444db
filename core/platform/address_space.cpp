/*
 * Reserves address ranges, so that later mappings cannot land in them: the range of the game's
 * image, and the gaps above 2 GB found by walking the sorted memory map.
 */
#include "core/platform/address_space.h"

#include <sys/mman.h>

#include "common/game_profile.h"
#include "core/platform/memory_map.h"
#include "core/platform/virtual_memory.h"
#include "core/platform/windows_abi.h"

namespace vantral {
namespace {

constexpr uint32_t kUpperStart = 0x80000000;
constexpr uint32_t kUpperEnd = 0xFFFF0000;
constexpr uint32_t kMainStackGrowth = 0x4000000;

}  // namespace

bool ReserveGameRange() {
    return ReserveExactly(kGameBase, kGameRangeEnd) &&
           mprotect(PointerAt(kGameBase), kPageSize, PROT_READ) == 0;
}

void ReserveUpperAddressSpace() {
    std::optional<std::vector<MemoryRegion>> taken = ReadMemoryMap();
    if (!taken) {
        return;
    }
    for (MemoryRegion& region : *taken) {
        // The main stack grows downwards, so up to 64 MB below it stay unreserved. The minimum
        // keeps the subtraction from wrapping.
        region.start -= region.isMainStack ? std::min(region.start, kMainStackGrowth) : 0;
    }
    // Ends the last gap at kUpperEnd, as the loop only fills space in front of a region.
    taken->push_back({.start = kUpperEnd, .end = UINT32_MAX});
    std::ranges::sort(*taken, {}, &MemoryRegion::start);

    uint32_t cursor = kUpperStart;
    for (const MemoryRegion& region : *taken) {
        if (cursor < region.start) {
            ReserveExactly(cursor, region.start);
        }
        cursor = std::max(cursor, region.end);
    }
}

}  // namespace vantral
