/*
 * Runs one turn of controller work. ControllerFrame limits the rate, watches the game's screens,
 * releases the keys and actions that are due, and then hands the thread to the GOCODE MENU or lets
 * DriveGame read the controllers. A reading is cut down on its way: A and B are struck while
 * Steam's keyboard has them, and the whole reading is blanked when it is not meant for the game.
 * The rest goes to the remap screen, the mission or the menus, tried in that order.
 */
#include "core/ui/pad/controller_frame.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/platform/clock.h"
#include "core/platform/ini.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/menu/menu_frame.h"
#include "core/ui/pad/controllers.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/pad/menu_pad.h"
#include "core/ui/pad/mission_pad.h"
#include "core/ui/pad/pad_settings.h"
#include "core/ui/pad/rumble.h"
#include "core/ui/screens/game_ui.h"
#include "core/ui/screens/remap_screen.h"
#include "core/ui/screens/text_boxes.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/game_window.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/sdl/steam_deck.h"
#include "core/win32/sdl/virtual_keys.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

constexpr uint32_t kMinRunMillis = 4;
// A longer gap counts as this much, so a stall of two seconds turns the view by a tenth of a
// second's movement at most.
constexpr float kMaxStepSeconds = 0.1F;

bool logUi = false;
uint32_t lastRunMillis = 0;
std::optional<uint64_t> lastRunMicros;
bool onMissionBefore = false;
bool inMission = false;
bool connectedBefore = false;
bool startEscape = false;
PadState swallowed;
Stick smoothedLook;

float SecondsSinceLastRun() {
    const uint64_t micros = ClockMicros();
    // The first run has no time before it and takes its own, which gives a step of 0.
    const uint64_t before = std::exchange(lastRunMicros, micros).value_or(micros);
    return std::min(static_cast<float>(micros - before) / 1e6F, kMaxStepSeconds);
}

void WatchGameScreens(uint32_t now) {
    if (logUi) {
        LogUiObjects();
    }
    HideDeadMultiplayerButton();
    UpdateTextBoxes(now);
    // Otherwise the view would start with a jump, by the pointer's distance from the game's centre.
    const bool onMission = GameMissionScreenShown();
    if (!std::exchange(onMissionBefore, onMission) && onMission) {
        MovePointerToSaved();
    }
}

// A and B work Steam's keyboard, and reach nothing else until they are released after it has gone.
void LeaveButtonsToKeyboard(PadInput& input) {
    const bool keyboardShown = TextBoxKeyboardShown();
    if (input.NewlyPressed(PadButton::kB)) {
        NoteKeyboardPutAway("B");
    }
    for (const PadButton button : {PadButton::kA, PadButton::kB}) {
        if (keyboardShown || swallowed.Pressed(button)) {
            // The mark is taken before the button is struck, so a button still down after the
            // keyboard has gone stays hidden. The turn that finds it up clears the mark, and the
            // next press gets through. Striking it from both readings shows neither a press nor a
            // release.
            swallowed.Set(button, input.Pressed(button));
            input.now.Set(button, false);
            input.before.Set(button, false);
        }
    }
}

// In the Steam Deck's game mode the focus is not reported reliably.
bool PadIsMeantForUs() {
    return PlatformIsWindow(PlatformGetFocus()) || SdlIsSteamDeck() ||
           !CurrentPadSettings().scriptPath.empty();
}

const PadInput& ReadInputForGame(uint32_t now) {
    PadInput& input = ReadControllers(now);
    LeaveButtonsToKeyboard(input);
    if (std::exchange(connectedBefore, input.now.connected) != input.now.connected) {
        LogPrintf("controllers: %s", input.now.connected ? "a controller is connected" : "no controller");
    }
    // Blanking clears the connection too, so it follows the check above; otherwise a lost focus
    // would be logged as a lost controller. Later steps then find the buttons up, and DriveGame
    // lets go of Escape.
    if (input.now.connected && !PadIsMeantForUs()) {
        input.now = {};
    }
    return input;
}

void HoldStartEscape(bool down) {
    if (std::exchange(startEscape, down) != down) {
        PostGameKey(kVkEscape, down);
    }
}

void DriveMission(const PadInput& input, uint32_t now, float seconds) {
    // Set ahead of the check for the hooks, so that DriveMenus calls LeaveMission afterwards even
    // without them.
    inMission = true;
    IdleMenuPad(input);
    if (!KeyHooksInstalled()) {
        return;
    }
    UpdateMissionPad(input, smoothedLook, now, seconds);
    if (input.NewlyPressed(PadButton::kStart)) {
        HoldStartEscape(true);
    }
}

void DriveMenus(const PadInput& input, uint32_t now, float seconds) {
    if (std::exchange(inMission, false)) {
        LeaveMission(now);
    }
    UpdateMenuPad(input, now, seconds);
}

void DriveGame(uint32_t now, float seconds) {
    const PadInput& input = ReadInputForGame(now);
    UpdateRumble(now, input.now.connected && GameMissionScreenShown());
    smoothedLook =
        SmoothLook(smoothedLook, ShapeStick(input.now.rightStick), CurrentPadSettings().smoothing, seconds);
    if (smoothedLook.Moved() || input.AnyNewlyPressed()) {
        SetPadInUse();
    }
    // DriveMission presses Escape, but the release belongs here: another screen may be showing by
    // the time Start comes up, and Escape would stay down.
    if (!input.Pressed(PadButton::kStart)) {
        HoldStartEscape(false);
    }
    if (RemapAssignPadButton(input, now)) {
        IdleMenuPad(input);
    } else if (GameMissionScreenShown() && !MenuWantsPadInput()) {
        DriveMission(input, now, seconds);
    } else {
        DriveMenus(input, now, seconds);
    }
}

}  // namespace

void InstallControllerHooks() {
    InstallGameKeyHooks();
    HookRemapControls();
    LoadControllerSettings();
    logUi = IniReadInt(SettingsFile(), "Debug", "LogUi", 0) != 0;
}

void ControllerFrame() {
    const uint32_t now = ClockMillis();
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFFE to 2 is 4 ms.
    if (CooperativeWindow() == nullptr || now - lastRunMillis < kMinRunMillis) {
        return;
    }
    lastRunMillis = now;
    const float seconds = SecondsSinceLastRun();
    WatchGameScreens(now);
    // The keyboard and the wheel start these too, so they run even when controllers are switched off.
    ReleaseDueKeys(now);
    ReleaseDueActions(now);
    if (GoCodeMenuOpen()) {
        RunGoCodeMenu();
    } else if (CurrentPadSettings().enabled) {
        DriveGame(now, seconds);
    }
}

}  // namespace vantral
