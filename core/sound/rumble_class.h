// The kinds of sound that shake a controller, told apart by the names of the game's wave files.
#pragma once

#include <string_view>

namespace vantral {

enum class RumbleClass { kNone = 0, kGunshot = 1, kExplosion = 2, kWound = 3, kSplash = 4 };

RumbleClass SoundRumbleClassOfFile(std::string_view path);

}  // namespace vantral
