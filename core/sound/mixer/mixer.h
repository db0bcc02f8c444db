// Everything that sounds, and its mixing into blocks of stereo.
#pragma once

#include <mutex>
#include <span>
#include <vector>

#include "core/sound/mixer/pcm_queue.h"
#include "core/sound/mixer/voice.h"

namespace vantral {

// Buffers and streams belong to their makers, who list them here for as long as they live.
struct Mixer {
    std::vector<Voice*> soundBuffers;
    std::vector<PcmQueue*> pcmStreams;
    Deferrable<ListenerParams> listener;
    // Of the game's buffers only: music and films have volumes of their own.
    float masterVolume = 1;

    // The result is not clamped.
    void Mix(std::span<StereoFrame> block, int rate);

    void CommitDeferredSettings();
};

// Guards the mixer and all that it lists. Taken before the rumble, sound-log and wait locks.
inline std::mutex soundMutex;

// Never destroyed, since the sound thread runs to the end of the process.
inline Mixer& mixer = *new Mixer;

void SoundMix(std::span<StereoFrame> block, int rate);

}  // namespace vantral
