/*
 * Gives the game its events, semaphores, waits and critical sections. Events and semaphores are
 * platform objects that the game holds by handle, and the wait functions take those handles. A
 * critical section lies in the game's own memory and points to a mutex, so it has to be
 * initialised before it can exclude anyone. SignalGameEvent lets other core code set an event by
 * the same path as the game's SetEvent.
 */
#include "core/win32/kernel/synchronisation.h"

#include <algorithm>

#include "core/game/api_table.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/wait.h"
#include "core/win32/kernel/conventions.h"
#include "core/win32/kernel/critical_section.h"

namespace vantral {
namespace {

bool IsGameEvent(HANDLE handle) {
    // The result of the lookup is held while the tag is read. An unknown handle finds nothing and
    // counts as no event.
    const auto object = SyncObjectFind(handle);
    return object && object->tag == WaitableTag::kEvent;
}

HANDLE GAME_API CreateEventA(void* /*security*/, BOOL manualReset, BOOL initialState, const char* name) {
    // An empty name counts as none and is not logged. A real name is dropped, so two calls with
    // the same name make two separate events, where Windows would open the first one again.
    if (name != nullptr && *name != '\0') {
        LogOnce("api-namedevent", "platform: the game asked for a named event (%s): made as an unnamed one",
                name);
    }
    return PlatformOpenSyncObject(PlatformCreateEvent(manualReset != 0, initialState != 0));
}

BOOL GAME_API SetEvent(HANDLE event) { return SignalGameEvent(event); }

HANDLE GAME_API CreateSemaphoreA(void* /*security*/, int32_t initial, int32_t maximum, const char* /*name*/) {
    const auto semaphore = PlatformCreateSemaphore(initial, maximum);
    // Creation can fail, so a handle is opened only for a semaphore that exists.
    return semaphore ? PlatformOpenSyncObject(semaphore) : nullptr;
}

BOOL GAME_API ReleaseSemaphore(HANDLE semaphore, int32_t count, int32_t* previousCount) {
    return PlatformReleaseSemaphore(semaphore, count, previousCount);
}

uint32_t GAME_API WaitForSingleObject(HANDLE handle, uint32_t timeoutMillis) {
    return PlatformWaitForSingleObject(handle, timeoutMillis);
}

uint32_t GAME_API WaitForMultipleObjects(uint32_t count, const HANDLE* handles, BOOL waitAll,
                                         uint32_t timeoutMillis) {
    // This has to come before the scan below, which reads count handles from the array. Exactly
    // kMaxWaitObjects handles are still accepted.
    if (count == 0 || count > kMaxWaitObjects || handles == nullptr) {
        return kWaitFailed;
    }
    // The scan decides only about the log. With a semaphore among the handles the message appears
    // and the wait goes ahead all the same.
    if (!std::all_of(handles, handles + count, IsGameEvent)) {
        LogOnce("api-waitforeign", "platform: the game waited on a handle that is not one of its events");
    }
    return PlatformWaitForMultipleObjects(count, handles, waitAll != 0, timeoutMillis);
}

// Initialising again replaces the mutex as well, so it must not happen while a thread is inside:
// its leave would unlock a mutex that it never locked.
void GAME_API InitializeCriticalSection(CriticalSection* section) { *section = NewCriticalSection(); }

void GAME_API DeleteCriticalSection(CriticalSection* section) {
    RetireCriticalSection(*section, ClockMillis());
}

void GAME_API EnterCriticalSection(CriticalSection* section) {
    // A section without a mutex lets the thread through with no exclusion. LeaveCriticalSection
    // makes the same test, so an enter that locked nothing meets a leave that unlocks nothing.
    if (section->mutex != nullptr) {
        section->mutex->lock();
    }
}

void GAME_API LeaveCriticalSection(CriticalSection* section) {
    if (section->mutex != nullptr) {
        section->mutex->unlock();
    }
}

}  // namespace

// Null is refused here, before the platform is asked.
bool SignalGameEvent(HANDLE event) { return event != nullptr && PlatformSetEvent(event); }

void RegisterSynchronisationApis() {
    RegisterApis(kKernel32, {
                                {"CreateEventA", CreateEventA},
                                {"SetEvent", SetEvent},
                                {"CreateSemaphoreA", CreateSemaphoreA},
                                {"ReleaseSemaphore", ReleaseSemaphore},
                                {"WaitForSingleObject", WaitForSingleObject},
                                {"WaitForMultipleObjects", WaitForMultipleObjects},
                                {"InitializeCriticalSection", InitializeCriticalSection},
                                {"DeleteCriticalSection", DeleteCriticalSection},
                                {"EnterCriticalSection", EnterCriticalSection},
                                {"LeaveCriticalSection", LeaveCriticalSection},
                            });
}

}  // namespace vantral
