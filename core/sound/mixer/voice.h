// A sound buffer as the mixer sees it.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "common/byte_reader.h"
#include "core/sound/mixer/notifications.h"
#include "core/sound/mixer/spatial.h"
#include "core/sound/mixer/stereo_frame.h"
#include "core/sound/mixer/wave_format.h"

namespace vantral {

struct Voice {
    // One or two channels of 8 or 16 bits.
    WaveFormat format;
    // Whole frames, shared with duplicates. The game writes into them while they play.
    std::shared_ptr<Bytes> data;

    bool playing = false;
    bool looping = false;
    double position = 0;     // In frames.
    uint32_t frequency = 0;  // 0 for the format's rate.
    int32_t volume = 0;
    int32_t pan = 0;

    bool is3D = false;
    Deferrable<Sound3DParams> spatial;
    Notifications notifications;

    // For the sound log.
    std::string label;
    uint32_t playStartMs = 0;

    [[nodiscard]] uint32_t SizeBytes() const { return data ? data->size() : 0; }
    [[nodiscard]] uint32_t Rate() const { return frequency != 0 ? frequency : format.samplesPerSecond; }
    [[nodiscard]] uint32_t CursorBytes() const { return static_cast<uint32_t>(position) * format.blockAlign; }

    [[nodiscard]] bool IsPositioned() const {
        return is3D && spatial.Current().mode != Sound3DMode::kDisabled;
    }

    // Never negative, and always finite.
    [[nodiscard]] StereoGain Gain(const Ears& ears, float masterVolume) const;

    // Adds the next stretch of a playing voice to the block, and signals the notifications that it passes.
    void MixInto(std::span<StereoFrame> block, int outputRate, StereoGain gain);

    void Stop();
};

}  // namespace vantral
