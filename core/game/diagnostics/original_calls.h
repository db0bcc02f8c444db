// Counts calls into game code that was not recompiled. Each one is a function that the recompiler missed.
#pragma once

#include <cstdint>

namespace vantral {

// For every call that leaves the recompiled code; those into Vantral's own are ignored.
void NoteNativeCall(uint32_t target);

}  // namespace vantral
