/*
 * Lays text out in a rectangle and either reports its size or paints it into a bitmap. The text is
 * broken into lines first, and both paths use those lines. For painting, each line gets its own
 * left edge, and a painter walks its characters, filling one cell after another. Cells are opaque:
 * pixels without coverage receive the background colour. The painter measures characters with the
 * same function as the layout, so alignment and painting agree.
 */
#include "core/win32/gdi/text_renderer.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/win32/geometry.h"

namespace vantral {
namespace {

// As 0x00RRGGBB: taking the style's channels from the lowest up reverses their order.
uint32_t Blend(const TextStyle& style, int coverage) {
    uint32_t colour = 0;
    for (const int shift : {0, 8, 16}) {
        const int text = static_cast<uint8_t>(style.textColour >> shift);
        const int background = static_cast<uint8_t>(style.backgroundColour >> shift);
        // Adding half the divisor below rounds to nearest: white on black at coverage 8 is 2040,
        // which gives 136. Coverage 0 gives exactly the background and 15 exactly the text colour.
        const int weighted = text * coverage + background * (kFullCoverage - coverage);
        colour = colour << CHAR_BIT | (weighted + kFullCoverage / 2) / kFullCoverage;
    }
    return colour;
}

// At a pixel of the glyph's cell. Bold widens every stroke by one pixel to the right.
int CoverageAt(const GdiFont& font, const TextGlyph& glyph, int column, int row) {
    // Takes the grid square under the pixel's left or top edge, without smoothing: at size 24,
    // pixels 0 and 1 fall on square 0, pixel 2 on square 1 and pixel 3 on square 2.
    const auto onGrid = [&font](int pixels) { return pixels * kDesignSize / font.size; };
    const int coverage = glyph.Coverage(onGrid(column), onGrid(row));
    return font.bold && column > 0 ? std::max(coverage, glyph.Coverage(onGrid(column - 1), onGrid(row)))
                                   : coverage;
}

class TextPainter {
public:
    // The layout is held by reference, so it must not be null and must outlive the painter.
    TextPainter(const TextTarget& target, const TextStyle& style, const Rect& rect, uint32_t format)
        : layout_(*target.layout), pixels_(target.pixels), font_(style.font), format_(format) {
        const Rect whole = WholeRect(layout_.size);
        // Even without clipping to the rectangle, the bitmap's own bounds stay in force, so no
        // pixel is stored outside them.
        clip_ = (format & kDtNoClip) != 0 ? whole : Intersection(whole, rect);
        // The sixteen possible pixel values are worked out once here, so that painting a pixel is
        // a mere lookup.
        for (int coverage = 0; coverage <= kFullCoverage; ++coverage) {
            shades_[coverage] = layout_.format.Encode(Blend(style, coverage));
        }
    }

    void PaintLine(const TextLine& line, Point origin) const {
        int pen = 0;
        for (size_t position = 0; position < line.text.size(); ++position) {
            const char character = line.text[position];
            const int advance = TextAdvance(font_, character, pen, format_);
            // Positions count characters of the line after its ampersands were removed, as the
            // layout recorded them.
            const bool marked = font_.underline || std::ranges::count(line.underlined, position) != 0;
            const Rect cell{origin.x + pen, origin.y, origin.x + pen + advance, origin.y + font_.cellHeight};
            // A tab's cell is painted like any other but never underlined.
            PaintCell(GlyphOf(character), cell, marked && character != '\t');
            pen += advance;
        }
    }

private:
    void PaintCell(const TextGlyph& glyph, const Rect& cell, bool underlined) const {
        // Where the cell lies outside the clip, the right edge is not beyond the left or the
        // bottom not beneath the top, and the loops do not run.
        const Rect shown = Intersection(cell, clip_);
        for (int y = shown.top; y < shown.bottom; ++y) {
            uint8_t* pixelRow = pixels_ + layout_.RowOffset(y);
            const int row = y - cell.top;
            // Leaves one row free beneath the baseline: at the design size the line is on row 12
            // of rows 0 to 13.
            const bool onUnderline = underlined && row == font_.ascent + 1;
            for (int x = shown.left; x < shown.right; ++x) {
                const int coverage =
                    onUnderline ? kFullCoverage : CoverageAt(font_, glyph, x - cell.left, row);
                layout_.format.Store(pixelRow, x, shades_[coverage]);
            }
        }
    }

    const BitmapLayout& layout_;
    uint8_t* pixels_;
    GdiFont font_;
    uint32_t format_;
    Rect clip_;
    std::array<uint32_t, kFullCoverage + 1> shades_{};  // The pixel value of each coverage.
};

// Vertical alignment counts for single-line text alone, and centring wins over the bottom. Text
// taller than the rectangle starts above it when centred: 14 pixels in 10 begin 2 higher.
int TopOfText(const Rect& rect, int height, uint32_t format) {
    if ((format & kDtSingleLine) == 0) {
        return rect.top;
    }
    if ((format & kDtVCenter) != 0) {
        return rect.top + (rect.Height() - height) / 2;
    }
    return (format & kDtBottom) != 0 ? rect.bottom - height : rect.top;
}

int LeftOfLine(const Rect& rect, int width, uint32_t format) {
    if ((format & kDtCenter) != 0) {
        return rect.left + (rect.Width() - width) / 2;
    }
    return (format & kDtRight) != 0 ? rect.right - width : rect.left;
}

}  // namespace

int GdiDrawText(const TextTarget& target, const TextStyle& style, std::string_view text, Rect& rect,
                uint32_t format) {
    const GdiFont& font = style.font;
    const std::vector<TextLine> lines = BreakIntoLines(font, text, rect.Width(), format);
    const int height = font.cellHeight * static_cast<int>(lines.size());

    // Leaves before the target is looked at, so measuring needs no bitmap. The left and top edges
    // stay, while the other two move to fit the widest line and the height of all lines.
    if ((format & kDtCalcRect) != 0) {
        int widest = 0;
        for (const TextLine& line : lines) {
            widest = std::max(widest, TextMeasureRun(font, line.text, format));
        }
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    const int top = TopOfText(rect, height, format);
    if (target.layout != nullptr) {
        const TextPainter painter(target, style, rect, format);
        int y = top;
        for (const TextLine& line : lines) {
            painter.PaintLine(line, {LeftOfLine(rect, TextMeasureRun(font, line.text, format), format), y});
            y += font.cellHeight;
        }
    }
    // Measured from the rectangle's top to the end of the text, so an alignment offset counts: 14
    // pixels centred in 40 start at 13 and give 27.
    return top + height - rect.top;
}

}  // namespace vantral
