/*
 * Works out whether and where the renderer draws the film, going by the copies that the game makes
 * of its film buffer. A copy leaves its time and rectangle in the current film's view, and a
 * recent one yields a placement when a frame is presented. Both entry points hold currentFilmLock
 * while they use the film.
 */
#include "core/sound/film/film_screen.h"

#include <utility>

#include "core/graphics/context/gpu_context.h"
#include "core/platform/clock.h"
#include "core/platform/settings.h"
#include "core/sound/film/film.h"

namespace vantral {
namespace {

// A film that the game has stopped copying is paused, or hidden behind a menu.
constexpr uint32_t kCopyLifetimeMs = 500;
// Keeps the settings file from being read for every presented frame.
constexpr uint32_t kAreaRetryMs = 1000;

// Never destroyed: the renderer is not shut down.
GpuTexture& filmTexture = *new GpuTexture;

}  // namespace

void FilmView::NoteGameCopy(ByteSpan source, const Rect& destination, uint32_t nowMillis) {
    // One unsigned comparison tests both ends. For 500 bytes at address 1000, a buffer at 1200
    // gives 200 and matches, while one at 900 wraps to a huge number and does not.
    if (gameBuffer != nullptr && AddressOf(gameBuffer) - AddressOf(source.data()) < source.size()) {
        copyMillis = nowMillis;
        copyRect = destination;
    }
}

std::optional<FilmPicture> FilmView::Placement(uint32_t nowMillis) {
    const bool enhanced = settings.movies != MovieMode::kOriginal;
    // The unsigned difference stays right when the millisecond clock wraps around.
    const bool shown = copyMillis && nowMillis - *copyMillis <= kCopyLifetimeMs;
    if (picture.pixels.empty() || !shown || !(enhanced || isReplacement)) {
        return std::nullopt;
    }
    // The scan may have come to this film since it was opened.
    if (enhanced && !area && nowMillis - areaCheckMillis > kAreaRetryMs) {
        areaCheckMillis = nowMillis;
        area = FilmAreaLoad(path);
    }
    return FilmPicture{.rect = copyRect,
                       .crop = enhanced && area ? *area : FilmArea{},
                       .stretch = settings.movies == MovieMode::kStretch};
}

void FilmNoteGameCopy(ByteSpan source, const Rect& destination) {
    const std::lock_guard lock(currentFilmLock);
    if (currentFilm != nullptr) {
        currentFilm->view.NoteGameCopy(source, destination, ClockMillis());
    }
}

std::optional<FilmPicture> FilmFrameForPresent() {
    const std::lock_guard lock(currentFilmLock);
    auto placement = currentFilm != nullptr ? currentFilm->view.Placement(ClockMillis()) : std::nullopt;
    if (!placement) {
        return std::nullopt;
    }
    FilmView& view = currentFilm->view;
    // The flag is cleared only when the film is shown, so a picture that changed while it was
    // hidden is still uploaded later.
    if (std::exchange(view.pictureChanged, false)) {
        gpuContext.SetPicture(filmTexture, view.picture.size, view.picture.pixels);
    }
    placement->texture = &filmTexture;
    return filmTexture.Exists() ? placement : std::nullopt;
}

}  // namespace vantral
