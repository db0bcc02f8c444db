/*
 * Carries out the calls that place, size, show and measure a window, by way of its SDL window.
 * Each public function first looks the handle up with FindDesktopWindow and comes to nothing if
 * that gives null. Changes are requests to the desktop, so the two setters wait with
 * SDL_SyncWindow and then call ReportGeometry, which tells the window procedure what came of them.
 * Positions are the client area's; PlatformGetWindowRect alone adds the borders.
 */
#include "core/win32/sdl/window_geometry.h"

#include <SDL3/SDL_video.h>

#include "core/platform/clock.h"
#include "core/platform/thread.h"
#include "core/win32/geometry.h"
#include "core/win32/sdl/window.h"
#include "core/win32/sdl/window_table.h"

namespace vantral {
namespace {

constexpr uint32_t kLongestAnswerMillis = 2000;
constexpr uint32_t kAnswerPollMillis = 10;

bool IsFullScreen(SDL_Window* sdlWindow) {
    return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

// SDL ignores a new size until the window manager has answered, and itself waits only briefly for that.
void AwaitEndOfFullScreen(SDL_Window* sdlWindow) {
    // Bounds the wait at about two seconds, so that a desktop that never answers cannot hang the
    // caller.
    const uint32_t giveUp = ClockMillis() + kLongestAnswerMillis;
    while (IsFullScreen(sdlWindow) && !ClockReached(ClockMillis(), giveUp)) {
        PlatformSleep(kAnswerPollMillis);
        SDL_SyncWindow(sdlWindow);
    }
}

}  // namespace

bool PlatformSetWindowPos(HWND hwnd, int32_t insertAfter, Point position, Size size, uint32_t flags) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window) {
        return false;
    }
    if ((flags & kSwpNoSize) == 0) {
        SDL_SetWindowSize(window->sdlWindow, size.width, size.height);
    }
    if ((flags & kSwpNoMove) == 0) {
        SDL_SetWindowPosition(window->sdlWindow, position.x, position.y);
    }
    // kHwndTop changes nothing here; only the two topmost values do.
    if ((flags & kSwpNoZOrder) == 0 && (insertAfter == kHwndTopmost || insertAfter == kHwndNoTopmost)) {
        SDL_SetWindowAlwaysOnTop(window->sdlWindow, insertAfter == kHwndTopmost);
    }
    if ((flags & kSwpShowWindow) != 0) {
        PlatformShowWindow(hwnd, true);
    }
    // Comes after showing, so with both flags set the window is asked to hide last.
    if ((flags & kSwpHideWindow) != 0) {
        PlatformShowWindow(hwnd, false);
    }
    // Showing the window ran its procedure, which may have destroyed it.
    if (window->sdlWindow != nullptr) {
        SDL_SyncWindow(window->sdlWindow);
        window->ReportGeometry();
    }
    return true;
}

void PlatformSetFullScreen(HWND hwnd, bool on) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window || IsFullScreen(window->sdlWindow) == on) {
        return;
    }
    SDL_SetWindowFullscreen(window->sdlWindow, on);
    SDL_SyncWindow(window->sdlWindow);
    if (!on) {
        AwaitEndOfFullScreen(window->sdlWindow);
    }
    window->ReportGeometry();
}

std::optional<Rect> PlatformGetClientRect(HWND hwnd) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window) {
        return std::nullopt;
    }
    return WholeRect(window->PixelSize());
}

std::optional<Rect> PlatformGetWindowRect(HWND hwnd) {
    const WindowRef window = FindDesktopWindow(hwnd);
    if (!window) {
        return std::nullopt;
    }
    const Point position = window->Position();
    const Size size = window->PixelSize();
    // Stays all zero if SDL cannot tell the borders, and the result is then the client area
    // itself.
    Rect border;
    SDL_GetWindowBordersSize(window->sdlWindow, &border.top, &border.left, &border.bottom, &border.right);
    // With the client area at (100, 100), 640 by 480, and borders of 30 above and 8 elsewhere,
    // this gives left 92, top 70, right 748 and bottom 588.
    return Rect{position.x - border.left, position.y - border.top, position.x + size.width + border.right,
                position.y + size.height + border.bottom};
}

std::optional<Point> PlatformClientToScreen(HWND hwnd, Point client) {
    const WindowRef window = FindDesktopWindow(hwnd);
    return window ? std::optional(client + window->Position()) : std::nullopt;
}

// A point left of or above the client area comes out negative: with the client area at (100, 100),
// (90, 100) becomes (-10, 0).
std::optional<Point> PlatformScreenToClient(HWND hwnd, Point screen) {
    const WindowRef window = FindDesktopWindow(hwnd);
    return window ? std::optional(screen - window->Position()) : std::nullopt;
}

}  // namespace vantral
