// Mouse smoothing: spreads each movement over the following frames, whatever the frame rate.
#pragma once

#include <cstdint>
#include <optional>

#include "core/win32/types.h"

namespace vantral {

class MouseSmoother {
public:
    // Takes in a movement and returns what is to be applied now. `level` is the MouseSmoothing setting.
    PointF Step(PointF movement, int level, uint64_t nowMicros);

private:
    PointF pending_{};
    std::optional<uint64_t> lastStepMicros_;
};

}  // namespace vantral
