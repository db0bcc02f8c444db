// The controller in a mission: buttons press the game's actions, the left stick sets the pace and the right
// one turns the view. Game thread only.
#pragma once

#include <cstdint>

#include "core/ui/pad/buttons.h"

namespace vantral {

// `look` is the right stick, shaped and smoothed.
void UpdateMissionPad(const PadInput& input, Stick look, uint32_t now, float seconds);

// Lets go of the pace and of the actions that buttons hold; a button that holds the GOCODE MENU keeps it.
void ReleasePadActions();

// Lets go of everything.
void LeaveMission(uint32_t now);

}  // namespace vantral
