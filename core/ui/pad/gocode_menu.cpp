/*
 * Holds the game still while the player picks an order. PressGoCodeButton opens the menu and
 * freezes the clock, and RunGoCodeMenu then loops on the game's thread, handling messages, reading
 * the controllers and presenting the front again until something clears the open flag. Steps and
 * pointer movement both change the one selection in the shared state. Every way of closing goes
 * through CloseGoCodeMenu, which unfreezes the clock and taps the order's key if there is an
 * order.
 */
#include "core/ui/pad/gocode_menu.h"

#include <algorithm>
#include <utility>

#include "core/graphics/context/gpu_context.h"
#include "core/graphics/ddraw/flip.h"
#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/platform/settings.h"
#include "core/platform/thread.h"
#include "core/ui/keys/game_keys.h"
#include "core/ui/pad/controllers.h"
#include "core/ui/pad/gestures.h"
#include "core/ui/pad/mission_pad.h"
#include "core/ui/pad/pad_settings.h"
#include "core/ui/pad/rumble.h"
#include "core/ui/screens/game_ui.h"
#include "core/ui/screens/gocode_panel.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/window_hook.h"
#include "core/win32/kernel/game_clock.h"
#include "core/win32/sdl/message_queue.h"

namespace vantral {
namespace {

constexpr int kRowCount = std::ssize(goCodeRows);
constexpr double kPointerLimit = 0.999;
constexpr uint32_t kIdleMillis = 8;

bool open = false;
// Set when a click or a cancel closes the menu while its button may still be down. Without it the
// held button could open the menu again at once; ReleaseGoCodeButton clears it.
bool closing = false;
bool looping = false;
GoCodeOpener openedBy;
GoCodeMenuState state;
DirectionRepeat stepRepeat;

void CloseGoCodeMenu(Action order, uint32_t now) {
    open = false;
    FreezeGameClock(false);
    if (order != Action::kNone) {
        TapGameKey(order, now);
    }
    ReleaseHeldBackKeys();
    LogPrintf("controllers: GOCODE MENU closed (%s)",
              order != Action::kNone ? "order given" : "nothing chosen");
}

// The time is used only for tapping an order's key, so 0 will do here.
void CloseWithNothingChosen() { CloseGoCodeMenu(Action::kNone, 0); }

std::optional<int> GoCodePointerRow() {
    const std::optional<FractionRect> panel = gpuContext.LastPlacement().panelRect;
    if (!panel) {
        return std::nullopt;
    }
    // Turns a fraction of the window into one of the panel: with the panel from 0.4 to 0.6, a
    // pointer at 0.45 is at 0.25.
    return GoCodeRowAt({(state.pointer.x - panel->left) / (panel->right - panel->left),
                        (state.pointer.y - panel->top) / (panel->bottom - panel->top)});
}

std::optional<Direction> HeldDirection(const PadInput& input) {
    if (input.Pressed(PadButton::kDPadUp) || input.Pressed(PadButton::kLeftStickUp)) {
        return Direction::kUp;
    }
    if (input.Pressed(PadButton::kDPadDown) || input.Pressed(PadButton::kLeftStickDown)) {
        return Direction::kDown;
    }
    return std::nullopt;
}

void DispatchWaitingMessages() {
    while (const std::optional<Msg> msg = PlatformPeekMessage({}, true)) {
        if (msg->message == kWmQuit) {
            // Taking the message removed it from the queue, so it is posted again for the game's
            // own loop. The menu has to close as well, or that loop would not get its turn.
            PlatformPostQuitMessage(static_cast<int>(msg->wParam));
            if (open) {
                CloseWithNothingChosen();
            }
            return;
        }
        PlatformTranslateMessage(*msg);
        PlatformDispatchMessage(*msg);
    }
}

void RunOneTurn() {
    DispatchWaitingMessages();
    // A message handled above may have closed the menu, as may the update below; the turn then
    // ends without showing another frame.
    if (!open) {
        return;
    }
    const uint32_t now = ClockMillis();
    // The keyboard can open the menu with controllers switched off, and an empty reading then
    // keeps them from moving the selection.
    UpdateGoCodeMenu(CurrentPadSettings().enabled ? ReadControllers(now) : PadInput{}, now);
    if (!open) {
        return;
    }
    RecentrePointer();
    PresentFrontAgain();
    // Without vsync this sleep keeps the loop from spinning at full speed.
    if (settings.vsync == 0) {
        PlatformSleep(kIdleMillis);
    }
}

}  // namespace

bool GoCodeMenuOpen() { return open; }

std::optional<GoCodeMenuState> GetGoCodeMenuState() { return open ? std::optional(state) : std::nullopt; }

void PressGoCodeButton(GoCodeOpener opener, uint32_t now) {
    if (open || closing || !GameMissionScreenShown()) {
        return;
    }
    // While the menu is open, ControllerFrame does not reach DriveGame, so held actions and rumble
    // have to be stopped before it opens.
    ReleasePadActions();
    UpdateRumble(now, false);
    open = true;
    openedBy = opener;
    state.selected.reset();
    state.pointerShown = false;
    // A fresh repeat lets a direction that is already held act on the first update.
    stepRepeat = {};
    FreezeGameClock(true);
    LogPrintf("controllers: GOCODE MENU open");
}

void ReleaseGoCodeButton(GoCodeOpener opener, uint32_t now) {
    if (open && opener == openedBy) {
        CloseGoCodeMenu(state.selected ? goCodeRows[*state.selected].order : Action::kNone, now);
    }
    closing = false;
}

void StepGoCodeSelection(Direction direction) {
    // Up adds one less than the row count, which keeps the sum from going negative: with five
    // rows, up from row 0 gives (0 + 4) % 5 = 4. With nothing selected, either direction starts at
    // row 0.
    const int step = direction == Direction::kUp ? kRowCount - 1 : 1;
    state.selected = state.selected ? (*state.selected + step) % kRowCount : 0;
    state.pointerShown = false;
}

void MoveGoCodePointer(PointF movement) {
    if (!open) {
        return;
    }
    const std::optional<FractionRect> panel = gpuContext.LastPlacement().panelRect;
    // The first movement after opening, or after a step by direction, starts from the middle of
    // the panel and not from where the pointer was last.
    if (!std::exchange(state.pointerShown, true) && panel) {
        state.pointer = {(panel->left + panel->right) / 2, (panel->top + panel->bottom) / 2};
    }
    state.pointer = {std::clamp(state.pointer.x + movement.x, 0.0, kPointerLimit),
                     std::clamp(state.pointer.y + movement.y, 0.0, kPointerLimit)};
    // Off the rows this clears the selection, so that letting go there gives no order.
    state.selected = GoCodePointerRow();
}

void ClickGoCodeMenu(uint32_t now) {
    const std::optional<int> row = GoCodePointerRow();
    // A click that hits no row leaves the menu open.
    if (state.pointerShown && row) {
        CloseGoCodeMenu(goCodeRows[*row].order, now);
        closing = true;
    }
}

void CancelGoCodeMenu() {
    CloseWithNothingChosen();
    closing = true;
}

void UpdateGoCodeMenu(const PadInput& input, uint32_t now) {
    const std::optional<Direction> direction = HeldDirection(input);
    if (!GameMissionScreenShown()) {
        CloseWithNothingChosen();
    } else if (openedBy && !input.Pressed(*openedBy)) {
        ReleaseGoCodeButton(openedBy, now);
    } else if (input.NewlyPressed(PadButton::kStart)) {
        CancelGoCodeMenu();
    } else if (stepRepeat.Update(direction, now)) {
        // Update returns true only for a held direction, so there is a value here.
        StepGoCodeSelection(*direction);
    }
}

void RunGoCodeMenu() {
    // The game's window procedure, which the loop calls, may poll for messages in its turn.
    if (std::exchange(looping, true)) {
        return;
    }
    while (open) {
        RunOneTurn();
    }
    looping = false;
}

}  // namespace vantral
