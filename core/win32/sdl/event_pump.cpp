/*
 * Turns SDL's events into the window messages of Windows. The pump empties SDL's queue, and each
 * event is either handled for the whole program or matched to its window, and ignored if it has
 * none. Keys and mouse input become posted messages, while focus, geometry and repainting act on
 * the window object directly. A request to close goes through the window's Send instead of the
 * posted messages.
 */
#include "core/win32/sdl/event_pump.h"

#include <SDL3/SDL.h>

#include "core/platform/log.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/gamepad.h"
#include "core/win32/sdl/keyboard.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/mouse.h"
#include "core/win32/sdl/virtual_keys.h"
#include "core/win32/sdl/window_geometry.h"
#include "core/win32/sdl/window_table.h"

namespace vantral {
namespace {

// Ties one SDL button to its flag and messages in Windows. The two extra buttons share their
// messages, and xButton tells them apart; it is 0 for the others.
struct MouseButton {
    int sdlButton;
    uint32_t heldFlag;
    uint32_t down;
    uint32_t up;
    // For the extra buttons this repeats the press message, so their double click arrives as
    // another press.
    uint32_t doubleClick;
    int xButton;
};

constexpr MouseButton mouseButtons[] = {
    {SDL_BUTTON_LEFT, kMkLButton, kWmLButtonDown, kWmLButtonUp, kWmLButtonDblClk, 0},
    {SDL_BUTTON_MIDDLE, kMkMButton, kWmMButtonDown, kWmMButtonUp, kWmMButtonDblClk, 0},
    {SDL_BUTTON_RIGHT, kMkRButton, kWmRButtonDown, kWmRButtonUp, kWmRButtonDblClk, 0},
    {SDL_BUTTON_X1, kMkXButton1, kWmXButtonDown, kWmXButtonUp, kWmXButtonDown, kXButton1},
    {SDL_BUTTON_X2, kMkXButton2, kWmXButtonDown, kWmXButtonUp, kWmXButtonDown, kXButton2},
};

// The caller supplies the buttons, since a motion event carries its own state. Shift and Control
// are read as they are now. With the left button and Shift held, Windows' values give 1 | 4 = 5.
int MouseKeyFlags(SDL_MouseButtonFlags held) {
    const SDL_Keymod modifiers = SDL_GetModState();
    uint32_t flags = ((modifiers & SDL_KMOD_SHIFT) != 0 ? kMkShift : 0) |
                     ((modifiers & SDL_KMOD_CTRL) != 0 ? kMkControl : 0);
    for (const MouseButton& button : mouseButtons) {
        if ((held & SDL_BUTTON_MASK(button.sdlButton)) != 0) {
            flags |= button.heldFlag;
        }
    }
    return static_cast<int>(flags);
}

int CurrentMouseKeyFlags() { return MouseKeyFlags(SDL_GetMouseState(nullptr, nullptr)); }

void PostKey(HWND hwnd, const SDL_KeyboardEvent& event) {
    const int virtualKey = SdlScancodeToVirtualKey(event.scancode, event.mod);
    // Zero means that the key has no counterpart in Windows, and the event is dropped.
    if (virtualKey == 0) {
        return;
    }
    const bool alt = (event.mod & SDL_KMOD_ALT) != 0;
    const bool control = (event.mod & SDL_KMOD_CTRL) != 0;
    // F10 is a system key in any combination. Otherwise Alt makes one, unless Control is held too:
    // Alt+F4 goes out as a system key, Ctrl+Alt+F4 as an ordinary one. Alt itself is tested by its
    // key code because its release may no longer carry the modifier.
    const bool system = virtualKey == kVkF10 || (!control && (alt || virtualKey == kVkMenu));
    const uint32_t press = system ? kWmSysKeyDown : kWmKeyDown;
    const uint32_t release = system ? kWmSysKeyUp : kWmKeyUp;
    // The repeat flag lets the receiver tell a key that is being held from a fresh press.
    const uint32_t lParam = KeyParameter(SdlScancodeToScan(event.scancode), event.down) |
                            (alt ? kKeyAltHeld : 0) | (event.repeat ? kKeyWasDown : 0);
    PlatformPostMessage(hwnd, event.down ? press : release, virtualKey, lParam);
}

void PostMotion(HWND hwnd, const SDL_MouseMotionEvent& event) {
    // The relative movement is collected in either mouse mode, apart from the position that the
    // message carries.
    CollectMouseMotion(hwnd, event.xrel, event.yrel);
    Point position = Truncated({event.x, event.y});
    // In relative mode the position comes from PlatformGetCursorPos instead of the event. The
    // event's own position remains only if the conversion to the window's coordinates fails.
    if (HoldsRelativeMouse(hwnd)) {
        position = PlatformScreenToClient(hwnd, PlatformGetCursorPos()).value_or(position);
    }
    PlatformPostMessage(hwnd, kWmMouseMove, MouseKeyFlags(event.state), PackPoint(position));
}

void PostButton(const Win32Window& window, const SDL_MouseButtonEvent& event) {
    // SDL goes on counting, so only the second click qualifies and a third is a plain press again.
    // As in Windows, the window's class must have asked for double clicks.
    const bool doubleClick = event.clicks == 2 && (window.windowClass.style & kCsDblClks) != 0;
    for (const MouseButton& button : mouseButtons) {
        if (button.sdlButton == event.button) {
            const uint32_t press = doubleClick ? button.doubleClick : button.down;
            // A release ignores the double click. The low word holds the keys and buttons held,
            // the high word the number of an extra button.
            PlatformPostMessage(window.hwnd, event.down ? press : button.up,
                                PackWords(CurrentMouseKeyFlags(), button.xButton),
                                PackPoint(Truncated({event.x, event.y})));
        }
    }
}

void PostWheel(HWND hwnd, const SDL_MouseWheelEvent& event) {
    // With reversed scrolling SDL delivers the opposite sign, which is undone here.
    const float notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    // SDL may report parts of a notch. With Windows' 120 to a notch, 0.5 gives 60, and anything
    // under 1/120 is cut to 0 and posts nothing.
    const int delta = static_cast<int>(notches * kWheelNotch);
    if (delta != 0) {
        // Alone among the mouse messages, this one carries screen coordinates.
        PlatformPostMessage(hwnd, kWmMouseWheel, PackWords(CurrentMouseKeyFlags(), delta),
                            PackPoint(RealPointerPosition()));
    }
}

void HandleWindowEvent(Win32Window& window, const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_WINDOW_EXPOSED: window.needsPaint = true; break;
    case SDL_EVENT_WINDOW_MOVED:
    case SDL_EVENT_WINDOW_RESIZED:
    // The three events share one answer: the window is told to report its geometry, and the
    // numbers in the event are not used.
    case SDL_EVENT_WINDOW_PIXEL_SIZE_CHANGED: window.ReportGeometry(); break;
    case SDL_EVENT_WINDOW_FOCUS_GAINED: window.SetActive(true); break;
    case SDL_EVENT_WINDOW_FOCUS_LOST: window.SetActive(false); break;
    case SDL_EVENT_WINDOW_CLOSE_REQUESTED:
        LogPrintf("sdl: the window was asked to close (Alt+F4, or by the system)");
        // The window is not destroyed here; what follows is up to the handling of the message.
        window.Send(kWmClose);
        break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_KEY_UP: PostKey(window.hwnd, event.key); break;
    case SDL_EVENT_MOUSE_MOTION: PostMotion(window.hwnd, event.motion); break;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_MOUSE_BUTTON_UP: PostButton(window, event.button); break;
    case SDL_EVENT_MOUSE_WHEEL: PostWheel(window.hwnd, event.wheel); break;
    default: break;
    }
}

void HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_EVENT_QUIT) {
        // SDL also raises this event after its last window has been asked to close, and that
        // window gets its own close message.
        LogPrintf("sdl: quit requested by the system (not passed to the game)");
    } else if (event.type == SDL_EVENT_GAMEPAD_ADDED || event.type == SDL_EVENT_GAMEPAD_REMOVED) {
        NoteGamepadsChanged();
    } else if (const WindowRef window = WindowBehind(SDL_GetWindowFromEvent(&event))) {
        // The reference is held in the condition, so it lasts until the event has been handled.
        HandleWindowEvent(*window, event);
    }
}

}  // namespace

void SdlPumpEvents() {
    // SDL wants its events fetched on the thread that started its video part. Calls from other
    // threads return without doing anything.
    if (!OnPumpThread()) {
        return;
    }
    SDL_Event event;
    // Runs until the queue is empty, so events that arrive during the handling are taken in the
    // same call.
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
}

}  // namespace vantral
