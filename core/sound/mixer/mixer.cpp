/*
 * Adds up the playing voices and the PCM streams into one block, and lists the playing buffers in
 * the sound log every five seconds at most. SoundMix holds the sound lock throughout, as mixing
 * and logging walk the same list of voices.
 */
#include "core/sound/mixer/mixer.h"

#include <algorithm>
#include <string>

#include "core/platform/clock.h"
#include "core/sound/sound_log.h"

namespace vantral {
namespace {

constexpr uint32_t kPlayingListIntervalMs = 5000;
constexpr uint32_t kSuspiciousLoopMs = 15000;

uint32_t lastPlayingListMs = 0;

const char* LoopNote(const Voice& voice, uint32_t now) {
    if (!voice.looping) {
        return "";
    }
    return now - voice.playStartMs <= kSuspiciousLoopMs ? " (looping)" : " (LOOPING FOR OVER 15 S)";
}

void LogPlayingBuffersWhenDue() {
    const uint32_t now = ClockMillis();
    // Unsigned subtraction stays right when the millisecond clock wraps round to 0.
    if (now - lastPlayingListMs < kPlayingListIntervalMs) {
        return;
    }
    lastPlayingListMs = now;
    int playing = 0;
    std::string list;
    for (const Voice* voice : mixer.soundBuffers) {
        if (voice->playing) {
            ++playing;
            list += " " + voice->label + LoopNote(*voice, now);
        }
    }
    SoundLogPrintf("playing now (%d of %zu buffers):%s", playing, mixer.soundBuffers.size(), list.c_str());
}

}  // namespace

void Mixer::Mix(std::span<StereoFrame> block, int rate) {
    // Voices and streams add to what is there, so the block must start silent.
    std::ranges::fill(block, StereoFrame{});
    // Taken once, so that one block uses the same listener for every voice.
    const Ears ears(listener.Current());
    for (Voice* voice : soundBuffers) {
        if (voice->playing) {
            voice->MixInto(block, rate, voice->Gain(ears, masterVolume));
        }
    }
    for (PcmQueue* stream : pcmStreams) {
        stream->MixInto(block, rate);
    }
}

void Mixer::CommitDeferredSettings() {
    listener.Commit();
    for (Voice* voice : soundBuffers) {
        voice->spatial.Commit();
    }
}

void SoundMix(std::span<StereoFrame> block, int rate) {
    const std::lock_guard lock(soundMutex);
    mixer.Mix(block, rate);
    if (SoundLogEnabled()) {
        LogPlayingBuffersWhenDue();
    }
}

}  // namespace vantral
