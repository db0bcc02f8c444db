// Prepares the game's mouse pointer for being scaled.
#pragma once

#include <span>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

// Gives the transparent pixels the colours of the opaque ones near them, two pixels out, so that filtering
// neither darkens the edges nor brings the colour key back.
std::vector<uint32_t> BleedEdges(std::span<const uint32_t> pixels, Size size);

}  // namespace vantral
