// The controller outside missions: it moves the pointer, clicks, goes back, and presses the planning
// screen's keys. Game thread only.
#pragma once

#include <cstdint>

#include "core/ui/pad/buttons.h"

namespace vantral {

void UpdateMenuPad(const PadInput& input, uint32_t now, float seconds);

// For as long as the controller is busy elsewhere. It lets go of the mouse button at once, and of Escape
// when B is released: going back can itself be what started a mission.
void IdleMenuPad(const PadInput& input);

}  // namespace vantral
