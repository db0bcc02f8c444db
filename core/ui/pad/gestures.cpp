/*
 * Turns raw stick positions and held directions into steps, paces and pixels. A stick goes through
 * ShapeStick first; the look is then smoothed and scaled by LookMovement, while the pointer has
 * its own curve in PointerMovement. Only DirectionRepeat and PixelCarry keep state between calls;
 * the other functions get theirs from the caller.
 */
#include "core/ui/pad/gestures.h"

#include <algorithm>
#include <cmath>

#include "core/platform/clock.h"

namespace vantral {
namespace {

constexpr uint32_t kFirstRepeatMillis = 400;
constexpr uint32_t kRepeatMillis = 140;

// Between the two limits of a pair the pace stays as it was: at 0.5 a walk remains a walk, and a
// shuffle remains a shuffle.
constexpr float kShuffleBelow = 0.48F;
constexpr float kWalkAbove = 0.55F;
constexpr float kWalkBelow = 0.82F;
constexpr float kRunAbove = 0.9F;

constexpr float kDeadZone = 0.2F;

constexpr float kLowSmoothingSeconds = 0.06F;
constexpr float kHighSmoothingSeconds = 0.15F;
constexpr float kLookAtRest = 0.001F;

// In pixels a second at full deflection.
constexpr double kLookRate = 1200;
constexpr double kPointerLinearRate = 60;
constexpr double kPointerSquareRate = 420;

float ShapeAxis(float value) {
    // The rest of the travel is stretched to the full range: 0.6 gives (0.6 - 0.2) / 0.8 = 0.5,
    // and 0.1 gives 0.
    const float beyond = std::clamp((std::abs(value) - kDeadZone) / (1 - kDeadZone), 0.0F, 1.0F);
    return std::copysign(beyond, value);
}

// Squaring leaves more of the stick's travel for fine aim.
double SignedSquare(double value) { return value * std::abs(value); }

}  // namespace

bool DirectionRepeat::Update(std::optional<Direction> held, uint32_t now) {
    if (held != held_) {
        held_ = held;
        nextRepeat_ = now + kFirstRepeatMillis;
        return held.has_value();
    }
    if (!held || !ClockReached(now, nextRepeat_)) {
        return false;
    }
    // Counted from now and not from the time that was due, so a late call gives one step and no
    // burst. A direction held from 1000 ms acts at 1000, 1400 and 1540.
    nextRepeat_ = now + kRepeatMillis;
    return true;
}

Pace NextPace(Pace pace, Stick stick) {
    const float deflection = std::hypot(stick.x, stick.y);
    if (deflection > kRunAbove) {
        return Pace::kRun;
    }
    switch (pace) {
    case Pace::kShuffle: return deflection > kWalkAbove ? Pace::kWalk : pace;
    case Pace::kWalk: return deflection < kShuffleBelow ? Pace::kShuffle : pace;
    // Slowing down takes one pace a call: a stick let go in a run gives a walk first, then a
    // shuffle.
    case Pace::kRun: return deflection < kWalkBelow ? Pace::kWalk : pace;
    }
    return pace;
}

Stick ShapeStick(Stick stick) { return {ShapeAxis(stick.x), ShapeAxis(stick.y)}; }

Stick SmoothLook(Stick smoothed, Stick stick, int level, float seconds) {
    if (level == 0 || seconds <= 0) {
        return stick;
    }
    // The share grows with the time step, so the frame rate hardly matters: at level 1, 0.06 s
    // covers about 63% of the way, in one step or in two of 0.03 s.
    const float share = 1 - std::exp(-seconds / (level == 1 ? kLowSmoothingSeconds : kHighSmoothingSeconds));
    const auto follow = [share](float from, float to) {
        const float value = from + (to - from) * share;
        // The approach alone would not quite reach 0, and Stick::Moved would go on reporting
        // movement.
        return to == 0 && std::abs(value) < kLookAtRest ? 0 : value;
    };
    return {follow(smoothed.x, stick.x), follow(smoothed.y, stick.y)};
}

PointF LookMovement(Stick look, float speed, bool invert, float seconds) {
    const double scale = speed * kLookRate * seconds;
    return {SignedSquare(look.x) * scale, SignedSquare(invert ? look.y : -look.y) * scale};
}

PointF PointerMovement(Stick stick, float seconds) {
    const auto travel = [seconds](double axis) {
        // Half deflection gives 60 * 0.5 + 420 * 0.25 = 135 pixels a second, full deflection 480.
        return (kPointerLinearRate * axis + kPointerSquareRate * SignedSquare(axis)) * seconds;
    };
    return {travel(stick.x), -travel(stick.y)};
}

PointF PixelCarry::Add(PointF movement) {
    const PointF total = remainder_ + movement;
    // Truncation works alike in both directions. Three movements of 0.4 give 0, 0 and 1, and leave
    // 0.2.
    const PointF whole{std::trunc(total.x), std::trunc(total.y)};
    remainder_ = total - whole;
    return whole;
}

}  // namespace vantral
