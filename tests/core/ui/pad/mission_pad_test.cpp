/*
 * Checks what the game sees when the pad is used in a mission. Each call of Run moves the clock
 * on, reads the pad, releases taps that are due, and passes the input either to the go-code menu
 * or to the mission controls. The result lists the actions pressed (+) and released (-) in that
 * run. Because the reader, the last input and the clock carry over, the order of calls within a
 * test matters.
 */
#include "core/ui/pad/mission_pad.h"

#include "core/ui/keys/game_keys.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/pad/pad_reader.h"
#include "core/ui/screens/gocode_panel.h"
#include "tests/core/ui/support/fake_game.h"
#include "tests/core/ui/support/sample_artwork.h"

namespace vantral {
namespace {

class MissionPadTest : public FakeGameTest {
protected:
    // One run of the controllers, some time after the last. Gives what the game saw.
    std::string Run(uint16_t buttons, uint32_t afterMillis = 10) {
        now += afterMillis;
        gamepad.buttons = buttons;
        // The old pad.now is read before the assignment replaces it, so it becomes the previous
        // state that presses and releases are measured against.
        pad = {reader.Read(gamepad, CurrentPadSettings().movement), pad.now};
        ReleaseDueActions(now);
        if (GoCodeMenuOpen()) {
            UpdateGoCodeMenu(pad, now);
        } else {
            UpdateMissionPad(pad, ShapeStick(pad.now.rightStick), now, 0.01F);
        }
        return TakeActions();
    }

