// Which of the game's menu screens is up. There is no hook for that: the game starts each screen by copying
// a background picture, and that picture is compared with the game's files.
#pragma once

#include <cstdint>

#include "common/byte_reader.h"
#include "core/ui/menu/artwork.h"

namespace vantral {

enum class MenuScreen : uint8_t { kNone, kOptions, kTitle };

MenuScreen CurrentMenuScreen();
void ForgetMenuScreen();

// For a copy from a 16-bit surface of 640 x 480. The verdict is kept in `state`, so each new picture is
// compared only once.
void RecogniseMenuScreen(const MenuArtwork& artwork, ByteSpan pixels, int pitch, uint8_t& state,
                         bool wholeScreen);

}  // namespace vantral
