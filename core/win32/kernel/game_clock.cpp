#include "core/win32/kernel/game_clock.h"

#include <mutex>
#include <optional>

#include "core/platform/clock.h"

namespace vantral {
namespace {

// The real clock is read under the lock too. Otherwise a thread could be given a later time than the one at
// which the clock is then frozen.
std::mutex clockMutex;
std::optional<uint64_t> freezeStart;
uint64_t frozenTotal = 0;

}  // namespace

void FreezeGameClock(bool freeze) {
    const std::lock_guard lock(clockMutex);
    if (freeze && !freezeStart) {
        freezeStart = ClockMicros();
    } else if (!freeze && freezeStart) {
        frozenTotal += ClockMicros() - *freezeStart;
        freezeStart.reset();
    }
}

uint64_t GameClockMicros() {
    const std::lock_guard lock(clockMutex);
    return (freezeStart ? *freezeStart : ClockMicros()) - frozenTotal;
}

// Counted from the one clock, because the difference of two rounded ones can step back.
uint32_t GameClockMillis() {
    static const uint32_t millisAtStart = ClockMillis() - static_cast<uint32_t>(ClockMicros() / 1000);
    return millisAtStart + static_cast<uint32_t>(GameClockMicros() / 1000);
}

}  // namespace vantral
