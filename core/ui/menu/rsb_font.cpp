/*
 * Cuts a font picture into glyphs and measures text with them. The picture is a single column of
 * 137 equally high cells, one for each character code from the space on. Each cell after the space
 * is reduced to horizontal runs of ink, which are moved to the left edge and given an advance of
 * their own, so the font is proportional.
 */
#include "core/ui/menu/rsb_font.h"

#include <algorithm>

namespace vantral {
namespace {

constexpr int kCellCount = 137;
constexpr int kFirstCode = ' ';

bool IsInk(Colour pixel) {
    // The alpha is ignored, and both pure black and pure white count as background.
    const Colour opaque = pixel | kBlack;
    return opaque != kBlack && opaque != kWhite;
}

std::vector<Rect> InkRuns(const RsbImage& picture, int cellTop, int cellHeight) {
    std::vector<Rect> runs;
    for (int row = 0; row < cellHeight; ++row) {
        for (int column = 0; column < picture.width; ++column) {
            if (!IsInk(picture.At(column, cellTop + row))) {
                continue;
            }
            if (!runs.empty() && runs.back().top == row && runs.back().right == column) {
                ++runs.back().right;
            } else {
                runs.push_back(RectAt(column, row, 1, 1));
            }
        }
    }
    return runs;
}

Glyph ReadGlyph(const RsbImage& picture, int cellTop, int cellHeight) {
    Glyph glyph{InkRuns(picture, cellTop, cellHeight), picture.width / 2 + 1};
    if (glyph.ink.empty()) {
        return glyph;
    }
    const int inkLeft = std::ranges::min(glyph.ink, {}, &Rect::left).left;
    const int inkRight = std::ranges::max(glyph.ink, {}, &Rect::right).right;
    for (Rect& run : glyph.ink) {
        run.left -= inkLeft;
        run.right -= inkLeft;
    }
    // Ink in columns 3 to 7 has left 3 and right 8, so it moves to columns 0 to 4 and advances by
    // 6: five columns and a gap of one.
    glyph.advance = inkRight - inkLeft + 1;
    return glyph;
}

}  // namespace

RsbFont::RsbFont(const RsbImage& picture) : cellHeight_(picture.height / kCellCount) {
    if (!Loaded()) {
        return;
    }
    const Glyph space{{}, picture.width / 2};
    glyphs_.push_back(space);
    for (int cell = 1; cell < kCellCount; ++cell) {
        glyphs_.push_back(ReadGlyph(picture, cell * cellHeight_, cellHeight_));
    }
}

const Glyph& RsbFont::GlyphOf(char character) const {
    static const Glyph none;
    // Goes through unsigned char because a plain char may be negative from 128 up. 'A' is 65 - 32
    // = cell 33; codes below the space or past the last cell get the empty glyph, as does every
    // code in a font without glyphs.
    const int cell = static_cast<unsigned char>(character) - kFirstCode;
    return cell >= 0 && cell < std::ssize(glyphs_) ? glyphs_[cell] : none;
}

int TextWidth(const RsbFont& font, std::string_view text) {
    int width = 0;
    for (const char character : text) {
        width += font.GlyphOf(character).advance;
    }
    return width;
}

}  // namespace vantral
