/*
 * Turns controller input into pointer movement, mouse clicks and key presses for the menus and the
 * planning screen. Each update first lets the planning keys claim their buttons, and what is left
 * reaches clicking, going back and the D-pad. Whatever is held down for the game is remembered in
 * file-level state, so that a press or release is posted once per change. IdleMenuPad lets go
 * through the same state, so it has to run when the menu updates stop.
 */
#include "core/ui/pad/menu_pad.h"

#include <optional>
#include <utility>

#include "core/game/current_game.h"
#include "core/platform/log.h"
#include "core/ui/menu/menu_frame.h"
#include "core/ui/pad/binding_store.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/screens/game_ui.h"
#include "core/ui/screens/navigation.h"
#include "core/ui/screens/remap_screen.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/sdl/virtual_keys.h"

namespace vantral {
namespace {

constexpr int kNoKey = 0;
constexpr float kArrowThreshold = 0.5F;
constexpr PointF kRemapAcceptButton{89, 376};

// Searched from action to key: a button whose planning action has no row here stays with the
// menus.
constexpr std::pair<Action, int> planKeys[] = {
    {Action::kPlanRotateClockwise, kVkNext},  {Action::kPlanRotateCounterClockwise, kVkPrior},
    {Action::kPlanZoomIn, kVkHome},           {Action::kPlanZoomOut, kVkEnd},
    {Action::kPlanDeleteWaypoint, kVkDelete}, {Action::kPlanToggle3D, 'S'},
    {Action::kPlanLevelUp, kVkLeftBracket},   {Action::kPlanLevelDown, kVkRightBracket},
};

constexpr std::pair<PadButton, Direction> dPadDirections[] = {
    {PadButton::kDPadUp, Direction::kUp},
    {PadButton::kDPadDown, Direction::kDown},
    {PadButton::kDPadLeft, Direction::kLeft},
    {PadButton::kDPadRight, Direction::kRight},
};

// The virtual keys that are being held down for the game.
PerButton<int> heldPlanKeys;
int heldVerticalArrow = kNoKey;
int heldHorizontalArrow = kNoKey;
int heldEscape = kNoKey;

// Also set by GoBack's click on the accept button, so that Click releases that press too.
bool mouseDown = false;
DirectionRepeat dPadRepeat;
PixelCarry pointerCarry;

// The old key goes up before the new one goes down, and nothing is posted while the wanted key
// stays the same.
void HoldKey(int& held, int wanted) {
    if (held == wanted) {
        return;
    }
    if (held != kNoKey) {
        PostGameKey(held, false);
    }
    if (wanted != kNoKey) {
        PostGameKey(wanted, true);
    }
    held = wanted;
}

void HoldMouseButton(bool down) {
    if (std::exchange(mouseDown, down) != down) {
        PostGameMouseButton(down);
    }
}

int PlanKeyOf(PadButton button) {
    for (const auto& [action, key] : planKeys) {
        if (action == CurrentPadBindings().plan[button]) {
            return key;
        }
    }
    return kNoKey;
}

int ArrowKeyFor(float axis, int negativeKey, int positiveKey) {
    if (axis > kArrowThreshold) {
        return positiveKey;
    }
    return axis < -kArrowThreshold ? negativeKey : kNoKey;
}

// Gives what is left of the input for the menus.
PadInput PressPlanningKeys(PadInput input, bool planning) {
    for (const PadButton button : bindableButtons) {
        // Off the planning screen this is kNoKey for each button, which releases any key still
        // held from there.
        const int key = planning ? PlanKeyOf(button) : kNoKey;
        HoldKey(heldPlanKeys[button], input.Pressed(button) ? key : kNoKey);
        // Hidden from the menus, so that A or B bound to a planning key neither clicks nor goes
        // back as well.
        if (key != kNoKey) {
            input.now.Set(button, false);
        }
    }
    const Stick scroll = planning ? ShapeStick(input.now.rightStick) : Stick{};
    HoldKey(heldVerticalArrow, ArrowKeyFor(scroll.y, kVkDown, kVkUp));
    HoldKey(heldHorizontalArrow, ArrowKeyFor(scroll.x, kVkLeft, kVkRight));
    return input;
}

void Click(const PadInput& input) {
    if (input.NewlyPressed(PadButton::kA) || input.NewlyPressed(PadButton::kRightTrigger)) {
        HoldMouseButton(true);
    } else if (!input.Pressed(PadButton::kA) && !input.Pressed(PadButton::kRightTrigger)) {
        // Both buttons have to be up, so letting go of A while the trigger is down keeps a drag
        // going.
        HoldMouseButton(false);
    }
}

void ReleaseEscapeWithButton(const PadInput& input) {
    if (!input.Pressed(PadButton::kB)) {
        HoldKey(heldEscape, kNoKey);
    }
}

void GoBack() {
    if (RemapControlsOpen() && !mouseDown) {
        MovePointerToGame(kRemapAcceptButton);
        // Released by Click on the next update, unless A or the trigger is down by then.
        HoldMouseButton(true);
        LogPrintf("controllers: B on REMAP CONTROLS: ACCEPT");
    } else if (!TopScreenIs(currentGameProfile->noEscapeScreenClass)) {
        HoldKey(heldEscape, kVkEscape);
    }
}

void NavigateMenu(Direction direction, PointF pointer) {
    std::vector<Rect> gameButtons;
    for (const UiObjectRect& button : ListUiObjects(currentGameProfile->buttonClass)) {
        gameButtons.push_back(button.rect);
    }
    const std::vector<Rect> targets = NavigationTargets(MenuClickableRects(), gameButtons);
    if (const std::optional<PointF> next = NextPointerPosition(targets, pointer, direction)) {
        MovePointerToGame(*next);
    }
}

std::optional<Direction> DPadDirection(const PadInput& input) {
    for (const auto& [button, direction] : dPadDirections) {
        if (input.Pressed(button)) {
            return direction;
        }
    }
    return std::nullopt;
}

void FollowDPad(const PadInput& input, uint32_t now) {
    const std::optional<Direction> direction = DPadDirection(input);
    // Has to be false when there is no direction, since *direction is read below.
    if (!dPadRepeat.Update(direction, now)) {
        return;
    }
    const PointF pointer = SyncVirtualCursor();
    if (!MenuPointerPress(*direction, pointer, now)) {
        NavigateMenu(*direction, pointer);
    }
}

}  // namespace

void UpdateMenuPad(const PadInput& input, uint32_t now, float seconds) {
    const PadInput rest = PressPlanningKeys(input, GamePlanningScreenShown());
    // Comes before GoBack, whose mouse press it would otherwise release within the same update.
    Click(rest);
    if (rest.NewlyPressed(PadButton::kB)) {
        GoBack();
    }
    // Takes the whole input, as `rest` may hide a B that is still down.
    ReleaseEscapeWithButton(input);
    FollowDPad(rest, now);
    const PointF movement = pointerCarry.Add(PointerMovement(ShapeStick(input.now.leftStick), seconds));
    if (movement != PointF{}) {
        MoveVirtualCursorBy(movement, false);
    }
}

void IdleMenuPad(const PadInput& input) {
    PressPlanningKeys(input, false);
    HoldMouseButton(false);
    ReleaseEscapeWithButton(input);
    dPadRepeat = {};
}

}  // namespace vantral
