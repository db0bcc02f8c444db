// Showing the primary surface: after a flip, after a direct write, or once more as it is.
#pragma once

#include "core/win32/com.h"

namespace vantral {

class Surface;

// Shows a direct write that had to wait. Called while the game idles in its message loop.
void PresentPendingPrimary();

// Shows the last flipped picture with the menus' current additions, while the game itself draws nothing.
void PresentFrontAgain();

// The rest is for DirectDraw, which holds graphicsLock.

HRESULT FlipAndPresent(Surface& front);

// Some of the game's screens write to the primary and never flip. A write that follows another too closely
// is shown later.
void PresentIfPrimary(Surface& written);
void PresentLaterIfPrimary(Surface& written);

void ForgetPresentedSurface(const Surface& dying);

}  // namespace vantral
