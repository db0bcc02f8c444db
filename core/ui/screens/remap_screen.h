// Ties Vantral's additions to the game's REMAP CONTROLS screen object: finds it, follows its page, and joins
// in when its ACCEPT, CANCEL or DEFAULT button is pressed. Game thread only.
#pragma once

#include <cstdint>

#include "core/ui/screens/remap_overlay.h"

namespace vantral {

void HookRemapControls();

// Once a frame. The game's screen drops out of sight while it redraws, so a visit outlasts a short absence.
void FollowRemapScreen(uint32_t now);
void ForgetRemapScreen();

// Null between visits.
RemapOverlay* CurrentRemapOverlay();

bool RemapControlsOpen();
bool RemapWaitingForKey();

// These return true when a selected row took the input.
bool RemapAssignProgramKey(int key);
bool RemapAssignPadButton(const PadInput& input, uint32_t now);

}  // namespace vantral
