// Paces frames to [Display] FrameRateLimit.
#pragma once

#include <cstdint>

namespace vantral {

class FrameLimiter {
public:
    // When the frame that is ready now may be shown. A late frame is made up for by the next few; after a
    // longer pause the pace starts afresh. Times are microseconds.
    uint64_t NextDeadline(uint64_t now, int framesPerSecond);

    void LimitFrameRate(int framesPerSecond);

private:
    uint64_t frameDeadline_ = 0;
};

}  // namespace vantral
