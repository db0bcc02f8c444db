#include "core/game/runtime/stops.h"

#include "common/text.h"
#include "core/game/fatal.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

namespace vantral {

void RecompFatal(const std::string& message) {
    LogPrintf("FATAL: %s", message.c_str());
    ProcessExit(1);
}

void GAME_CDECL RtUnsupported(RcCpu* cpu, uint32_t at, const char* what) {
    LogPrintf("recomp: an instruction it cannot do at %08x: %s (esp %08x)", at, what, cpu->esp);
    RecompFatal(FormatToString("Recompiled code stopped at %08x (%s).", at, what));
}

void GAME_CDECL RtTrap(RcCpu* cpu, uint32_t at) {
    LogPrintf("recomp: int3/hlt at %08x (esp %08x)", at, cpu->esp);
    RecompFatal(FormatToString("Recompiled code stopped at %08x.", at));
}

void GAME_CDECL RtDivideError(RcCpu* cpu, uint32_t at) {
    LogPrintf("recomp: divide error at %08x (esp %08x)", at, cpu->esp);
    RecompFatal(FormatToString("Recompiled code: divide error at %08x.", at));
}

void StopAtJumpIntoCode(const RcCpu& cpu, uint32_t target) {
    FatalStop(FormatToString("recomp: a jump into the middle of code at %08x (esp %08x eax %08x ecx %08x edx "
                             "%08x ebp %08x)",
                             target, cpu.esp, cpu.eax, cpu.ecx, cpu.edx, cpu.ebp),
              FormatToString("The recompiled game jumped to %08x, a place inside one of the game's functions "
                             "that it has no entry for, and has to stop.\n\n%s",
                             target, kSendTheLog));
}

}  // namespace vantral
