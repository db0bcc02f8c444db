// Computed jumps, and the catches that they continue. The game's C++ runtime ends a catch by jumping back
// into the function that has the try block, so that function's C frame is resumed as by longjmp.
#pragma once

#include "core/game/runtime/abi.h"
#include "core/platform/windows_abi.h"

namespace vantral {

void GAME_CDECL RtJump(RcCpu* cpu, uint32_t target);

extern "C" int RtSetJmp(uint32_t* buffer);
void GAME_CDECL RtTryPush(RcCpu* cpu, RcTry* activation, uint32_t function);
void GAME_CDECL RtTryPop(RcTry* activation);

}  // namespace vantral
