// Queued 16-bit samples at a rate of their own, as the mixer sees them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/sound/mixer/stereo_frame.h"

namespace vantral {

class PcmQueue {
public:
    // One or two channels, interleaved.
    PcmQueue(int rate, int channels) : rate_(rate), channels_(channels) {}

    void Push(std::span<const int16_t> samples);

    [[nodiscard]] double BufferedSeconds() const { return static_cast<double>(Frames()) / rate_; }

    // The last frame always stays queued, to be interpolated with whatever comes next.
    [[nodiscard]] bool Drained() const { return Frames() < 2; }

    void MixInto(std::span<StereoFrame> block, int outputRate);

    float volume = 1;
    bool paused = false;

private:
    [[nodiscard]] size_t Frames() const { return (samples_.size() - readIndex_) / channels_; }
    [[nodiscard]] float Interpolate(size_t index) const;

    int rate_;
    size_t channels_;
    std::vector<int16_t> samples_;
    size_t readIndex_ = 0;
    double fraction_ = 0;
};

}  // namespace vantral
