// Screenshots as pixels.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "tests/support/paths.h"

namespace vantral {

struct Rgb {
    int red, green, blue;

    bool operator==(const Rgb&) const = default;

    // Every channel is within the tolerance of the other's.
    [[nodiscard]] bool Near(Rgb other, int tolerance = 8) const;
};
std::ostream& operator<<(std::ostream& stream, Rgb colour);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // Rows from the top, three bytes a pixel.

    // A BMP or PNG file. Empty when it cannot be read.
    static Picture Load(const fs::path& file);
    void SavePng(const fs::path& file) const;

    [[nodiscard]] Rgb At(int x, int y) const;
    [[nodiscard]] int Count(Rgb colour, int tolerance = 8) const;
};

}  // namespace vantral
