/*
 * Holds back part of each movement and pays it out over later calls, as an exponential decay over
 * the time that has passed.
 */
#include "core/win32/gamewindow/mouse_smoother.h"

#include <algorithm>
#include <cmath>

#include "core/win32/geometry.h"

namespace vantral {
namespace {

// In microseconds.
constexpr double kLightTimeConstant = 12'000;
constexpr double kStrongTimeConstant = 30'000;
constexpr uint64_t kAssumedFirstStep = 16'000;
constexpr uint64_t kLongestStep = 100'000;

}  // namespace

PointF MouseSmoother::Step(PointF movement, int level, uint64_t nowMicros) {
    // Switching smoothing off also drops whatever was still held back.
    if (level == 0) {
        *this = {};
        return movement;
    }
    const uint64_t step =
        lastStepMicros_ ? std::min(nowMicros - *lastStepMicros_, kLongestStep) : kAssumedFirstStep;
    lastStepMicros_ = nowMicros;
    const double timeConstant = level == 1 ? kLightTimeConstant : kStrongTimeConstant;
    const PointF due = pending_ + movement;
    // At level 1 a step of 12 ms applies about 63%: of 10 units, 6.3 now and 3.7 later.
    const PointF applied = due * (1 - std::exp(-static_cast<double>(step) / timeConstant));
    pending_ = due - applied;
    return applied;
}

}  // namespace vantral
