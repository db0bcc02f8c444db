/*
 * Decides for a key event whether Vantral acts on it and whether the game gets to see it.
 * ProgramKeyMessage offers it first to the map and weapon keys, if the mission screen is shown and
 * the menu is closed, then to the menu's own key, and last to the open menu, which takes whatever
 * is left.
 */
#include "core/ui/keys/program_key_input.h"

#include "core/ui/keys/game_keys.h"
#include "core/ui/keys/key_presets.h"
#include "core/ui/pad/gocode_menu.h"
#include "core/ui/screens/game_ui.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

// Key 0 never matches, so an action whose ProgramKey is 0 cannot be triggered.
bool IsKeyOf(ProgramAction action, int key) { return key != 0 && key == ProgramKey(action); }

// Only for digits and letters is a virtual key also the game's key code.
bool GameBinds(int key, Action action) { return key >= '0' && key <= 'Z' && ActionOfKey(key) == action; }

void SteerGoCodeMenu(int key, uint32_t now) {
    if (key == kVkUp || key == 'W' || GameBinds(key, Action::kMoveForward)) {
        StepGoCodeSelection(Direction::kUp);
    } else if (key == kVkDown || key == 'S' || GameBinds(key, Action::kMoveBackward)) {
        StepGoCodeSelection(Direction::kDown);
    } else if (key == kVkLButton) {
        ClickGoCodeMenu(now);
    } else if (key == kVkEscape) {
        CancelGoCodeMenu();
    }
}

bool GoCodeMenuKeyMessage(KeyEvent event, uint32_t now) {
    // Asked before the button calls, which may open or close the menu and so change the answer.
    const bool taken = GoCodeMenuOpen() || GameMissionScreenShown();
    if (event == KeyEvent::kDown) {
        PressGoCodeButton(kKeyboardOpener, now);
    } else if (event == KeyEvent::kUp) {
        ReleaseGoCodeButton(kKeyboardOpener, now);
    }
    return taken;
}

bool MissionKeyMessage(int key, KeyEvent event, uint32_t now) {
    // Comes before the weapon keys, so a wheel bound to weapon cycling zooms while the map is
    // shown.
    if ((key == kWheelUpKey || key == kWheelDownKey) && GameMapShown()) {
        if (event != KeyEvent::kUp) {
            TapGameKey(key == kWheelUpKey ? Action::kMapZoomIn : Action::kMapZoomOut, now);
        }
        return true;
    }
    const bool next = IsKeyOf(ProgramAction::kNextWeapon, key);
    if (!next && !IsKeyOf(ProgramAction::kPreviousWeapon, key)) {
        return false;
    }
    // Repeats are taken from the game but do nothing, so a held key moves one slot only.
    if (event == KeyEvent::kDown) {
        CycleWeapon(next ? WeaponStep::kNext : WeaponStep::kPrevious, now);
    }
    return true;
}

}  // namespace

bool ProgramKeyMessage(int key, KeyEvent event, uint32_t now) {
    if (!GoCodeMenuOpen() && GameMissionScreenShown() && MissionKeyMessage(key, event, now)) {
        return true;
    }
    if (IsKeyOf(ProgramAction::kGoCodeMenu, key)) {
        return GoCodeMenuKeyMessage(event, now);
    }
    if (!GoCodeMenuOpen()) {
        return false;
    }
    // Repeats steer as well, so holding a key keeps moving the selection.
    if (event != KeyEvent::kUp) {
        SteerGoCodeMenu(key, now);
    }
    return true;
}

}  // namespace vantral
