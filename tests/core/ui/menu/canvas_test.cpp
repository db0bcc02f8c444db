/*
 * Checks the drawing surface of the menus, the font drawn on it and the frame rate digits. Most
 * checks draw on a small, exactly known picture and compare single pixels or a row turned into a
 * string. The canvas works in units of a 640 by 480 screen, which are scaled to its real size in
 * pixels.
 */
#include "core/ui/menu/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ui/menu/overlay_picture.h"
#include "tests/core/ui/support/sample_artwork.h"

namespace vantral {
namespace {

MenuCanvas CanvasOf(int width, int height) {
    MenuCanvas canvas;
    ResizeMenuCanvas(canvas, width, height);
    return canvas;
}

// Gives one character per column, so a failed comparison shows at once which column is off.
std::string InkOfRow(const RsbImage& image, int y) {
    std::string ink;
    for (int x = 0; x < image.width; ++x) {
        ink += image.At(x, y) == kTransparent ? '.' : '#';
    }
    return ink;
}

// Sizes are held between 640 by 480 and 4096 by 3072, each side by itself: 5000 by 100 becomes
// 4096 wide.
TEST(Canvas, KeepsItsSizeWithinBounds) {
    EXPECT_EQ(CanvasOf(100, 100).pixels.size(), 640U * 480);
    EXPECT_EQ(CanvasOf(5000, 100).width, 4096);
    EXPECT_EQ(CanvasOf(100, 4000).height, 3072);
}

// Neighbouring rectangles have to round a shared edge to the same pixel. The half-transparent
// colour shows both mistakes: a gap stays empty and an overlap is blended twice. Drawn once, 255
// and 102 at alpha 200 are stored as 200 and 80.
TEST(Canvas, UnitsCoverEveryPixelExactlyOnceAtAnUnevenScale) {
    MenuCanvas canvas = CanvasOf(961, 719);
    for (int x = -10; x < 650; x += 5) {
        for (int y = -7; y < 490; y += 7) {
            CanvasFillRect(canvas, RectAt(x, y, 5, 7), MakeColour(255, 102, 0, 200));
        }
    }
    EXPECT_EQ(std::ranges::count(canvas.pixels, MakeColour(200, 80, 0, 200)), 961 * 719);
}

TEST(Font, DrawsOnlyTheInkAndAdvancesByItsWidth) {
    // Each cell is one row of eight pixels here, so a character's row is its code less that of the
    // space.
    RsbImage picture = PlainImage(8, kFontCells, kBlack);
    picture.At(2, 'A' - ' ') = MakeColour(1, 0, 0);
    picture.At(3, 'A' - ' ') = kWhite;
    picture.At(4, 'A' - ' ') = MakeColour(9, 9, 9);
    const RsbFont font(picture);

    // A space is half a cell, a blank cell one more, and a code without a cell nothing.
    const std::string_view text = "A A\xC8\tBA";
    MenuCanvas canvas = CanvasOf(640, 480);
    // The A takes up columns 2 to 4, and its white middle isn't drawn. With a gap of one it
    // advances by 4, so the widths are 4 + 4 + 4 + 0 + 0 + 5 + 4 = 21, and from x = 1 the last A
    // starts at 18.
    CanvasDrawText(canvas, font, 1, 0, text, kHighlightColour);
    EXPECT_EQ(InkOfRow(CanvasCopyRect(canvas, {0, 0, 22, 1}), 0), ".#.#.....#.#......#.#.");
    EXPECT_EQ(TextWidth(font, text), 21);

    // With one row too few the cells can't be divided up, so the font counts as not loaded and its
    // texts have no width.
    const RsbFont tooLow(PlainImage(8, kFontCells - 1, kHighlightColour));
    EXPECT_FALSE(tooLow.Loaded());
    EXPECT_EQ(TextWidth(tooLow, text), 0);
}

TEST(FpsDigits, EndAtTheRightMarginWithAShadow) {
    const RsbImage digits = DrawFpsDigits(BoxFont(7, 9), 60, 2);
    EXPECT_EQ(digits.width, 192);
    EXPECT_EQ(digits.height, 40);
    // At scale 2, unit 90 covers pixels 180 and 181. The ink ends there, and its shadow lies one
    // unit further right and down.
    EXPECT_EQ(digits.At(2 * 90 + 1, 2 * 6), kHighlightColour);
    EXPECT_EQ(digits.At(2 * 91, 2 * 7), kBlack);
    EXPECT_EQ(digits.At(2 * 92, 2 * 7), kTransparent);
}

}  // namespace
}  // namespace vantral
