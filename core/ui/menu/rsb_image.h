// A picture as the menus draw it.
#pragma once

#include <vector>

#include "core/ui/menu/colours.h"

namespace vantral {

struct RsbImage {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;  // Row by row; empty when the picture is not loaded.

    bool Loaded() const { return !pixels.empty(); }
    Colour At(int x, int y) const { return pixels[y * width + x]; }
    Colour& At(int x, int y) { return pixels[y * width + x]; }
};

}  // namespace vantral
