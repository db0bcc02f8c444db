// A film that FFmpeg decodes on a thread of its own: the pictures into a queue, the sound into a stream.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/sound/film/frame_queue.h"
#include "core/sound/mixer/pcm_stream.h"

namespace vantral {

// The thread shares the queue and the sound, so nobody waits for it: closing the queue makes it end.
struct StartedFilm {
    FilmFrame firstPicture;
    std::shared_ptr<FrameQueue> queue;
    std::shared_ptr<PcmStream> sound;  // Paused; null for a silent film.
};

// Waits for the first picture. Without one the log says why.
std::optional<StartedFilm> FilmStartDecoder(const std::string& path);

}  // namespace vantral
