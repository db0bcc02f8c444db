// What the log says about a processor fault, before the game's own handlers see it.
#pragma once

#include "core/platform/signals.h"

namespace vantral {

// The crash hook. Reports the first eight faults; one at an instruction that the setup left out is fatal.
void OnCrash(const FaultInfo& fault);

}  // namespace vantral
