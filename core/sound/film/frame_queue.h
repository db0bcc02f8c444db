// The pictures between a film's decode thread and the game's film loop. Its limit paces the decoder.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "core/sound/film/film_frame.h"

namespace vantral {

class FrameQueue {
public:
    // Waits for room. A closed queue drops the picture.
    void Push(FilmFrame picture);

    // The oldest picture, waiting at most this long for one to come.
    std::optional<FilmFrame> Pop(std::chrono::milliseconds patience);

    // No further picture will come, because the film has ended or is not wanted any more.
    void Close();
    [[nodiscard]] bool Closed() const;
    [[nodiscard]] bool Exhausted() const;

    // Pictures are large, so the memory of one that has been shown goes back to the decoder.
    void Recycle(FilmFrame picture);
    FilmFrame TakeSpare();

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<FilmFrame> pictures_;
    std::vector<FilmFrame> spares_;
    bool closed_ = false;
};

}  // namespace vantral
