// The records of the live windows, shared by the files of the window back end.
#pragma once

#include <SDL3/SDL_thread.h>
#include <SDL3/SDL_video.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/win32/sdl/messages.h"
#include "core/win32/sdl/window_class.h"

namespace vantral {

// Any message may make the procedure destroy its window. The record then lives on for whoever still holds
// it, with neither a procedure nor an SDL window, so that whatever they were about to do comes to nothing.
struct Win32Window {
    HWND hwnd = nullptr;
    SDL_Window* sdlWindow = nullptr;
    WindowClass windowClass{};  // The window's own copy, which the game may change.
    uint32_t style = 0;         // Without WS_VISIBLE.
    uint32_t exStyle = 0;
    uint32_t userData = 0;
    SDL_ThreadID creatorThread = 0;
    bool visible = false;
    bool needsPaint = false;
    bool active = false;
    bool beingDestroyed = false;
    std::optional<Size> reportedSize{};
    std::optional<Point> reportedPosition{};

    uint32_t Send(uint32_t message, uint32_t wParam = 0, uint32_t lParam = 0) const;

    // These tell the procedure of what has changed, if anything has.
    void SetActive(bool nowActive);
    void ReportGeometry();

    // These need an SDL window.
    [[nodiscard]] Point Position() const;
    [[nodiscard]] Size PixelSize() const;
};

using WindowRef = std::shared_ptr<Win32Window>;

// A window that has an SDL window goes by that one's address.
inline HWND HandleOf(SDL_Window* sdlWindow) { return reinterpret_cast<HWND>(sdlWindow); }

void AddWindow(const WindowRef& window);
void RemoveWindow(HWND hwnd);

WindowRef SdlFindWindow(HWND hwnd);

// The same, but null also for a window that has no SDL window.
WindowRef FindDesktopWindow(HWND hwnd);

WindowRef WindowBehind(SDL_Window* sdlWindow);

// In the order of their handles. The test runs under the table's lock.
WindowRef FirstWindowWhere(const std::function<bool(const Win32Window&)>& test);

// True on the thread that created the first window, and on every thread before that.
bool OnPumpThread();

}  // namespace vantral
