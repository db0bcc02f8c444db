/*
 * Holds each frame back until its turn in an evenly spaced schedule: LimitFrameRate gets a due
 * time from NextDeadline, which books the following one as well, and then sleeps on the same clock
 * until it has come.
 */
#include "core/graphics/context/frame_limiter.h"

#include <utility>

#include "core/platform/clock.h"
#include "core/platform/thread.h"

namespace vantral {
namespace {

constexpr uint64_t kMicrosPerSecond = 1'000'000;
constexpr uint64_t kMaxPeriodsBehind = 4;

// A sleep may overrun by about this much, so the end of a wait is spent yielding.
constexpr uint32_t kSleepSlackMillis = 2;

}  // namespace

uint64_t FrameLimiter::NextDeadline(uint64_t now, int framesPerSecond) {
    const uint64_t period = kMicrosPerSecond / framesPerSecond;
    // At 60 frames per second the period is 16666, so a frame more than 66664 microseconds late
    // restarts the schedule at now. A deadline of 0 means that there is no schedule yet.
    if (frameDeadline_ == 0 || now > frameDeadline_ + kMaxPeriodsBehind * period) {
        frameDeadline_ = now;
    }
    // The next deadline counts from this one and not from now, so small delays do not add up.
    return std::exchange(frameDeadline_, frameDeadline_ + period);
}

void FrameLimiter::LimitFrameRate(int framesPerSecond) {
    if (framesPerSecond < 1) {
        return;
    }
    const uint64_t deadline = NextDeadline(ClockMicros(), framesPerSecond);
    for (uint64_t now = ClockMicros(); now < deadline; now = ClockMicros()) {
        const auto millis = static_cast<uint32_t>((deadline - now) / 1000);
        PlatformSleep(millis > kSleepSlackMillis ? millis - kSleepSlackMillis : 0);
    }
}

}  // namespace vantral
