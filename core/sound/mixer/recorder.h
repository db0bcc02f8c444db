// A capture buffer as the sound thread sees it. Nothing is recorded: its cursor runs with the clock, as if a
// microphone delivered silence, so that the game's voice chat keeps running.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/sound/mixer/notifications.h"
#include "core/sound/mixer/wave_format.h"

namespace vantral {

// Times are in microseconds.
class Recorder {
public:
    // The size is a whole number of the format's blocks, and at least one.
    Recorder(const WaveFormat& format, uint32_t sizeBytes) : format_(format), sizeBytes_(sizeBytes) {}

    void Start(bool looping, uint64_t now);
    void Stop(uint64_t now);

    // A capture that does not loop ends, without any notification, when these find it past its end.
    uint32_t Cursor(uint64_t now);
    bool Capturing(uint64_t now);

    [[nodiscard]] bool Looping() const { return looping_; }

    // Signals the notifications that the cursor has passed since the last tick.
    void Tick(uint64_t now);

    Notifications notifications;

private:
    [[nodiscard]] std::optional<uint32_t> RunningCursor(uint64_t now) const;

    WaveFormat format_;
    uint32_t sizeBytes_;
    bool capturing_ = false;
    bool looping_ = false;
    uint64_t startMicros_ = 0;
    uint32_t position_ = 0;
};

// Under the sound lock. Never destroyed, since the sound thread runs to the end of the process.
inline std::vector<Recorder*>& captureBuffers = *new std::vector<Recorder*>;

void SoundCaptureTick();

}  // namespace vantral
