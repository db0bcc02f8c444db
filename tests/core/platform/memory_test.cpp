/*
 * Exercises three kinds of memory behind Windows-like calls: heap blocks, global blocks with
 * handles, and pages that are reserved, committed and released. The tests write known bytes,
 * resize or change the state, then look at contents, addresses and access rights. Refused calls
 * matter as much as successful ones, because they must leave the block or region usable. Sizes are
 * 32 bits wide, so values close to the maximum test for wrap-around.
 */
#include <gmock/gmock.h>
#include <sys/mman.h>

#include "core/platform/errors.h"
#include "core/platform/global_memory.h"
#include "core/platform/heap.h"
#include "core/platform/memory_map.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

// Takes the length explicitly and does not stop at a zero byte, so zeroed growth can be compared
// as well. The whole range must be readable.
std::string TextAt(void* data, size_t size) { return {static_cast<char*>(data), size}; }

TEST(Heaps, ResizeKeepsTheDataAndZeroesTheGrowth) {
    PlatformHeap* const heap = PlatformHeapCreate();
    void* const before = PlatformHeapAlloc(heap, 1, false);
    void* block = PlatformHeapAlloc(heap, 8, false);
    // A neighbour right behind the block stands in the way of growing it in place.
    PlatformHeapAlloc(heap, 1, false);
    EXPECT_EQ(AddressOf(block) % 16, 0U);
    std::memcpy(block, "abcdefgh", 8);

    EXPECT_EQ(PlatformHeapReAlloc(heap, block, 2, true, true), block);
    // Shrinking to 2 and growing back to 4 must clear bytes 2 and 3, or the old "cd" would show up
    // again in the final comparison.
    EXPECT_EQ(PlatformHeapReAlloc(heap, block, 4, true, true), block);
    // The last argument demands that the block stays where it is. When that is impossible the call
    // fails and the block keeps its size of 4; the same request without it may move the data.
    EXPECT_EQ(PlatformHeapReAlloc(heap, block, 5000, true, true), nullptr);
    EXPECT_EQ(PlatformHeapSize(heap, block), 4U);
    block = PlatformHeapReAlloc(heap, block, 5000, true, false);
    EXPECT_EQ(TextAt(block, 5000), "ab" + std::string(4998, '\0'));

    // The neighbours must have followed the move.
    EXPECT_TRUE(PlatformHeapFree(heap, before));
    PlatformHeapDestroy(heap);
}

TEST(Heaps, RefuseForeignBlocksAndSizesThatWrap) {
    PlatformHeap* const heap = PlatformHeapCreate();
    PlatformHeap* const other = PlatformHeapCreate();
    void* const block = PlatformHeapAlloc(heap, 8, true);
    // Adding a header or rounding up would wrap this size: 0xFFFFFFF8 + 16 is 8 in 32 bits, and a
    // tiny block would pass for a huge one.
    EXPECT_EQ(PlatformHeapAlloc(heap, 0xFFFFFFF8, false), nullptr);
    EXPECT_EQ(PlatformHeapReAlloc(heap, block, 0xFFFFFFF8, true, true), nullptr);
    EXPECT_EQ(PlatformGetLastError(), kErrorNotEnoughMemory);
    EXPECT_EQ(PlatformHeapSize(other, block), kNoHeapSize);
    // A refusal by the wrong heap must not damage the block, which its own heap then frees exactly
    // once.
    EXPECT_FALSE(PlatformHeapFree(other, block));
    EXPECT_TRUE(PlatformHeapFree(heap, block));
    EXPECT_FALSE(PlatformHeapFree(heap, block));
    EXPECT_EQ(PlatformGetLastError(), kErrorInvalidParameter);
}

TEST(GlobalBlocks, AMovableOneKeepsItsHandleAndCountsItsLocks) {
    HANDLE handle = PlatformGlobalAlloc(kGlobalMoveable, 2);
    std::memcpy(PlatformGlobalLock(handle), "ab", 2);
    // The handle survives the resize but the data may move, so the pointer has to be fetched by a
    // new lock. That makes two locks in total.
    EXPECT_EQ(PlatformGlobalReAlloc(handle, 100000, kGlobalZeroInit), handle);
    void* const data = PlatformGlobalLock(handle);
    EXPECT_EQ(TextAt(data, 100000), "ab" + std::string(99998, '\0'));
    EXPECT_EQ(PlatformGlobalHandle(data), handle);
    EXPECT_TRUE(PlatformGlobalUnlock(handle));
    // False means that the count has reached zero, not that the unlock failed.
    EXPECT_FALSE(PlatformGlobalUnlock(handle));
    EXPECT_EQ(PlatformGlobalFree(handle), nullptr);
}

