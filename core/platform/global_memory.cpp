/*
 * Emulates global memory blocks with malloc and two maps under one mutex: globalBlocks owns the
 * records by handle, and handlesByData leads from data back to the handle. The handle of a movable
 * block is the address of its record, so it survives a move of the data; a fixed block's handle is
 * the data itself. List and Unlist change both maps together, and their callers hold the mutex.
 */
#include "core/platform/global_memory.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/platform/errors.h"

namespace vantral {
namespace {

struct PlatformGlobal {
    void* data;
    uint32_t size;
    bool movable;
    int32_t lockCount = 0;

    HANDLE Handle() { return movable ? this : data; }
};

std::mutex globalBlocksMutex;
std::unordered_map<HANDLE, std::unique_ptr<PlatformGlobal>> globalBlocks;
std::unordered_map<void*, HANDLE> handlesByData;

PlatformGlobal* GlobalBlockFind(HANDLE handle) {
    const auto found = globalBlocks.find(handle);
    return found != globalBlocks.end() ? found->second.get() : nullptr;
}

HANDLE List(std::unique_ptr<PlatformGlobal> block) {
    HANDLE handle = block->Handle();
    handlesByData[block->data] = handle;
    globalBlocks[handle] = std::move(block);
    return handle;
}

// Must run before the data pointer changes, as both keys are computed from it. The record itself
// lives on in the returned pointer.
std::unique_ptr<PlatformGlobal> Unlist(PlatformGlobal& block) {
    handlesByData.erase(block.data);
    return std::move(globalBlocks.extract(block.Handle()).mapped());
}

bool Resize(PlatformGlobal& block, uint32_t size, uint32_t flags) {
    // Only a movable block, or a call that allows moving, may get a new address. Otherwise the new
    // size must fit into what malloc really reserved.
    if (block.movable || (flags & kGlobalMoveable) != 0) {
        void* const moved = realloc(block.data, std::max(size, 1U));
        if (moved == nullptr) {
            return false;
        }
        block.data = moved;
    } else if (size > malloc_usable_size(block.data)) {
        return false;
    }
    // Clears just the growth: from 10 to 16 bytes, bytes 10 to 15.
    if ((flags & kGlobalZeroInit) != 0 && size > block.size) {
        std::memset(static_cast<uint8_t*>(block.data) + block.size, 0, size - block.size);
    }
    block.size = size;
    return true;
}

}  // namespace

HANDLE PlatformGlobalAlloc(uint32_t flags, uint32_t size) {
    // Size 0 still gets one byte, so that the block has an address of its own; the recorded size
    // stays 0.
    const size_t bytes = std::max(size, 1U);
    void* const data = (flags & kGlobalZeroInit) != 0 ? calloc(1, bytes) : malloc(bytes);
    if (data == nullptr) {
        return FailWith(kErrorNotEnoughMemory, nullptr);
    }
    const std::lock_guard lock(globalBlocksMutex);
    return List(std::make_unique<PlatformGlobal>(PlatformGlobal{data, size, (flags & kGlobalMoveable) != 0}));
}

HANDLE PlatformGlobalReAlloc(HANDLE handle, uint32_t size, uint32_t flags) {
    // A request to modify flags changes nothing and returns the handle unchecked.
    if ((flags & kGlobalModify) != 0) {
        return handle;
    }
    const std::lock_guard lock(globalBlocksMutex);
    PlatformGlobal* const block = GlobalBlockFind(handle);
    if (block == nullptr) {
        return FailWith(kErrorInvalidHandle, nullptr);
    }
    std::unique_ptr<PlatformGlobal> unlisted = Unlist(*block);
    const bool resized = Resize(*block, size, flags);
    // Listed again even if resizing failed, since the old data is then still valid. A fixed block
    // that moved gets a new handle here.
    handle = List(std::move(unlisted));
    return resized ? handle : FailWith(kErrorNotEnoughMemory, nullptr);
}

HANDLE PlatformGlobalFree(HANDLE handle) {
    const std::lock_guard lock(globalBlocksMutex);
    PlatformGlobal* const block = GlobalBlockFind(handle);
    if (block == nullptr) {
        return handle == nullptr ? nullptr : FailWith(kErrorInvalidHandle, handle);
    }
    free(Unlist(*block)->data);
    return nullptr;
}

void* PlatformGlobalLock(HANDLE handle) {
    const std::lock_guard lock(globalBlocksMutex);
    PlatformGlobal* const block = GlobalBlockFind(handle);
    if (block == nullptr || !block->movable) {
        // For a fixed block, handle and data are the same address. An unknown handle is also
        // returned as it is.
        return handle;
    }
    ++block->lockCount;
    return block->data;
}

bool PlatformGlobalUnlock(HANDLE handle) {
    const std::lock_guard lock(globalBlocksMutex);
    PlatformGlobal* const block = GlobalBlockFind(handle);
    if (block == nullptr || !block->movable) {
        return true;
    }
    // Never falls below 0. Unlocking a block locked twice gives true, then false.
    block->lockCount = std::max(block->lockCount - 1, 0);
    return block->lockCount > 0;
}

HANDLE PlatformGlobalHandle(void* data) {
    const std::lock_guard lock(globalBlocksMutex);
    const auto found = handlesByData.find(data);
    return found != handlesByData.end() ? found->second : data;
}

}  // namespace vantral
