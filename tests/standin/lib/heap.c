// malloc and its kin, on a Windows heap. The first allocation must come before a second thread's.
#include <stdlib.h>
#include <windows.h>

static HANDLE Heap(void) {
    static HANDLE heap;
    if (!heap) {
        heap = HeapCreate(0, 0, 0);
    }
    return heap;
}

void* malloc(size_t size) { return HeapAlloc(Heap(), 0, size); }

void* calloc(size_t count, size_t size) { return HeapAlloc(Heap(), HEAP_ZERO_MEMORY, count * size); }

void free(void* block) { HeapFree(Heap(), 0, block); }
