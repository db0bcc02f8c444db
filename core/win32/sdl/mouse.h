// The pointer and raw mouse motion. While a window holds relative mode, SDL hides and keeps the real
// pointer, and a virtual one that only PlatformSetCursorPos moves stands in for it.
// Everything here belongs to the thread of the game's window.
#pragma once

#include <optional>

#include "core/win32/types.h"

namespace vantral {

// In screen pixels.
Point RealPointerPosition();
Point PlatformGetCursorPos();
bool PlatformSetCursorPos(Point position);

// Any cursor shows the system's pointer and null hides it. Returns the previous one.
HANDLE PlatformSetCursor(HANDLE cursor);

// Decides whether raw motion is collected and relative mode may be entered from now on.
bool PlatformRelativeMouseAvailable(HWND hwnd);

// Leaving the mode puts the real pointer where the virtual one is.
bool PlatformSetRelativeMouse(HWND hwnd, bool on);
bool HoldsRelativeMouse(HWND hwnd);

// Adds to the raw motion, and posts WM_INPUT unless one is still unread.
void CollectMouseMotion(HWND hwnd, float dx, float dy);

// The raw motion since the last read, when there was any.
std::optional<Point> PlatformReadMouseMotion();

// Feeds SDL a motion as if the mouse had made it.
bool PlatformPushMouseMotion(Point motion);

}  // namespace vantral
