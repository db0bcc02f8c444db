/*
 * Plays clicks, wheel turns and keys into an options overlay and reads the result back from its
 * View, its Clickable areas and the settings. Every call carries a time, because the notes it
 * shows run out; the fixture's helpers pass now. Lists depend on order: a row has to be opened
 * before Pick can measure where its list lies. The last test hands the View to an OverlayPicture
 * and looks at single pixels.
 */
#include "core/ui/screens/options_overlay.h"

#include <gmock/gmock.h>

#include "core/platform/settings.h"
#include "core/ui/menu/overlay_picture.h"
#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/virtual_keys.h"
#include "tests/core/ui/support/sample_artwork.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

constexpr PointF kMusicSlider{500, 345};

// Gives 29 modes, 1001 to 1029 wide. The overlay's list has one more entry in front of them, so
// entry 19 is 1019X768.
std::vector<Size> ThirtyResolutions() {
    std::vector<Size> modes;
    for (int index = 1; index < 30; ++index) {
        modes.push_back({1000 + index, 768});
    }
    return modes;
}

class OptionsOverlayTest : public GameFolderTest {
protected:
    bool Click(double x, double y) { return overlay.Message(kWmLButtonDown, 0, {x, y}, now); }
    // Windows carries the wheel's delta in the high word, hence the zero for the low one.
    bool Wheel(int delta, PointF at) { return overlay.Message(kWmMouseWheel, PackWords(0, delta), at, now); }
    // The same wParam serves kWmChar too, since the escape character and the escape key share one
    // code.
    bool Escape(uint32_t message) { return overlay.Message(message, kVkEscape, {}, now); }
    void OpenPanel() { Click(100, 370); }
    void OpenRow(int row) { Click(500, 70 + 17 * row); }
    // Throws if no list is open, so a row that failed to open ends the test here.
    DropList List() const { return overlay.View(now).dropDown.value().list; }
    // Aims at the middle of a slot: slots are 14 high below a border of 1. Slots count from the
    // first visible entry, not from the start of the list.
    void Pick(int slot) { Click(500, List().Bounds().top + 8 + 14 * slot); }

    // So close to the top that the 32-bit clock wraps within a note's life: now + 3999 is 2998.
    uint32_t now = UINT32_MAX - 1000;
    OptionsOverlay overlay{ThirtyResolutions()};
};

TEST_F(OptionsOverlayTest, TakesOnlyItsOwnClicksUntilThePanelIsOpen) {
    EXPECT_FALSE(Click(100, 359));
    EXPECT_FALSE(Wheel(120, kMusicSlider));
    EXPECT_FALSE(overlay.Clickable().exclusive);
    EXPECT_TRUE(Click(100, 360));
    EXPECT_TRUE(Click(5, 5));
    EXPECT_TRUE(overlay.Message(kWmRButtonDown, 0, {5, 5}, now));
    EXPECT_FALSE(overlay.Message(kWmMouseMove, 0, {5, 5}, now));
    EXPECT_TRUE(Click(30, 440));
    EXPECT_FALSE(overlay.IsModal());
}

TEST_F(OptionsOverlayTest, EscapeClosesTheListThenThePanelAndTheGameSeesNeither) {
    OpenPanel();
    OpenRow(1);
    // The first round closes the list and the second the panel. The key's down message does the
    // closing, yet its character and release must be swallowed as well.
    for (const bool panelStaysOpen : {true, false}) {
        EXPECT_TRUE(Escape(kWmKeyDown) && Escape(kWmChar) && Escape(kWmKeyUp));
        EXPECT_EQ(overlay.IsModal(), panelStaysOpen);
    }
    EXPECT_FALSE(Escape(kWmKeyDown) || Escape(kWmChar) || Escape(kWmKeyUp));
}

TEST_F(OptionsOverlayTest, RowsThatNeedWidescreenAreInertWithoutIt) {
    OpenPanel();
    EXPECT_EQ(overlay.Clickable().rects.size(), 20U);
    OpenRow(4);
    Pick(0);
    EXPECT_EQ(settings.widescreen, 0);
    OpenRow(6);
    EXPECT_FALSE(overlay.View(now).dropDown);
    // Turning widescreen off takes three areas away, and row 6 no longer opens a list.
    EXPECT_EQ(overlay.Clickable().rects.size(), 17U);
}

