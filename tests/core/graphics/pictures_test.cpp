/*
 * Checks how pictures are converted, read, recognised and written, along with the log of presented
 * frames. Small buffers and files are built in memory by BufferOf and RsbOf, and the expected
 * values are worked out by hand. Recognise runs a buffer through the same steps for original and
 * mod pictures; what it answers for a mod depends on the RegisterModPicture calls made before it.
 * The tests that need files or the log use the game folder fixture.
 */
#include <gmock/gmock.h>

#include "common/byte_writer.h"
#include "core/graphics/context/pointer_picture.h"
#include "core/graphics/context/statistics.h"
#include "core/graphics/pictures/bitmap_file.h"
#include "core/graphics/pictures/rsb.h"
#include "core/graphics/pictures/sky_gradient.h"
#include "core/graphics/pictures/special_pictures.h"
#include "tests/core/graphics/sample_pictures.h"
#include "tests/support/game_folder.h"
#include "tests/support/picture.h"

namespace vantral {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr PixelFormat kFormat1555 = {16, 0x7C00, 0x03E0, 0x001F, 0x8000};
constexpr PixelFormat kFormatBgr = {24, 0xFF0000, 0xFF00, 0xFF};
constexpr Size kGradientSize = {32, 64};

// The copy takes as many bytes as the buffer holds, so `pixels` must have a value for each pixel,
// and the format must be 16 bits wide.
PixelBuffer BufferOf(const std::vector<uint16_t>& pixels, Size size, const PixelFormat& format = kFormat565) {
    PixelBuffer buffer(format, size);
    std::memcpy(buffer.bytes.data(), pixels.data(), buffer.bytes.size());
    return buffer;
}

std::vector<uint32_t> RgbaOf(const PixelBuffer& buffer) { return ToRgba(buffer, GreyRamp(), std::nullopt); }

PictureVerdict Recognise(const PixelBuffer& buffer) { return RecognisePicture(buffer, RgbaOf(buffer)); }

Bytes RsbOf(const std::vector<uint16_t>& pixels, Size size, bool withIndexedCopy = false) {
    ByteWriter file;
    file.U32(1).U32(size.width).U32(size.height).U32(withIndexedCopy ? 1 : 0);
    // The indexed copy takes one byte per pixel and 1024 more, and sits between the header and the
    // channel widths. The 16-bit pixels come last.
    file.Zeros(withIndexedCopy ? pixels.size() + 1024 : 0).U32(5).U32(6).U32(5).U32(0);
    for (const uint16_t pixel : pixels) {
        file.U16(pixel);
    }
    return file.Take();
}

TEST(PixelCopies, ConvertBetweenAllSizesOfPixel) {
    // Narrow channels widen by repeating their high bits: in 0x87FF red is 16 of 31, which becomes
    // 16 * 8 + 4 = 0x84. Wide ones keep their top eight bits, so blue 3 of 1023 becomes 0. A
    // format without alpha counts as opaque.
    const struct {
        PixelFormat from;
        uint32_t value;
        PixelFormat to;
        uint32_t expected;
    } cases[] = {
        {kFormat565, 0x87FF, kFormatArgb, 0xFF84FFFF},
        {kFormat565, 0x8410, kFormat1555, 0xC210},
        {kFormat1555, 0x7C01, kFormatRgba, 0x000800FF},
        {{16, 0x0F00, 0x00F0, 0x000F, 0xF000}, 0x5A3C, kFormatBgr, 0xAA33CC},
        {kFormatBgr, 0xC8FF07, kFormat565, 0xCFE0},
        {kFormatXrgb, 0x77123456, kFormatArgb, 0xFF123456},
        {{32, 0x3FF00000, 0xFFC00, 0x3FF}, 0x20000003, kFormatXrgb, 0x800000},
        {{8, 0xE0, 0x1C, 0x03}, 0xA5, kFormatXrgb, 0xB62455},
        {kFormatPalettized, 0x80, kFormat565, 0x8410},
        {kFormat565, 0xFFFF, kFormatPalettized, 0},
    };
    // Twice, so that tables come from the cache and are pushed out of it.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [from, value, to, expected] : cases) {
            PixelBuffer source(from, {3, 2});
            PixelBuffer destination(to, {3, 2});
            FillPixels(source, {2, 1, 3, 2}, value);
            ConvertPixels(destination, source, GreyRamp(), {destination.Bounds(), source.Bounds()});
            // Narrow formats fill only the low bytes, so the rest must already be zero.
            uint32_t actual = 0;
            std::memcpy(&actual, &destination.bytes[destination.OffsetOf(2, 1)], to.BytesPerPixel());
            EXPECT_EQ(actual, expected) << std::hex << value;
        }
    }
}

