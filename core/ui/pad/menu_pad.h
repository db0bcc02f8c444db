// The controller outside missions: it moves the pointer, clicks, goes back, and presses the planning
// screen's keys. Game thread only.
#pragma once

#include <cstdint>

#include "core/ui/pad/buttons.h"

namespace vantral {

void UpdateMenuPad(const PadInput& input, uint32_t now, float seconds);

// For as long as the controller is busy elsewhere. It lets go of the mouse button and the planning keys
// at once, and of Escape when B is released, so that none of them stays down through a mission.
void IdleMenuPad(const PadInput& input);

}  // namespace vantral
