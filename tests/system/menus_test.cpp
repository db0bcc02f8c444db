// Vantral's additions to the game's menus, used on the installed stand-in.
#include "common/text.h"
#include "tests/system/harness/player.h"

namespace vantral {
namespace {

// Operates Vantral's additions to the menus with mouse, keyboard and controller, and checks the
// results in the settings file, the log, the guest's report and the pixels on the screen. Player
// joins an installation to a display. The game runs in a process of its own, so the steps are
// separated by waits: input sent before its screen is up could be lost. The report shows what
// reached the game itself, and several tests use it to prove that a click did not. Restarts within
// a test show that a change was saved.
constexpr Rgb kValueBoxFill{3, 103, 102};
constexpr Rgb kFilledSegment{56, 252, 248};
constexpr Rgb kEmptySegment{0, 70, 70};
constexpr Rgb kBrightButton{0, 92, 88};

// X reports the wheel as buttons: 4 is a step up and 5 a step down. 6 and 7 are for sideways
// scrolling, so the side buttons begin at 8.
constexpr int kWheelDown = 5;
constexpr int kFirstSideButton = 8;

// The list grows upwards.
void ChoosePreset(Player& player, int fromBottom) {
    player.Click({400, 404});
    // Rows are 14 high. Entry 0 is clicked at y 388 and entry 2 at 388 - 28 = 360. On the keyboard
    // page these are CUSTOM and CLASSIC.
    player.Click({400, 388 - 14 * fromBottom});
}

TEST(Menus, AdvancedChangesSettingsBehindTheGamesBackAndTheySurviveARestart) {
    Player player;
    player.Start();
    player.Await([&] { return player.display.Screenshot().Count({222, 222, 222}, 0) > 50; }, "the version");
    player.Enter(kOptionsButton, "options");
    // Taken before the first click on Vantral's own controls, so that whatever the game hears of
    // them shows up behind it.
    const std::string reportBefore = player.installation.Report();

    player.Click({500, 280});
    player.Click({500, 312});
    player.AwaitSetting("Display", "Resolution", "640x480");
    player.Click(kAdvancedEntry);
    player.Choose(6, 2);
    player.Choose(3, 1);
    // The click sets the volume by its position on the bar, and one step of the wheel takes it
    // down to 30. After the restart the bar is checked just left of the click: filled at x 492,
    // empty at 498.
    player.Click({500, 347});
    player.Click({500, 347}, kWheelDown);
    player.AwaitSetting("Audio", "MusicVolume", "30");
    player.Click({100, 145});
    player.Choose(4, 1);
    player.AwaitSetting("Gamepad", "InvertLook", "1");
    // Opens a list, which Escape then closes without closing the panel. The panel's BACK is still
    // there for the click after it.
    player.Click(ValueBox(1));
    player.display.PressKey("Escape");
    player.Click(kBack);

    // The game's own BACK button lies under the panel's.
    player.Enter(kBack, "title");
    // The old report is followed directly by the click on the game's BACK, so none of the clicks
    // before it got through.
    EXPECT_THAT(player.installation.Report(), testing::StartsWith(reportBefore + "mouse down at 40,440"));
    // The panel's BACK was clicked at the same spot just before. A second line here would mean
    // that this click had reached the game as well.
    EXPECT_EQ(CountOccurrences(player.installation.Report(), "mouse down at 40,440"), 1);

    player.Start();
    EXPECT_THAT(player.installation.Log(), HasSubstr("hud=2/1"));
    player.Enter(kOptionsButton, "options");
    player.Click(kAdvancedEntry);
    player.AwaitColour({492, 347}, kFilledSegment);
    player.AwaitColour({498, 347}, kEmptySegment);
    player.Await(
        [&] {
            const Picture screen = player.display.Screenshot();
            // Which pixels are lit depends on the number shown, so one pixel of the digits' colour
            // anywhere in this stretch is enough.
            for (int x = 600; x < 632; ++x) {
                if (screen.At(x, 12).Near({57, 255, 255})) {
                    return true;
                }
            }
            return false;
        },
        "the frame rate's digits");
}

TEST(Menus, ThePanelLinesUpOnALargeScreenInEagleWatch) {
    Player player(1920, 1080, Variant::kEagleWatchGerman);
    player.Start();
    player.Enter(kOptionsButton, "options");
    player.Click(kAdvancedEntry);
    // A panel drawn with a wrong scale or offset would show another colour at this spot.
    player.AwaitColour(ValueBox(15), kValueBoxFill);
    player.Choose(11, 1);
    player.AwaitSetting("Display", "DrawDistance", "Unlimited");
}

TEST(Menus, TheDisplayRowPutsTheRunningGameIntoAWindowAndBack) {
    Player player(800, 600);
    // At this scale the window is 640x480 on a screen of 800x600, so the size of the swap chain
    // tells the two states apart.
    player.installation.Set("Display", "WindowScale", "1");
    player.Start();
    player.Enter(kOptionsButton, "options");
    player.Click(kAdvancedEntry);
    player.Choose(0, 1);
    player.AwaitLog("(windowed)");
    player.AwaitLog("swap chain 640x480");

    // The window manager decides where exactly the window lies.
    const auto clickInWindow = [&](Spot spot) {
        // %1 is the window that getactivewindow has just found. With it the coordinates count from
        // the window's corner and not from the screen's.
        player.display.Xdotool({"getactivewindow", "mousemove", "--window", "%1", std::to_string(spot.x),
                                std::to_string(spot.y), "click", "1"});
    };
    clickInWindow(ValueBox(0));
    clickInWindow({520, 91});
    player.AwaitLog("swap chain 800x600");
    player.AwaitColour(ValueBox(15), kValueBoxFill);
    player.Click(kBack);
    // Back in full screen the game must hear of the click at the same spot again, so the mapping
    // of the mouse has followed the change.
    player.Click({400, 200});
    player.AwaitReport("mouse down at 400,200");
}

TEST(Menus, RemapKeepsPresetsAndEditsInTheSettingsFile) {
    Player player;
    player.Start();
    player.OpenRemap();
    player.Click(RemapRow(0));
    player.display.PressKey("i");
    // 73 is the Windows key code of I, which equals the character's ASCII code.
    player.AwaitReport("bound key 73 to action 1");
    player.Click(RemapPage(1));
    player.AwaitColour({175, 273}, {0, 24, 24});
    player.Click(RemapRow(8));
    // The first click picks the row, and the second, with a side button, is the binding itself. It
    // is stored as 5, the Windows code of the first side button.
    player.Click(RemapRow(8), kFirstSideButton);
    player.AwaitSetting("Keyboard", "NextWeapon", "5");
    ChoosePreset(player, 2);
    player.AwaitLog("menu: keyboard preset CLASSIC");
    EXPECT_EQ(player.installation.Setting("Keyboard", "NextWeapon"), "0");
    // CustomKeys has two characters for a key code, so key 73 is at 146 and 147. The preset has
    // changed the binding in use, but the player's own is kept here.
    EXPECT_EQ(player.installation.Setting("Keyboard", "CustomKeys").substr(2 * 73, 2), "01");

    player.Click(kGamepadPage);
    player.AwaitColour({510, 440}, kBrightButton);
    player.Click(RemapRow(1));
    // The button can overtake the click, and then does nothing.
    player.Await(
        [&] {
            // Pressed anew at each poll until one press is taken. X then gets the row's action,
            // Fire, and RT takes over ChangeMagazine, which X had before.
            player.Tap("X");
            return player.installation.Setting("GamepadCustom", "RT") == "ChangeMagazine";
        },
        "the swapped binding");
    ChoosePreset(player, 1);
    player.AwaitSetting("Gamepad", "RT", "Fire");
    player.Tap("B");
    player.AwaitReport("clicked button \"ACCEPT\"");
    player.AwaitReport("stand-in: options");

    // A new start, so the custom bindings that the presets had replaced can now come only from the
    // settings file.
    player.Start({.draws = false});
    player.OpenRemap();
    ChoosePreset(player, 0);
    player.AwaitLog("menu: keyboard preset CUSTOM");
    EXPECT_EQ(player.installation.Setting("Keyboard", "NextWeapon"), "5");
    player.Click(kGamepadPage);
    ChoosePreset(player, 0);
    player.AwaitSetting("Gamepad", "X", "Fire");
    player.Enter(kAccept, "options");

    // Left by Escape, its rows must not go on taking clicks. The resolution box lies where they were.
    player.Enter(kRemapEntry, "remap");
    player.display.PressKey("Escape");
    player.AwaitReport("stand-in: options");
    player.Click({300, 150});
    player.AwaitReport("mouse down at 300,150");

    player.Enter(kBack, "title");
    player.Enter(kPlayButton, "mission");
    // The keys have been checked in the menus and the file. These last steps show that the game
    // acts on them in a mission.
    player.display.PressKey("i");
    player.AwaitReport("action 1 down");
    player.Tap("X");
    player.AwaitReport("action 16 down");
}

TEST(Menus, AControllerFindsItsWayThroughThem) {
    Player player;
    player.installation.Set("Debug", "LogUi", "1");
    player.Start({.arguments = {"damaged-ui"}, .draws = false});
    player.AwaitLog("ui:   008456a8 at 0,0 size 640x480");
    player.MoveTo({300, 180});
    // A tap moves the pointer to the neighbouring entry, here 40 further down. The last tap goes
    // up from 340 and must come back to 300.
    for (const auto& [button, y] :
         {std::pair("DOWN", 220), {"DOWN", 260}, {"DOWN", 300}, {"DOWN", 340}, {"UP", 300}}) {
        player.Tap(button);
        player.AwaitPointer({383, y});
    }
    // An Escape would have ended the stand-in.
    player.Tap("B");
    player.Tap("A");
    player.AwaitReport("stand-in: multiplayer");
    player.AwaitReport("redrawn without \"ONLINE SERVICE\"");
    player.MoveTo({100, 180});
    player.Tap("DOWN");
    player.AwaitPointer({155, 441});
    player.Tap("B");
    player.AwaitReport("stand-in: title");

    player.Enter(kPlanningButton, "planning");
    // The controller's buttons reach the planning screen as keys. 34 is the Windows code of Page
    // Down and 37 that of the left arrow.
    player.Tap("RB");
    player.AwaitReport("key 34 up");
    // Unlike a tap, the stick holds its key down until it returns to the middle, which the report
    // of "key 37 up" confirms.
    player.Pad("axis RX -1");
    player.AwaitReport("key 37 down");
    // LY is negative downwards. The pointer runs to the lower right and must stop on the last
    // pixel of 640x480.
    player.Pad("axis RX 0\naxis LX 1\naxis LY -1");
    player.AwaitReport("key 37 up");
    player.AwaitPointer({639, 479});
    // Centred again, as a stick left pushed over would go on moving the pointer during the next
    // steps.
    player.Pad("axis LX 0\naxis LY 0");

    // With no on-screen keyboard to open, nothing clicks into a text box.
    player.Click({560, 405});
    player.AwaitLog("text box at 220,190 size 200x20");
    player.Click({380, 240});
    player.AwaitLog("text box: gone");
    EXPECT_THAT(player.installation.Report(), Not(HasSubstr("clicked text box")));

    player.Tap("B");
    player.AwaitReport("stand-in: title");
    player.display.PressKey("Escape");
    EXPECT_EQ(player.AwaitExit(), 0);
}

TEST(Menus, OnASteamDeckATextBoxGetsTheKeyboard) {
    Player player;
    const fs::path opener = player.installation / "bin/xdg-open";
    const fs::path links = player.installation / "links.txt";
    // Takes the place of the desktop's xdg-open and writes the link to a file. Its folder has to
    // come first in PATH for that.
    Spill(opener, "#!/bin/sh\necho \"$1\" >> '" + links.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    player.Start({.environment = {{"SteamDeck", "1"},
                                  {"PATH", opener.parent_path().string() + ":" + std::getenv("PATH")}},
                  .draws = false});
    player.Enter(kPlanningButton, "planning");

    player.Click({560, 430});
    player.AwaitLog("text box: LOAD PLAN's");
    player.Click({380, 240});
    player.AwaitLog("text box: gone");
    // The text box of LOAD PLAN was noticed, but it gets no keyboard, so no link may have been
    // opened.
    EXPECT_EQ(Slurp(links), "");

    player.Click({560, 405});
    player.AwaitLog("text box: in a dialog with the buttons SAVE PLAN, LOAD PLAN, GO, SAVE, CANCEL");
    // The test has not clicked here, so this click is Vantral's. It lands near the right end of
    // the box, which reaches from 220 to 420 and from 190 to 210.
    player.AwaitReport("mouse down at 416,198");
    player.AwaitReport("clicked text box");
    player.Await([&] { return Contains(Slurp(links), "XPosition=220&YPosition=190&Width=200"); }, "the link");
    // B puts the keyboard away and leaves the dialog open: the key pressed next still arrives in
    // the text box.
    player.Tap("B");
    player.AwaitLog("text box: B (the keyboard is put away)");
    player.display.PressKey("x");
    player.AwaitReport("typed \"x\"");
}

}  // namespace
}  // namespace vantral
