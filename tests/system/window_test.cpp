// Windows, input and GDI under a real X server and window manager.
#include "common/text.h"
#include "tests/system/harness/installation.h"

namespace vantral {
namespace {

// Fills the picture in the geometry test, and marks the drawn pointer in the widened view.
constexpr Rgb kWhite{255, 255, 255};

// The window manager may shift a window by its frame.
constexpr int kFrameWidth = 1;

TEST(Windows, BehaveAsAWindowsProgramExpects) {
    const VirtualDisplay display(800, 600);
    const Installation game("windows");
    EXPECT_EQ(game.Run({.display = &display}), 0);
    EXPECT_THAT(game.Log(), HasSubstr("sdl: window 0x5d000010 (OTHER, not shown)"));
    EXPECT_THAT(game.Log(), HasSubstr("sdl: a window of an unknown class (Other)"));
    EXPECT_THAT(game.Log(), HasSubstr("game: DestroyWindow (from 0x7b"));
    EXPECT_THAT(game.Log(), HasSubstr("text: font \"Any\" -11 (weight 700) drawn with Vantral Text\n"));
}

// An xdotool command, and the messages that it must cause: their number, wParam and lParam.
struct InputStep {
    std::vector<std::string> command;
    // In hexadecimal. A key's lParam holds the repeat count in its low word and then the scan
    // code, which for keys that are not extended is 8 less than the X key code: 38 gives 1e. Above
    // these, 01000000 marks an extended key, 20000000 Alt, 40000000 a key that was already down
    // and 80000000 a release, so c01e0001 is the A key let go.
    std::vector<std::string> messages;
};

// Joins a step's messages into one block, which must turn up unbroken in what the report has
// gained since the command; other messages may stand before or after it. A failure returns from
// Play only, not from the test that called it.
void Play(const Installation& game, RunningGame& running, const VirtualDisplay& display,
          const std::vector<InputStep>& steps) {
    for (const auto& [command, messages] : steps) {
        std::string expected;
        for (const std::string& message : messages) {
            expected += "message " + message + "\n";
        }
        // Measured before the command, so that a quick answer is not missed and the same message
        // from an earlier step does not count.
        const size_t before = game.Report().size();
        display.Xdotool(command);
        ASSERT_TRUE(running.WaitFor([&] { return Contains(game.Report().substr(before), expected); }))
            << testing::PrintToString(command) << " gave\n"
            << game.Report().substr(before);
    }
}

// Button messages carry the place in the window, with y in the high word: the pointer at 130, 90
// is 30, 40 from the window's corner, or 0028001e. The wheel carries the place on the screen,
// 005a0082. The wParam of 4 in the mouse movement is Shift, which an earlier step holds down.
TEST(Windows, ReceiveRealKeysAndClicks) {
    const VirtualDisplay display(800, 600);
    const Installation game("windows");
    RunningGame running = game.Start({.arguments = {"input"}, .display = &display});
    ASSERT_TRUE(running.WaitForReport("listening"));
    EXPECT_NE(display.Xdotool({"search", "--name", "^Vantral$"}), "");

    // The keys are given by their X key codes. The window's corner is at 100, 50.
    Play(game, running, display,
         {
             {{"keydown", "38"}, {"100 41 001e0001", "102 61 001e0001"}},
             {{"sleep", "0"}, {"100 41 401e0001"}},
             {{"keyup", "38"}, {"101 41 c01e0001"}},
             {{"keydown", "50"}, {"100 10 002a0001"}},
             {{"keydown", "10"}, {"100 31 00020001", "102 21 00020001"}},
             {{"keyup", "10", "mousemove", "130", "90"}, {"200 4 0028001e"}},
             {{"keyup", "50"}, {"101 10 c02a0001"}},
             {{"keydown", "104"}, {"100 d 011c0001", "102 d 011c0001"}},
             {{"keyup", "104", "key", "76"}, {"104 79 00440001", "105 79 c0440001"}},
             {{"keydown", "64"}, {"104 12 20380001"}},
             {{"keydown", "53"}, {"104 58 202d0001"}},
             {{"keyup", "53", "keydown", "105"}, {"100 11 211d0001"}},
             {{"keyup", "64", "keyup", "105"}, {"101 11 c11d0001"}},
             {{"mousedown", "1"}, {"201 1 0028001e"}},
             {{"mousedown", "3"}, {"204 3 0028001e"}},
             {{"mouseup", "1"}, {"202 2 0028001e"}},
             {{"mouseup", "3"}, {"205 0 0028001e"}},
             {{"mousedown", "2"}, {"207 10 0028001e"}},
             {{"mouseup", "2"}, {"208 0 0028001e"}},
             {{"mousedown", "9"}, {"20b 20040 0028001e"}},
             {{"mouseup", "9"}, {"20c 20000 0028001e"}},
             {{"click", "5"}, {"20a ff880000 005a0082"}},
             {{"getactivewindow", "windowmove", "20", "10"}, {"3 0 000a0014"}},
             {{"key", "119"}, {"101 2e c1530001"}},
             {{"getactivewindow", "windowminimize"}, {"1c 0 00000000", "6 0 00000000"}},
             {{"search", "--name", "^Vantral$", "windowactivate"}, {"1c 1 00000000", "6 1 00000000"}},
         });
    // The step for Delete checks only its release, so the character is looked for in the whole
    // report.
    EXPECT_THAT(game.Report(), Not(HasSubstr("message 102 7f"))) << "Delete types nothing";

    display.PressKey("alt+F4");
    EXPECT_EQ(running.Wait(), 5);
}

// Sets the layout on a display of its own before the guest starts, so the guest meets it from the
// first key on.
void PlayOnLayout(const std::string& layout, const std::vector<InputStep>& steps) {
    const VirtualDisplay display(800, 600);
    // The server takes on the layout of whichever keyboard was used last.
    display.PressKey("Shift_L");
    // DISPLAY names the test's own server, so the layout of the user's session stays as it is.
    ASSERT_EQ(RunProcess({"setxkbmap", layout}, {{"DISPLAY", display.Name()}}).exitCode, 0);
    const Installation game("windows");
    RunningGame running = game.Start({.arguments = {"input"}, .display = &display});
    ASSERT_TRUE(running.WaitForReport("listening"));
    Play(game, running, display, steps);
}

// Key code 29 is Y on an American keyboard and Z on a German one: the virtual key and the
// character follow the layout (5a, 7a), while the scan code 15 stays with the key's place.
TEST(Windows, ReadKeysThroughThePlayersLayout) {
    PlayOnLayout("de", {
                           {{"keydown", "29"}, {"100 5a 00150001", "102 7a 00150001"}},
                           {{"keyup", "29", "keydown", "47"}, {"100 ba 00270001", "102 f6 00270001"}},
                           {{"keyup", "47", "keydown", "61"}, {"100 bd 00350001", "102 2d 00350001"}},
                       });
}

// Without Shift these keys type an apostrophe (27) and a hyphen (2d), yet their virtual keys stay
// the digits 4 and 6 (34, 36). Letters move with the layout: key code 24, Q on an American
// keyboard, is A.
TEST(Windows, KeepTheDigitKeysOfAFrenchKeyboard) {
    PlayOnLayout("fr", {
                           {{"keydown", "13"}, {"100 34 00050001", "102 27 00050001"}},
                           {{"keyup", "13", "keydown", "15"}, {"100 36 00070001", "102 2d 00070001"}},
                           {{"keyup", "15", "keydown", "24"}, {"100 41 00100001", "102 61 00100001"}},
                       });
}

TEST(MessageBoxes, GiveTheChosenButton) {
    const VirtualDisplay display;
    const Installation game("windows");
    RunningGame running =
        game.Start({.arguments = {"boxes"}, .display = &display, .environment = {{"LC_ALL", "C.UTF-8"}}});
    // The window manager can make a box active a moment before it has the keyboard, and a box acts on a key
    // only when it sees both its press and its release, so a key that made no difference is pressed again.
    const auto answer = [&](const std::string& title, const std::string& key) {
        const auto shown = [&] {
            return display.Xdotool({"getactivewindow", "getwindowname"}) == title + "\n";
        };
        // The box must be up before the first key: otherwise the check below would find it gone at
        // once and take it as answered.
        ASSERT_TRUE(running.WaitFor(shown));
        ASSERT_TRUE(running.WaitFor([&] {
            display.PressKey(key);
            // Gives the box three seconds to close before the key is pressed again, as a needless
            // second press could reach the next box.
            return WaitUntil([&] { return !shown(); }, std::chrono::seconds(3));
        }));
    };
    answer("Café", "Escape");
    answer("Second", "Return");
    EXPECT_EQ(running.Wait(), 0);
    // In Windows' numbering 7 is No and 1 is OK.
    EXPECT_EQ(game.Report(), "answer 7\nanswer 1\n");
}

struct Geometry {
    const char* name;
    int screenWidth;
    int screenHeight;
    bool windowed;
    const char* resolution;
    // The width of the 4:3 picture in screen pixels: a screen 720 high holds 720 * 4 / 3 = 960,
    // and one 600 high 800.
    int pictureWidth;
};

class GameWindowGeometry : public testing::TestWithParam<Geometry> {};

// Wherever the picture turns out to be on the screen, the pointer must agree with it.
TEST_P(GameWindowGeometry, MapsThePointerOntoThePicture) {
    const Geometry& geometry = GetParam();
    const VirtualDisplay display(geometry.screenWidth, geometry.screenHeight);
    const Installation game("game_window");
    game.Set("Display", "Windowed", geometry.windowed ? "1" : "0");
    game.Set("Display", "Resolution", geometry.resolution);
    RunningGame running = game.Start({.display = &display});
    ASSERT_TRUE(running.WaitForReport("pointer "));
    EXPECT_THAT(game.Log(), HasSubstr(geometry.windowed ? " (windowed)" : " (borderless fullscreen)"));

    const int width = geometry.pictureWidth;
    const int height = width * 3 / 4;
    int left = 0;
    int top = 0;
    // Tried again until the picture has settled. Each try sets left and top anew, and those of the
    // one that succeeds place the click below.
    ASSERT_TRUE(running.WaitFor([&] {
        const Picture screen = display.Screenshot();
        left = screen.width / 2;
        top = screen.height / 2;
        while (left > 0 && screen.At(left - 1, screen.height / 2) == kWhite) {
            --left;
        }
        while (top > 0 && screen.At(screen.width / 2, top - 1) == kWhite) {
            --top;
        }
        const int offCentre = std::abs(left - (screen.width - width) / 2);
        // The white area may be off by less than one row: for 960 by 720, 691200 by fewer than 960
        // pixels. Only the horizontal place is checked; top is taken as found.
        return std::abs(screen.Count(kWhite, 0) - width * height) < width && offCentre <= kFrameWidth;
    }));

    // A quarter across and a third down is 640 / 4, 480 / 3 = 160, 160 to the game, whatever the
    // picture's size on the screen.
    display.Click(left + width / 4, top + height / 3);
    EXPECT_TRUE(running.WaitForReport("click 160,160;"));
    EXPECT_TRUE(running.WaitForReport("pointer 160,160;"));
    // Where the screen's last pixel lies beyond the picture, the pointer must stop at the
    // picture's own corner.
    display.MoveMouse(geometry.screenWidth - 1, geometry.screenHeight - 1);
    EXPECT_TRUE(running.WaitForReport("pointer 639,479;"));
    // The window manager can miss a display's first keys, as it grabs its shortcuts anew for that keyboard.
    ASSERT_TRUE(running.WaitFor([&] {
        display.PressKey("alt+F4");
        return !running.Process().Running();
    }));
    EXPECT_EQ(running.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(, GameWindowGeometry,
                         testing::Values(Geometry{"Wide", 1280, 720, false, "Desktop", 960},
                                         Geometry{"UltraWide", 1400, 600, false, "Desktop", 800},
                                         Geometry{"Letterboxed", 1280, 960, false, "1280x720", 960},
                                         Geometry{"Windowed", 1200, 900, true, "Desktop", 960}),
                         [](const auto& info) { return info.param.name; });

// The widened view lays the game's units out anew, with its HUD made smaller.
TEST(GameWindow, TheGameDrawsItsPointerUnderTheRealOneInAWidenedView) {
    const VirtualDisplay display(854, 480);
    const Installation game("game_window");
    game.UsePlainGraphics();
    RunningGame running = game.Start({.arguments = {"mission"}, .display = &display});
    ASSERT_TRUE(running.WaitForReport("pointer "));

    // Inside the game's own picture, and beyond it.
    for (const auto& [x, y] : {std::pair(280, 250), std::pair(20, 250)}) {
        // The picture has 219 columns to its left and (480 - 312) / 2 = 84 rows above it, so the
        // first place is (280 - 219) / 0.65 = 94 and (250 - 84) / 0.65 = 255 to the game.
        display.MoveMouse(x, y);
        EXPECT_TRUE(running.WaitFor([&display, x = x, y = y] {
            const Picture screen = display.Screenshot();
            // White at one spot and not a few pixels to its left tells the drawn pointer from a
            // white background.
            return screen.At(x + 2, y + 7).Near(kWhite) && !screen.At(x - 3, y + 7).Near(kWhite);
        })) << x;
    }
    // At 0.65 of its size the picture starts at x = 219.
    EXPECT_THAT(game.Report(), HasSubstr("pointer 94,255;"));
}

class MouseLook : public testing::TestWithParam<bool> {};

TEST_P(MouseLook, TurnsByTheMousesMovement) {
    const bool raw = GetParam();
    const VirtualDisplay display(1280, 720);
    const Installation game("game_window");
    game.Set("Input", "RawMouse", raw ? "1" : "0");
    game.Set("Input", "MouseLookScale", "2");
    RunningGame running = game.Start({.display = &display});
    ASSERT_TRUE(running.WaitForReport("pointer "));

    display.PressKey("l");
    ASSERT_TRUE(
        running.WaitForLog(raw ? "mouse: pointer held (mouse-look)" : "centres the pointer at 320,240"));
    // A movement that falls between the game's read and its centring is lost, as it is on Windows.
    EXPECT_TRUE(running.WaitFor([&] {
        // The expected place is the centre plus the movement times MouseLookScale: 320 + 200 * 2 =
        // 720 and 240 - 15 * 2 = 210. The -- keeps xdotool from reading -15 as an option.
        display.Xdotool({"mousemove_relative", "--", "200", "-15"});
        return Contains(game.Report(), "look 720,210;");
    }));
    // Both ways give the same place, so the log must tell which one was at work.
    EXPECT_EQ(Contains(game.Log(), "pointer held"), raw);

    display.PressKey("l");
    EXPECT_TRUE(running.WaitFor([&] {
        // The second press has ended mouse-look, and places count again: with 160 columns of
        // border and 1.5 pixels to a unit, (310 - 160) / 1.5 = 100 and 300 / 1.5 = 200.
        display.MoveMouse(310, 300);
        return Contains(game.Report(), "pointer 100,200;");
    }));
}

INSTANTIATE_TEST_SUITE_P(, MouseLook, testing::Bool(),
                         [](const auto& info) { return info.param ? "Raw" : "ByPointer"; });

}  // namespace
}  // namespace vantral