TEST(PixelCopies, SurviveAStretchFarBeyondTheDestination) {
    PixelBuffer destination(kFormat565, {2, 1});
    const PixelBuffer source = BufferOf({1, 2}, {2, 1});
    const std::optional<PixelCopy> copy =
        ClipCopy({{-1'000'000'000, 0, 1'000'000'002, 1}, {-5, 0, 9, 1}}, destination.size, source.size);
    ConvertPixels(destination, source, GreyRamp(), copy.value());
    EXPECT_THAT(destination.bytes, ElementsAre(1, 0, 2, 0));
}

TEST(Rsb, IsReadOnlyWhenItIsWhole) {
    const std::vector<uint16_t> pixels = {0xF800, 0x0410};
    for (const bool withIndexedCopy : {false, true}) {
        const Bytes file = RsbOf(pixels, {2, 1}, withIndexedCopy);
        const RsbPicture picture = ParseRsb(file).value();
        EXPECT_TRUE(picture.Is565());
        // 0x0410 has green 32 of 63 and blue 16 of 31, which widen to 0x82 and 0x84.
        EXPECT_THAT(picture.ToRgba(), ElementsAre(0xFF0000FF, 0xFF848200));
        // No shorter part of the file may pass, wherever the cut falls.
        for (size_t length = 0; length < file.size(); ++length) {
            EXPECT_FALSE(ParseRsb(ByteSpan(file).first(length)));
        }
    }
    EXPECT_FALSE(ParseRsb(RsbOf(std::vector<uint16_t>(8193), {8193, 1})));
    EXPECT_FALSE(ParseRsb(RsbOf({}, {0, 1})));
}

TEST(SkyGradient, NeedsEnoughUniformRowsAndTheRightSize) {
    const auto withUniformRows = [](int rows) {
        std::vector<uint16_t> pixels = GradientPixels();
        for (int row = rows; row < kGradientSize.height; ++row) {
            // Setting the blue bits of a row's first pixel makes it differ from its neighbours, so
            // only the first `rows` rows stay uniform.
            pixels[row * kGradientSize.width] |= 0x1F;
        }
        return RgbaOf(BufferOf(pixels, kGradientSize));
    };
    EXPECT_TRUE(IsSkyGradient(withUniformRows(38), kGradientSize));
    EXPECT_FALSE(IsSkyGradient(withUniformRows(37), kGradientSize));
    EXPECT_FALSE(IsSkyGradient(withUniformRows(64), {64, 32}));
    // A single colour has uniform rows throughout, but no gradient.
    EXPECT_FALSE(IsSkyGradient(std::vector<uint32_t>(PixelCount(kGradientSize), 0xFF804020), kGradientSize));
}

TEST(SkyGradient, LosesItsBandsButKeepsItsEdges) {
    std::vector<uint32_t> rgba = RgbaOf(BufferOf(GradientPixels(), kGradientSize));
    const size_t star = 30 * kGradientSize.width + 20;
    rgba[star] = 0xFFFFFFFF;
    const std::vector<uint32_t> smoothed = SmoothGradient(rgba, kGradientSize);
    EXPECT_EQ(smoothed[star], rgba[star]);
    // Five bits of red can only step by about 8, which shows as bands. Smoothed, red must climb by
    // 3 to 5 in every row; the rows next to the top and bottom are left out.
    for (int row = 6; row < 58; ++row) {
        const auto red = [&](int y) { return ChannelOf(smoothed[y * kGradientSize.width], 0); };
        EXPECT_NEAR(red(row + 1) - red(row), 4, 1) << row;
    }
}

TEST(PointerPicture, BleedsItsColourTwoPixelsOut) {
    const uint32_t key = 0x00FF00FF;
    // The pixel between 0x10 and 0x31 gets their average, 0x20. The two after 0x31 take its colour
    // and the third is out of reach. Alpha stays 0, so the added colour is not visible itself.
    EXPECT_THAT(BleedEdges(std::vector<uint32_t>{0xFF000010, key, 0xFF000031, key, key, key}, {6, 1}),
                ElementsAre(0xFF000010, 0x20, 0xFF000031, 0x31, 0x31, 0));
}

