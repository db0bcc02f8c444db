/*
 * Runs the loop that has blocks mixed and hands them to SDL. SoundThread opens an output, plays
 * through it until SDL reports a failure, then tries to open another; once an attempt to open
 * fails, it goes on silently for the rest of the process. Both ways go through SoundMixBlock, so
 * the mix, the capture cursors and the dump advance together, block by block.
 */
#include "core/sound/mixer/sound_thread.h"

#include <SDL3/SDL_audio.h>
#include <SDL3/SDL_init.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/settings.h"
#include "core/platform/thread.h"
#include "core/sound/mixer/mix_dump.h"
#include "core/sound/mixer/mixer.h"
#include "core/sound/mixer/recorder.h"
#include "core/win32/sdl/sdl_start.h"

namespace vantral {
namespace {

constexpr int kBlocksPerSecond = 100;
constexpr int kMaxQueuedBlocks = 3;
constexpr int kDefaultRate = 48000;
constexpr int kSilentRate = 44100;

constexpr uint32_t kQueuePollMs = 2;
constexpr uint32_t kSilentPollMs = 5;
constexpr uint32_t kReopenDelayMs = 500;

struct AudioStreamCloser {
    void operator()(SDL_AudioStream* stream) const { SDL_DestroyAudioStream(stream); }
};

struct Output {
    std::unique_ptr<SDL_AudioStream, AudioStreamCloser> stream;
    int rate = 0;
};

int DeviceRate() {
    SDL_AudioSpec device{};
    const bool known = SDL_GetAudioDeviceFormat(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &device, nullptr);
    // A rate below kBlocksPerSecond would make a block of no frames, and PlayUntilLost would then
    // sleep for ever without mixing.
    return known && device.freq >= kBlocksPerSecond ? device.freq : kDefaultRate;
}

Output OpenOutput() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && !SdlInitSubsystems(SDL_INIT_AUDIO)) {
        LogPrintf("sound: SDL audio could not start: %s", SDL_GetError());
        return {};
    }
    const SDL_AudioSpec spec{SDL_AUDIO_F32, 2, DeviceRate()};
    Output output{.rate = spec.freq};
    output.stream.reset(
        SDL_OpenAudioDeviceStream(SDL_AUDIO_DEVICE_DEFAULT_PLAYBACK, &spec, nullptr, nullptr));
    if (!output.stream) {
        LogPrintf("sound: no output device: %s", SDL_GetError());
        return {};
    }
    LogPrintf("sound: Vantral's mixer -> SDL3 (%s), %d Hz stereo", SDL_GetCurrentAudioDriver(), spec.freq);
    // SDL opens the device paused, so without this the queue would fill and never drain.
    SDL_ResumeAudioStreamDevice(output.stream.get());
    return output;
}

// The dump is written before PlayUntilLost clamps the block, so it is given peaks beyond full
// scale as they are.
void SoundMixBlock(std::span<StereoFrame> block, int rate, MixDump& dump) {
    SoundMix(block, rate);
    SoundCaptureTick();
    dump.Write(block, rate);
}

void PlayUntilLost(const Output& output, MixDump& dump) {
    std::vector<StereoFrame> block(output.rate / kBlocksPerSecond);
    const auto blockBytes = static_cast<int>(std::span(block).size_bytes());
    while (true) {
        const int queuedBytes = SDL_GetAudioStreamQueued(output.stream.get());
        if (queuedBytes < 0) {
            return;
        }
        // At 48000 Hz a block is 480 frames or 3840 bytes, so mixing waits while 11520 bytes, or
        // 30 ms, are queued. This bounds the delay between mixing and hearing.
        if (queuedBytes >= kMaxQueuedBlocks * blockBytes) {
            PlatformSleep(kQueuePollMs);
            continue;
        }
        SoundMixBlock(block, output.rate, dump);
        for (StereoFrame& frame : block) {
            frame = {std::clamp(frame.left, -1.0F, 1.0F), std::clamp(frame.right, -1.0F, 1.0F)};
        }
        SDL_PutAudioStreamData(output.stream.get(), block.data(), blockBytes);
    }
}

[[noreturn]] void PlaySilently(MixDump& dump) {
    std::vector<StereoFrame> block(kSilentRate / kBlocksPerSecond);
    const uint64_t start = ClockMicros();
    uint64_t produced = 0;
    while (true) {
        // Counting from the start keeps overlong sleeps from adding up. After 25 ms, 1102 frames
        // are due: two blocks of 441 are mixed, and the other 220 wait for a later round.
        const uint64_t due = (ClockMicros() - start) * kSilentRate / 1'000'000;
        for (; produced + block.size() <= due; produced += block.size()) {
            SoundMixBlock(block, kSilentRate, dump);
        }
        PlatformSleep(kSilentPollMs);
    }
}

uint32_t SoundThread() {
    MixDump dump;
    if (IniReadInt(SettingsFile(), "Debug", "SoundDump", 0) != 0) {
        dump.Open(GameFolder() + "vantral_mix.wav");
    }
    for (Output output = OpenOutput(); output.stream; output = OpenOutput()) {
        PlayUntilLost(output, dump);
        LogPrintf("sound: output device lost");
        // The lost device is let go before the wait and the next attempt to open one.
        output.stream.reset();
        PlatformSleep(kReopenDelayMs);
    }
    LogPrintf("sound: no sound output available; the game runs silently");
    PlaySilently(dump);
}

}  // namespace

void StartSoundThread() {
    static std::mutex startMutex;
    static bool started = false;
    const std::lock_guard lock(startMutex);
    // A failed creation leaves `started` false, so the next call tries again.
    started = started || PlatformCreateThread(SoundThread) != nullptr;
}

}  // namespace vantral
