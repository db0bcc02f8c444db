#include "core/win32/kernel/synchronisation.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>

#include "core/game/api_table.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/wait.h"
#include "core/win32/handle_table.h"
#include "core/win32/kernel/conventions.h"

namespace vantral {
namespace {

bool IsGameEvent(HANDLE handle) {
    const auto object = SyncObjectFind(handle);
    return object && object->tag == WaitableTag::kEvent;
}

HANDLE GAME_API CreateEventA(void* /*security*/, BOOL manualReset, BOOL initialState, const char* name) {
    if (name != nullptr && *name != '\0') {
        LogOnce("api-namedevent", "platform: the game asked for a named event (%s): made as an unnamed one",
                name);
    }
    return PlatformOpenSyncObject(PlatformCreateEvent(manualReset != 0, initialState != 0));
}

BOOL GAME_API SetEvent(HANDLE event) { return SignalGameEvent(event); }

HANDLE GAME_API CreateSemaphoreA(void* /*security*/, int32_t initial, int32_t maximum, const char* /*name*/) {
    const auto semaphore = PlatformCreateSemaphore(initial, maximum);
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
    if (count == 0 || count > kMaxWaitObjects || handles == nullptr) {
        return kWaitFailed;
    }
    if (!std::all_of(handles, handles + count, IsGameEvent)) {
        LogOnce("api-waitforeign", "platform: the game waited on a handle that is not one of its events");
    }
    return PlatformWaitForMultipleObjects(count, handles, waitAll != 0, timeoutMillis);
}

// Windows' CRITICAL_SECTION. One that the game never initialised, or has cleared, locks nothing.
struct CriticalSection {
    std::recursive_mutex* mutex;
    uint32_t unused[5];
};
static_assert(sizeof(CriticalSection) == 24);

// Another thread may still enter a section that the game has deleted, so a mutex outlives its section.
class SectionMutexes {
public:
    std::recursive_mutex* Create() {
        auto mutex = std::make_shared<std::recursive_mutex>();
        live_.Add(mutex);
        return mutex.get();
    }

    void Retire(std::recursive_mutex* mutex, uint32_t nowMillis) {
        auto owned = live_.Remove(mutex);
        if (!owned) {
            return;
        }
        const std::lock_guard lock(retirementMutex_);
        while (!retired_.empty() && ClockReached(nowMillis, retired_.front().keepUntil)) {
            retired_.pop_front();
        }
        retired_.push_back({std::move(owned), nowMillis + kGraceMillis});
    }

private:
    static constexpr uint32_t kGraceMillis = 10000;

    struct Retired {
        std::shared_ptr<std::recursive_mutex> mutex;
        uint32_t keepUntil;
    };

    HandleTable<std::recursive_mutex> live_;
    std::mutex retirementMutex_;
    std::deque<Retired> retired_;
};

SectionMutexes sectionMutexes;

void GAME_API InitializeCriticalSection(CriticalSection* section) {
    *section = {sectionMutexes.Create(), {}};
}

void GAME_API DeleteCriticalSection(CriticalSection* section) {
    sectionMutexes.Retire(section->mutex, ClockMillis());
}

void GAME_API EnterCriticalSection(CriticalSection* section) {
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
