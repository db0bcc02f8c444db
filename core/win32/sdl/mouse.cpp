/*
 * Keeps the pointer position and the raw mouse motion on top of SDL. CollectMouseMotion sums the
 * motion, one posted message announces it, and PlatformReadMouseMotion takes the sum and empties
 * it. PlatformRelativeMouseAvailable has to allow relative mode before PlatformSetRelativeMouse
 * can enter it; while a window holds the mode, the cursor position functions work on a stored
 * point instead of the real pointer. All of this shares one state object that no lock guards.
 */
#include "core/win32/sdl/mouse.h"

#include <SDL3/SDL.h>

#include <cmath>
#include <utility>

#include "core/platform/log.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/message_queue.h"
#include "core/win32/sdl/steam_deck.h"
#include "core/win32/sdl/window_table.h"

namespace vantral {
namespace {

constexpr SDL_MouseID kSyntheticMouse = 1;

struct RelativeMouse {
    bool rawAllowed = false;
    // Set when kWmInput is posted and cleared by the next read, so a burst of motions posts a
    // single message.
    bool inputPosted = false;
    Point accumulated{};
    Point virtualPointer{};
    // Non-null exactly while relative mode is on.
    WindowRef holder{};
};

RelativeMouse relativeMouse;
HANDLE currentCursor = nullptr;

bool WarpRealPointer(Point position) {
    return SDL_WarpMouseGlobal(static_cast<float>(position.x), static_cast<float>(position.y));
}

void LeaveRelativeMode() {
    // Taking the holder out first makes a repeated call do nothing.
    if (const WindowRef holder = std::exchange(relativeMouse.holder, nullptr)) {
        SDL_SetWindowRelativeMouseMode(holder->sdlWindow, false);
        WarpRealPointer(relativeMouse.virtualPointer);
    }
}

bool EnterRelativeMode(const WindowRef& window) {
    LeaveRelativeMode();
    // Must follow LeaveRelativeMode, which may warp the pointer, and precede the mode change, so
    // that the virtual pointer starts where the real one stood.
    relativeMouse.virtualPointer = RealPointerPosition();
    if (!SDL_SetWindowRelativeMouseMode(window->sdlWindow, true)) {
        LogPrintf("sdl: relative mouse mode not available: %s", SDL_GetError());
        // One failure withdraws the permission: later requests are refused without a new try until
        // PlatformRelativeMouseAvailable grants it again.
        relativeMouse.rawAllowed = false;
        return false;
    }
    relativeMouse.holder = window;
    // Motion from before the mode began is dropped, so it cannot turn the view on the first read.
    relativeMouse.accumulated = {};
    return true;
}

}  // namespace

Point RealPointerPosition() {
    float x = 0;
    float y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return Truncated({x, y});
}

Point PlatformGetCursorPos() {
    return relativeMouse.holder ? relativeMouse.virtualPointer : RealPointerPosition();
}

bool PlatformSetCursorPos(Point position) {
    if (!relativeMouse.holder) {
        return WarpRealPointer(position);
    }
    relativeMouse.virtualPointer = position;
    return true;
}

HANDLE PlatformSetCursor(HANDLE cursor) {
    // SDL gets no image from the handle; here it matters only whether it is null.
    if (cursor != nullptr) {
        SDL_ShowCursor();
    } else {
        SDL_HideCursor();
    }
    return std::exchange(currentCursor, cursor);
}

bool PlatformRelativeMouseAvailable(HWND hwnd) {
    if (SdlIsSteamDeck()) {
        LogPrintf("sdl: Steam Deck game mode: mouse-look uses the pointer's movement");
    }
    relativeMouse.rawAllowed = !SdlIsSteamDeck() && SdlFindWindow(hwnd) != nullptr;
    return relativeMouse.rawAllowed;
}

bool PlatformSetRelativeMouse(HWND hwnd, bool on) {
    if (!on) {
        LeaveRelativeMode();
        return true;
    }
    const WindowRef window = FindDesktopWindow(hwnd);
    // The window that already holds the mode succeeds at once, since entering again would warp the
    // pointer and lose collected motion.
    return window && relativeMouse.rawAllowed &&
           (window == relativeMouse.holder || EnterRelativeMode(window));
}

bool HoldsRelativeMouse(HWND hwnd) { return relativeMouse.holder && relativeMouse.holder->hwnd == hwnd; }

void CollectMouseMotion(HWND hwnd, float dx, float dy) {
    if (!relativeMouse.rawAllowed || (dx == 0 && dy == 0)) {
        return;
    }
    // Each delta is rounded before it is added: 1.6 and then -0.4 add 2 and 0.
    relativeMouse.accumulated.x += std::lrint(dx);
    relativeMouse.accumulated.y += std::lrint(dy);
    if (!std::exchange(relativeMouse.inputPosted, true)) {
        PlatformPostMessage(hwnd, kWmInput, 0, 0);
    }
}

std::optional<Point> PlatformReadMouseMotion() {
    // Cleared even when the sum turns out to be zero, as after +3 and -3, or no further message
    // would be posted.
    relativeMouse.inputPosted = false;
    const Point motion = std::exchange(relativeMouse.accumulated, {});
    return motion != Point{} ? std::optional(motion) : std::nullopt;
}

bool PlatformPushMouseMotion(Point motion) {
    const WindowRef target =
        relativeMouse.holder
            ? relativeMouse.holder
            : FirstWindowWhere([](const Win32Window& window) { return window.sdlWindow != nullptr; });
    if (!target) {
        // With no window to aim at, the motion is dropped and still counts as delivered.
        return true;
    }
    SDL_Event event{};
    event.motion.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.timestamp = SDL_GetTicksNS();
    event.motion.windowID = SDL_GetWindowID(target->sdlWindow);
    event.motion.which = kSyntheticMouse;
    // The position is the pointer's present one; only the relative part carries the motion.
    SDL_GetMouseState(&event.motion.x, &event.motion.y);
    event.motion.xrel = static_cast<float>(motion.x);
    event.motion.yrel = static_cast<float>(motion.y);
    return SDL_PushEvent(&event);
}

}  // namespace vantral
