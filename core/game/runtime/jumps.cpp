#include "core/game/runtime/jumps.h"

#include "core/game/current_game.h"
#include "core/game/runtime/context.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/game/runtime/stops.h"
#include "core/game/runtime/transitions.h"
#include "core/platform/log.h"

// The buffer holds ebx, esi, edi, ebp, esp and eip. RtLongJmp makes RtSetJmp return 1.
asm(R"(
    .pushsection .text

    .globl RtSetJmp
RtSetJmp:
    mov 4(%esp), %eax
    mov %ebx, 0(%eax)
    mov %esi, 4(%eax)
    mov %edi, 8(%eax)
    mov %ebp, 12(%eax)
    lea 4(%esp), %ecx
    mov %ecx, 16(%eax)
    mov (%esp), %ecx
    mov %ecx, 20(%eax)
    xor %eax, %eax
    ret

RtLongJmp:
    mov 4(%esp), %ecx
    mov 0(%ecx), %ebx
    mov 4(%ecx), %esi
    mov 8(%ecx), %edi
    mov 12(%ecx), %ebp
    mov 16(%ecx), %esp
    mov $1, %eax
    jmp *20(%ecx)

    .popsection
)");

namespace vantral {

extern "C" [[noreturn]] void RtLongJmp(const uint32_t* buffer);

namespace {

constexpr int kLoggedCatches = 16;

// Returns only when the target is no place of a running function at which a catch continues.
void ContinueCatch(const RcCpu& cpu, uint32_t target) {
    const auto found = recompiledGame.catchParents.find(target);
    if (found == recompiledGame.catchParents.end()) {
        return;
    }
    const uint32_t parent = found->second;
    RecompContext& context = CurrentRecompContext();
    RcTry* activation = context.tryHead;
    while (activation != nullptr && (activation->fn != parent || activation->esp < cpu.esp)) {
        activation = activation->prev;
    }
    if (activation == nullptr) {
        return;
    }

    *activation->c = cpu;
    activation->target = target;
    context.tryHead = activation;
    context.callDepth = std::min(context.callDepth, activation->ncalls);
    if (static std::atomic<int> logged = 0; logged < kLoggedCatches) {
        ++logged;
        LogPrintf("recomp: a catch continues at %08x (in %08x)", target, parent);
    }
    RtLongJmp(activation->jb);
}

bool IsInsideAFunction(uint32_t address) {
    return address - kGameBase < currentGameProfile->sizeOfImage &&
           !std::ranges::binary_search(recompiledGame.functionStarts, address);
}

}  // namespace

void GAME_CDECL RtJump(RcCpu* cpu, uint32_t target) {
    // An import thunk, the commonest computed jump, leads out of the game.
    if (target < kGameRangeEnd) {
        ContinueCatch(*cpu, target);
    }
    if (const RcFn function = recompiledGame.entries.Find(target)) {
        function(cpu);
    } else if (IsInsideAFunction(target)) {
        StopAtJumpIntoCode(*cpu, target);
    } else {
        // The return address on the game's stack is the jumper's own, which makes this a tail call.
        CallNative(cpu, target);
    }
}

void GAME_CDECL RtTryPush(RcCpu* cpu, RcTry* activation, uint32_t function) {
    RecompContext& context = CurrentRecompContext();
    while (context.tryHead != nullptr && context.tryHead->esp < cpu->esp) {
        context.tryHead = context.tryHead->prev;
    }
    activation->fn = function;
    activation->esp = cpu->esp;
    activation->target = 0;
    activation->ncalls = context.callDepth;
    activation->hostsp = context.HostTop();
    activation->prev = context.tryHead;
    activation->c = cpu;
    context.tryHead = activation;
}

void GAME_CDECL RtTryPop(RcTry* activation) {
    RecompContext& context = CurrentRecompContext();
    for (const RcTry* listed = context.tryHead; listed != nullptr; listed = listed->prev) {
        if (listed == activation) {
            context.tryHead = activation->prev;
            return;
        }
    }
}

}  // namespace vantral
