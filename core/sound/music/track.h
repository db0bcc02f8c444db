// One track of music, decoded on a thread of its own a little ahead of the mixer.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "core/platform/wait.h"
#include "core/sound/mixer/pcm_stream.h"
#include "core/sound/music/decoder.h"

namespace vantral {

// The thread shares the track, so stopping one never waits: it falls silent at once and is freed later.
class MusicTrack {
public:
    // `finished` is called on the track's thread once its last samples have been mixed, unless it has been
    // stopped. Null when the track cannot start.
    static std::shared_ptr<MusicTrack> Start(std::unique_ptr<Decoder> decoder,
                                             std::function<void()> finished);

    [[nodiscard]] bool Playing() const { return playing_; }

    // True when this is what ended it.
    bool Stop();

private:
    void Feed(Decoder& decoder);

    std::unique_ptr<PcmStream> stream_;
    std::atomic<bool> playing_ = true;
    std::shared_ptr<PlatformEvent> stopped_ =
        PlatformCreateEvent(/*manualReset=*/true, /*initialState=*/false);
};

}  // namespace vantral
