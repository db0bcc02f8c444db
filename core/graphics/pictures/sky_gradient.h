// The game paints its skies as vertical gradients in 16 bits, which show bands at today's resolutions.
#pragma once

#include <span>
#include <vector>

#include "core/win32/types.h"

namespace vantral {

// Both take pixels whose bytes are R, G, B, A.
bool IsSkyGradient(std::span<const uint32_t> pixels, Size size);

// Blurs the bands away but keeps real edges, such as a painted skyline.
std::vector<uint32_t> SmoothGradient(std::span<const uint32_t> pixels, Size size);

}  // namespace vantral
