/*
 * Resamples a buffer's frames into a block, moves its cursor, and tells the notifications which
 * stretch was covered. MixInto calls Play, which picks a Resample by sample size and channel
 * layout once per block, outside the loop over frames. Stepping, looping and ending are left to
 * Walk, whichever is picked.
 */
#include "core/sound/mixer/voice.h"

#include <cmath>
#include <cstring>

#include "core/sound/sound_log.h"

namespace vantral {
namespace {

enum class Layout { kMono, kStereo, kStereoAsMono };
enum class Outcome { kPlaying, kLooped, kEnded };

template <typename Sample>
int SampleAt(const uint8_t* data, int32_t index) {
    Sample sample;
    std::memcpy(&sample, data + index * sizeof sample, sizeof sample);
    // Eight-bit samples are unsigned, with silence at 128.
    return sizeof sample == 1 ? sample - 128 : sample;
}

template <typename Sample>
float Interpolate(const uint8_t* data, int32_t index, int32_t nextIndex, float fraction) {
    const int first = SampleAt<Sample>(data, index);
    const int second = SampleAt<Sample>(data, nextIndex);
    return static_cast<float>(first) + static_cast<float>(second - first) * fraction;
}

// Moves the voice on by one block, calling `emit` for each frame of it with the two source frames that it
// lies between.
template <typename Emit>
Outcome Walk(Voice& voice, std::span<StereoFrame> block, double step, Emit emit) {
    // The position must lie inside the buffer on entry, since `emit` runs before the first check
    // against `frames`.
    const auto frames = static_cast<int32_t>(voice.SizeBytes() / voice.format.blockAlign);
    // What follows the last frame: the first one when looping, so that the seam is interpolated
    // too, otherwise the last frame itself.
    const int32_t afterLast = voice.looping ? 0 : frames - 1;
    Outcome outcome = Outcome::kPlaying;
    double position = voice.position;
    auto index = static_cast<int32_t>(position);
    for (StereoFrame& frame : block) {
        emit(frame, index, index + 1 < frames ? index + 1 : afterLast, static_cast<float>(position - index));
        position += step;
        index = static_cast<int32_t>(position);
        if (index >= frames) {
            if (!voice.looping) {
                // The rest of the block is left as it was.
                voice.position = 0;
                return Outcome::kEnded;
            }
            // A step can be longer than a short buffer, so one subtraction would not do: with 4
            // frames, 3.5 plus 6 is 9.5 and becomes 1.5.
            position = std::fmod(position, frames);
            index = static_cast<int32_t>(position);
            outcome = Outcome::kLooped;
        }
    }
    voice.position = position;
    return outcome;
}

template <typename Sample, Layout kLayout>
Outcome Resample(Voice& voice, std::span<StereoFrame> block, double step, StereoGain gain) {
    constexpr int kChannels = kLayout == Layout::kMono ? 1 : 2;
    constexpr float kScale = sizeof(Sample) == 1 ? 1.0F / 128 : 1.0F / 32768;
    const StereoGain scaled{gain.left * kScale, gain.right * kScale};
    const uint8_t* data = voice.data->data();
    return Walk(voice, block, step, [=](StereoFrame& frame, int32_t index, int32_t next, float fraction) {
        float left = Interpolate<Sample>(data, index * kChannels, next * kChannels, fraction);
        float right = left;
        if constexpr (kChannels == 2) {
            right = Interpolate<Sample>(data, index * kChannels + 1, next * kChannels + 1, fraction);
        }
        if constexpr (kLayout == Layout::kStereoAsMono) {
            left = (left + right) * 0.5F;
            right = left;
        }
        frame.left += left * scaled.left;
        frame.right += right * scaled.right;
    });
}

template <typename Sample>
Outcome ResampleChannels(Voice& voice, std::span<StereoFrame> block, double step, StereoGain gain) {
    if (voice.format.channels == 1) {
        return Resample<Sample, Layout::kMono>(voice, block, step, gain);
    }
    // Tests is3D and not IsPositioned, so a 3D voice has its channels averaged even while its mode
    // is kDisabled.
    return voice.is3D ? Resample<Sample, Layout::kStereoAsMono>(voice, block, step, gain)
                      : Resample<Sample, Layout::kStereo>(voice, block, step, gain);
}

Outcome Play(Voice& voice, std::span<StereoFrame> block, double step, StereoGain gain) {
    // A silent voice still moves its cursor, so that it loops, ends and signals on time.
    if (gain.left == 0 && gain.right == 0) {
        return Walk(voice, block, step, [](StereoFrame&, int32_t, int32_t, float) {});
    }
    return voice.format.bitsPerSample == 8 ? ResampleChannels<uint8_t>(voice, block, step, gain)
                                           : ResampleChannels<int16_t>(voice, block, step, gain);
}

// An infinite position or a negative rolloff must not spoil the other sounds of the mix.
float Usable(float gain) { return std::isfinite(gain) && gain > 0 ? gain : 0; }

}  // namespace

StereoGain Voice::Gain(const Ears& ears, float masterVolume) const {
    const float level = GainOfVolume(volume) * masterVolume;
    const StereoGain panned = GainOfPan(pan);
    // Hear takes the pan because it caps the product of pan and direction on either side; the
    // level is applied after that cap.
    const StereoGain placed = IsPositioned() ? ears.Hear(spatial.Current(), panned) : panned;
    return {Usable(placed.left * level), Usable(placed.right * level)};
}

void Voice::MixInto(std::span<StereoFrame> block, int outputRate, StereoGain gain) {
    // Read before Play, which moves the position and resets it at the end.
    const uint32_t startBytes = CursorBytes();
    const Outcome outcome = Play(*this, block, static_cast<double>(Rate()) / outputRate, gain);
    if (outcome == Outcome::kEnded) {
        SoundLogPrintf("%s: played to its end", label.c_str());
        // CursorBytes is 0 by now, so the size serves as the end. With 1000 bytes and a start at
        // 800, an event at 900 is set first, then those for the stop.
        notifications.SignalPassed(startBytes, SizeBytes(), false, label.c_str());
        Stop();
    } else {
        // The loop is passed on because a lap can finish at or beyond its start, where the two
        // cursors alone would not show it.
        notifications.SignalPassed(startBytes, CursorBytes(), outcome == Outcome::kLooped, label.c_str());
    }
}

// A second call signals nothing, as `playing` is already false. The position is kept.
void Voice::Stop() {
    if (playing) {
        playing = false;
        notifications.SignalStop(label.c_str());
    }
}

}  // namespace vantral
