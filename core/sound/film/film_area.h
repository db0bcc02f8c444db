// Each film's picture area, without its black bars. Finding one takes a while, so the settings file keeps it
// for as long as the film keeps its size and time, and a scan finds them ahead of the game.
#pragma once

#include <optional>
#include <string>

#include "core/graphics/rect.h"

namespace vantral {

using FilmArea = FractionRect;

std::optional<FilmArea> FilmAreaLoad(const std::string& path);

// From the cache, or else analysed now. While another thread analyses the film, this waits for its result.
FilmArea FilmAreaDetect(const std::string& path);

// The file to take a replacement's area from: the film that it replaces when the two have the same shape.
std::string FilmAreaSource(const std::string& replacement, Size size, const std::string& gameFilm);

void FilmScanStart();

}  // namespace vantral
