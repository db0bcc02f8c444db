/*
 * Checks how the menu pictures are read from a game folder, and how a copied background tells
 * which menu screen is showing. The reading tests first write small RSB files into the fixture's
 * folder and then call ReadMenuArtwork on them. The recognition test needs no files: it fills the
 * artwork in memory and passes one state byte per copied surface through successive calls.
 */
#include "core/ui/menu/artwork.h"

#include <gmock/gmock.h>

#include "core/ui/screens/recognition.h"
#include "tests/core/ui/support/sample_artwork.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using Pixels = std::vector<uint16_t>;

Pixels ScreenOf(uint16_t pixel, int rows = 480) { return Pixels(640 * rows, pixel); }

class ArtworkTest : public GameFolderTest {
protected:
    void WriteRsb(const std::string& name, uint32_t width, const Pixels& pixels) {
        // The height is worked out from the pixel count, which therefore has to be a multiple of
        // the width: 640 * 480 pixels at width 640 give 480 rows.
        const uint32_t header[] = {1, width, pixels.size() / width, 0, 5, 6, 5, 0};
        Spill(folder / name,
              std::string(reinterpret_cast<const char*>(header), sizeof header) +
                  std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 2));
    }
};

TEST_F(ArtworkTest, TheMissionPackBorrowsWhatItLacksAndThePointerIsKeyed) {
    WriteRsb("mpack/bitmap/ew_opt_bg.rsb", 640, ScreenOf(0xF800));
    WriteRsb("data/font/ocrb16.rsb", 1, Pixels(kFontCells, 0x07E0));
    // 0xF81F and 0x0000 both come out transparent, while the nearly black 0x0001 stays visible
    // because its single blue step becomes 8.
    WriteRsb("mpack/shell/cursor/arrow.rsb", 3, {0xF81F, 0x0000, 0x0001});
    const MenuArtwork artwork = ReadMenuArtwork(true);
    EXPECT_TRUE(artwork.Ready());
    EXPECT_EQ(artwork.optionsPicture.At(639, 479), MakeColour(255, 0, 0));
    EXPECT_THAT(artwork.cursorPicture.pixels,
                testing::ElementsAre(kTransparent, kTransparent, MakeColour(0, 0, 8)));
    // Borrowing doesn't work the other way: without the mission pack, the background under mpack
    // doesn't count.
    EXPECT_FALSE(ReadMenuArtwork(false).Ready());
}

TEST_F(ArtworkTest, ABackgroundOfAnotherSizeLeavesTheScreensAlone) {
    WriteRsb("data/bitmap/opt_bg.RSB", 640, ScreenOf(1, 479));
    WriteRsb("data/font/ocrb16.RSB", 1, Pixels(kFontCells, 0x07E0));
    EXPECT_FALSE(ReadMenuArtwork(false).Ready());
    EXPECT_THAT(folder.Log(), testing::HasSubstr("menu: could not load the Options screen artwork"));
}

TEST(Recognition, FollowsTheCopiedBackgroundsAndRemembersItsVerdict) {
    MenuArtwork artwork = SampleArtwork();
    artwork.optionsScreenPixels = ScreenOf(0x1234);
    // The two backgrounds differ in one pixel, so they are told apart only if the comparison gets
    // as far as that sample.
    artwork.titleScreenPixels = ScreenOf(0x1234);
    artwork.titleScreenPixels[10 * 640 + 364] = 0x1235;  // The last sample.
    const auto copy = [&](const Pixels& pixels, uint8_t& state, bool whole) {
        RecogniseMenuScreen(artwork, {reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 2},
                            1280, state, whole);
        return CurrentMenuScreen();
    };
    uint8_t options = 0;
    uint8_t title = 0;
    uint8_t other = 0;
    EXPECT_EQ(copy(artwork.titleScreenPixels, title, true), MenuScreen::kTitle);
    EXPECT_EQ(copy(artwork.optionsScreenPixels, options, false), MenuScreen::kOptions);
    // A partial copy of unknown pixels leaves the current screen as it was, and the whole copy
    // that follows resets it to kNone.
    EXPECT_EQ(copy(ScreenOf(7), other, false), MenuScreen::kOptions);
    EXPECT_EQ(copy(ScreenOf(7), other, true), MenuScreen::kNone);
    // This state byte holds the verdict of the first call, so kTitle comes back although the
    // pixels are now all 7.
    EXPECT_EQ(copy(ScreenOf(7), title, true), MenuScreen::kTitle);
}

}  // namespace
}  // namespace vantral
