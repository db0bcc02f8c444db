// Between the game window's client pixels and the units of the game's display mode.
#pragma once

#include "core/win32/types.h"

namespace vantral {

// A point in the bars around the picture lies outside the display mode.
PointF WindowToGameCoords(PointF client);
PointF GameToWindowCoords(PointF game);

// Opens the Steam Deck's keyboard beside a text box given in game units. False on any other machine.
bool ShowTextBoxKeyboard(PointF topLeft, PointF bottomRight);
bool HideTextBoxKeyboard();

}  // namespace vantral