using PictureFiles = GameFolderTest;

TEST_F(PictureFiles, AModsPictureIsTakenForWhatItReplaces) {
    const std::vector<uint16_t> modWater(4, 1);
    const std::vector<uint16_t> modSky(4, 2);
    EXPECT_TRUE(Recognise(BufferOf(WaterPixels(), {8, 8})).isWater);
    EXPECT_FALSE(Recognise(BufferOf(WaterPixels(), {4, 16})).isWater);
    EXPECT_FALSE(Recognise(BufferOf(WaterPixels(), {8, 8}, kFormat1555)).isWater);
    // Not registered yet, so nothing links these pixels to water.
    EXPECT_FALSE(Recognise(BufferOf(modWater, {2, 2})).isWater);

    Spill(folder / "water.rsb", AsText(RsbOf(WaterPixels(), {8, 8}, true)));
    Spill(folder / "sky.rsb", AsText(RsbOf(GradientPixels(), kGradientSize)));
    Spill(folder / "new_water.rsb", AsText(RsbOf(modWater, {2, 2})));
    Spill(folder / "new_sky.rsb", AsText(RsbOf(modSky, {2, 2})));
    Spill(folder / "new_wall.rsb", AsText(RsbOf(GradientPixels(), kGradientSize)));
    RegisterModPicture("new_water.rsb", "water.rsb");
    RegisterModPicture("new_sky.rsb", "sky.rsb");
    // These pixels would pass for a gradient by themselves, but the original that they are
    // registered to replace does not exist, so they are not treated as one.
    RegisterModPicture("new_wall.rsb", "missing.rsb");
    RegisterModPicture("missing.rsb", "water.rsb");

    EXPECT_TRUE(Recognise(BufferOf(modWater, {2, 2})).isWater);
    EXPECT_TRUE(Recognise(BufferOf(modSky, {2, 2})).isGradient);
    EXPECT_FALSE(Recognise(BufferOf(GradientPixels(), kGradientSize)).isGradient);
    EXPECT_THAT(folder.Log(), HasSubstr("mods: new_sky.rsb is a gradient, as its original"));
    EXPECT_THAT(folder.Log(), Not(HasSubstr("missing.rsb")));
}

TEST_F(PictureFiles, AScreenshotsRowsArePadded) {
    const Bytes file = EncodeOpaqueBitmap(std::vector<uint32_t>{0x030201, 0x060504}, {1, 2});
    // A row of one pixel has three bytes and is padded to four; 54 bytes of headers come first.
    EXPECT_EQ(file.size(), 54U + 2 * 4);
    Spill(folder / "shot.bmp", AsText(file));
    EXPECT_THAT(Picture::Load(folder / "shot.bmp").rgb, ElementsAre(1, 2, 3, 4, 5, 6));
}

using Statistics = GameFolderTest;

TEST_F(Statistics, TellOfGapsSlowPresentsAndEachTenSeconds) {
    PresentLog log;
    log.NotePresent(0, 1000, {.uploads = 2});
    // The present runs from 151 to 301 ms, so it took 150, and the last one ended at 1 ms, 300
    // earlier.
    log.NotePresent(151'000, 301'000, {.draws3D = 7, .readbacks = 1});
    EXPECT_THAT(folder.Log(), HasSubstr("timing: no new picture for 300 ms"));
    EXPECT_THAT(folder.Log(),
                HasSubstr("slow present: 150 ms (result 0x00000000); since last present: 7 3D draws"));
    EXPECT_THAT(folder.Log(), Not(HasSubstr("stats:")));
    log.NotePresent(10'001'000, 10'001'000, {});
    // Three presents in ten seconds make 0.3 a second, and the counts are the sums over all three.
    EXPECT_THAT(
        folder.Log(),
        HasSubstr("stats: 0.3 fps, 1 readbacks, 2 uploads, 0/0 settings reads/writes in the last 10 s"));

    FrameRateMeter meter;
    // The millisecond counter wraps between the calls: 100 to reach zero and 400 after it make
    // 500, and two frames in that time are 4 a second.
    EXPECT_EQ(meter.CountFrame(UINT32_MAX - 99), 0);
    EXPECT_EQ(meter.CountFrame(400), 4);
}

}  // namespace
}  // namespace vantral
