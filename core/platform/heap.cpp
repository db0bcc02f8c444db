/*
 * Gives each block a header in front of the data and links the blocks of a heap into a ring, so
 * that they can be checked, measured and freed together. Callers see only the data pointer; DataOf
 * and BlockOf convert between it and the header. The heap's mutex guards changes to the ring.
 */
#include "core/platform/heap.h"

#include <malloc.h>

#include <cstring>
#include <mutex>

#include "core/platform/errors.h"

namespace vantral {
namespace {

// Stands in front of the game's data, and keeps it on the allocator's 16-byte alignment.
struct HeapBlockHeader {
    PlatformHeap* volatile heap;  // Volatile, or the compiler would drop its clearing before free.
    HeapBlockHeader* previous;
    HeapBlockHeader* next;
    uint32_t size;
};
// Three pointers and a uint32_t make 16 bytes only where pointers have 4 bytes.
static_assert(sizeof(HeapBlockHeader) == 16);

// Keeps header plus data within 32 bits: a size of 0xFFFFFFF8 plus 16 would wrap round to 8.
constexpr uint32_t kLargestBlock = UINT32_MAX - sizeof(HeapBlockHeader);

uint8_t* DataOf(HeapBlockHeader* block) { return reinterpret_cast<uint8_t*>(block + 1); }

// Null unless the data is a live block of this heap.
HeapBlockHeader* BlockOf(PlatformHeap* heap, void* data) {
    if (data == nullptr) {
        return nullptr;
    }
    HeapBlockHeader* const block = static_cast<HeapBlockHeader*>(data) - 1;
    return block->heap == heap ? block : nullptr;
}

// Makes the neighbours that the block names point at it.
void Link(HeapBlockHeader* block) {
    block->previous->next = block;
    block->next->previous = block;
}

}  // namespace

struct PlatformHeap {
    std::mutex mutex;
    // The ring's head points at itself while the heap is empty, so linking and unlinking need no
    // null checks.
    HeapBlockHeader ring = {.previous = &ring, .next = &ring};
};

PlatformHeap* PlatformHeapCreate() { return new PlatformHeap; }

void PlatformHeapDestroy(PlatformHeap* heap) {
    // No lock is held here, because PlatformHeapFree takes the same non-recursive mutex. Each call
    // unlinks the first block, so the loop ends.
    while (heap->ring.next != &heap->ring) {
        PlatformHeapFree(heap, DataOf(heap->ring.next));
    }
    delete heap;
}

void* PlatformHeapAlloc(PlatformHeap* heap, uint32_t size, bool zero) {
    if (size > kLargestBlock) {
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    const size_t total = sizeof(HeapBlockHeader) + size;
    auto* const block = static_cast<HeapBlockHeader*>(zero ? calloc(1, total) : malloc(total));
    if (block == nullptr) {
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    const std::lock_guard lock(heap->mutex);
    *block = {.heap = heap, .previous = &heap->ring, .next = heap->ring.next, .size = size};
    Link(block);
    return DataOf(block);
}

void* PlatformHeapReAlloc(PlatformHeap* heap, void* data, uint32_t size, bool zeroGrowth, bool inPlaceOnly) {
    const std::lock_guard lock(heap->mutex);
    HeapBlockHeader* block = BlockOf(heap, data);
    if (block == nullptr) {
        return FailWith(kErrorInvalidParameter, nullptr);
    }
    const size_t total = sizeof(HeapBlockHeader) + size;
    // The usable size counts from the header, so it is compared with the total, not with the data
    // size.
    if (size > kLargestBlock || (inPlaceOnly && total > malloc_usable_size(block))) {
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    if (!inPlaceOnly) {
        block = static_cast<HeapBlockHeader*>(realloc(block, total));
        // A failed realloc leaves the old block intact, and its neighbours still point at it.
        if (block == nullptr) {
            return FailWith(kErrorNotEnoughMemory, nullptr);
        }
        // The block may have moved. Its header was copied along, but the neighbours still hold the
        // old address until this call.
        Link(block);
    }
    // block->size is still the old size here, so it must be updated only after the clearing.
    if (zeroGrowth && size > block->size) {
        std::memset(DataOf(block) + block->size, 0, size - block->size);
    }
    block->size = size;
    return DataOf(block);
}

bool PlatformHeapFree(PlatformHeap* heap, void* data) {
    const std::lock_guard lock(heap->mutex);
    HeapBlockHeader* const block = BlockOf(heap, data);
    if (block == nullptr) {
        return FailWith(kErrorInvalidParameter);
    }
    block->previous->next = block->next;
    block->next->previous = block->previous;
    block->heap = nullptr;
    free(block);
    return true;
}

uint32_t PlatformHeapSize(PlatformHeap* heap, void* data) {
    const HeapBlockHeader* const block = BlockOf(heap, data);
    // No block can be as large as kNoHeapSize, so the value is unambiguous; an empty block gives
    // 0.
    return block != nullptr ? block->size : kNoHeapSize;
}

}  // namespace vantral
