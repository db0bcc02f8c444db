/*
 * Resamples queued samples to the output rate by linear interpolation and adds them to a block.
 * Push appends at the back, while MixInto advances readIndex_ and fraction_, which carry the
 * position over from one block to the next.
 */
#include "core/sound/mixer/pcm_queue.h"

#include <algorithm>

namespace vantral {
namespace {

// Consumed samples are erased in batches, not with every block.
constexpr size_t kMaxConsumedSamples = 65536;

}  // namespace

// An incomplete last frame is dropped, so that the channels stay in step: five stereo samples
// queue two frames.
void PcmQueue::Push(std::span<const int16_t> samples) {
    const auto wholeFrames = samples.first(samples.size() - samples.size() % channels_);
    samples_.insert(samples_.end(), wholeFrames.begin(), wholeFrames.end());
}

void PcmQueue::MixInto(std::span<StereoFrame> block, int outputRate) {
    if (paused || Drained()) {
        return;
    }
    const double step = static_cast<double>(rate_) / outputRate;
    const float gain = volume / 32768;
    // Interpolation reads one frame ahead, so the cursor stops here. The check of Drained ensures
    // two frames, without which the subtraction could wrap.
    const size_t lastFrameIndex = samples_.size() - channels_;
    for (StereoFrame& frame : block) {
        const float left = Interpolate(readIndex_);
        const float right = channels_ == 2 ? Interpolate(readIndex_ + 1) : left;
        frame.left += left * gain;
        frame.right += right * gain;

        // At 22050 Hz into 44100 the step is 0.5, so readIndex_ moves on with every second output
        // frame.
        fraction_ += step;
        const auto passed = static_cast<int>(fraction_);
        fraction_ -= passed;
        readIndex_ = std::min(readIndex_ + passed * channels_, lastFrameIndex);
        if (readIndex_ == lastFrameIndex) {
            break;
        }
    }
    if (readIndex_ > kMaxConsumedSamples) {
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<ptrdiff_t>(readIndex_));
        readIndex_ = 0;
    }
}

float PcmQueue::Interpolate(size_t index) const {
    const int first = samples_[index];
    const int second = samples_[index + channels_];
    return static_cast<float>(second - first) * static_cast<float>(fraction_) + static_cast<float>(first);
}

}  // namespace vantral
