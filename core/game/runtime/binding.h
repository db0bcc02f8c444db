// Makes the mapped game run from its recompiled library.
#pragma once

namespace vantral {

// Loads and checks the library, and puts a jump into it at the start of each of the game's functions.
// The hooks must be in place, since their way back into the game is redirected too. Every failure is fatal.
void BindRecompiledGame();

}  // namespace vantral
