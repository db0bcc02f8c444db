// The game's windows over SDL's. Only a titled top-level window has an SDL window behind it; the others
// merely receive messages. An unknown handle gives 0, false or null and changes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/win32/sdl/messages.h"

struct SDL_Window;

namespace vantral {

constexpr uint32_t kWsMinimizeBox = 0x00020000;
constexpr uint32_t kWsSysMenu = 0x00080000;
constexpr uint32_t kWsCaption = 0x00C00000;
constexpr uint32_t kWsVisible = 0x10000000;
constexpr uint32_t kWsChild = 0x40000000;
constexpr uint32_t kWsPopup = 0x80000000;

constexpr int kGwlWndProc = -4;
constexpr int kGwlStyle = -16;
constexpr int kGwlExStyle = -20;
constexpr int kGwlUserData = -21;

struct WindowRequest {
    uint32_t exStyle = 0;
    const char* className = nullptr;
    const char* title = nullptr;
    uint32_t style = 0;
    Point position{};
    Size size{};
    HWND parent = nullptr;
};

// The window starts hidden, whatever its style, and its procedure gets no WM_CREATE.
HWND PlatformCreateWindowEx(const WindowRequest& request);
bool PlatformDestroyWindow(HWND hwnd);

bool PlatformIsWindow(HWND hwnd);
bool PlatformIsWindowOfThisThread(HWND hwnd);
SDL_Window* SdlWindowOf(HWND hwnd);

// Returns whether the window was visible before.
bool PlatformShowWindow(HWND hwnd, bool show);

// The title is in Windows-1252.
bool PlatformSetWindowTitle(HWND hwnd, std::string_view title);

HWND PlatformGetFocus();

// The setters return the previous value.
HWND PlatformSetFocus(HWND hwnd);
uint32_t PlatformGetWindowLong(HWND hwnd, int index);
uint32_t PlatformSetWindowLong(HWND hwnd, int index, uint32_t value);
uint32_t PlatformSetClassLong(HWND hwnd, int index, uint32_t value);
WindowProc PlatformSetWindowProc(HWND hwnd, WindowProc windowProc);

// A window that was shown or exposed is sent WM_PAINT until it begins to paint.
bool PlatformUpdateWindow(HWND hwnd);

// Returns the area to paint.
Rect PlatformBeginPaint(HWND hwnd);

uint32_t PlatformSendMessage(HWND hwnd, uint32_t message, uint32_t wParam, uint32_t lParam);
uint32_t PlatformDefWindowProc(HWND hwnd, uint32_t message, uint32_t wParam);

}  // namespace vantral
