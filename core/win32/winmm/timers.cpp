#include "core/win32/winmm/timers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "core/game/api_table.h"
#include "core/platform/log.h"
#include "core/platform/timer.h"
#include "core/platform/wait.h"
#include "core/win32/kernel/game_clock.h"
#include "core/win32/winmm/results.h"

namespace vantral {
namespace {

constexpr uint32_t kTimePeriodic = 0x1;
constexpr uint32_t kTimeCallbackEventSet = 0x10;
constexpr uint32_t kTimeCallbackEventPulse = 0x20;

using GameTimerFunction = void(GAME_API*)(uint32_t id, uint32_t message, uint32_t user, uint32_t, uint32_t);

// Any other timer is Vantral's own, and not the game's to kill.
std::mutex gameTimersMutex;
std::set<uint32_t> gameTimers;

// `target` is the game's function, or with one of the event flags its event, which the timer keeps alive.
TimerCallback GameTimerCallback(void* target, uint32_t user, uint32_t flags) {
    if ((flags & (kTimeCallbackEventSet | kTimeCallbackEventPulse)) == 0) {
        const auto function = reinterpret_cast<GameTimerFunction>(target);
        return [function, user](uint32_t id) { function(id, 0, user, 0, 0); };
    }
    return [event = SyncObjectFind(target), flags](uint32_t /*id*/) {
        if ((flags & kTimeCallbackEventSet) == 0) {
            LogOnce("api-pulse", "platform: a game timer pulses an event (signalled instead)");
        }
        if (event && event->tag == WaitableTag::kEvent) {
            PlatformSignalEvent(*event);
        }
    };
}

uint32_t GAME_API TimeGetTime() { return GameClockMillis(); }

// The host's timers are always as fine as the game can ask for.
uint32_t GAME_API TimeChangePeriod(uint32_t periodMillis) {
    return periodMillis != 0 ? kMmNoError : kTimerNoCanDo;
}

uint32_t GAME_API TimeSetEvent(uint32_t delayMillis, uint32_t /*resolution*/, void* target, uint32_t user,
                               uint32_t flags) {
    if (target == nullptr) {
        return 0;
    }
    // Held until the timer is listed, since its first callback may already kill it.
    const std::lock_guard lock(gameTimersMutex);
    const uint32_t id = PlatformStartTimer(std::max(delayMillis, 1U), (flags & kTimePeriodic) != 0,
                                           GameTimerCallback(target, user, flags));
    if (id != 0) {
        gameTimers.insert(id);
        LogOnce("api-timer", "platform: game timer every %u ms (Vantral's timer)", delayMillis);
    }
    return id;
}

uint32_t GAME_API TimeKillEvent(uint32_t id) {
    std::unique_lock lock(gameTimersMutex);
    if (gameTimers.erase(id) == 0) {
        return kMmInvalidParameter;
    }
    lock.unlock();
    PlatformStopTimer(id);
    return kMmNoError;
}

}  // namespace

void RegisterTimerApis() {
    RegisterApis(kWinmm, {
                             {"timeGetTime", TimeGetTime},
                             {"timeBeginPeriod", TimeChangePeriod},
                             {"timeEndPeriod", TimeChangePeriod},
                             {"timeSetEvent", TimeSetEvent},
                             {"timeKillEvent", TimeKillEvent},
                         });
}

}  // namespace vantral
