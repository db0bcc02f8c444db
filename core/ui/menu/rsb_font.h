// The game's bitmap fonts: a picture of 137 cells, one under another, for the character codes from 32 up.
// Only the shape of the ink counts; the picture's own colours are never drawn.
#pragma once

#include <string_view>
#include <vector>

#include "core/ui/menu/geometry.h"
#include "core/ui/menu/rsb_image.h"

namespace vantral {

struct Glyph {
    // Horizontal runs of ink, relative to the pen: the leftmost ink is in column 0.
    std::vector<Rect> ink;
    int advance = 0;
};

class RsbFont {
public:
    // A font without a picture, or with one too low to hold the cells, draws and measures nothing.
    RsbFont() = default;
    explicit RsbFont(const RsbImage& picture);

    bool Loaded() const { return cellHeight_ > 0; }
    int CellHeight() const { return cellHeight_; }

    // A character without a cell has neither ink nor advance.
    const Glyph& GlyphOf(char character) const;

private:
    int cellHeight_ = 0;
    std::vector<Glyph> glyphs_;
};

int TextWidth(const RsbFont& font, std::string_view text);

}  // namespace vantral
