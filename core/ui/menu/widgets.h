// Buttons, value boxes and lists in the look of the game's own.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/ui/menu/artwork.h"
#include "core/ui/menu/canvas.h"
#include "core/ui/menu/drop_list.h"

namespace vantral {

// What one redraw works with.
struct MenuPainter {
    MenuCanvas& canvas;
    const MenuArtwork& artwork;
    PointF pointer;
    // The presentation already puts the game's pointer on top of the overlay.
    bool pointerDrawn = false;
};

enum class WidgetState { kNormal, kHover, kDisabled };

constexpr WidgetState HoverIf(bool hover) { return hover ? WidgetState::kHover : WidgetState::kNormal; }

// Text in the rows' font, centred vertically in the box: from its left edge, or in its middle.
void CanvasDrawTextIn(const MenuPainter& painter, const Rect& box, std::string_view text, Colour colour);
void CanvasDrawTextCentred(const MenuPainter& painter, const Rect& box, std::string_view text, Colour colour);
// A button's label, centred between the box's sides, with its capitals starting at the box's top.
void CanvasDrawLabel(const MenuPainter& painter, const Rect& box, std::string_view text, Colour colour);

void DrawMenuButton(const MenuPainter& painter, const Rect& rect, std::string_view text, bool bright);
void DrawDropBox(const MenuPainter& painter, const Rect& rect, std::string_view text, WidgetState state);
void DrawArrowButton(const MenuPainter& painter, const Rect& rect, Direction direction, bool highlighted);
void DrawDropDown(const MenuPainter& painter, const DropList& list, std::span<const std::string> entries,
                  int current);

// The overlay covers the pointer that the game draws, so it is drawn again wherever the two overlap.
bool CursorTouchesRect(const MenuPainter& painter, const Rect& rect);
void CanvasDrawCursor(const MenuPainter& painter);

}  // namespace vantral
