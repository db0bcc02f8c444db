// Turns one function of the game into one C function, RCF_<entry>.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "recomp/gen/emit_context.h"

namespace vantral {

// A catch handler can continue at each of `continuations` in a running activation of the function.
// An instruction that cannot be translated becomes a stop, so the result always compiles.
std::string EmitFunction(FunctionEmitContext& context, std::span<const uint32_t> continuations);

}  // namespace vantral
