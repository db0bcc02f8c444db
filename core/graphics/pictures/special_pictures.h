// Recognises the textures that Vantral draws in a way of its own: the game's water and its sky gradients.
#pragma once

#include <string_view>

#include "core/graphics/pixel_buffer.h"

namespace vantral {

struct PictureVerdict {
    bool isWater = false;
    bool isGradient = false;
    uint32_t hash = 0;  // of a 16-bit picture's bytes
};

// Takes a texture in its own format and as it is uploaded.
PictureVerdict RecognisePicture(const PixelBuffer& pixels, std::span<const uint32_t> rgba);

// Has a mod's picture recognised as what the game's picture that it replaces would have been. Any thread.
void RegisterModPicture(std::string_view modPath, std::string_view originalPath);

}  // namespace vantral