TEST(GlobalBlocks, AFixedOneMovesOnlyWhenAllowedAndNothingElseIsFreed) {
    HANDLE block = PlatformGlobalAlloc(0, 4);
    // A fixed block's handle is its address, so it cannot move without changing the handle; the
    // caller must store the result of a resize.
    EXPECT_EQ(PlatformGlobalLock(block), block);
    EXPECT_EQ(PlatformGlobalReAlloc(block, 100000, 0), nullptr);
    block = PlatformGlobalReAlloc(block, 100000, kGlobalMoveable);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(PlatformGlobalFree(block), nullptr);

    int local = 0;
    // One handle was already freed and the other points into the stack. Free signals failure by
    // returning the handle it was given.
    for (HANDLE foreign : {block, HANDLE{&local}}) {
        EXPECT_EQ(PlatformGlobalFree(foreign), foreign);
        EXPECT_EQ(PlatformGlobalReAlloc(foreign, 8, kGlobalMoveable), nullptr);
        EXPECT_EQ(PlatformGetLastError(), kErrorInvalidHandle);
    }
}

TEST(Pages, GoFromReservedToCommittedAndBack) {
    auto* const region = static_cast<char*>(PlatformVirtualReserve(nullptr, 0x20000));
    ASSERT_EQ(AddressOf(region) % 0x10000, 0U);
    EXPECT_FALSE(PlatformCheckMemory(region, 1));

    // The range 0x1010 to 0x200F touches two pages, so both become usable from 0x1000 to 0x2FFF,
    // while the result is the address as passed.
    EXPECT_EQ(PlatformVirtualCommit(region + 0x1010, 0x1000), region + 0x1010);
    EXPECT_TRUE(PlatformCheckMemory(region + 0x1000, 0x2000, MemoryAccess::kWrite));
    EXPECT_FALSE(PlatformCheckMemory(region + 0x1000, 1, MemoryAccess::kExecute));
    EXPECT_TRUE(PlatformCheckMemory(region + 0x2FFF, 1));
    EXPECT_FALSE(PlatformCheckMemory(region + 0x2FFF, 2));
    // Start plus size wraps here, and a check that only compared the end address could accept it.
    EXPECT_FALSE(PlatformCheckMemory(region + 0x1000, UINT32_MAX));

    region[0x1000] = 1;
    // One byte is enough to drop its whole page, and committing it again must give zeroes instead
    // of the 1 just stored.
    EXPECT_TRUE(PlatformVirtualDecommit(region + 0x1000, 1));
    EXPECT_FALSE(PlatformCheckMemory(region + 0x1000, 1, MemoryAccess::kWrite));
    PlatformVirtualCommit(region + 0x1000, 1);
    EXPECT_EQ(region[0x1000], 0);

    EXPECT_FALSE(PlatformVirtualRelease(region + 0x1000));
    EXPECT_EQ(PlatformVirtualReserve(region, 1), nullptr);
    EXPECT_TRUE(PlatformVirtualRelease(region));
    // The address is rounded down to a page for the result, but the region starts at the 64 KiB
    // boundary below, which is what the release needs.
    EXPECT_EQ(PlatformVirtualAlloc(region + 0x5678, 0x100), region + 0x5000);
    EXPECT_TRUE(PlatformVirtualRelease(region));
    EXPECT_EQ(PlatformVirtualAlloc(nullptr, UINT32_MAX), nullptr);
}

TEST(Pages, DecommitTouchesNothingOutsideARegion) {
    static volatile int global = 1;
    void* const region = PlatformVirtualAlloc(nullptr, 0x1000);
    EXPECT_FALSE(PlatformVirtualDecommit(const_cast<int*>(&global), sizeof global));
    // One byte too many reaches past the region, so the call is refused as a whole and the page
    // stays readable.
    EXPECT_FALSE(PlatformVirtualDecommit(region, 0x1001));
    EXPECT_EQ(PlatformGetLastError(), kErrorInvalidAddress);
    EXPECT_EQ(global, 1);
    EXPECT_TRUE(PlatformCheckMemory(region, 0x1000));
}

TEST(Pages, PatchedCodeRunsAndStaysWriteProtected) {
    void* const code = PlatformAllocExecutable(16);
    // Taking away write access forces the patch to lift the protection for itself and put it back
    // afterwards.
    mprotect(code, kPageSize, PROT_READ | PROT_EXEC);
    constexpr uint8_t kReturn42[] = {0xB8, 42, 0, 0, 0, 0xC3};
    ASSERT_TRUE(PlatformPatchCode(code, kReturn42));
    EXPECT_EQ(reinterpret_cast<int (*)()>(code)(), 42);
    EXPECT_FALSE(PlatformCheckMemory(code, 1, MemoryAccess::kWrite));
}

}  // namespace
}  // namespace vantral
