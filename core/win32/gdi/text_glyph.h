// The glyphs of Vantral Text, the one typeface in which all of the game's text is drawn.
// The build renders them from Liberation Sans (see generator/).
#pragma once

#include <array>
#include <cstdint>

namespace vantral {

// The design grid. At kDesignSize one grid unit is one pixel.
constexpr int kDesignSize = 16;
constexpr int kGlyphColumns = 16;
constexpr int kGlyphRows = 14;
constexpr int kGlyphAscent = 11;  // rows above the baseline

constexpr int kGlyphCount = 256;
constexpr int kCoverageBits = 4;
constexpr int kFullCoverage = 15;

struct TextGlyph {
    uint8_t advance;
    std::array<uint64_t, kGlyphRows> rows;  // top row first, leftmost column in the lowest bits

    // 0 to kFullCoverage; everything outside the grid is blank.
    constexpr int Coverage(int column, int row) const {
        if (column < 0 || column >= kGlyphColumns || row < 0 || row >= kGlyphRows) {
            return 0;
        }
        return static_cast<int>(rows[row] >> (kCoverageBits * column)) & kFullCoverage;
    }
};

// The glyph of a Windows-1252 character.
const TextGlyph& GlyphOf(char character);

}  // namespace vantral
