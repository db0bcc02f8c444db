// How held buttons and pushed sticks become steps, paces and movement. Times are in milliseconds, and
// time steps in seconds.
#pragma once

#include <cstdint>
#include <optional>

#include "core/ui/menu/geometry.h"
#include "core/ui/pad/buttons.h"

namespace vantral {

// A held direction acts at once, again after a pause, and then in quick succession.
class DirectionRepeat {
public:
    // True when the held direction acts now.
    bool Update(std::optional<Direction> held, uint32_t now);

private:
    std::optional<Direction> held_;
    uint32_t nextRepeat_ = 0;
};

enum class Pace { kShuffle, kWalk, kRun };

// The pace for the left stick's position. The thresholds overlap, so that a trembling thumb keeps its pace.
Pace NextPace(Pace pace, Stick stick);

// Takes the dead zone out of each axis, keeping the full range.
Stick ShapeStick(Stick stick);

// Moves the smoothed look towards the stick. Level 0 is no smoothing, 2 the strongest.
Stick SmoothLook(Stick smoothed, Stick stick, int level, float seconds);

// How far a shaped stick turns the view or moves the menu pointer, in game pixels with y downwards.
PointF LookMovement(Stick look, float speed, bool invert, float seconds);
PointF PointerMovement(Stick stick, float seconds);

// Gives out whole pixels and carries the fractions, so that slow movement is not lost.
class PixelCarry {
public:
    PointF Add(PointF movement);

private:
    PointF remainder_;
};

}  // namespace vantral
