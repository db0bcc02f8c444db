// The game window: the one that the game hands to DirectDraw. The game believes that it fills a screen of
// the display mode's size, while it really is a desktop window of whatever size the settings ask for.
#pragma once

#include "core/platform/settings.h"
#include "core/win32/types.h"

namespace vantral {

// Null until DirectDraw has accepted a window.
HWND CooperativeWindow();
void SetCooperativeWindow(HWND hwnd);

// 0 by 0 without a game window.
Size GameWindowClientSize();

// Makes the window a framed one in the middle of its display, or a borderless one that covers it.
void SizeGameWindow(HWND hwnd, Size game);

// The client size of the framed window: what the settings ask for, made smaller until it fits.
Size WindowedClientSize(Size game, Size usable, const Settings& wanted);

}  // namespace vantral
