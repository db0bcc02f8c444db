// Replaces each SAVE by stores of just the registers that may have changed since they were last in step with
// the RcCpu record, and each LOAD by loads of just those that are read before they are overwritten.
#pragma once

#include <string>
#include <string_view>

#include "recomp/gen/emit_context.h"
#include "recomp/gen/register_events.h"

namespace vantral {

// Returns the statements that give a value to the registers and flags that are live at the entry.
std::string RewriteSaveLoad(FunctionEmitContext& context);

// The format once for each register of the set, with its name for each %s, and the separator in between.
std::string RegisterListText(RegisterSet registers, const char* format, std::string_view separator = "");

}  // namespace vantral
