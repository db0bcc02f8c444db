// The two crossings between native and recompiled code. Native code runs on the game's stack with the
// game's registers in the processor; recompiled code runs on the host stack with them in an RcCpu.
#pragma once

#include "core/game/runtime/abi.h"
#include "core/platform/windows_abi.h"

namespace vantral {

constexpr uint32_t kEntryStubSize = 16;

// Writes the code that a native caller jumps to in order to run a recompiled function.
void WriteEntryStub(uint32_t address, RcFn function);

// Calls native code for recompiled code, which has pushed its return address already.
void GAME_CDECL CallNative(RcCpu* cpu, uint32_t target);

// A native function that recompiled code has called returns to the runtime. This gives the game's own return
// address in that case, and any other address as it is.
uint32_t RealReturnAddress(uint32_t address);

}  // namespace vantral
