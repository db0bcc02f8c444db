/*
 * Blocks callers until an event, semaphore or thread object is signalled, and takes the signal for
 * them. The handle functions look the object up in openObjects and hold a shared reference during
 * the call, then WaitForObjects tests and consumes it in one step under waitMutex.
 * PlatformSignalEvent and PlatformReleaseSemaphore change the same state under that mutex before
 * they notify. The table has its own mutex, which is released before waitMutex is taken, so the
 * two are not nested.
 */
#include "core/platform/wait.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

#include "core/platform/errors.h"

namespace vantral {
namespace {

using Objects = std::span<WaitableHeader* const>;
using Deadline = std::optional<std::chrono::steady_clock::time_point>;

// Every change wakes every waiter, and each tests its own objects again. The condition is never destroyed,
// as that would wait for its waiters.
std::mutex waitMutex;
std::condition_variable& waitCondition = *new std::condition_variable;

std::mutex openObjectsMutex;
std::unordered_map<HANDLE, std::shared_ptr<WaitableHeader>> openObjects;

bool IsSignalled(const WaitableHeader* object) {
    return object->tag == WaitableTag::kSemaphore ? object->count > 0 : object->signalled;
}

// Call it only under waitMutex and right after IsSignalled was true, since nothing here stops a
// count from going below 0. A manual-reset object stays signalled for the next waiter.
void Consume(WaitableHeader* object) {
    if (object->tag == WaitableTag::kSemaphore) {
        --object->count;
    } else if (!object->manualReset) {
        object->signalled = false;
    }
}

// Waiting for all consumes nothing until the whole set is signalled, so a partial match takes
// nothing from other waiters. Otherwise the first match wins: with objects unset, set, set it
// gives 1 and leaves the third one signalled.
std::optional<int> WaitTryAcquire(Objects objects, bool waitAll) {
    if (waitAll) {
        if (!std::ranges::all_of(objects, IsSignalled)) {
            return std::nullopt;
        }
        std::ranges::for_each(objects, Consume);
        return 0;
    }
    const auto first = std::ranges::find_if(objects, IsSignalled);
    if (first == objects.end()) {
        return std::nullopt;
    }
    Consume(*first);
    return first - objects.begin();
}

// No value means no limit. A timeout of 0 gives a deadline of now, which turns the wait into a
// single test.
Deadline DeadlineAfter(uint32_t timeoutMillis) {
    if (timeoutMillis == kInfinite) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
}

// Gives the index of the object that satisfied the wait, which is 0 when waiting for all.
std::optional<int> WaitForObjects(Objects objects, bool waitAll, Deadline deadline) {
    std::unique_lock lock(waitMutex);
    std::optional<int> index;
    // Testing also consumes and records the index, so it must run with the lock held and stop at
    // its first success.
    const auto acquire = [&] { return (index = WaitTryAcquire(objects, waitAll)).has_value(); };
    if (!deadline) {
        waitCondition.wait(lock, acquire);
    } else if (!acquire() && std::chrono::steady_clock::now() < *deadline) {
        // Reached only with time left, so an expired deadline still gets the one test above. On
        // timeout wait_until tests once more, and a failure leaves index empty.
        waitCondition.wait_until(lock, *deadline, acquire);
    }
    return index;
}

std::shared_ptr<WaitableHeader> FindOfKind(HANDLE handle, WaitableTag tag) {
    std::shared_ptr<WaitableHeader> object = SyncObjectFind(handle);
    return object && object->tag == tag ? object : nullptr;
}

}  // namespace

// The object comes by reference, not by handle, so the caller must keep it alive until this
// returns.
bool WaitForObject(WaitableHeader& object, uint32_t timeoutMillis) {
    WaitableHeader* const objects[] = {&object};
    return WaitForObjects(objects, false, DeadlineAfter(timeoutMillis)).has_value();
}

bool WaitForObjectUntil(WaitableHeader& object, std::chrono::steady_clock::time_point deadline) {
    WaitableHeader* const objects[] = {&object};
    return WaitForObjects(objects, false, deadline).has_value();
}

std::shared_ptr<PlatformEvent> PlatformCreateEvent(bool manualReset, bool initialState) {
    return std::make_shared<PlatformEvent>(
        PlatformEvent{{.tag = WaitableTag::kEvent, .manualReset = manualReset, .signalled = initialState}});
}

std::shared_ptr<PlatformSemaphore> PlatformCreateSemaphore(int32_t initial, int32_t maximum) {
    if (maximum < 1 || initial < 0 || initial > maximum) {
        return FailWith(kErrorInvalidParameter, nullptr);
    }
    return std::make_shared<PlatformSemaphore>(
        PlatformSemaphore{{.tag = WaitableTag::kSemaphore, .count = initial, .maximum = maximum}});
}

void PlatformSignalEvent(WaitableHeader& object) {
    {
        // Changing the state under the lock keeps a waiter from missing it between its test and
        // its sleep.
        const std::lock_guard lock(waitMutex);
        object.signalled = true;
    }
    waitCondition.notify_all();
}

HANDLE PlatformOpenSyncObject(std::shared_ptr<WaitableHeader> object) {
    // Read before the move empties object. A null object adds no entry and comes back as a null
    // handle.
    HANDLE handle = object.get();
    if (object) {
        const std::lock_guard lock(openObjectsMutex);
        openObjects[handle] = std::move(object);
    }
    return handle;
}

bool PlatformCloseSyncObject(HANDLE handle) {
    const std::lock_guard lock(openObjectsMutex);
    const auto found = openObjects.find(handle);
    if (found == openObjects.end()) {
        return FailWith(kErrorInvalidHandle);
    }
    if (found->second->tag != WaitableTag::kThread) {
        openObjects.erase(found);
    }
    return true;
}

std::shared_ptr<WaitableHeader> SyncObjectFind(HANDLE handle) {
    const std::lock_guard lock(openObjectsMutex);
    const auto found = openObjects.find(handle);
    return found != openObjects.end() ? found->second : nullptr;
}

uint32_t PlatformWaitForSingleObject(HANDLE handle, uint32_t timeoutMillis) {
    const std::shared_ptr<WaitableHeader> object = SyncObjectFind(handle);
    if (!object) {
        return FailWith(kErrorInvalidHandle, kWaitFailed);
    }
    return WaitForObject(*object, timeoutMillis) ? 0 : kWaitTimeout;
}

uint32_t PlatformWaitForMultipleObjects(uint32_t count, const HANDLE* handles, bool waitAll,
                                        uint32_t timeoutMillis) {
    if (count < 1 || count > kMaxWaitObjects || handles == nullptr) {
        return FailWith(kErrorInvalidParameter, kWaitFailed);
    }
    // These hold the objects until the wait ends, even if another thread closes a handle
    // meanwhile.
    std::shared_ptr<WaitableHeader> keptAlive[kMaxWaitObjects];
    WaitableHeader* objects[kMaxWaitObjects];
    for (uint32_t i = 0; i < count; ++i) {
        keptAlive[i] = SyncObjectFind(handles[i]);
        objects[i] = keptAlive[i].get();
        if (objects[i] == nullptr) {
            return FailWith(kErrorInvalidHandle, kWaitFailed);
        }
    }
    // An index is at most 63, so it can't be mistaken for kWaitTimeout, 258.
    return WaitForObjects({objects, count}, waitAll, DeadlineAfter(timeoutMillis)).value_or(kWaitTimeout);
}

bool PlatformSetEvent(HANDLE handle) {
    const std::shared_ptr<WaitableHeader> event = FindOfKind(handle, WaitableTag::kEvent);
    if (!event) {
        return FailWith(kErrorInvalidHandle);
    }
    PlatformSignalEvent(*event);
    return true;
}

bool PlatformReleaseSemaphore(HANDLE handle, int32_t releaseCount, int32_t* previousCount) {
    const std::shared_ptr<WaitableHeader> semaphore = FindOfKind(handle, WaitableTag::kSemaphore);
    if (!semaphore || releaseCount <= 0) {
        return FailWith(kErrorInvalidHandle);
    }
    const std::lock_guard lock(waitMutex);
    if (previousCount != nullptr) {
        *previousCount = semaphore->count;
    }
    // Compared with the room left, as adding first could overflow. At count 2 of 3, releasing 2
    // exceeds the room of 1 and the count stays 2.
    if (releaseCount > semaphore->maximum - semaphore->count) {
        return FailWith(kErrorTooManyPosts);
    }
    semaphore->count += releaseCount;
    waitCondition.notify_all();
    return true;
}

}  // namespace vantral
