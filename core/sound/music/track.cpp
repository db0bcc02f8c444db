/*
 * Runs a track on its own thread: Feed moves samples from the decoder to the PCM stream until the
 * file has ended and the stream is drained, or until Stop clears playing_.
 */
#include "core/sound/music/track.h"

#include <vector>

#include "core/platform/settings.h"
#include "core/platform/thread.h"

namespace vantral {
namespace {

constexpr double kQueuedSeconds = 0.5;
constexpr uint32_t kChunksPerSecond = 10;
constexpr uint32_t kPollMs = 20;

}  // namespace

std::shared_ptr<MusicTrack> MusicTrack::Start(std::unique_ptr<Decoder> decoder,
                                              std::function<void()> finished) {
    auto track = std::make_shared<MusicTrack>();
    track->stream_ = PcmStream::Create(decoder->rate, decoder->channels);
    const auto body = [track, source = std::shared_ptr(std::move(decoder)), finished = std::move(finished)] {
        track->Feed(*source);
        // Stop gives true to one caller alone, so finished is not called if the track was stopped
        // from outside.
        if (track->Stop()) {
            finished();
        }
        return 0;
    };
    return track->stream_ && PlatformCreateThread(body) ? track : nullptr;
}

bool MusicTrack::Stop() {
    // Cleared before the event is signalled, so that Feed, once woken, finds it false and ends.
    const bool wasPlaying = playing_.exchange(false);
    stream_->Silence();
    PlatformSignalEvent(*stopped_);
    return wasPlaying;
}

void MusicTrack::Feed(Decoder& decoder) {
    // A tenth of a second: 44100 Hz in stereo gives 4410 * 2 = 8820 samples.
    std::vector<int16_t> chunk(decoder.rate / kChunksPerSecond * decoder.channels);
    bool fileEnded = false;
    while (playing_ && !(fileEnded && stream_->Drained())) {
        stream_->SetVolume(static_cast<float>(settings.musicVolume) / 100);
        if (fileEnded || stream_->BufferedSeconds() >= kQueuedSeconds) {
            WaitForObject(*stopped_, kPollMs);
        } else {
            const size_t frames = decoder.Read(chunk);
            stream_->Push(std::span(chunk).first(frames * decoder.channels));
            fileEnded = frames == 0;
        }
    }
}

}  // namespace vantral
