// Multimedia timers. Each calls back on a thread of its own, with no lock held.
#pragma once

#include <cstdint>
#include <functional>

namespace vantral {

using TimerCallback = std::function<void(uint32_t timerId)>;

// Gives the timer's id, or 0. The callback, and whatever it holds, is destroyed when the timer ends.
uint32_t PlatformStartTimer(uint32_t periodMillis, bool periodic, TimerCallback callback);

// Waits up to two seconds for a running callback, unless that is the caller. False for an unknown id.
bool PlatformStopTimer(uint32_t timerId);

}  // namespace vantral
