// Tells from the game's Blts what it is drawing: its pointer, messages, HUD text, a dimmed screen, a film, a
// menu, or a copy of the 3D view. A frame wider than the game's own is composed from that knowledge.
#pragma once

#include "core/graphics/ddraw/blt.h"

namespace vantral {

// True when the Blt draws the game's mouse pointer, which the renderer then shows in its stead.
bool LiftPointer(const BltRequest& request);

void WatchBlt(const BltRequest& request);
void WatchForDimming(const BltRequest& request, const PixelCopy& copy);

// Where the game has drawn messages since the last call. With `keepLast`, for a screen that stands still,
// the last such area is repeated while there is no new one.
Rect TakeMessageRect(bool keepLast);
Rect LastMessageRect();

DimPattern LastDimPattern();

}  // namespace vantral
