// Where windows really are, in pixels. Nothing is known about a window without an SDL window.
#pragma once

#include <cstdint>
#include <optional>

#include "core/win32/types.h"

namespace vantral {

// SetWindowPos's second argument.
constexpr int32_t kHwndTop = 0;
constexpr int32_t kHwndTopmost = -1;
constexpr int32_t kHwndNoTopmost = -2;

constexpr uint32_t kSwpNoSize = 0x01;
constexpr uint32_t kSwpNoMove = 0x02;
constexpr uint32_t kSwpNoZOrder = 0x04;
constexpr uint32_t kSwpShowWindow = 0x40;
constexpr uint32_t kSwpHideWindow = 0x80;

// Position and size are the client area's.
bool PlatformSetWindowPos(HWND hwnd, int32_t insertAfter, Point position, Size size, uint32_t flags);

// Asks the desktop to give the window its whole display, panels included. The display's mode stays as it is.
void PlatformSetFullScreen(HWND hwnd, bool on);

std::optional<Rect> PlatformGetClientRect(HWND hwnd);
std::optional<Rect> PlatformGetWindowRect(HWND hwnd);

std::optional<Point> PlatformClientToScreen(HWND hwnd, Point client);
std::optional<Point> PlatformScreenToClient(HWND hwnd, Point screen);

}  // namespace vantral
