/*
 * Sits in front of the game's window procedure and decides what reaches it. Each message is first
 * observed, then offered to the planning keys, to Vantral's own actions and to its menus; what
 * none of them takes goes on to the game with its position or size in game units. While the GOCODE
 * MENU is open, releases of keys pressed earlier are stored, and ReleaseHeldBackKeys posts them
 * again afterwards.
 */
#include "core/win32/gamewindow/window_hook.h"

#include <optional>
#include <set>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/log.h"
#include "core/win32/gamewindow/game_coordinates.h"
#include "core/win32/gamewindow/game_cursor.h"
#include "core/win32/gamewindow/listeners.h"
#include "core/win32/gamewindow/planning_keys.h"
#include "core/win32/gamewindow/synthetic_input.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/virtual_keys.h"
#include "core/win32/sdl/window.h"

namespace vantral {
namespace {

constexpr uint32_t kSizeMinimized = 1;

// A key or a mouse button going down or up.
struct Stroke {
    int virtualKey;
    bool down;
    bool repeat = false;
};

// The GOCODE MENU takes all input. A key that was down before it opened would stay down for the game for
// ever, so its release is kept until the menu closes.
struct GoCodeMenuInput {
    // Keys that went down while the menu was open. Their releases mean nothing to the game and are
    // not kept.
    std::set<int> pressedInside;
    std::vector<Msg> heldReleases;
};

// The game's own procedure. Null means that no window is hooked yet.
WindowProc gameProc = nullptr;
uint64_t lastLeftButtonUp = 0;
GoCodeMenuInput goCodeMenuInput;

// The wheel and the X buttons have higher numbers and fall outside this range.
bool IsPointerMessage(uint32_t message) { return message >= kWmMouseMove && message <= kWmMButtonDblClk; }

std::optional<Stroke> StrokeOf(const Msg& msg) {
    const int key = static_cast<uint8_t>(msg.wParam);
    // Worked out for any message, but meaningful only for the X buttons, whose number is in the
    // high word.
    const int xButton = SignedHighWord(msg.wParam) == kXButton1 ? kVkXButton1 : kVkXButton2;
    switch (msg.message) {
    case kWmKeyDown:
    case kWmSysKeyDown: return Stroke{key, true, (msg.lParam & kKeyWasDown) != 0};
    case kWmKeyUp:
    case kWmSysKeyUp: return Stroke{key, false};
    case kWmLButtonDown: return Stroke{kVkLButton, true};
    case kWmLButtonUp: return Stroke{kVkLButton, false};
    case kWmRButtonDown: return Stroke{kVkRButton, true};
    case kWmRButtonUp: return Stroke{kVkRButton, false};
    case kWmMButtonDown: return Stroke{kVkMButton, true};
    case kWmMButtonUp: return Stroke{kVkMButton, false};
    case kWmXButtonDown: return Stroke{xButton, true};
    case kWmXButtonUp: return Stroke{xButton, false};
    default: return std::nullopt;
    }
}

// As against a gamepad, whose keys, clicks and pointer moves arrive as the same messages.
bool ComesFromKeyboardOrMouse(const Msg& msg) {
    switch (msg.message) {
    case kWmKeyDown:
    // Asking also uses up one count, so this may be done only once for each message.
    case kWmKeyUp: return !TakePendingKey();
    case kWmLButtonDown:
    case kWmLButtonUp: return !TakePendingClick();
    case kWmMouseMove: return IsPlayersMouseMove(UnpackPoint(msg.lParam));
    case kWmSysKeyDown:
    case kWmRButtonDown:
    case kWmMButtonDown:
    case kWmMouseWheel: return true;
    default: return false;
    }
}

void Observe(const Msg& msg) {
    if (ComesFromKeyboardOrMouse(msg)) {
        windowInputListener->ClearPadInUse();
    }
    if (msg.message == kWmKeyDown && msg.wParam == kVkReturn) {
        windowInputListener->TextBoxEnter();
    } else if (msg.message == kWmKeyDown && msg.wParam == kVkF11 && (msg.lParam & kKeyWasDown) == 0) {
        soundMarkerListener->SoundLogMarker();
    } else if (msg.message == kWmLButtonDown) {
        windowInputListener->NotePlanningLoadClick();
    } else if (msg.message == kWmLButtonUp) {
        lastLeftButtonUp = ClockMicros();
    }
    // The pointer is let go before raw motion is read below.
    if (msg.message == kWmInput || msg.message == kWmTimer || IsPointerMessage(msg.message)) {
        ReleasePointerAfterMouseLook();
    }
    if (msg.message == kWmInput) {
        ReceiveRawMouseMotion();
    }
}

void HoldBackEarlierReleases(const Msg& msg, const Stroke& stroke) {
    if (stroke.down) {
        // A repeat comes from a key that may have been held since before the menu opened. Counted
        // as a new press, it would cause that key's release to be dropped.
        if (!stroke.repeat) {
            goCodeMenuInput.pressedInside.insert(stroke.virtualKey);
        }
        return;
    }
    // Numbers below kWmMouseMove are keyboard messages, so a mouse button never passes for the
    // menu key here.
    const bool isMenuKey =
        msg.message < kWmMouseMove && stroke.virtualKey == windowInputListener->GoCodeMenuKey();
    // If W was down before the menu opened, it is not in pressedInside and its release is kept. If
    // it was pressed inside, the release is forgotten.
    if (!isMenuKey && !goCodeMenuInput.pressedInside.contains(stroke.virtualKey)) {
        goCodeMenuInput.heldReleases.push_back(msg);
    }
}

bool ProgramTakesWheel(const Msg& msg) {
    const int key = SignedHighWord(msg.wParam) > 0 ? kWheelUpKey : kWheelDownKey;
    if (windowInputListener->RemapAssignProgramKey(key)) {
        return true;
    }
    if (!windowInputListener->ProgramKeyMessage(key, true, false)) {
        return false;
    }
    // The wheel has no release of its own, so an action that took the notch gets one at once.
    windowInputListener->ProgramKeyMessage(key, false, false);
    return true;
}

// Vantral's own actions: the GOCODE MENU and the weapon keys.
bool ProgramTakes(const Msg& msg) {
    const bool menuOpen = windowInputListener->GoCodeMenuOpen();
    if (const std::optional<Stroke> stroke = StrokeOf(msg)) {
        if (menuOpen) {
            // Sorted out before the listener sees the stroke, while menuOpen still holds the state
            // from before this message.
            HoldBackEarlierReleases(msg, *stroke);
        }
        const bool repeat = stroke->repeat && msg.message == kWmKeyDown;
        return windowInputListener->ProgramKeyMessage(stroke->virtualKey, stroke->down, repeat);
    }
    switch (msg.message) {
    // The wheel is offered first even when the menu is open, so that the menu can use it; the open
    // menu then keeps it from the game in any case.
    case kWmMouseWheel: return ProgramTakesWheel(msg) || menuOpen;
    case kWmChar:
    case kWmMouseMove:
    case kWmLButtonDblClk:
    case kWmRButtonDblClk: return menuOpen;
    default: return false;
    }
}

// The pages that Vantral adds to the game's Options and REMAP CONTROLS screens.
bool MenusTake(const Msg& msg) {
    switch (msg.message) {
    case kWmKeyDown:
    case kWmKeyUp:
    case kWmSysKeyDown:
    case kWmSysKeyUp:
    case kWmChar:
    case kWmMouseWheel:
        // Key messages carry no position, and the wheel's is not in client coordinates, so the
        // cursor's own position is used.
        return windowInputListener->MenuMouseMessage(msg.message, msg.wParam, GetVirtualCursor());
    case kWmMouseMove:
    case kWmLButtonDown:
    case kWmLButtonUp:
    case kWmLButtonDblClk:
    case kWmRButtonDown:
    case kWmRButtonUp:
    case kWmMButtonDown:
    case kWmMButtonUp:
    case kWmXButtonDown:
    case kWmXButtonUp:
        // Here the message has its own client position, which may differ from where the cursor is
        // by now.
        return windowInputListener->MenuMouseMessage(msg.message, msg.wParam,
                                                     WindowToGameCoords(ToPointF(UnpackPoint(msg.lParam))));
    default: return false;
    }
}

// The game believes that its window has the display mode's size and lies at the screen's origin.
uint32_t LParamInGameUnits(const Msg& msg) {
    if (IsPointerMessage(msg.message)) {
        return PackPoint(ReportPointer(UnpackPoint(msg.lParam)));
    }
    // With a 640x480 mode, a real client size of 1920x1080 is reported as 640x480. A minimised
    // window keeps the size it came with.
    if (msg.message == kWmSize && msg.wParam != kSizeMinimized) {
        const Size mode = pictureListener->DisplayMode();
        return PackWords(mode.width, mode.height);
    }
    return msg.message == kWmMove ? 0 : msg.lParam;
}

uint32_t GAME_API GameWindowProc(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam) {
    const Msg msg{hwnd, message, wParam, lParam};
    // Comes before anything can take the message; otherwise a posted key that is taken would stay
    // counted as pending, and a later key of the player's would pass for it.
    Observe(msg);
    // The order matters, as the first to take the message ends the search. A replaced planning key
    // is thus not offered to the program or the menus; its classic key arrives later as a message
    // of its own.
    if (ReplacePlanningKey(msg) || ProgramTakes(msg) || MenusTake(msg) || gameProc == nullptr) {
        return 0;
    }
    return gameProc(hwnd, message, wParam, LParamInGameUnits(msg));
}

}  // namespace

void HookGameWindow(HWND hwnd) {
    // Hooking the same window again would store GameWindowProc as the game's procedure, and it
    // would then call itself without end.
    if (hwnd == nullptr || gameProc != nullptr) {
        return;
    }
    gameProc = PlatformSetWindowProc(hwnd, GameWindowProc);
    LogPrintf("window procedure hooked");
    StartRawMouse(hwnd);
}

void ReleaseHeldBackKeys() {
    const std::vector<Msg>& releases = goCodeMenuInput.heldReleases;
    for (const Msg& release : releases) {
        // Posted in the order of arrival, so they pass through GameWindowProc once more.
        PlatformPostMessage(release.hwnd, release.message, release.wParam, release.lParam);
    }
    if (!releases.empty()) {
        LogPrintf(
            "controllers: %zu key/button release(s) from while the GOCODE MENU was open given to the game",
            releases.size());
    }
    // Has to come last, because releases refers to the list that this empties.
    goCodeMenuInput = {};
}

uint64_t LastLeftButtonUp() { return lastLeftButtonUp; }

}  // namespace vantral
