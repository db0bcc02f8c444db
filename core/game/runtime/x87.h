// The x87 as recompiled code sees it. Its values, top and condition bits are in the RcCpu; its control word
// and exception flags are the processor's own, so that rounding and precision follow the game.
#pragma once

#include "core/game/runtime/abi.h"
#include "core/platform/windows_abi.h"

namespace vantral {

// The generated code counts pushes and pops without a check, so the count itself can be anything.
uint32_t X87Depth(const RcCpu& cpu);

// At a crossing the values move, in order, between the RcCpu and the processor's register stack.
void TakeX87FromProcessor(RcCpu& cpu);
void GiveX87ToProcessor(RcCpu& cpu);

// The slots that deal with the unit's state.
void RtFldcw(RcCpu* cpu, uint32_t controlWord);
void RtFninit(RcCpu* cpu);
uint32_t RtFsw(RcCpu* cpu);
void RtFnclex(RcCpu* cpu);
void GAME_CDECL RtFnsave(RcCpu* cpu, uint32_t address);
void GAME_CDECL RtFrstor(RcCpu* cpu, uint32_t address);
void GAME_CDECL RtFnstenv(RcCpu* cpu, uint32_t address);
void GAME_CDECL RtFldenv(RcCpu* cpu, uint32_t address);
fp_t RtRf80(uint32_t address);
void RtWf80(uint32_t address, fp_t value);

constexpr uint32_t kX87C0 = 0x100;
constexpr uint32_t kX87C1 = 0x200;
constexpr uint32_t kX87C2 = 0x400;
constexpr uint32_t kX87C3 = 0x4000;
constexpr uint32_t kX87Conditions = kX87C0 | kX87C1 | kX87C2 | kX87C3;

}  // namespace vantral