    // The clock starts 300 ms before it wraps round to zero, so times have to be compared by their
    // difference.
    uint32_t now = UINT32_MAX - 300;
    GamepadState gamepad{.connected = true};
    PadReader reader;
    PadInput pad;
};

TEST_F(MissionPadTest, AShortPressTapsAtItsReleaseAndALongOneHolds) {
    EXPECT_EQ(Run(kGamepadDpadUp), "");
    EXPECT_EQ(Run(kGamepadDpadUp, 449), "");
    // The release comes 459 ms after the press, yet it counts as short: a long press needs a run
    // that sees the button still down after 450 ms. The tap then lasts 60 ms.
    EXPECT_EQ(Run(0), "+ROEMode");
    EXPECT_EQ(Run(0, 59), "");
    EXPECT_EQ(Run(0, 1), "-ROEMode");
    Run(kGamepadDpadUp);
    EXPECT_EQ(Run(kGamepadDpadUp, 450), "+ROESpeed");
    EXPECT_EQ(Run(0, 1000), "-ROESpeed");
}

TEST_F(MissionPadTest, TheStickSetsThePace) {
    // Each pace has one limit for starting and another for stopping, so a trembling stick doesn't
    // flicker between them. Run starts by 0.95, holds at 0.85 and ends at 0.8; Shuffle starts at
    // 0.45 and holds at 0.53. A deflection of 0.25 doesn't start a movement but doesn't end one
    // either.
    const std::pair<float, const char*> steps[] = {
        {0.25F, ""},
        {0.7F, "+MoveForward"},
        {0.95F, "+Run"},
        {0.85F, ""},
        {0.8F, "-Run"},
        {0.5F, ""},
        {0.45F, "+Shuffle"},
        {0.53F, ""},
        {0.25F, ""},
        {1, "-Shuffle +Run"},
        {-1, "-MoveForward +MoveBackward"},
        {0, "-MoveBackward -Run"},
    };
    for (const auto& [deflection, seen] : steps) {
        gamepad.leftY = deflection;
        EXPECT_EQ(Run(0), seen) << deflection;
    }
    SetPadMovement(PadMovement::kAlwaysRun);
    gamepad.leftX = 0.6F;
    EXPECT_EQ(Run(0), "+SidestepRight +Run");
}

TEST_F(MissionPadTest, OnTheMapTheDPadAndTheRightStickZoom) {
    Run(kGamepadY);
    EXPECT_EQ(Run(kGamepadDpadDown), "-MapFullscreen +MapZoomOut");
    gamepad.rightY = 1;
    EXPECT_EQ(Run(0), "-MapZoomOut +MapZoomIn");
    // The stick is still pushed up, yet closing the map must end the zoom.
    EXPECT_EQ(Run(kGamepadY), "+MapFullscreen -MapZoomIn");
}

TEST_F(MissionPadTest, LeavingTheMissionReleasesEverything) {
    gamepad.rightTrigger = 1;
    gamepad.leftY = 1;
    EXPECT_EQ(Run(kGamepadLeftShoulder), "+SecondaryWeapon +Fire +MoveForward +Run");
    // The buttons are still held here, so the releases come from LeaveMission and not from the
    // player.
    LeaveMission(now);
    EXPECT_EQ(TakeActions(), "-Run -Fire -MoveForward -SecondaryWeapon");
}

TEST_F(MissionPadTest, TheGoCodeMenuStepsRepeatsAndGivesItsOrderOnRelease) {
    constexpr uint16_t kStepping = kGamepadRightShoulder | kGamepadDpadDown;
    Run(kGamepadA);
    gamepad.rightTrigger = 1;
    EXPECT_EQ(Run(kGamepadA | kGamepadRightShoulder), "-Manipulate");
    EXPECT_EQ(GetGoCodeMenuState()->selected, std::nullopt);
    // The first press selects row 0. Holding it steps on after 400 ms (399 + 1) and then again
    // after another 140 (139 + 1).
    for (const auto& [millis, row] : {std::pair(10, 0), {399, 0}, {1, 1}, {139, 1}, {1, 2}}) {
        Run(kStepping, millis);
        EXPECT_EQ(GetGoCodeMenuState()->selected, row);
    }
    // The trigger has been down since the menu opened, but it doesn't fire once the menu closes.
    EXPECT_EQ(Run(0), "+GoCodeBravo");
    EXPECT_EQ(Run(0, 60), "-GoCodeBravo");
}

TEST_F(MissionPadTest, StartOrTheEndOfTheMissionClosesTheGoCodeMenuWithNothing) {
    Run(kGamepadRightShoulder);
    Run(kGamepadRightShoulder | kGamepadDpadDown);
    Run(kGamepadRightShoulder | kGamepadStart);
    // The shoulder button is still held after Start, and that mustn't open the menu again; it
    // takes a new press.
    Run(kGamepadRightShoulder);
    EXPECT_FALSE(GoCodeMenuOpen());
    EXPECT_EQ(Run(0), "");

    Run(kGamepadRightShoulder);
    EXPECT_TRUE(GoCodeMenuOpen());
    screen.uiClass = 0;
    Run(kGamepadRightShoulder);
    EXPECT_FALSE(GoCodeMenuOpen());
}

TEST(GoCodePanel, RowsLieWhereTheyAreDrawn) {
    EXPECT_EQ(GoCodeRowAt({0.5, 0.05}), 0);
    EXPECT_EQ(GoCodeRowAt({0.5, 0.18}), std::nullopt);
    EXPECT_EQ(GoCodeRowAt({0.01, 0.1}), std::nullopt);
    EXPECT_EQ(GoCodeRowAt({0.9, 0.9}), 5);
    const RsbImage panel = DrawGoCodePanel(SampleArtwork(), 5, 2);
    EXPECT_EQ(panel.height, 336);
    // 302 of 336 is about 0.9, the height at which GoCodeRowAt found row 5 above, so the drawn
    // highlight and the hit test agree.
    EXPECT_EQ(panel.At(24, 302), 0xFF363800U);
    EXPECT_EQ(Alpha(panel.At(4, 4)), 200);
    EXPECT_EQ(DrawGoCodePanel(SampleArtwork(), 5, 0.5F).width, 150);
}

}  // namespace
}  // namespace vantral
