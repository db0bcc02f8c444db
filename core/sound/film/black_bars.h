// Finds the part of a film that is not black bars, from the rows and columns that ever hold bright pixels.
#pragma once

#include <optional>
#include <string_view>

#include "core/graphics/rect.h"

namespace vantral {

// Looks at every frame of a Smacker film, and at a dozen of any other. Nothing when the film cannot be read,
// or is too dark to tell.
std::optional<FractionRect> FindPictureArea(std::string_view path);

// The size at which the film is shown.
std::optional<Size> FilmSize(std::string_view path);

}  // namespace vantral
