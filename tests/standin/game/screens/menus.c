// The title, Options and Multiplayer screens, whose buttons only lead to other screens.
#include "tests/standin/game/audio.h"
#include "tests/standin/game/files.h"
#include "tests/standin/game/key_map.h"
#include "tests/standin/game/screens/screens.h"
#include "tests/standin/lib/guest.h"

enum { kQuit, kTitle, kOptions, kRemap, kPlanning, kMultiplayer, kMission };

// Indexed by button id. kQuit has no entry and is therefore null, which ShowScreen takes as the
// end of the game.
static const UiClass* const destinations[] = {
    [kTitle] = &titleScreen,       [kOptions] = &optionsScreen,         [kRemap] = &remapScreen,
    [kPlanning] = &planningScreen, [kMultiplayer] = &multiplayerScreen, [kMission] = &missionScreen,
};

static const Place kBackPlace = {25, 430, 131, 22};

// A button's id is its destination, so an id outside the table must not reach this.
static int METHOD GoToScreen(UiObject* screen, int message, int id, int parameter) {
    (void)screen, (void)message, (void)parameter;
    ShowScreen(destinations[id]);
    return 0;
}

// The mission pack's picture is preferred; the plain one is loaded when that gives null.
static IDirectDrawSurface* LoadBackground(const char* missionPackName, const char* name) {
    IDirectDrawSurface* picture = LoadPicture(missionPackName);
    return picture != NULL ? picture : LoadPicture(name);
}

static void EnterTitle(UiObject* screen) {
    // The screen owns the picture from here on, and DeleteUiObject releases it.
    screen->face = LoadBackground("data\\bitmap\\mpmm_bg.RSB", "data\\bitmap\\mm_bg.RSB");
    AddPanel(
        screen, (Place){154, 120, 300, 44}, RGB(16, 32, 64),
        "This is not the game. It is a small program that Vantral installs and runs in the game's place.");
    // Buttons are placed from the panel's corner: PLAY MISSION at 10, 10 appears at 224, 210 on
    // the screen.
    UiObject* menu = AddPanel(screen, (Place){214, 200, 180, 200}, RGB(8, 16, 24), "");
    AddButton(menu, kMission, (Place){10, 10, 160, 20}, "PLAY MISSION");
    AddButton(menu, kPlanning, (Place){10, 50, 160, 20}, "PLANNING");
    AddButton(menu, kMultiplayer, (Place){10, 90, 160, 20}, "MULTIPLAYER");
    AddButton(menu, kOptions, (Place){10, 130, 160, 20}, "OPTIONS");
    AddButton(menu, kQuit, (Place){10, 170, 160, 20}, "QUIT");
    MusicStart();
    // This must follow the last button: adding another child would raise the panel's count of
    // sound children past the damaged one, and drawing would then follow it.
    if (HasArgument("damaged-ui")) {
        AddDamagedChild(menu);
    }
}

static void QuitOnEscape(UiObject* screen, int code, bool down) {
    (void)screen;
    if (code == kKeyEscape && down) {
        ShowScreen(NULL);
    }
}

static void EnterOptions(UiObject* screen) {
    screen->face = LoadBackground("data\\bitmap\\EW_opt_bg.RSB", "data\\bitmap\\opt_bg.RSB");
    // This button and the next lead to the screen already shown, so RunScreenFrame sees no change
    // and the screen stays.
    AddButton(screen, kOptions, (Place){32, 95, 220, 22}, "GAME");
    AddButton(screen, kOptions, (Place){32, 202, 220, 22}, "DISPLAY");
    AddButton(screen, kRemap, (Place){32, 309, 220, 22}, "REMAP CONTROLS");
    AddButton(screen, kTitle, kBackPlace, "BACK");
}

static void EnterMultiplayer(UiObject* screen) {
    GivePlainBackground(screen, "STAND-IN MULTIPLAYER");
    AddButton(screen, kMission, (Place){24, 171, 133, 24}, "START");
    AddButton(screen, kMission, (Place){24, 211, 133, 24}, "ONLINE SERVICE");
    AddButton(screen, kTitle, kBackPlace, "BACK");
}

// Draws nothing; it names the children that are hidden at the time of the call.
static void METHOD RedrawMultiplayer(UiObject* screen) {
    for (int index = 0; index < screen->childCount; ++index) {
        if (!screen->children[index]->visible) {
            Report("redrawn without \"%s\"", screen->children[index]->label);
        }
    }
}

// Escape ends the game here, where the two other menus return to this screen.
AT_PROFILE(noEscapeScreenClass)
const UiClass titleScreen = {"title", EnterTitle, .command = GoToScreen, .key = QuitOnEscape};

const UiClass optionsScreen = {"options", EnterOptions, .command = GoToScreen, .key = EscapeToTitle};

AT_PROFILE(multiplayerScreenClass)
const UiClass multiplayerScreen = {"multiplayer", EnterMultiplayer, .command = GoToScreen,
                                   .key = EscapeToTitle, .redraw = RedrawMultiplayer};
