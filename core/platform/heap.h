// The game's heaps: host allocations that know their heap and their size.
#pragma once

#include <cstdint>

namespace vantral {

struct PlatformHeap;

constexpr uint32_t kNoHeapSize = 0xFFFFFFFF;

PlatformHeap* PlatformHeapCreate();

// Frees every block that is left.
void PlatformHeapDestroy(PlatformHeap* heap);

void* PlatformHeapAlloc(PlatformHeap* heap, uint32_t size, bool zero);
void* PlatformHeapReAlloc(PlatformHeap* heap, void* data, uint32_t size, bool zeroGrowth, bool inPlaceOnly);
bool PlatformHeapFree(PlatformHeap* heap, void* data);
uint32_t PlatformHeapSize(PlatformHeap* heap, void* data);

}  // namespace vantral
