/*
 * Keeps the window records in a map by handle and tells their procedures of changes. One mutex
 * guards the map and the pump thread's id, but not the fields of the records. Lookups hand out
 * shared references, so a record outlives RemoveWindow while a caller holds one. SetActive and
 * ReportGeometry send without taking the lock, so a procedure may call back into the table.
 */
#include "core/win32/sdl/window_table.h"

#include <map>
#include <mutex>

namespace vantral {
namespace {

std::mutex tableMutex;
std::map<HWND, WindowRef> windows;
// Set by the first AddWindow and kept even when that window is removed.
SDL_ThreadID pumpThread = 0;

}  // namespace

uint32_t Win32Window::Send(uint32_t message, uint32_t wParam, uint32_t lParam) const {
    return windowClass.windowProc != nullptr ? windowClass.windowProc(hwnd, message, wParam, lParam) : 0;
}

void Win32Window::SetActive(bool nowActive) {
    if (active == nowActive) {
        return;
    }
    // Set before sending, so that a procedure that calls back with the same state causes no second
    // round of messages.
    active = nowActive;
    Send(kWmActivateApp, nowActive);
    Send(kWmActivate, nowActive);
}

void Win32Window::ReportGeometry() {
    if (sdlWindow == nullptr) {
        return;
    }
    // Both are read before anything is sent, since kWmSize may make the procedure destroy the
    // window, and Position needs an SDL window.
    const Size size = PixelSize();
    const Point position = Position();
    // An empty reportedSize differs from every size, so the first report sends kWmSize.
    if (reportedSize != size) {
        reportedSize = size;
        Send(kWmSize, 0, PackWords(size.width, size.height));
    }
    if (reportedPosition != position) {
        reportedPosition = position;
        Send(kWmMove, 0, PackPoint(position));
    }
}

Point Win32Window::Position() const {
    Point position;
    SDL_GetWindowPosition(sdlWindow, &position.x, &position.y);
    return position;
}

Size Win32Window::PixelSize() const {
    Size size;
    SDL_GetWindowSizeInPixels(sdlWindow, &size.width, &size.height);
    return size;
}

void AddWindow(const WindowRef& window) {
    const std::lock_guard lock(tableMutex);
    windows[window->hwnd] = window;
    if (pumpThread == 0) {
        pumpThread = window->creatorThread;
    }
}

void RemoveWindow(HWND hwnd) {
    const std::lock_guard lock(tableMutex);
    windows.erase(hwnd);
}

WindowRef SdlFindWindow(HWND hwnd) {
    const std::lock_guard lock(tableMutex);
    const auto found = windows.find(hwnd);
    return found != windows.end() ? found->second : nullptr;
}

WindowRef FindDesktopWindow(HWND hwnd) {
    const WindowRef window = SdlFindWindow(hwnd);
    return window && window->sdlWindow != nullptr ? window : nullptr;
}

WindowRef WindowBehind(SDL_Window* sdlWindow) { return FindDesktopWindow(HandleOf(sdlWindow)); }

WindowRef FirstWindowWhere(const std::function<bool(const Win32Window&)>& test) {
    const std::lock_guard lock(tableMutex);
    for (const auto& [hwnd, window] : windows) {
        // The test must not call a function here that takes the lock, since a std::mutex cannot be
        // locked twice by one thread.
        if (test(*window)) {
            return window;
        }
    }
    return nullptr;
}

bool OnPumpThread() {
    const std::lock_guard lock(tableMutex);
    return pumpThread == 0 || pumpThread == SDL_GetCurrentThreadID();
}

}  // namespace vantral
