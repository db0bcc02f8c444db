// Vantral Text: its glyphs, and how text is measured, broken and painted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/win32/gdi/text_renderer.h"

namespace vantral {
namespace {

using testing::ElementsAre;

// Neither ink nor paper, and no shade between them, so a pixel that still has it was never
// painted.
constexpr uint32_t kUntouched = 0xABCDEF;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kInk = 0;

// Black text on white, drawn into 32-bit pixels.
struct Page {
    static constexpr int kSide = 64;

    // The top row comes first in memory, which is what lets At find a pixel at y * kSide + x.
    BitmapLayout layout{{kSide, kSide}, {.topDown = true}};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSide * kSide, kUntouched);
    TextStyle style{{}, kInk, kPaper};

    // The rectangle is a copy, so whatever the call does to it stays here; tests compare the
    // painted area and the result.
    int Draw(std::string_view text, Rect rect, uint32_t format = 0) {
        return GdiDrawText({&layout, reinterpret_cast<uint8_t*>(pixels.data())}, style, text, rect, format);
    }

    [[nodiscard]] uint32_t At(int x, int y) const { return pixels[y * kSide + x]; }

    [[nodiscard]] Rect Painted() const {
        // Starts inside out, so the first painted pixel sets all four edges. Right and bottom are
        // exclusive: a single pixel at 3,5 gives {3, 5, 4, 6}.
        Rect area{kSide, kSide, 0, 0};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                if (At(x, y) != kUntouched) {
                    // Rows are visited downwards, so the bottom is simply the present row and
                    // needs no maximum.
                    area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1),
                            y + 1};
                }
            }
        }
        // A page that was not painted would give the inside-out area; it is returned as an empty
        // rectangle instead, to compare equal to {}.
        return area.Empty() ? Rect{} : area;
    }
};

// Gives the first and the last row with ink, both inclusive. The character must have ink: a blank
// one gives the number of rows and -1.
std::pair<int, int> InkedRows(char character) {
    const auto& rows = GlyphOf(character).rows;
    const auto inked = [](uint64_t row) { return row != 0; };
    return {std::find_if(rows.begin(), rows.end(), inked) - rows.begin(),
            rows.rend() - std::find_if(rows.rbegin(), rows.rend(), inked) - 1};
}

// Breaks with the default font, in which an a is 6 pixels wide and a space 3.
std::vector<std::string> Lines(std::string_view text, int width, uint32_t format) {
    std::vector<std::string> lines;
    for (const TextLine& line : BreakIntoLines({}, text, width, format)) {
        lines.push_back(line.text);
    }
    return lines;
}

// The table is rendered by the build, from whichever version of the font is installed.
TEST(Glyphs, HaveTheWidthsAndHeightsThatTheGameIsLaidOutFor) {
    // The first text needs its length spelt out, since it begins with a zero byte that would
    // otherwise end it. A tab has no width of its own; it gets one only when tabs are expanded.
    const std::pair<std::string_view, int> widths[] = {
        {{"\0\t\n\r\x1C\x1D\x1E\x1F\x81\x8D\x8F\x90\x9D", 13}, 0},
        {"!i", 2},
        {" .", 3},
        {"0123456789ag", 6},
        {"Am", 8},
        {"W", 10},
        {"@", 11},
    };
    for (const auto& [characters, advance] : widths) {
        for (const char character : characters) {
            EXPECT_EQ(GlyphOf(character).advance, advance) << character;
        }
    }
    // J and Q are left out, so they are not held to these rows.
    for (const char capital : std::string_view("ABCDEFGHIKLMNOPRSTUVWXYZ")) {
        EXPECT_EQ(InkedRows(capital), std::pair(3, 10)) << capital;
    }
    // With an ascent of 11, row 10 is the last above the baseline, and g reaches two rows below
    // that.
    EXPECT_EQ(InkedRows('g').second, 12);
    EXPECT_LT(InkedRows('\xC9').first, 3) << "E acute";
}

