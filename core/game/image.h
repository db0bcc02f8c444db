// Finds the game's image, checks its version, maps it at its own address and binds its imports.
#pragma once

#include <string>

namespace vantral {

// Takes the game data appended to the program, and only without that the executable at `exePath`.
// Settles currentGameProfile. Every failure is fatal.
void LoadGame(const std::string& exePath);

}  // namespace vantral
