// Draws Vantral's additions to the game's REMAP CONTROLS screen.
#pragma once

#include <optional>
#include <string>

#include "core/ui/menu/widgets.h"
#include "core/ui/screens/remap_overlay.h"

namespace vantral {

// What a row's key cell reads; nothing where the game's own cell is left to show.
std::optional<std::string> RemapCellText(const RemapView& view, const RemapRow& row);

void DrawRemapAdditions(const MenuPainter& painter, const RemapView& view);

}  // namespace vantral
