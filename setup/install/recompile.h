// The recompile step of an install: each game's executable becomes a shared library in the
// installation, by way of the recompiler's C and TinyCC.
#pragma once

#include <optional>
#include <string>

#include "common/byte_reader.h"
#include "common/game_image.h"
#include "setup/install/hooks.h"

namespace vantral {

struct GameExecutable {
    Bytes bytes;
    GameImage image;  // what will be appended to the core program
};

// Also takes the recompiled instructions out of each game's image.
bool RecompileGames(const std::string& payloadFolder, const std::string& destination,
                    GameExecutable& rainbowSix, std::optional<GameExecutable>& eagleWatch, SetupHooks& hooks);

}  // namespace vantral
