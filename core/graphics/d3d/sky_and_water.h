// Vantral's own ways of drawing the game's sky and water. Each leaves any other draw as it is.
#pragma once

#include "core/graphics/d3d/draw.h"

namespace vantral {

bool IsSky(const Draw& draw);

// The game paints its sky's gradient on a tent, whose corners show in a wide view. It is drawn by height
// above the horizon instead.
void ApplySkyGradient(Draw& draw);

// The game's clouds are a flat layer that it projects itself. They are drawn on a dome instead.
// For a large pre-transformed draw in the main view.
void ApplySkyDome(Draw& draw);

void ApplyWater(Draw& draw);

// Moves the dome's clouds at half the speed of the game's, without a jump where the game's offset wraps.
class DomeScroll {
public:
    using Offsets = std::array<float, 2>;

    Offsets Follow(const void* sky, Offsets offsets);

private:
    const void* sky_ = nullptr;
    Offsets lastOffsets_{};
    Offsets scroll_{};
};

}  // namespace vantral
