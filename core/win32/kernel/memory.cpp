/*
 * Answers the game's memory calls by turning Win32 flags and edge cases into calls on the platform
 * layer. The virtual memory pair picks one platform operation from the type bits, the heap
 * functions deal with null before they pass a call on, the Global functions go straight through,
 * and the pointer tests turn a platform check round. No state is kept here; heaps, blocks and
 * handles come from the platform layer and go back to it. The game reaches the functions through
 * the table that RegisterMemoryApis fills.
 */
#include "core/win32/kernel/memory.h"

#include "core/game/api_table.h"
#include "core/platform/global_memory.h"
#include "core/platform/heap.h"
#include "core/platform/log.h"
#include "core/platform/memory_map.h"
#include "core/platform/virtual_memory.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

constexpr uint32_t kMemCommit = 0x1000;
constexpr uint32_t kMemReserve = 0x2000;
constexpr uint32_t kMemDecommit = 0x4000;
constexpr uint32_t kMemRelease = 0x8000;
constexpr uint32_t kPageReadWrite = 0x4;
constexpr uint32_t kHeapZeroMemory = 0x8;
constexpr uint32_t kHeapReallocInPlaceOnly = 0x10;

void* GAME_API VirtualAlloc(void* address, uint32_t size, uint32_t type, uint32_t protection) {
    // Another protection is logged and then has no effect, because none of the platform calls
    // below takes a protection.
    if (protection != kPageReadWrite) {
        LogOnce("api-vprot", "platform: VirtualAlloc protection %x (read/write used)", protection);
    }
    // Just the reserve and commit bits choose the operation, and other bits are dropped. So 0x3000
    // reserves and commits in one step, 0x2000 only reserves, 0x1000 only commits, and a type with
    // neither bit gives null.
    switch (type & (kMemReserve | kMemCommit)) {
    case kMemReserve | kMemCommit: return PlatformVirtualAlloc(address, size);
    case kMemReserve: return PlatformVirtualReserve(address, size);
    case kMemCommit: return PlatformVirtualCommit(address, size);
    default: return nullptr;
    }
}

BOOL GAME_API VirtualFree(void* address, uint32_t size, uint32_t type) {
    // The whole value has to match here, unlike in VirtualAlloc. Both bits together, 0xC000, fall
    // to the default and fail.
    switch (type) {
    // Win32 releases a reservation as a whole, so a size other than zero fails before the platform
    // is asked.
    case kMemRelease: return size == 0 && PlatformVirtualRelease(address);
    case kMemDecommit: return PlatformVirtualDecommit(address, size);
    default: return false;
    }
}

// The options and both sizes are not passed on, so the platform heap never learns of a maximum
// that the game names.
PlatformHeap* GAME_API HeapCreate(uint32_t /*options*/, uint32_t /*initialSize*/, uint32_t /*maximumSize*/) {
    return PlatformHeapCreate();
}

BOOL GAME_API HeapDestroy(PlatformHeap* heap) {
    if (heap == nullptr) {
        return false;
    }
    PlatformHeapDestroy(heap);
    return true;
}

void* GAME_API HeapAlloc(PlatformHeap* heap, uint32_t flags, uint32_t size) {
    return heap != nullptr ? PlatformHeapAlloc(heap, size, (flags & kHeapZeroMemory) != 0) : nullptr;
}

BOOL GAME_API HeapFree(PlatformHeap* heap, uint32_t /*flags*/, void* block) {
    // The block is tested first, so freeing null succeeds even without a heap. A real block needs
    // a heap as well.
    return block == nullptr || (heap != nullptr && PlatformHeapFree(heap, block));
}

uint32_t GAME_API HeapSize(PlatformHeap* heap, uint32_t /*flags*/, void* block) {
    // A null heap or block gives kNoHeapSize and not zero, which could be the size of a real
    // block.
    return heap != nullptr && block != nullptr ? PlatformHeapSize(heap, block) : kNoHeapSize;
}

void* GAME_API HeapReAlloc(PlatformHeap* heap, uint32_t flags, void* block, uint32_t size) {
    // Unlike C's realloc, a null block does not become a new allocation; the call fails.
    if (heap == nullptr || block == nullptr) {
        return nullptr;
    }
    return PlatformHeapReAlloc(heap, block, size, (flags & kHeapZeroMemory) != 0,
                               (flags & kHeapReallocInPlaceOnly) != 0);
}

HANDLE GAME_API GlobalAlloc(uint32_t flags, uint32_t size) { return PlatformGlobalAlloc(flags, size); }

HANDLE GAME_API GlobalReAlloc(HANDLE block, uint32_t size, uint32_t flags) {
    return PlatformGlobalReAlloc(block, size, flags);
}

HANDLE GAME_API GlobalFree(HANDLE block) { return PlatformGlobalFree(block); }

void* GAME_API GlobalLock(HANDLE block) { return PlatformGlobalLock(block); }

BOOL GAME_API GlobalUnlock(HANDLE block) { return PlatformGlobalUnlock(block); }

HANDLE GAME_API GlobalHandle(void* data) { return PlatformGlobalHandle(data); }

BOOL GAME_API IsBadReadPtr(const void* address, uint32_t size) {
    // The platform says whether the access is possible, while the game asks whether it is bad,
    // hence the negation.
    return !PlatformCheckMemory(address, size, MemoryAccess::kRead);
}

BOOL GAME_API IsBadWritePtr(const void* address, uint32_t size) {
    return !PlatformCheckMemory(address, size, MemoryAccess::kWrite);
}

BOOL GAME_API IsBadCodePtr(const void* address) {
    // A code pointer comes without a size, so a single byte is tested for execution.
    return !PlatformCheckMemory(address, 1, MemoryAccess::kExecute);
}

}  // namespace

void RegisterMemoryApis() {
    // The functions above have internal linkage, so one that is missing from this list cannot be
    // reached from outside.
    RegisterApis(kKernel32, {
                                {"VirtualAlloc", VirtualAlloc},
                                {"VirtualFree", VirtualFree},
                                {"HeapCreate", HeapCreate},
                                {"HeapDestroy", HeapDestroy},
                                {"HeapAlloc", HeapAlloc},
                                {"HeapFree", HeapFree},
                                {"HeapSize", HeapSize},
                                {"HeapReAlloc", HeapReAlloc},
                                {"GlobalAlloc", GlobalAlloc},
                                {"GlobalReAlloc", GlobalReAlloc},
                                {"GlobalFree", GlobalFree},
                                {"GlobalLock", GlobalLock},
                                {"GlobalUnlock", GlobalUnlock},
                                {"GlobalHandle", GlobalHandle},
                                {"IsBadReadPtr", IsBadReadPtr},
                                {"IsBadWritePtr", IsBadWritePtr},
                                {"IsBadCodePtr", IsBadCodePtr},
                            });
}

}  // namespace vantral
