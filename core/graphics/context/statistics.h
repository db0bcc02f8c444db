// The frame rate, and the log's lines about how presenting goes.
#pragma once

#include <cstdint>
#include <optional>

#include "core/platform/log.h"

namespace vantral {

// The renderer's work since the last present.
struct GpuCounters {
    int draws3D = 0;
    int blits = 0;
    int fills = 0;
    int clears = 0;
    int uploads = 0;
    int newTextures = 0;
    int readbacks = 0;
    uint64_t uploadedPixels = 0;
    uint64_t newTexturePixels = 0;
};

class FrameRateMeter {
public:
    // Counts a frame and returns the rate, which is renewed twice a second.
    int CountFrame(uint32_t nowMillis);

private:
    std::optional<uint32_t> startMillis_;
    int frames_ = 0;
    int fps_ = 0;
};

class PresentLog {
public:
    // The times, in microseconds, are those at which the present began and ended.
    void NotePresent(uint64_t began, uint64_t ended, const GpuCounters& work);

private:
    void LogDelays(uint64_t began, uint64_t ended, const GpuCounters& work);

    struct Period {
        uint64_t start = 0;
        int presents = 0;
        int readbacks = 0;
        int uploads = 0;
    };

    std::optional<uint64_t> lastPresent_;
    Period period_;
    LogLimit timingLines_{60};
    LogLimit slowLines_{20};
};

}  // namespace vantral
