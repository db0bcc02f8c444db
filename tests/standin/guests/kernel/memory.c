/*
 * Checks heap blocks and virtual pages, in the manner in which a C library's allocator uses them.
 * The two groups share nothing, and each works on memory that it obtains itself.
 */
#include "tests/standin/guests/kernel/kernel32.h"

enum { kPage = 0x1000 };

static void CheckHeap(void) {
    HANDLE heap = HeapCreate(0, 0, 0);
    char* block = HeapAlloc(heap, 0, 200);
    memset(block, 'x', 200);
    CHECK(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, block, 100) == block);
    CHECK(HeapReAlloc(heap, HEAP_REALLOC_IN_PLACE_ONLY, block, 100000) == NULL);
    // The block had shrunk to 100 bytes, so growing it must keep those and clear bytes 100 to 199,
    // although they once held 'x'.
    block = HeapReAlloc(heap, HEAP_ZERO_MEMORY, block, 200);
    CHECK(block[99] == 'x' && block[100] == 0 && block[199] == 0);
    CHECK_EQ(HeapSize(heap, 0, block), 200);
    // A heap that does not exist must refuse the block and leave it valid for the next line.
    CHECK(!HeapFree(NULL, 0, block));
    CHECK(HeapFree(heap, 0, block));
    block = HeapAlloc(heap, HEAP_ZERO_MEMORY, 200);
    CHECK(block[0] == 0 && block[99] == 0);
    CHECK(HeapDestroy(heap));
}

// As a C library's small-block heap does: it reserves much, and commits pages as it needs them.
static void CheckPages(void) {
    char* region = VirtualAlloc(NULL, 256 * kPage, MEM_RESERVE, PAGE_READWRITE);
    char* page = region + kPage;
    CHECK(region != NULL && IsBadReadPtr(page, 1));
    CHECK(VirtualAlloc(page, kPage, MEM_COMMIT, PAGE_EXECUTE_READWRITE) == page);
    // One byte more than the page reaches into a neighbour that is only reserved.
    CHECK(!IsBadWritePtr(page, kPage) && IsBadWritePtr(page, kPage + 1) && IsBadCodePtr((FARPROC)page));
    CHECK(VirtualFree(page, kPage, MEM_DECOMMIT) && IsBadReadPtr(page, 1));
    // Releasing works on the whole reservation, so a size other than zero is refused.
    CHECK(!VirtualFree(region, kPage, MEM_RELEASE));
    CHECK(VirtualFree(region, 0, MEM_RELEASE));
    CHECK(!IsBadWritePtr(VirtualAlloc(NULL, kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE), kPage));
}

void CheckMemory(void) {
    CheckHeap();
    CheckPages();
}
