/*
 * Checks the picture that is made from the Options background by removing its texts, and the
 * scaling of pictures. The sample artwork has single text pixels at known places, and the checks
 * look at those pixels and their neighbours. Where a title picture is loaded it shows through the
 * panel, and otherwise the gaps are filled from what surrounds them.
 */
#include "core/ui/screens/clean_panel.h"

#include <gtest/gtest.h>

#include "tests/core/ui/support/sample_artwork.h"

namespace vantral {
namespace {

constexpr Colour kText = MakeColour(20, 200, 190);
constexpr Colour kTintOf200 = MakeColour(32, 140, 137);

MenuArtwork ArtworkWithTexts() {
    MenuArtwork artwork = SampleArtwork();
    artwork.optionsPicture = PlainImage(640, 480, MakeColour(90, 140, 0));
    // The first two points lie in the panel, and the last two belong to the first tab, which is
    // copied 40 rows further down.
    for (const Point at : {Point{300, 120}, {400, 120}, {100, 300}, {270, 90}, {254, 104}}) {
        artwork.optionsPicture.At(at.x, at.y) = kText;
    }
    artwork.optionsPicture.At(50, 100) = kWhite;
    return artwork;
}

TEST(CleanPanel, WithoutTheTitlePictureTextsAreFilledFromTheirSurroundings) {
    const RsbImage clean = MakeCleanPanelPicture(ArtworkWithTexts());
    EXPECT_EQ(clean.At(400, 120), kTintOf200);
    EXPECT_EQ(clean.At(400, 121), kBlack);
    EXPECT_EQ(clean.At(400, 70), MakeColour(12, 56, 54));
    // The text pixel at (100, 300) is wiped together with a border of one pixel, so (101, 301) is
    // black and (102, 301) keeps its colour.
    EXPECT_EQ(clean.At(101, 301), kBlack);
    EXPECT_EQ(clean.At(102, 301), MakeColour(90, 140, 0));
    // The second tab is a copy of the first, and neither is joined to the panel.
    EXPECT_EQ(clean.At(50, 140), kWhite);
    EXPECT_NE(clean.At(254, 144), kText);
    EXPECT_EQ(clean.At(270, 150), kBlack);
}

TEST(CleanPanel, TheTitlePictureShowsThroughExceptForItsLogo) {
    MenuArtwork artwork = ArtworkWithTexts();
    // Red 4, green 8 and blue 4 in a 5-6-5 pixel make an even grey of 32, which the mission pack
    // check below finds unaltered.
    artwork.titleScreenPixels.assign(640 * 480, 4 << 11 | 8 << 5 | 4);
    artwork.titleScreenPixels[120 * 640 + 300] = 0xFFFF;
    const RsbImage clean = MakeCleanPanelPicture(artwork);
    EXPECT_EQ(clean.At(400, 120), MakeColour(8, 37, 35));
    // The white logo pixel at x = 300 is removed with three pixels beside it, so the title picture
    // shows again from 304 on.
    EXPECT_EQ(clean.At(303, 120), kTintOf200);
    EXPECT_EQ(clean.At(304, 120), MakeColour(8, 37, 35));
    EXPECT_EQ(clean.At(100, 300), MakeColour(48, 48, 48));

    artwork.missionPack = true;
    const RsbImage missionPack = MakeCleanPanelPicture(artwork);
    EXPECT_EQ(missionPack.At(100, 301), MakeColour(32, 32, 32));
    EXPECT_EQ(missionPack.At(270, 90), MakeColour(90, 140, 0));
}

TEST(CleanPanel, ScalesBilinearlyAndRepeatsTheEdges) {
    // Going from two pixels to four, the new centres fall at -0.25, 0.25, 0.75 and 1.25 of the old
    // ones. The outer two are held at the edge, and the inner two mix to 25 and 75 percent.
    const RsbImage scaled = ScalePicture({2, 1, {MakeColour(0, 0, 0), MakeColour(100, 200, 0)}}, 4, 1);
    EXPECT_EQ(scaled.pixels,
              (std::vector{kBlack, MakeColour(25, 50, 0), MakeColour(75, 150, 0), MakeColour(100, 200, 0)}));
}

}  // namespace
}  // namespace vantral
