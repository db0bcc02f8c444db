/*
 * Carries one film from its decoder to its closing, joining the queue of pictures, the sound and
 * the view that is shown. The current film is a global pointer under currentFilmLock, which also
 * guards changes of the picture and the game's buffer. NextPicture takes frames from the queue and
 * gives the old ones back for reuse.
 */
#include "core/sound/film/film.h"

#include <utility>

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/sound/film/film_decoder.h"

namespace vantral {

Film::Film(std::string path, std::shared_ptr<PcmStream> sound)
    : view{.path = std::move(path)}, sound_(std::move(sound)) {}

std::unique_ptr<Film> Film::Decode(const std::string& path, std::optional<std::string> replaces) {
    auto started = FilmStartDecoder(path);
    if (!started) {
        return nullptr;
    }
    auto film = std::make_unique<Film>(path, started->sound);
    film->view.isReplacement = replaces.has_value();
    film->sourcePath_ = std::move(replaces);
    film->queue_ = started->queue;
    film->ExchangePicture(std::move(started->firstPicture));
    return film;
}

Film::~Film() {
    Stop();
    // Another film may have become current meanwhile, so the pointer is cleared only if it is
    // still this one. The lock keeps a reader from picking up a film that is being destroyed.
    const std::lock_guard lock(currentFilmLock);
    if (currentFilm == this) {
        currentFilm = nullptr;
    }
}

void Film::PrepareArea() {
    // A replacement's source depends on its picture size, so a first picture must be in place, as
    // Decode ensures.
    const std::string source =
        sourcePath_ ? FilmAreaSource(view.path, view.picture.size, *sourcePath_) : view.path;
    const bool wanted = settings.movies == MovieMode::kFull || settings.movies == MovieMode::kStretch;
    view.area = wanted ? FilmAreaDetect(source) : FilmAreaLoad(source);
}

void Film::MakeCurrent() {
    const std::lock_guard lock(currentFilmLock);
    // Call this once per film: a second call would find the film itself as the previous one and
    // stop it.
    if (Film* previous = std::exchange(currentFilm, this)) {
        previous->Stop();
    }
}

void Film::Stop() {
    // A film whose owner supplies the pictures has no queue.
    if (queue_) {
        queue_->Close();
    }
    if (sound_) {
        sound_->Silence();
    }
}

void Film::SetVolume(float volume) {
    if (sound_) {
        sound_->SetVolume(volume);
    }
}

bool Film::StartClock() {
    if (clockStart_) {
        return false;
    }
    clockStart_ = ClockMicros();
    if (sound_) {
        sound_->SetPaused(false);
    }
    return true;
}

int64_t Film::ElapsedMicros() const {
    // Stays at zero until StartClock.
    return clockStart_ ? static_cast<int64_t>(ClockMicros() - *clockStart_) : 0;
}

void Film::SetGameBuffer(const uint8_t* memory) {
    const std::lock_guard lock(currentFilmLock);
    view.gameBuffer = memory;
}

FilmFrame Film::ExchangePicture(FilmFrame picture) {
    const std::lock_guard lock(currentFilmLock);
    view.pictureChanged = true;
    return std::exchange(view.picture, std::move(picture));
}

bool Film::NextPicture(std::chrono::milliseconds patience) {
    auto next = queue_->Pop(patience);
    if (next) {
        // The lock is free again by the time the old picture goes back to the queue.
        queue_->Recycle(ExchangePicture(std::move(*next)));
    }
    return next.has_value();
}

void Film::LogClosing(uint32_t frameNumber) const {
    LogPrintf("video: closed %s at frame %u", view.path.c_str(), frameNumber);
}

}  // namespace vantral
