/*
 * Derives a capture cursor from the time since Start, and signals the notifications between one
 * tick's cursor and the next.
 */
#include "core/sound/mixer/recorder.h"

#include "core/platform/clock.h"
#include "core/sound/mixer/mixer.h"

namespace vantral {

// Starting again during a capture changes the looping alone; the clock and the cursor run on.
void Recorder::Start(bool looping, uint64_t now) {
    if (!capturing_) {
        position_ = 0;
        startMicros_ = now;
    }
    capturing_ = true;
    looping_ = looping;
}

void Recorder::Stop(uint64_t now) {
    if (capturing_) {
        position_ = RunningCursor(now).value_or(0);
        capturing_ = false;
        notifications.SignalStop();
    }
}

uint32_t Recorder::Cursor(uint64_t now) {
    return Capturing(now) ? RunningCursor(now).value_or(0) : position_;
}

bool Recorder::Capturing(uint64_t now) {
    if (capturing_ && !RunningCursor(now)) {
        capturing_ = false;
        position_ = 0;
    }
    return capturing_;
}

void Recorder::Tick(uint64_t now) {
    // Comes before position_ is read below: when Cursor finds the capture ended it sets position_
    // to 0, which leaves an empty range and signals nothing.
    const uint32_t cursor = Cursor(now);
    notifications.SignalPassed(position_, cursor, false);
    position_ = cursor;
}

std::optional<uint32_t> Recorder::RunningCursor(uint64_t now) const {
    // At 44100 bytes per second with blocks of 2, 15000 microseconds make 661 bytes, cut to 660 to
    // stay on a whole block.
    uint64_t bytes = (now - startMicros_) * format_.bytesPerSecond / 1'000'000;
    bytes -= bytes % format_.blockAlign;
    if (!looping_ && bytes >= sizeBytes_) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(bytes % sizeBytes_);
}

void SoundCaptureTick() {
    const std::lock_guard lock(soundMutex);
    for (Recorder* recorder : captureBuffers) {
        recorder->Tick(ClockMicros());
    }
}

}  // namespace vantral