TEST_F(OptionsOverlayTest, ASliderFollowsItsSegmentsArrowsWheelAndDPad) {
    OpenPanel();
    // The cases build on one another. 455, 460 and 537 set the volume directly, while 445, 590 and
    // 452 lie on the arrows and step it by 5: 0 stays 0, 65 becomes 70, then 65 again. The first
    // pair is spelled out so that the braces after it take its type.
    for (const auto& [x, volume] : {std::pair(455, 0), {445, 0}, {460, 5}, {537, 65}, {590, 70}, {452, 65}}) {
        Click(x, kMusicSlider.y);
        EXPECT_EQ(settings.musicVolume, volume) << x;
    }
    Wheel(-120, kMusicSlider);
    EXPECT_TRUE(overlay.PointerPress(Direction::kLeft, kMusicSlider, now));
    EXPECT_FALSE(overlay.PointerPress(Direction::kUp, kMusicSlider, now));
    // The wheel and the D-pad have each taken 5 from 65. An ordinary note lasts 4000 ms.
    EXPECT_EQ(overlay.View(now + 3999).note.text, "MUSIC VOLUME 55%");
    EXPECT_EQ(overlay.View(now + 4000).note.text, "");
}

TEST_F(OptionsOverlayTest, AWarningStaysLongerUntilAnotherNoteReplacesIt) {
    OpenPanel();
    OpenRow(11);
    Pick(1);
    OpenRow(1);
    Pick(0);
    EXPECT_EQ(overlay.View(now + 7999).note, (SettingNote{"UNLIMITED MAY SHOW VISUAL GLITCHES", true}));
    OpenRow(14);
    Pick(1);
    // No time has passed since the warning, so it is the pick in row 14 that has cleared it.
    EXPECT_EQ(overlay.View(now).note.text, "");
}

TEST_F(OptionsOverlayTest, ALongListScrollsAndItsBorderPicksNothing) {
    settings.resolutionWidth = 1025;
    settings.resolutionHeight = 768;
    Click(500, 280);
    EXPECT_EQ(List().Bounds(), (Rect{448, 290, 594, 460}));
    // Twelve of the 30 entries fit, so 18 is as far as the list scrolls. The click at its right
    // edge then goes up by a page, to 6.
    EXPECT_EQ(List().First(), 18);
    Click(590, 300);
    EXPECT_EQ(List().First(), 6);
    Wheel(-120, {});
    EXPECT_TRUE(overlay.PointerPress(Direction::kUp, {500, 298}, now));
    EXPECT_FALSE(overlay.PointerPress(Direction::kDown, {500, 298}, now));
    EXPECT_EQ(List().First(), 8);

    // The list ends at 460, which makes 459 its lower border.
    Click(500, 459);
    EXPECT_EQ(settings.resolutionWidth, 1025);
    Pick(11);
    EXPECT_EQ(overlay.View(now).resolution, "1019X768");
    EXPECT_FALSE(overlay.IsModal());
}

TEST(DropList, GoesAboveItsBoxWhenThereIsNoRoomBelow) {
    // Nine entries need 9 * 14 + 2 = 128. Below 338 they end at 466, but below 355 they would end
    // at 483, past the screen's 480, so the list ends at the box's top instead.
    EXPECT_EQ(DropList::Beside({441, 323, 598, 338}, 9, 0).Bounds(), (Rect{441, 338, 598, 466}));
    EXPECT_EQ(DropList::Beside({441, 340, 598, 355}, 9, 0).Bounds(), (Rect{441, 212, 598, 340}));
}

TEST_F(OptionsOverlayTest, IsRedrawnOnlyWhenSomethingChanges) {
    const MenuArtwork artwork = SampleArtwork();
    OverlayPicture picture;
    // True if the picture had to be drawn again. It captures now by reference, so a later change
    // of the clock counts.
    const auto show = [&](PointF pointer) {
        return picture.Show(artwork, {overlay.View(now), {640, 480}, pointer});
    };
    const auto pixel = [&](int x, int y) { return picture.Canvas().pixels[y * 640 + x]; };
    EXPECT_TRUE(show({}));
    EXPECT_EQ(pixel(0, 0), kTransparent);
    EXPECT_FALSE(show({}));

    OpenPanel();
    Wheel(-120, kMusicSlider);
    EXPECT_TRUE(show({}));
    EXPECT_FALSE(show({}));
    // Nothing but the clock moves here: the volume note running out must be enough for a redraw.
    now += 4000;
    EXPECT_TRUE(show({}));

    // The heading's edge lies to the left of and below its ink, even outside the letter's cell.
    EXPECT_EQ(pixel(27, 20), 0xFF23222AU);
    EXPECT_EQ(pixel(26, 20), 0xFFB4B428U);
    EXPECT_EQ(pixel(27, 41), 0xFFB4B428U);
    EXPECT_EQ(pixel(441, 68), kFrameColour);
    EXPECT_TRUE(show({500, 75}));
    EXPECT_EQ(pixel(441, 68), kHighlightColour);
}

}  // namespace
}  // namespace vantral
