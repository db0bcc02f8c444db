/*
 * Presses game actions for the controller during a mission. Each update walks the bindable
 * buttons, turning presses, taps and long presses into held or tapped actions, then derives the
 * pace from the left stick and the view or the map zoom from the right. The held action is stored
 * per button, so a release lets go of what was pressed even when the bindings or the map have
 * changed since. An open GOCODE MENU cuts the update short.
 */
#include "core/ui/pad/mission_pad.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/pad/binding_store.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/pad/pad_settings.h"
#include "core/win32/gamewindow/game_cursor.h"

namespace vantral {
namespace {

constexpr uint32_t kLongPressMillis = 450;
constexpr float kMapZoomThreshold = 0.5F;

constexpr PadButton stickDirections[] = {PadButton::kLeftStickUp, PadButton::kLeftStickDown,
                                         PadButton::kLeftStickLeft, PadButton::kLeftStickRight};

struct PaceRow {
    Action action;
    const char* name;
};

// In the order of Pace.
constexpr PaceRow paceTable[] = {
    {Action::kShuffle, "shuffle"}, {Action::kNone, "walk"}, {Action::kRun, "run"}};

// The action that each button holds, and since when a button has been waiting to become a long press.
PerButton<Action> padActive;
PerButton<std::optional<uint32_t>> padPressTime;

Pace pace = Pace::kWalk;
Action paceKey = Action::kNone;
Action mapZoomKey = Action::kNone;
PixelCarry lookCarry;

// Makes `held` the wanted action, or none. False when it already was.
bool Hold(Action& held, Action wanted) {
    if (held == wanted) {
        return false;
    }
    // Either call may get kNone, when nothing was held or nothing is wanted.
    PressGameKey(std::exchange(held, wanted), false);
    PressGameKey(wanted, true);
    return true;
}

bool CycleWeaponFor(Action action, uint32_t now) {
    if (action != Action::kWeaponCycle && action != Action::kPreviousWeapon) {
        return false;
    }
    CycleWeapon(action == Action::kWeaponCycle ? WeaponStep::kNext : WeaponStep::kPrevious, now);
    return true;
}

void PadActionDown(PadButton button, Action action, uint32_t now) {
    // A weapon step is over at once, so it is not stored in padActive and needs no release.
    if (CycleWeaponFor(action, now)) {
        return;
    }
    Hold(padActive[button], action);
    if (action == Action::kGoCodeMenu) {
        PressGoCodeButton(button, now);
    }
}

void PadActionUp(PadButton button, uint32_t now) {
    // Has to come before Hold, which clears the action tested here.
    if (padActive[button] == Action::kGoCodeMenu) {
        ReleaseGoCodeButton(button, now);
    }
    Hold(padActive[button], Action::kNone);
}

void ButtonPressed(PadButton button, uint32_t now) {
    const PadBindings& bindings = CurrentPadBindings();
    // On the map these two zoom whatever they are bound to, long presses included.
    if (GameMapShown() && (button == PadButton::kDPadUp || button == PadButton::kDPadDown)) {
        PadActionDown(button, button == PadButton::kDPadUp ? Action::kMapZoomIn : Action::kMapZoomOut, now);
    } else if (bindings.longPress[button] != Action::kNone) {
        // Nothing is pressed yet: UpdateButton decides between the tap and the long press.
        padPressTime[button] = now;
    } else {
        PadActionDown(button, bindings.mission[button], now);
    }
}

// Only now is it known that the press was a short one.
void ButtonTapped(PadButton button, uint32_t now) {
    const Action action = CurrentPadBindings().mission[button];
    if (!CycleWeaponFor(action, now)) {
        TapGameKey(action, now);
    }
}

// With a long press bound and the button pressed at 1000, a release at 1300 taps the mission
// action, while a button still down at 1450 gets the long-press action and holds it until
// released.
void UpdateButton(PadButton button, const PadInput& input, uint32_t now) {
    std::optional<uint32_t>& pressTime = padPressTime[button];
    if (input.NewlyPressed(button)) {
        ButtonPressed(button, now);
    } else if (!input.Pressed(button)) {
        if (std::exchange(pressTime, std::nullopt)) {
            ButtonTapped(button, now);
        }
        // Runs on every update in which the button is up; Hold ignores it once nothing is held.
        PadActionUp(button, now);
    } else if (pressTime && now - *pressTime >= kLongPressMillis) {
        // Without this the long press would start again on each update, and the release would add
        // a tap.
        pressTime.reset();
        PadActionDown(button, CurrentPadBindings().longPress[button], now);
    }
}

void UpdatePace(const PadState& state) {
    if (std::ranges::none_of(stickDirections, [&](PadButton button) { return state.Pressed(button); })) {
        // Centring the stick forgets the last pace, so NextPace starts from a walk again.
        pace = Pace::kWalk;
    } else if (CurrentPadSettings().movement == PadMovement::kAnalogue) {
        pace = NextPace(pace, state.leftStick);
    } else {
        pace = Pace::kRun;
    }
    const PaceRow& row = paceTable[static_cast<int>(pace)];
    // Walking holds no key, as its row is kNone.
    if (Hold(paceKey, row.action) && settings.logLevel > 1) {
        LogPrintf("controllers: pace %s", row.name);
    }
}

Action MapZoomFor(Stick look) {
    if (look.y > kMapZoomThreshold) {
        return Action::kMapZoomIn;
    }
    return look.y < -kMapZoomThreshold ? Action::kMapZoomOut : Action::kNone;
}

void UpdateLook(Stick look, float seconds) {
    const bool onMap = GameMapShown();
    // Off the map this lets go of a zoom that was still held.
    Hold(mapZoomKey, onMap ? MapZoomFor(look) : Action::kNone);
    if (onMap) {
        // The vertical deflection is spent on the zoom, so only sideways movement is left.
        look.y = 0;
    }
    const PadSettings& pad = CurrentPadSettings();
    const PointF movement = lookCarry.Add(LookMovement(look, pad.lookSpeed, pad.invertLook, seconds));
    if (movement != PointF{}) {
        MoveVirtualCursorBy(movement, true);
    }
}

}  // namespace

void UpdateMissionPad(const PadInput& input, Stick look, uint32_t now, float seconds) {
    for (const PadButton button : bindableButtons) {
        UpdateButton(button, input, now);
        // The menu has just released everything, and nothing may be pressed behind it.
        if (GoCodeMenuOpen()) {
            return;
        }
    }
    UpdatePace(input.now);
    UpdateLook(look, seconds);
}

void ReleasePadActions() {
    Hold(paceKey, Action::kNone);
    // Presses still waiting are dropped, so that they become neither taps nor long presses later.
    padPressTime = {};
    for (const PadButton button : bindableButtons) {
        if (padActive[button] != Action::kGoCodeMenu) {
            Hold(padActive[button], Action::kNone);
        }
    }
}

void LeaveMission(uint32_t now) {
    ReleasePadActions();
    // Only buttons that hold the GOCODE MENU are left by now, and PadActionUp tells that menu of
    // their release.
    for (const PadButton button : bindableButtons) {
        PadActionUp(button, now);
    }
    Hold(mapZoomKey, Action::kNone);
    ReleaseTappedActions();
}

}  // namespace vantral
