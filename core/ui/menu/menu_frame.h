// Which of Vantral's additions to the game's menus is up: it is handed to the presentation, and gets the
// first look at input. The game presents and handles its messages on one thread, and so does this.
#pragma once

#include <cstdint>

#include "core/graphics/context/frame.h"
#include "core/ui/screens/navigation.h"

namespace vantral {

// For every present. The textures stay the menus'.
MenuPictures MenuFrame(uint32_t now);

// Null without a font.
const GpuTexture* FpsTexture(int fps, int scale);

// For mouse and keyboard messages. True keeps the message from the game.
bool MenuMouseMessage(uint32_t message, uint32_t wParam, PointF pointer, uint32_t now);

// True when the overlay used the D-pad's direction, so that the pointer is to stay where it is.
bool MenuPointerPress(Direction direction, PointF pointer, uint32_t now);

ClickableRects MenuClickableRects();

// The controller's buttons belong to the overlay.
bool MenuWantsPadInput();

}  // namespace vantral
