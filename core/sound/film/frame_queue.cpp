/*
 * Passes pictures between threads in order and hands used ones back for their memory. One mutex
 * guards everything, and one condition serves both the waiting producer and the waiting consumer,
 * so a change wakes all.
 */
#include "core/sound/film/frame_queue.h"

namespace vantral {
namespace {

// Six pictures of 1920x1080 at 4 bytes a pixel take about 50 MB.
constexpr size_t kMaxQueuedPictures = 6;

}  // namespace

void FrameQueue::Push(FilmFrame picture) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return closed_ || pictures_.size() < kMaxQueuedPictures; });
    if (!closed_) {
        pictures_.push_back(std::move(picture));
        changed_.notify_all();
    }
}

std::optional<FilmFrame> FrameQueue::Pop(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [this] { return closed_ || !pictures_.empty(); });
    // Tests for pictures and not for closing, so those queued before the close are still handed
    // out.
    if (pictures_.empty()) {
        return std::nullopt;
    }
    FilmFrame picture = std::move(pictures_.front());
    pictures_.pop_front();
    changed_.notify_all();
    return picture;
}

void FrameQueue::Close() {
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool FrameQueue::Closed() const {
    const std::lock_guard lock(mutex_);
    return closed_;
}

bool FrameQueue::Exhausted() const {
    const std::lock_guard lock(mutex_);
    return closed_ && pictures_.empty();
}

void FrameQueue::Recycle(FilmFrame picture) {
    const std::lock_guard lock(mutex_);
    spares_.push_back(std::move(picture));
}

FilmFrame FrameQueue::TakeSpare() {
    const std::lock_guard lock(mutex_);
    if (spares_.empty()) {
        return {};
    }
    // A spare keeps its old size, time and pixels, so the taker must overwrite them all.
    FilmFrame spare = std::move(spares_.back());
    spares_.pop_back();
    return spare;
}

}  // namespace vantral
