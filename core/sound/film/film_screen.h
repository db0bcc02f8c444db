// The game copies a coarse 16-bit picture of its film to the screen. The renderer can draw the film over that
// copy instead: in full colour and resolution, and without its black bars.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "common/byte_reader.h"
#include "core/graphics/context/frame.h"
#include "core/sound/film/film_area.h"
#include "core/sound/film/film_frame.h"

namespace vantral {

// What the presentation needs of a film. Only the thread that plays the film writes its picture.
struct FilmView {
    bool isReplacement = false;  // Such a film is drawn by the renderer in every mode.
    FilmFrame picture;
    bool pictureChanged = false;

    std::string path;
    std::optional<FilmArea> area;
    uint32_t areaCheckMillis = 0;

    // Where the game has the film written, and when and where it last copied that.
    const uint8_t* gameBuffer = nullptr;
    std::optional<uint32_t> copyMillis;
    Rect copyRect;

    void NoteGameCopy(ByteSpan source, const Rect& destination, uint32_t nowMillis);

    // Where and how the picture is to be drawn now, if at all. The texture is the caller's to add.
    std::optional<FilmPicture> Placement(uint32_t nowMillis);
};

// Guards the current film and the views of all. Taken after the graphics lock, and before the sound lock.
inline std::mutex currentFilmLock;

class Film;
inline Film* currentFilm = nullptr;

void FilmNoteGameCopy(ByteSpan source, const Rect& destination);

// The caller holds the graphics lock.
std::optional<FilmPicture> FilmFrameForPresent();

}  // namespace vantral
