// Controllers and Vantral's own keys in a mission of the installed stand-in.
#include <chrono>
#include <regex>
#include <thread>

#include "tests/system/harness/player.h"

namespace vantral {
namespace {

using namespace std::chrono_literals;

// Small, because the 3D view is drawn in software on an emulated processor.
constexpr int kWidth = 426;
constexpr int kHeight = 240;

constexpr Spot kGoButton{570, 457};
constexpr Rgb kPressedButton{0, 56, 54};

// The game's clock when it last saw the action pressed.
std::chrono::milliseconds GameTimeOf(const Player& player, int action) {
    const std::string report = player.installation.Report();
    const std::string line = "action " + std::to_string(action) + " down at ";
    return std::chrono::milliseconds(std::stoul(report.substr(report.rfind(line) + line.size())));
}

// `open` selects GO CODE ALPHA. The menu is held for longer than the gap that marks a new mission.
void ExpectOneOrderInNoGameTime(Player& player, const std::function<void()>& open,
                                const std::function<void()>& release) {
    constexpr auto kHeld = 3200ms;
    const auto start = std::chrono::steady_clock::now();
    player.display.PressKey("r");
    player.AwaitReport("action 35 up");
    open();
    player.Await([&] { return player.display.Screenshot().Count(kPressedButton, 1) > 50; }, "the panel");
    std::this_thread::sleep_for(kHeld);
    release();
    player.AwaitReport("action 31 down");
    player.AwaitReport("action 31 up");
    const auto realTime = std::chrono::steady_clock::now() - start;

    EXPECT_LE(GameTimeOf(player, 31) - GameTimeOf(player, 35), realTime - kHeld);
    EXPECT_EQ(CountOccurrences(player.installation.Report(), "action 31 "), 2);

    // One more frame, and then the pause must not have been taken for a new mission.
    player.display.PressKey("r");
    player.AwaitReport("action 35 up");
    player.Await(
        [&] {
            return CountOccurrences(player.installation.Log(), "3D view shown again") <=
                   1 + CountOccurrences(player.installation.Report(), "mission: long pause");
        },
        "a reason for each new mission");
}

TEST(Controllers, PlayAMissionAndGiveAGoCodeWhileTimeStandsStill) {
    Player player(kWidth, kHeight);
    player.installation.Set("Debug", "LogLevel", "2");
    player.Start();

    // B, as Escape, and the right stick, as an arrow key, are still held when the mission begins.
    player.Enter(kPlanningButton, "planning");
    player.Pad("down B");
    player.AwaitReport("stand-in: title");
    player.Enter(kPlanningButton, "planning");
    player.Pad("axis RY 1");
    player.AwaitReport("key 38 down");
    player.Click(kGoButton);
    player.AwaitReport("key 38 up");
    player.Pad("axis RY 0");
    player.Pad("up B");
    player.AwaitReport("key 27 up");

    player.display.PressKey("e");
    player.AwaitReport("training: Hold down E to pick the lock.\r\nThe second line stays.");
    player.AwaitReport("training: The left mouse button fires.  R reloads.");
    player.AwaitReport("action 17 up");
    player.Tap("A");
    player.AwaitReport("training: RT fires.  The X button reloads.");

    player.Tap("B");
    player.AwaitLog("controllers: rumble 2 at 22.5 m");

    player.display.Xdotool({"mousedown", "1"});
    player.AwaitReport("action 16 down");
    player.Pad("axis RT 1");
    player.display.Xdotool({"mouseup", "1"});
    player.AwaitReport("mouse up");
    player.Tap("X");
    player.AwaitReport("action 35 up");
    EXPECT_EQ(CountOccurrences(player.installation.Report(), "action 16 "), 1);
    player.Pad("axis RT 0");
    player.AwaitReport("action 16 up");

    const auto open = [&] {
        player.Pad("down RB");
        player.AwaitLog("controllers: GOCODE MENU open");
        player.Tap("DOWN");
        player.Tap("DOWN");
    };
    ExpectOneOrderInNoGameTime(player, open, [&] { player.Pad("up RB"); });

    // The release still counts although the mission is over, so that the next one can fire again.
    player.Pad("axis RT 1");
    player.AwaitReport("action 16 down");
    player.Tap("START");
    player.AwaitReport("stand-in: title");
    player.AwaitReport("action 16 up");
}

// Mouse-look counts as ended after a quarter of a second, which one drawn frame can take here.
TEST(Controllers, TurnTheViewWithTheRightStick) {
    Player player(kWidth, kHeight);
    player.Start({.arguments = {"report-look"}, .draws = false});
    player.Enter(kPlayButton, "mission");
    // The pointer was on the button, so the first frames may report a movement of their own.
    player.display.PressKey("r");
    player.AwaitReport("action 35 up");
    const size_t before = player.installation.Report().size();
    player.Pad("axis RX 1");
    player.Await(
        [&] {
            const std::string since = player.installation.Report().substr(before);
            return std::regex_search(since, std::regex("look [1-9]"));
        },
        "a turn to the right");
}

TEST(Controllers, SwitchedOffLeaveTheKeyboardItsGoCodesAndTheWheelItsWeapons) {
    Player player(kWidth, kHeight);
    player.installation.Set("Gamepad", "Enabled", "0");
    player.Start();
    player.Enter(kPlayButton, "mission");
    player.display.Xdotool({"click", "4"});
    player.AwaitReport("action 19 up");
    ExpectOneOrderInNoGameTime(
        player,
        [&] {
            player.display.Xdotool({"keydown", "space", "key", "Down", "key", "s"});
        },
        [&] {
            player.display.Xdotool({"keyup", "space"});
        });

    // The pointer starts in the middle of the panel, just above GO CODE CHARLIE.
    player.display.Xdotool({"keydown", "space"});
    player.AwaitLog("GOCODE MENU closed");
    player.AwaitLog("GOCODE MENU open");
    player.display.Xdotool({"mousemove_relative", "0", "4"});
    player.Await([&] { return player.display.Screenshot().Count(kPressedButton, 1) > 50; }, "a selected row");
    player.display.Xdotool({"click", "1", "keyup", "space"});
    player.AwaitReport("action 33 up");

    // The menu's own message loop hands the request to quit on to the game.
    player.display.Xdotool({"keydown", "space"});
    player.AwaitLog("GOCODE MENU open");
    player.display.PressKey("alt+F4");
    player.AwaitLog("GOCODE MENU closed (nothing chosen)");
    EXPECT_EQ(player.AwaitExit(), 0);
}

}  // namespace
}  // namespace vantral
