// The procedure that stands before the game's own. It gives Vantral's menus and controllers the first look
// at input, and restates positions and sizes in the game's units.
#pragma once

#include <cstdint>

#include "core/win32/types.h"

namespace vantral {

// Only the first call has an effect.
void HookGameWindow(HWND hwnd);

// Gives the game the releases that were kept back while the GOCODE MENU was open.
void ReleaseHeldBackKeys();

// ClockMicros() of the left button's last release; 0 before the first.
uint64_t LastLeftButtonUp();

}  // namespace vantral
