// The Steam Deck's game mode, and its on-screen keyboard.
#pragma once

#include <optional>

#include "core/win32/types.h"

namespace vantral {

bool SdlIsSteamDeck();

// Opens Steam's keyboard beside a text box, given in client pixels, or without one closes it.
// False on any other machine.
bool PlatformScreenKeyboard(HWND hwnd, const std::optional<Rect>& textBox);

}  // namespace vantral
