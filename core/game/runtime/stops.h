// Where recompiled code cannot go on. Each logs the place and ends the process with exit code 1.
#pragma once

#include <string>

#include "core/game/runtime/abi.h"
#include "core/platform/windows_abi.h"

namespace vantral {

// Shows no box.
[[noreturn]] void RecompFatal(const std::string& message);

[[noreturn]] void GAME_CDECL RtUnsupported(RcCpu* cpu, uint32_t at, const char* what);
[[noreturn]] void GAME_CDECL RtTrap(RcCpu* cpu, uint32_t at);
[[noreturn]] void GAME_CDECL RtDivideError(RcCpu* cpu, uint32_t at);
[[noreturn]] void StopAtJumpIntoCode(const RcCpu& cpu, uint32_t target);

}  // namespace vantral