TEST(Fonts, TakeTheirSizeFromTheHeight) {
    // Each case is the height asked for, then the size, cell height and ascent. The last two are
    // 14/16 and 11/16 of the size, rounded: 19 gives 17 and 13. Height 0 means the same as -11. A
    // height of -2 would come to a size of 3 but is held at 6.
    const std::array<int, 4> cases[] = {
        {0, 16, 14, 11}, {-11, 16, 14, 11}, {-13, 19, 17, 13}, {16, 20, 18, 14}, {-2, 6, 5, 4}};
    for (const std::array<int, 4>& expected : cases) {
        const GdiFont font = FontFromLogFont({.height = expected[0]});
        EXPECT_EQ((std::array{expected[0], font.size, font.cellHeight, font.ascent}), expected);
    }
    EXPECT_FALSE(FontFromLogFont({.weight = 599}).bold);
    EXPECT_TRUE(FontFromLogFont({.weight = 600}).bold);

    // INT32_MIN cannot be negated in 32 bits, so the size has to be limited without overflowing.
    for (const int32_t absurd : {INT32_MIN, INT32_MAX}) {
        Page page;
        page.style.font = FontFromLogFont({.height = absurd});
        // The text is far larger than the page, so this also shows that painting stops at the
        // bitmap's edge.
        EXPECT_GT(page.Draw("WW", {0, 0, 1000, 1000}), 1000);
    }
}

TEST(TextLayout, MeasuresBoldAndTabs) {
    // Bold adds one pixel to the 8 of the A but none to the line feed, which has no width.
    EXPECT_EQ(TextMeasureRun({.bold = true}, "A\n", 0), 9);
    EXPECT_EQ(TextMeasureRun({}, "A\tA", 0), 16);
    // The tab leads from 8 to the next stop at 48, and the second A ends at 56. Without expansion
    // the tab is worth nothing.
    EXPECT_EQ(TextMeasureRun({}, "A\tA", kDtExpandTabs), 56);
    EXPECT_EQ(TextMeasureRun({}, "\t\t", kDtExpandTabs), 96);
    // The stops lie eight average characters apart, so bold moves them from 8 x 6 to 8 x 7.
    EXPECT_EQ(TextMeasureRun({.bold = true}, "\t", kDtExpandTabs), 56);
}

TEST(TextLayout, BreaksLinesAndWords) {
    // Empty text is still one line.
    EXPECT_THAT(Lines("", 30, 0), ElementsAre(""));
    // A return with a line feed after it is one break, but a line feed with a return after it is
    // two, hence the empty line after c. A break at the end leaves an empty last line.
    EXPECT_THAT(Lines("a\r\nb\rc\n\rd\n", 30, 0), ElementsAre("a", "b", "c", "", "d", ""));
    EXPECT_THAT(Lines("aaa\nbbb ccc", 30, kDtSingleLine | kDtWordBreak), ElementsAre("aaa\nbbb ccc"));
    // All of it would take 18 + 3 + 18 pixels. The break falls at the space, which belongs to
    // neither line.
    EXPECT_THAT(Lines("aaa bbb", 30, kDtWordBreak), ElementsAre("aaa", "bbb"));
    // Five a's are exactly 30 wide, which still fits.
    EXPECT_THAT(Lines("aaaaa b", 30, kDtWordBreak), ElementsAre("aaaaa", "b"));
    // A word too wide for the line is broken between letters.
    EXPECT_THAT(Lines("aaaaaaa", 30, kDtWordBreak), ElementsAre("aaaaa", "aa"));
    // A line takes at least one character however narrow it is, or the breaking would never end.
    EXPECT_THAT(Lines("WW", 1, kDtWordBreak), ElementsAre("W", "W"));
    // A width of 0 stands for no limit, not for a line that is full at once.
    EXPECT_THAT(Lines("aaa bbb", 0, kDtWordBreak), ElementsAre("aaa bbb"));
    // A doubled ampersand gives one, and a single one is dropped, even at the very end.
    EXPECT_THAT(Lines("a&&b &c&", 99, 0), ElementsAre("a&b c"));
    EXPECT_THAT(Lines("a&&b &c&", 99, kDtNoPrefix), ElementsAre("a&&b &c&"));
}

