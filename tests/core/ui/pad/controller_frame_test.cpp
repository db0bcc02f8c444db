// The whole controller frame, with a gamepad and a window of SDL's and without a script.
#include "core/ui/pad/controller_frame.h"

#include <SDL3/SDL.h>

#include <cstdlib>

#include "core/platform/ini.h"
#include "core/platform/settings.h"
#include "core/sound/sound_log.h"
#include "core/ui/pad/controllers.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/sdl/gamepad.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_class.h"
#include "tests/core/ui/support/fake_game.h"
#include "tests/support/wait_until.h"

namespace vantral {
namespace {

uint32_t GAME_API IgnoreMessage(HWND, uint32_t, uint32_t, uint32_t) { return 0; }

class ControllerFrameTest : public FakeGameTest {
protected:
    // SDL reads these when it starts, so they are set in the constructor, before a test opens a
    // window or a gamepad. The offscreen driver does without a display.
    ControllerFrameTest() {
        setenv("SDL_VIDEO_DRIVER", "offscreen", 1);
        // Keeps the machine's own controllers out of the slots.
        setenv(SDL_HINT_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT, "0x0000/0x0000", 1);
    }

    // What the game sees next.
    std::string AwaitActions() {
        // A change of focus or buttons may take several frames to arrive, so frames are run until
        // an action shows up. If none does in time, the check fails and the result is empty.
        EXPECT_TRUE(WaitUntil([this] {
            ControllerFrame();
            return !actions.empty();
        }));
        return TakeActions();
    }
};

TEST_F(ControllerFrameTest, AGamepadCountsOnlyWhileTheWindowHasTheFocus) {
    PlatformRegisterClass("Game", {0, IgnoreMessage});
    HWND window = PlatformCreateWindowEx({.className = "Game", .title = "Game"});
    SetCooperativeWindow(window);
    PlatformShowWindow(window, true);
    // The button stays down from here to the end, so the release seen below can only come from
    // hiding the window.
    ASSERT_TRUE(PlatformTestController({.buttons = kGamepadA}));
    EXPECT_EQ(AwaitActions(), "+Manipulate");
    PlatformShowWindow(window, false);
    EXPECT_EQ(AwaitActions(), "-Manipulate");
}

TEST_F(ControllerFrameTest, BothSticksMarkTheSoundLogOnceAPress) {
    constexpr uint16_t kBoth = kGamepadLeftStick | kGamepadRightStick;
    IniWriteString(SettingsFile(), "Debug", "SoundLog", "1");
    SoundLogOpen();
    // A marker is set when both sticks become pressed together. The second entry sets marker 1,
    // the repeated one is the same press, the right stick alone ends it, and the last entry sets
    // marker 2.
    for (const uint16_t buttons : {kGamepadLeftStick, kBoth, kBoth, kGamepadRightStick, kBoth}) {
        ASSERT_TRUE(PlatformTestController({.buttons = buttons}));
        // The controllers are read after each change, as a press is only noticed against the state
        // of the reading before.
        ReadControllers(0);
    }
    EXPECT_THAT(folder.Log(), testing::HasSubstr("sound: marker 2"));
    EXPECT_THAT(folder.Log(), testing::Not(testing::HasSubstr("sound: marker 3")));
}

}  // namespace
}  // namespace vantral
