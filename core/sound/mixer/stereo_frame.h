// One frame of the mix, full scale being 1.
#pragma once

namespace vantral {

struct StereoFrame {
    float left = 0;
    float right = 0;
};
static_assert(sizeof(StereoFrame) == 2 * sizeof(float));

}  // namespace vantral
