// Bitmaps, their pixel formats and their lives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/win32/gdi/bitmap.h"
#include "core/win32/gdi/gdi.h"

namespace vantral {
namespace {

using testing::ElementsAre;

// Colours here are written as 0xRRGGBB.
constexpr uint32_t kRed = 0xFF0000;

TEST(Bitmap, StoresAColourInEachFormat) {
    // The same red stands at 1 and 2 on purpose: the first of equally near entries must be chosen,
    // so the 8-bit case stores 1.
    const std::vector<uint32_t> palette{0x000000, 0xF00000, 0xF00000, 0xFFFFFF};
    const struct {
        BitmapFormat format;
        uint32_t colour;
        // The colour goes into pixel 1, so the row also shows the packing: bit 6 of the byte at 1
        // bit per pixel (0x40), the low half of it at 4 bits (0x03).
        std::vector<uint8_t> rowAfterSecondPixel;
        // Differs from the colour where the format is coarser. In 5-6-5, 0x80 becomes 16, 32 and
        // 16, stored as 0x8410; repeating the top bits below gives 0x84, 0x82 and 0x84 back.
        uint32_t readBack;
    } cases[] = {
        {{.bitsPerPixel = 1, .palette = {0, 0xFFFFFF}}, 0xC0C0C0, {0x40}, 0xFFFFFF},
        {{.bitsPerPixel = 4, .palette = palette}, 0xEEEEEE, {0x03}, 0xFFFFFF},
        {{.bitsPerPixel = 8, .palette = palette}, kRed, {0, 1}, 0xF00000},
        {{16}, kRed, {0, 0, 0x00, 0x7C}, kRed},
        {{16, false, 0xF800, 0x07E0, 0x001F}, kRed, {0, 0, 0x00, 0xF8}, kRed},
        {{16, false, 0xF800, 0x07E0, 0x001F}, 0x808080, {0, 0, 0x10, 0x84}, 0x848284},
        {{16, false, 0x0F00, 0x00F0, 0x000F}, 0x123456, {0, 0, 0x35, 0x01}, 0x113355},
        {{24}, 0x123456, {0, 0, 0, 0x56, 0x34, 0x12}, 0x123456},
        {{32}, 0x123456, {0, 0, 0, 0, 0x56, 0x34, 0x12, 0}, 0x123456},
        {{32, false, 0x3FF00000, 0xFFC00, 0x3FF}, 0x0000FF, {0, 0, 0, 0, 0xFC, 0x03, 0, 0}, 0x0000FF},
    };
    for (const auto& [format, colour, expected, readBack] : cases) {
        // Starts as zeros, so a store that spills into pixel 0 shows up in the comparison.
        std::vector<uint8_t> row(expected.size());
        format.Store(row.data(), 1, format.Encode(colour));
        EXPECT_EQ(row, expected) << format.bitsPerPixel;
        EXPECT_EQ(format.Decode(format.Load(row.data(), 1)), readBack) << format.bitsPerPixel;
    }
}

TEST(Bitmap, RefusesHeadersThatAreWrongOrTooLarge) {
    // Each header has one fault, or a size that must be refused before it is multiplied out.
    // INT32_MIN is a case of its own, since a negative height means top-down and this one has no
    // positive counterpart.
    const BitmapInfoHeader headers[] = {
        {.width = 0, .height = 1, .bitCount = 32},
        {.width = 1, .height = 0, .bitCount = 32},
        {.width = 1, .height = 1, .bitCount = 15},
        {.width = 1, .height = 1, .bitCount = 32, .compression = 1},
        {.width = 1, .height = INT32_MIN, .bitCount = 32},
        {.width = 0x10000, .height = 0x4000, .bitCount = 32},  // Exactly 4 GB, which wraps to nothing.
        {.width = INT32_MAX, .height = INT32_MAX, .bitCount = 32},
    };
    for (const BitmapInfoHeader& header : headers) {
        EXPECT_EQ(PlatformCreateDIBSection(header).bitmap, nullptr) << header.width << "x" << header.height;
    }
    EXPECT_EQ(PlatformCreateCompatibleBitmap(nullptr, {0x10000, 0x4000}), nullptr);
    // The product of these sides is 1, so a check of the area alone would let them through.
    EXPECT_EQ(PlatformCreateCompatibleBitmap(nullptr, {-1, -1}), nullptr);
}

TEST(Bitmap, ReadsNoMorePaletteThanItsDepthCanUse) {
    const auto info = std::make_unique<BitmapInfo>();
    // At four bytes a colour this count wraps to 4 in 32 bits. The palette has to be limited by
    // the depth, 2 to the 8th, before any size is worked out from it.
    info->header = {.width = 1, .height = 1, .bitCount = 8, .coloursUsed = 0x40000001};
    EXPECT_EQ(GdiBitmapFromInfo(info->header)->format.palette.size(), 256);
    info->header.coloursUsed = 2;
    // Pixel 200 lies beyond the two colours and must decode to black rather than read past the
    // palette.
    EXPECT_EQ(GdiBitmapFromInfo(info->header)->format.Decode(200), 0);
}

TEST(GetDIBits, GivesScanLinesFromTheEdgeThatTheDestinationStoresFirst) {
    const DibSection source = PlatformCreateDIBSection({.width = 1, .height = 3, .bitCount = 32});
    // A positive height stores the lowest row first, so 0x0B is the bottom of the picture and 0x0D
    // the top.
    const uint32_t bottomToTop[] = {0x0B, 0x0C, 0x0D};
    std::memcpy(source.bits.data(), bottomToTop, sizeof bottomToTop);

    // The destination is two pixels wide and the source one, so the second pixel of each line must
    // keep its 0xEE.
    const auto copy = [&source](int32_t height, uint32_t first, uint32_t count) {
        BitmapInfoHeader header{.width = 2, .height = height, .bitCount = 32};
        std::vector<uint32_t> pixels(6, 0xEE);
        // Cut to the number of lines reported as copied, so a wrong result changes the length of
        // what is compared.
        pixels.resize(2 * PlatformGetDIBits(source.bitmap, first, count, pixels.data(), header));
        return pixels;
    };
    EXPECT_THAT(copy(3, 0, 3), ElementsAre(0x0B, 0xEE, 0x0C, 0xEE, 0x0D, 0xEE));
    EXPECT_THAT(copy(-3, 0, 3), ElementsAre(0x0D, 0xEE, 0x0C, 0xEE, 0x0B, 0xEE));
    EXPECT_THAT(copy(3, 2, UINT32_MAX), ElementsAre(0x0D, 0xEE));
    // The line asked for lands at the start of the buffer, not at its own place in the picture.
    EXPECT_THAT(copy(-3, 1, 1), ElementsAre(0x0C, 0xEE));
    // Here the sum wraps to 1 as well, yet the first line is past the end and nothing may be
    // copied.
    EXPECT_THAT(copy(3, UINT32_MAX, 2), ElementsAre());
}

TEST(GdiObjects, AContextFallsBackToStockObjectsWhenItsOwnAreDeleted) {
    HDC dc = PlatformCreateCompatibleDC();
    HGDIOBJ bitmap = PlatformCreateCompatibleBitmap(nullptr, {40, 40});
    HGDIOBJ font = PlatformCreateFontIndirect({.height = -22});
    // A new context holds the stock objects, so the first selection hands them back.
    HGDIOBJ stockBitmap = PlatformSelectObject(dc, bitmap);
    HGDIOBJ stockFont = PlatformSelectObject(dc, font);

    for (HGDIOBJ object : {bitmap, font, stockBitmap, stockFont}) {
        // Deleting the stock objects reports success but leaves them usable, as the last two
        // selections show.
        EXPECT_TRUE(PlatformDeleteObject(object));
    }
    // The handle is dead after the first deletion: it can be neither deleted again nor selected.
    EXPECT_FALSE(PlatformDeleteObject(font));
    EXPECT_EQ(PlatformSelectObject(dc, bitmap), nullptr);

    Rect rect{0, 0, 40, 40};
    // The 12 is the line height of the stock font. The deleted one had characters 22 pixels high
    // and would give more.
    EXPECT_EQ(PlatformDrawText(dc, "gone", rect, 0), 12);
    // Nothing was selected after the deletions, so getting the stock object back as the previous
    // one shows that the context returned to it by itself.
    EXPECT_EQ(PlatformSelectObject(dc, stockBitmap), stockBitmap);
    EXPECT_EQ(PlatformSelectObject(dc, stockFont), stockFont);
}

}  // namespace
}  // namespace vantral
