/*
 * Checks the arithmetic that places the picture in the window, widens the 3D view, and lays out
 * the HUD strip, films and the panel. These functions take settings and sizes and return
 * rectangles, so no window is needed. The last two tests cover objects that carry state from call
 * to call, the frame limiter and the sky's scrolling, where the order of the calls is part of the
 * test.
 */
#include <gtest/gtest.h>

#include "core/graphics/context/frame_limiter.h"
#include "core/graphics/context/layout.h"
#include "core/graphics/d3d/sky_and_water.h"

namespace vantral {
namespace {

constexpr Size kFullHd = {1920, 1080};
constexpr ViewBand kBand = {.height = 0.75F};

TEST(Geometry, AFixedResolutionIsLetterboxedUnlessWindowed) {
    const Settings fixed = {.resolutionWidth = 1280, .resolutionHeight = 720};
    const Size client = {1920, 1200};
    // 1280 x 720 grows 1.5 times to 1920 x 1080, which leaves bars of 60 above and below in 1200
    // rows.
    EXPECT_EQ(OutputRect(fixed, client), (Rect{0, 60, 1920, 1140}));
    EXPECT_EQ(WindowToOutput(fixed, client, {960, 60}), (PointF{640, 0}));
    EXPECT_EQ(OutputToWindow(fixed, client, {640, 720}), (PointF{960, 1140}));
    // An empty client area has no scale, so the point comes back as it was.
    EXPECT_EQ(WindowToOutput(fixed, {0, 0}, {5, 6}), (PointF{5, 6}));
    EXPECT_FALSE(ActiveResolution({.windowed = 1, .resolutionWidth = 1280, .resolutionHeight = 720}));
}

TEST(Geometry, ThePictureIsFittedOrStretched) {
    // 480 rows become 1080, a factor of 2.25, so 640 columns become 1440 with 240 left on both
    // sides.
    EXPECT_EQ(FitRect({}, kFullHd, kGameSize), (Rect{240, 0, 1680, 1080}));
    EXPECT_EQ(FitRect({.stretch = 1}, kFullHd, kGameSize), WholeRect(kFullHd));
    EXPECT_EQ(FitRect({}, {0, 0}, kGameSize), WholeRect(kGameSize));
}

TEST(Geometry, TheViewGrowsInWidthOrInHeight) {
    // The view is 640 x 360, or 16:9. An output of 2560 x 1080 is 1.33333 times as wide as that,
    // and 1600 x 1200 as much taller. 1366 x 768 is off by 0.0005 and still counts as exact. With
    // the HUD's 175 rows taken off, 1920 / 905 over 16/9 gives 1.19337.
    const struct {
        Settings options;
        Size output;
        WidescreenFactors expected;
    } cases[] = {
        {{}, kFullHd, {1, 1}},
        {{}, {1366, 768}, {1, 1}},
        {{}, {2560, 1080}, {1.33333F, 1}},
        {{}, {1600, 1200}, {1, 1.33333F}},
        {{.fullScreen3D = 0}, kFullHd, {1.19337F, 1}},
        {{.fullScreen3D = 0, .hudPosition = HudPosition::kHidden}, kFullHd, {1, 1}},
        {{.stretch = 1}, {2560, 1080}, {1, 1}},
        {{.widescreen = 0}, {2560, 1080}, {1, 1}},
        {{}, {0, 0}, {1, 1}},
    };
    for (const auto& [options, output, expected] : cases) {
        const WidescreenFactors factors = WidescreenFactorsOf(options, output, 360);
        EXPECT_NEAR(factors.x, expected.x, 1e-5) << output.width;
        EXPECT_NEAR(factors.y, expected.y, 1e-5) << output.width;
    }
    EXPECT_EQ(HudHeight({.fullScreen3D = 0}, kFullHd, 360), 175);
}

TEST(Layout, TheHudStripFollowsItsSettings) {
    // The text rows start at 340, above the end of the view at 360, so the strip covers part of
    // the view and is blended.
    const ViewBand withText = {.height = 0.75F, .hudBand = {340, 372}};
    const auto strip = [](HudPosition position, const ViewBand& band) {
        return LayOutView({.hudPosition = position, .hudScale = HudScale::kLarge}, kFullHd, kGameSize, band,
                          360)
            .hudStrip;
    };
    EXPECT_EQ(strip(HudPosition::kLeft, kBand)->destination, (Rect{0, 810, 1440, 1080}));
    EXPECT_EQ(strip(HudPosition::kRight, kBand)->destination, (Rect{480, 810, 1920, 1080}));
    EXPECT_FALSE(strip(HudPosition::kRight, kBand)->blended);
    EXPECT_FALSE(strip(HudPosition::kHidden, kBand));

    EXPECT_EQ(strip(HudPosition::kMiddle, withText)->source, (Rect{0, 340, 640, 480}));
    // Row 340 lands at 340 * 2.25 = 765.
    EXPECT_EQ(strip(HudPosition::kMiddle, withText)->destination, (Rect{240, 765, 1680, 1080}));
    EXPECT_TRUE(strip(HudPosition::kMiddle, withText)->blended);
    EXPECT_EQ(strip(HudPosition::kHidden, withText)->source, (Rect{0, 340, 640, 372}));
    // With the HUD hidden only the 32 rows of text remain, 72 when scaled, and they move to the
    // bottom edge.
    EXPECT_EQ(strip(HudPosition::kHidden, withText)->destination, (Rect{240, 1008, 1680, 1080}));
}

TEST(Layout, TheExpandedFrameReachesEveryEdge) {
    for (const HudScale scale : {HudScale::kLarge, HudScale::kMedium, HudScale::kSmall}) {
        for (const Size output : {kFullHd, Size{1366, 768}, Size{3440, 1440}, Size{600, 1000}}) {
            const ViewLayout layout =
                LayOutView({.fullScreen3D = 0, .hudScale = scale}, output, kGameSize, kBand, 360);
            EXPECT_TRUE(Covers(layout.mapping.Map(layout.expanded), WholeRect(output))) << output.width;
            // The view has to end just where the strip begins, without a gap or an overlap.
            EXPECT_EQ(layout.view.bottom, layout.hudStrip->destination.top) << output.width;
        }
    }
}

TEST(Layout, WithoutWidescreenThePictureIsShownWhole) {
    const ViewLayout fitted = LayOutView({.widescreen = 0}, kFullHd, kGameSize, kBand, 360);
    EXPECT_EQ(fitted.view, (Rect{240, 0, 1680, 810}));
    EXPECT_EQ(fitted.mapping.Map(WholeRect(kGameSize)), (Rect{240, 0, 1680, 1080}));

    const ViewLayout stretched = LayOutView({.stretch = 1}, kFullHd, kGameSize, kBand, 360);
    EXPECT_EQ(stretched.view, (Rect{0, 0, 1920, 810}));
    EXPECT_EQ(stretched.mapping.Map(stretched.expanded), WholeRect(kFullHd));
}

TEST(Layout, AFilmKeepsTheShapeOfItsPictureArea) {
    const GpuTexture texture = {.size = {640, 480}};
    // Three quarters of 480 rows are 360, so the film is 16:9 and fills the screen.
    const FractionRect wide = {0, 0.125F, 1, 0.875F};
    EXPECT_EQ(LayOutFilm({}, kFullHd, kGameSize, {&texture, WholeRect(kGameSize), wide}), WholeRect(kFullHd));
    EXPECT_EQ(LayOutFilm({}, kFullHd, kGameSize, {&texture, WholeRect(kGameSize)}),
              (Rect{240, 0, 1680, 1080}));
    // The 320 x 320 part scales to 720 x 720. A width of 720 at 16:9 is 405 high, centred with 157
    // above. The flag in the next case gives the film the full square instead.
    EXPECT_EQ(LayOutFilm({}, kFullHd, kGameSize, {&texture, {0, 0, 320, 320}, wide}),
              (Rect{240, 157, 960, 562}));
    EXPECT_EQ(LayOutFilm({}, kFullHd, kGameSize, {&texture, {0, 0, 320, 320}, wide, true}),
              (Rect{240, 0, 960, 720}));
}

TEST(Layout, ThePanelKeepsClearOfTheHud) {
    const Size panel = {150, 168};
    // The panel stays 12 pixels from the edges and changes sides when the HUD is on the right. A
    // large HUD sends it to the middle, at 2.25 times its size.
    EXPECT_EQ(LayOutPanel({}, kFullHd, panel), (Rect{1689, 822, 1908, 1068}));
    EXPECT_EQ(LayOutPanel({.hudPosition = HudPosition::kRight}, kFullHd, panel), (Rect{12, 822, 231, 1068}));
    EXPECT_EQ(LayOutPanel({.hudScale = HudScale::kLarge}, kFullHd, panel), (Rect{791, 351, 1129, 729}));
}

TEST(FrameLimiter, MakesUpForAShortDelayButNotForALongOne) {
    FrameLimiter limiter;
    EXPECT_EQ(limiter.NextDeadline(1000, 60), 1000U);
    EXPECT_EQ(limiter.NextDeadline(2000, 60), 17666U);
    // At 60 frames a second a step is 16,666 microseconds. This call comes 25,668 late and still
    // gets the next step of the old schedule, while one that is 70,000 late starts a new schedule
    // from its own time.
    EXPECT_EQ(limiter.NextDeadline(60000, 60), 34332U);
    EXPECT_EQ(limiter.NextDeadline(60001, 60), 50998U);
    EXPECT_EQ(limiter.NextDeadline(67664 + 70000, 60), 137664U);
    EXPECT_EQ(limiter.NextDeadline(138000, 60), 154330U);
}

TEST(DomeScroll, MovesAtHalfSpeedAndIgnoresAWrap) {
    DomeScroll scroll;
    const int skies[2] = {};
    EXPECT_EQ(scroll.Follow(&skies[0], {0.875F, 0}), (DomeScroll::Offsets{0.4375F, 0}));
    // The jump from 0.875 to 0.125 is taken for a wrap and adds nothing. The other axis moves by
    // half of -0.25, and -0.125 is brought back into range as 0.875.
    EXPECT_EQ(scroll.Follow(&skies[0], {0.125F, -0.25F}), (DomeScroll::Offsets{0.4375F, 0.875F}));
    EXPECT_EQ(scroll.Follow(&skies[0], {0.25F, -0.25F}), (DomeScroll::Offsets{0.5F, 0.875F}));
    // Another sky's address starts afresh, at half of the given offsets.
    EXPECT_EQ(scroll.Follow(&skies[1], {0.25F, 0.5F}), (DomeScroll::Offsets{0.125F, 0.25F}));
}

}  // namespace
}  // namespace vantral
