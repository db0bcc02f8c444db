// What the desktop looks like.
#pragma once

#include <optional>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

struct DisplayAreas {
    Rect bounds;
    Rect usable;  // Without the desktop's panels.
};

// Those of the window's display, or else of the primary one.
std::optional<DisplayAreas> PlatformGetDisplayBounds(HWND hwnd);

// The primary display's modes, or where it offers no choice the standard sizes that fit it.
// A size may appear more than once.
std::vector<Size> PlatformListDisplayModes();

int PlatformGetSystemMetrics(int index);

}  // namespace vantral
