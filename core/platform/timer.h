// Multimedia timers. Each calls back on a thread of its own, with no lock held.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vantral {

using TimerCallback = std::function<void(uint32_t timerId)>;

// Gives the timer's id, or 0. The callback, and whatever it holds, is destroyed when the timer ends.
uint32_t PlatformStartTimer(uint32_t periodMillis, bool periodic, TimerCallback callback);

// Waits up to two seconds for a running callback, unless that is the caller. False for an unknown id.
bool PlatformStopTimer(uint32_t timerId);

// Due times are absolute, so a timer does not drift. One that has fallen far behind starts its rhythm afresh
// instead of firing a burst.
using TimerTime = std::chrono::steady_clock::time_point;
TimerTime NextTimerDue(TimerTime due, std::chrono::milliseconds period, TimerTime now);

}  // namespace vantral
