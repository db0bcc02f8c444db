// Draws Vantral's additions to the game's Options screen. The artwork must be ready.
#pragma once

#include "core/ui/menu/widgets.h"
#include "core/ui/screens/options_overlay.h"

namespace vantral {

// The ADVANCED entry and the resolution box, on a clear canvas.
void DrawOptionsAdditions(const MenuPainter& painter, const OptionsView& view);

// The panel covers the whole screen. Its background has the canvas's size.
void DrawAdvancedPage(const MenuPainter& painter, const OptionsView& view, const RsbImage& background);

}  // namespace vantral