TEST(TextPainting, AlignsAndClipsItsOpaqueCells) {
    const Rect box{10, 10, 50, 50};
    const struct {
        Rect rect;
        uint32_t format;
        Rect painted;
        // Counts from the top of the rectangle to the bottom of the text. Centred on one line, the
        // text starts at 10 + (40 - 14) / 2 = 23 and ends at 37, so the result is 27.
        int result;
    } cases[] = {
        {box, 0, {10, 10, 26, 24}, 14},
        {box, kDtCenter, {22, 10, 38, 24}, 14},
        {box, kDtRight | kDtBottom, {34, 10, 50, 24}, 14},
        {box, kDtSingleLine | kDtVCenter, {10, 23, 26, 37}, 27},
        {box, kDtSingleLine | kDtBottom, {10, 36, 26, 50}, 40},
        {box, kDtCalcRect, {}, 14},
        {{10, 10, 15, 15}, 0, {10, 10, 15, 15}, 14},
        {{10, 10, 15, 15}, kDtNoClip, {10, 10, 26, 24}, 14},
        {{-5, -5, 0, 0}, kDtNoClip, {0, 0, 11, 9}, 14},
        {{60, 60, 99, 99}, 0, {60, 60, 64, 64}, 14},
    };
    // "AA" is 16 x 14. Bottom alignment needs kDtSingleLine and is ignored without it. Unclipped
    // text may leave its rectangle but not the bitmap: from -5,-5 only 11 x 9 pixels of it remain.
    for (const auto& [rect, format, painted, result] : cases) {
        Page page;
        EXPECT_EQ(page.Draw("AA", rect, format), result) << format;
        EXPECT_EQ(page.Painted(), painted) << format;
    }
}

TEST(TextPainting, BlendsScalesAndEmboldensTheGlyph) {
    Page page;
    // Twice the default size, so each pixel of the glyph becomes 2 x 2. Text colours have red in
    // the low byte and pixels have it in the third, so this is red ink on dark blue paper.
    page.style = {{.cellHeight = 28, .ascent = 22, .size = 32, .bold = true}, 0x0000FF, 0x0F0000};
    page.Draw("g", {0, 0, 64, 64});
    // The 6 columns of g double to 12, and bold adds one.
    ASSERT_EQ(page.Painted(), (Rect{0, 0, 13, 28}));
    for (int y = 0; y < 28; ++y) {
        for (int x = 1; x < 13; ++x) {
            const int coverage =
                std::max(GlyphOf('g').Coverage(x / 2, y / 2), GlyphOf('g').Coverage((x - 1) / 2, y / 2));
            // Coverage runs from 0 to 15, so red rises by 255 / 15 = 17 a step and the paper's
            // blue falls from 15 to 0 one by one.
            ASSERT_EQ(page.At(x, y), coverage * 17 << 16 | (15 - coverage)) << x << "," << y;
        }
    }
}

TEST(TextPainting, UnderlinesWhatAnAmpersandOrTheFontAsksFor) {
    const auto underline = [](std::string_view text, uint32_t format, bool byFont) {
        Page page;
        page.style.font.underline = byFont;
        page.Draw(text, {0, 0, 64, 64}, format);
        // Row 12 lies below the baseline, where an a has no ink. The columns are the start of the
        // first a, the first and last of the second, and the one after it.
        return std::vector{page.At(0, 12), page.At(6, 12), page.At(11, 12), page.At(12, 12)};
    };
    EXPECT_THAT(underline("a&aa", 0, false), ElementsAre(kPaper, kInk, kInk, kPaper));
    // The ampersand is still taken out of the text; only its line is left undrawn.
    EXPECT_THAT(underline("a&aa", kDtHidePrefix, false), testing::Each(kPaper));
    // The font's line runs under both letters and stops where the tab begins.
    EXPECT_THAT(underline("aa\t", kDtExpandTabs, true), ElementsAre(kInk, kInk, kInk, kPaper));
}

}  // namespace
}  // namespace vantral
