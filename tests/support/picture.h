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

// The right and bottom edges lie outside it.
struct Box {
    int left, top, right, bottom;

    bool operator==(const Box&) const = default;

    // Every edge is within a pixel of the other's, as filtering leaves it.
    [[nodiscard]] bool Near(Box other) const;
};
std::ostream& operator<<(std::ostream& stream, Box box);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // Rows from the top, three bytes a pixel.

    // A BMP or PNG file. Empty when it cannot be read.
    static Picture Load(const fs::path& file);
    void SavePng(const fs::path& file) const;

    [[nodiscard]] Rgb At(int x, int y) const;
    [[nodiscard]] int Count(Rgb colour, int tolerance = 8) const;

    // The smallest box around all pixels of the colour.
    [[nodiscard]] Box BoxOf(Rgb colour, int tolerance = 8) const;
};

}  // namespace vantral
