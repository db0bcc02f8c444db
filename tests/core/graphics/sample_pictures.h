// 5-6-5 pictures that the renderer treats specially.
#pragma once

#include <cstdint>
#include <vector>

namespace vantral {

// 8 x 8 and plain blue, but for the last pixels, which were chosen to give it the hash of the game's water.
inline std::vector<uint16_t> WaterPixels() {
    std::vector<uint16_t> pixels(61, 0x2318);
    pixels.insert(pixels.end(), {0x575A, 0x0003, 0x052A});
    return pixels;
}

// 32 x 64, from black at the top to red in steps of two rows.
inline std::vector<uint16_t> GradientPixels() {
    std::vector<uint16_t> pixels;
    for (int row = 0; row < 64; ++row) {
        pixels.insert(pixels.end(), 32, row / 2 << 11);
    }
    return pixels;
}

}  // namespace vantral
