// Where the D-pad takes the pointer: from one clickable rectangle to the next.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/ui/menu/geometry.h"

namespace vantral {

// What Vantral's additions to a screen offer to click.
struct ClickableRects {
    std::vector<Rect> rects;
    // They cover the screen, so the game's own buttons are out of reach.
    bool exclusive = false;
};

// The overlay's rectangles, then those of the game's buttons that can be hit.
std::vector<Rect> NavigationTargets(const ClickableRects& overlay, std::span<const Rect> gameButtons);

// Prefers what lies straight ahead. A pointer that is on nothing and has nothing ahead goes to the nearest.
std::optional<PointF> NextPointerPosition(std::span<const Rect> targets, PointF pointer, Direction direction);

}  // namespace vantral
