/*
 * Lets a producer and the sound thread share a PcmQueue: construction lists it in the mixer, and
 * the calls that touch it afterwards hold soundMutex.
 */
#include "core/sound/mixer/pcm_stream.h"

#include <algorithm>

#include "core/sound/mixer/mixer.h"
#include "core/sound/mixer/sound_thread.h"

namespace vantral {

std::unique_ptr<PcmStream> PcmStream::Create(int rate, int channels) {
    if (rate < 1 || channels < 1 || channels > 2) {
        return nullptr;
    }
    StartSoundThread();
    return std::unique_ptr<PcmStream>(new PcmStream(rate, channels));
}

// The mixer keeps the address of queue_, so the object must stay in place until Silence has
// removed it.
PcmStream::PcmStream(int rate, int channels) : queue_(rate, channels) {
    const std::lock_guard lock(soundMutex);
    mixer.pcmStreams.push_back(&queue_);
}

void PcmStream::Push(std::span<const int16_t> samples) {
    const std::lock_guard lock(soundMutex);
    queue_.Push(samples);
}

double PcmStream::BufferedSeconds() const {
    const std::lock_guard lock(soundMutex);
    return queue_.BufferedSeconds();
}

bool PcmStream::Drained() const {
    const std::lock_guard lock(soundMutex);
    return queue_.Drained();
}

void PcmStream::SetVolume(float volume) {
    const std::lock_guard lock(soundMutex);
    // A negative volume would play the samples inverted, not silent.
    queue_.volume = std::max(volume, 0.0F);
}

void PcmStream::SetPaused(bool paused) {
    const std::lock_guard lock(soundMutex);
    queue_.paused = paused;
}

// Once the lock is released the mixer no longer lists queue_, so the destructor can go on to free
// it. A second call finds nothing to erase.
void PcmStream::Silence() {
    const std::lock_guard lock(soundMutex);
    std::erase(mixer.pcmStreams, &queue_);
}

}  // namespace vantral
