/*
 * Picks the place to which a press of the D-pad moves the pointer. NavigationTargets gathers the
 * clickable rectangles, and NextPointerPosition looks for the cheapest one ahead of the pointer.
 * Directions are reduced to one case: FacingRight turns the rectangles, and CostOfMovingRight
 * compares them as if the move went right.
 */
#include "core/ui/screens/navigation.h"

#include <algorithm>
#include <cmath>

namespace vantral {
namespace {

constexpr int kMinButtonSize = 3;
constexpr int kMinWidthToPointAtEnd = 8;
constexpr double kSidewaysWeight = 3;
constexpr double kDistanceWeight = 0.01;

// Turns or mirrors the plane so that `direction` points right.
Rect FacingRight(const Rect& rect, Direction direction) {
    // Edges that change sign also change places, so left stays below right: for kUp, {10, 20, 30,
    // 40} becomes {-40, 10, -20, 30}.
    switch (direction) {
    case Direction::kUp: return {-rect.bottom, rect.left, -rect.top, rect.right};
    case Direction::kDown: return {rect.top, rect.left, rect.bottom, rect.right};
    case Direction::kLeft: return {-rect.right, rect.top, -rect.left, rect.bottom};
    case Direction::kRight: break;
    }
    return rect;
}

double Distance(PointF first, PointF second) { return std::hypot(first.x - second.x, first.y - second.y); }

// From {0, 0, 10, 10}, a target {20, 0, 30, 10} costs 10 for the gap plus 0.2 for the distance.
// The nearer {12, 15, 22, 25} costs 2 for the gap, 15 for lying 5 to the side and about 0.19, so
// the first one wins.
std::optional<double> CostOfMovingRight(const Rect& from, const Rect& to) {
    // The centre must lie more than one unit ahead, which also keeps a rectangle from being its
    // own target.
    if (CentreOf(to).x <= CentreOf(from).x + 1) {
        return std::nullopt;
    }
    const int gap = to.left - from.right;
    const int sideways = std::max(from.top, to.top) - std::min(from.bottom, to.bottom);
    return std::max(gap, 0) + kSidewaysWeight * std::max(sideways, 0) +
           kDistanceWeight * Distance(CentreOf(from), CentreOf(to));
}

std::optional<Rect> TargetAhead(std::span<const Rect> targets, const Rect& from, Direction direction) {
    std::optional<Rect> best;
    double bestCost = 0;
    for (const Rect& target : targets) {
        const std::optional<double> cost =
            CostOfMovingRight(FacingRight(from, direction), FacingRight(target, direction));
        // On equal cost the earlier target stays, so the overlay's rectangles win over the game's
        // buttons.
        if (cost && (!best || *cost < bestCost)) {
            best = target;
            bestCost = *cost;
        }
    }
    return best;
}

// At the right end the pointer's arrow does not hide the label.
PointF RestingPoint(const Rect& target) {
    const PointF centre = CentreOf(target);
    return {target.Width() < kMinWidthToPointAtEnd ? centre.x : target.right - 1, centre.y};
}

}  // namespace

std::vector<Rect> NavigationTargets(const ClickableRects& overlay, std::span<const Rect> gameButtons) {
    std::vector<Rect> targets = overlay.rects;
    if (overlay.exclusive) {
        return targets;
    }
    for (const Rect& button : gameButtons) {
        const bool covered =
            std::ranges::any_of(overlay.rects, [&](const Rect& rect) { return RectContains(rect, button); });
        if (!covered && button.Width() >= kMinButtonSize && button.Height() >= kMinButtonSize) {
            targets.push_back(button);
        }
    }
    return targets;
}

std::optional<PointF> NextPointerPosition(std::span<const Rect> targets, PointF pointer,
                                          Direction direction) {
    const auto current =
        std::ranges::find_if(targets, [&](const Rect& rect) { return RectContains(rect, pointer); });
    const bool onTarget = current != targets.end();
    // A pointer on nothing counts as a rectangle of one unit, so that the same costs apply.
    const Rect from = onTarget ? *current : RectAt(Truncated(pointer), {1, 1});
    if (const std::optional<Rect> ahead = TargetAhead(targets, from, direction)) {
        return RestingPoint(*ahead);
    }
    // On a target with nothing ahead the pointer stays put. The test for an empty list must come
    // before std::ranges::min, which needs at least one element.
    if (onTarget || targets.empty()) {
        return std::nullopt;
    }
    return RestingPoint(
        std::ranges::min(targets, {}, [&](const Rect& rect) { return Distance(CentreOf(rect), pointer); }));
}

}  // namespace vantral
