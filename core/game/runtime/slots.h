// The table of functions that the recompiled code calls for what C cannot do. TinyCC keeps the stack aligned
// to only 4 bytes, like the game, so every slot that is more than a few instructions is GAME_CDECL.
#pragma once

#include "core/game/runtime/abi.h"

namespace vantral {

extern const RcRuntime runtimeTable;

}  // namespace vantral
