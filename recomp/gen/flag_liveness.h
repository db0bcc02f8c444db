// Finds the flags that something can still read before and after each instruction.
#pragma once

#include "recomp/gen/emit_context.h"

namespace vantral {

// No flag is taken to live across a call or out of the function.
void FlagLiveness(FunctionEmitContext& context);

}  // namespace vantral
