// All connected controllers, read as one.
#pragma once

#include <cstdint>

#include "core/ui/pad/buttons.h"

namespace vantral {

// Takes a new reading. What the caller strikes from it stays struck when it becomes the one before.
// Game thread only.
PadInput& ReadControllers(uint32_t now);

// Whether the player's last input came from a controller. For any thread.
bool PadInUse();
void SetPadInUse();
void ClearPadInUse();

}  // namespace vantral
