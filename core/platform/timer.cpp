#include "core/platform/timer.h"

#include <map>
#include <mutex>

#include "core/platform/thread.h"

namespace vantral {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr milliseconds kLongestCatchUp{250};
constexpr uint32_t kStopTimeoutMillis = 2000;

struct PlatformTimer {
    std::shared_ptr<PlatformEvent> stop;
    std::shared_ptr<PlatformThread> thread;
};

// A one-shot timer stays listed after it has fired, until it is stopped.
std::mutex timersMutex;
std::map<uint32_t, PlatformTimer> timers;
uint32_t timerIdCounter = 1;

}  // namespace

TimerTime NextTimerDue(TimerTime due, milliseconds period, TimerTime now) {
    return now - (due + period) > kLongestCatchUp ? now : due + period;
}

uint32_t PlatformStartTimer(uint32_t periodMillis, bool periodic, TimerCallback callback) {
    if (!callback || (periodic && periodMillis == 0)) {
        return 0;
    }
    const milliseconds period(periodMillis);
    const auto stop = PlatformCreateEvent(/*manualReset=*/true, /*initialState=*/false);

    // Held until the timer is listed, since its first callback may already stop it.
    const std::lock_guard lock(timersMutex);
    const uint32_t id = timerIdCounter++;
    const auto thread = PlatformCreateThread([=, callback = std::move(callback)] {
        TimerTime due = steady_clock::now() + period;
        while (!WaitForObjectUntil(*stop, due)) {
            callback(id);
            if (!periodic) {
                break;
            }
            due = NextTimerDue(due, period, steady_clock::now());
        }
        return 0;
    });
    if (!thread) {
        return 0;
    }
    timers[id] = {stop, thread};
    return id;
}

bool PlatformStopTimer(uint32_t timerId) {
    std::unique_lock lock(timersMutex);
    const auto entry = timers.extract(timerId);
    lock.unlock();
    if (!entry) {
        return false;
    }
    const PlatformTimer& timer = entry.mapped();
    PlatformSignalEvent(*timer.stop);
    if (timer.thread != PlatformCurrentThread()) {
        PlatformWaitThread(timer.thread, kStopTimeoutMillis);
    }
    return true;
}

}  // namespace vantral
