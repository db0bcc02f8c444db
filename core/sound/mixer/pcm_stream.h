// How music and films reach the mixer: a queue of samples that its producer fills from any thread.
#pragma once

#include <memory>
#include <span>

#include "core/sound/mixer/pcm_queue.h"

namespace vantral {

class PcmStream {
public:
    // Null unless there are one or two channels and the rate is positive.
    static std::unique_ptr<PcmStream> Create(int rate, int channels);

    PcmStream(const PcmStream&) = delete;
    PcmStream& operator=(const PcmStream&) = delete;
    ~PcmStream() { Silence(); }

    void Push(std::span<const int16_t> samples);

    [[nodiscard]] double BufferedSeconds() const;
    [[nodiscard]] bool Drained() const;

    void SetVolume(float volume);
    void SetPaused(bool paused);

    // Takes the stream out of the mix for good, at once, though its producer may still be at work.
    void Silence();

private:
    PcmStream(int rate, int channels);

    PcmQueue queue_;
};

}  // namespace vantral
