// A film's pictures: as the renderer takes them, and as the game does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/graphics/rect.h"

namespace vantral {

struct FilmFrame {
    int64_t timeMicros = 0;  // Since the film's first picture.
    Size size;
    std::vector<uint32_t> pixels;  // The bytes R, G, B, A, in rows from the top and without padding.

    [[nodiscard]] std::span<const uint32_t> Row(int y) const {
        return std::span(pixels).subspan(y * size.width, size.width);
    }
};

// Where the game wants a picture, in 16-bit pixels.
struct FilmTarget {
    uint8_t* memory = nullptr;
    int32_t pitch = 0;  // In bytes.
    Size size;
    bool rgb555 = false;  // Otherwise 565.

    [[nodiscard]] std::span<uint16_t> Row(int y) const {
        return {reinterpret_cast<uint16_t*>(memory + y * pitch), static_cast<size_t>(size.width)};
    }

    [[nodiscard]] uint16_t Narrow(uint32_t rgba) const {
        const uint32_t red = rgba >> 3 & 0x1F;
        const uint32_t blue = rgba >> 19 & 0x1F;
        return rgb555 ? red << 10 | (rgba >> 11 & 0x1F) << 5 | blue
                      : red << 11 | (rgba >> 10 & 0x3F) << 5 | blue;
    }
};

// Pixel for pixel, as far as both reach.
void CopyFrame(const FilmFrame& frame, const FilmTarget& target);

// Stretched to `size` by nearest neighbour, and then as far as the target reaches.
void ScaleFrame(const FilmFrame& frame, Size size, const FilmTarget& target);

}  // namespace vantral
