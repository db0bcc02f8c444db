// Gives each of the game's import slots the address of the function that answers it.
#pragma once

#include <span>

#include "common/game_image.h"

namespace vantral {

// Looks in the API table, then in the voice codec or its stubs, then in a host library. An import that
// none of them has is fatal.
void BindImports(std::span<const GameImport> imports);

}  // namespace vantral
