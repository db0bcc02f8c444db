#include "core/game/runtime/transitions.h"

#include <atomic>
#include <cstring>

#include "core/game/diagnostics/original_calls.h"
#include "core/game/hooks/patch.h"
#include "core/game/runtime/context.h"
#include "core/game/runtime/x87.h"
#include "core/platform/log.h"
#include "core/platform/process.h"

// The registers cross on the game's stack, where pushal leaves them and popal finds them. Nothing is ever
// kept below the processor's own esp, where a signal could overwrite it.
asm(R"(
    .pushsection .text

    .macro call_with_frame function
    and $-16, %esp
    sub $12, %esp
    push %ebx
    call \function
    .endm

RecompEntryTrampoline:
    pushal
    mov %esp, %ebx
    call_with_frame PopAbandonedCalls
    mov %eax, %esp
    call_with_frame RunRecompiled
    mov %eax, %esp
    popal
    ret

CallNativeTrampoline:
    mov 4(%esp), %eax
    mov 8(%esp), %ecx
    push %ebp
    push %ebx
    push %esi
    push %edi
    mov %esp, (%ecx)
    mov %eax, %esp
    popal
    ret

NativeCallLanding:
    pushal
    mov %esp, %ebx
    call_with_frame FinishNativeCall
    mov %eax, %esp
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret

    .popsection
)");

namespace vantral {

struct PushedRegisters {
    uint32_t edi, esi, ebp, unusedEsp, ebx, edx, ecx, eax;
};

// What an entry stub and the trampoline have pushed, with the native caller's return address.
struct EntryFrame {
    PushedRegisters registers;
    RcFn function;
    uint32_t returnAddress;
};

// What "popal; ret" needs to go on somewhere.
struct ResumeFrame {
    PushedRegisters registers;
    uint32_t eip;
};

extern "C" {
void RecompEntryTrampoline();
void CallNativeTrampoline(const ResumeFrame* frame, uint32_t* hostEsp);
void NativeCallLanding();
}

namespace {

constexpr int kLoggedX87Calls = 20;

void LoadRegisters(RcCpu& cpu, const PushedRegisters& registers, uint32_t esp) {
    cpu.eax = registers.eax;
    cpu.ecx = registers.ecx;
    cpu.edx = registers.edx;
    cpu.ebx = registers.ebx;
    cpu.esp = esp;
    cpu.ebp = registers.ebp;
    cpu.esi = registers.esi;
    cpu.edi = registers.edi;
}

const ResumeFrame* PushResumeFrame(const RcCpu& cpu, uint32_t eip) {
    auto* frame = PointerAt<ResumeFrame>(cpu.esp - sizeof(ResumeFrame));
    *frame = {{cpu.edi, cpu.esi, cpu.ebp, 0, cpu.ebx, cpu.edx, cpu.ecx, cpu.eax}, eip};
    return frame;
}

// The calling conventions leave the x87 stack empty, so this points at a fault in the recompiler.
void NoteX87Values(const RcCpu& cpu, uint32_t target, uint32_t returnAddress) {
    static std::atomic<int> logged = 0;
    if (X87Depth(cpu) >= 2 && logged < kLoggedX87Calls) {
        ++logged;
        LogPrintf("recomp: a call to %08x with %u values on the x87 stack (from %08x)", target, cpu.fdepth,
                  returnAddress);
    }
}

// Native code may unwind past an inner call and return from the one around it. An __except block is no such
// case: it makes its calls higher up the stack than the one that raised the exception, and they return as
// usual.
bool ReturnSkips(const CallRecord& inner, const CallRecord& outer, uint32_t esp) {
    return inner.gameEsp <= outer.gameEsp && outer.gameEsp <= esp;
}

}  // namespace

// A call whose arguments the game's stack has been unwound past will never return. Gives the host stack.
extern "C" uint32_t PopAbandonedCalls(const EntryFrame* frame) {
    RecompContext& context = CurrentRecompContext();
    while (context.callDepth > 0 &&
           context.calls[context.callDepth - 1].gameEsp <= AddressOf(&frame->returnAddress)) {
        context.DropTriesFrom(--context.callDepth);
    }
    return context.HostTop();
}

extern "C" const ResumeFrame* RunRecompiled(const EntryFrame* frame) {
    // The function is about to use the stack that the frame lies on.
    const EntryFrame entry = *frame;
    RcCpu cpu{};
    LoadRegisters(cpu, entry.registers, AddressOf(&frame->returnAddress));
    TakeX87FromProcessor(cpu);
    entry.function(&cpu);
    GiveX87ToProcessor(cpu);
    return PushResumeFrame(cpu, entry.returnAddress);
}

// Finds the call that has returned, which need not be the innermost. Gives the host esp to resume at.
extern "C" uint32_t FinishNativeCall(const PushedRegisters* registers) {
    RecompContext& context = CurrentRecompContext();
    const uint32_t esp = AddressOf(registers + 1);
    uint32_t depth = context.callDepth;
    while (depth > 1 && ReturnSkips(context.calls[depth - 1], context.calls[depth - 2], esp)) {
        --depth;
    }
    if (depth == 0 || esp < context.calls[depth - 1].gameEsp) {
        LogPrintf("recomp: a call came back that was not made (esp %08x, %u calls)", esp, context.callDepth);
        ProcessExit(1);
    }
    context.DropTriesFrom(depth);
    context.callDepth = depth - 1;
    const CallRecord& call = context.calls[context.callDepth];
    LoadRegisters(*call.cpu, *registers, esp);
    return call.hostEsp;
}

void WriteEntryStub(uint32_t address, RcFn function) {
    *PointerAt<uint8_t>(address) = kOpcodePush;
    std::memcpy(PointerAt(address + 1), &function, sizeof function);
    WriteJump(address + 1 + sizeof function, AddressOf(RecompEntryTrampoline));
}

void GAME_CDECL CallNative(RcCpu* cpu, uint32_t target) {
    RecompContext& context = CurrentRecompContext();
    uint32_t& returnAddress = *PointerAt<uint32_t>(cpu->esp);
    NoteNativeCall(target);
    if (context.callDepth == context.calls.size()) {
        LogPrintf("recomp: calls nested too deep");
        ProcessExit(1);
    }
    NoteX87Values(*cpu, target, returnAddress);

    CallRecord& call = context.calls[context.callDepth++];
    call = {
        .gameEsp = AddressOf(&returnAddress + 1), .hostEsp = 0, .returnAddress = returnAddress, .cpu = cpu};
    returnAddress = AddressOf(NativeCallLanding);
    GiveX87ToProcessor(*cpu);
    CallNativeTrampoline(PushResumeFrame(*cpu, target), &call.hostEsp);
    TakeX87FromProcessor(*cpu);
}

uint32_t RealReturnAddress(uint32_t address) {
    if (address != AddressOf(NativeCallLanding)) {
        return address;
    }
    const RecompContext& context = CurrentRecompContext();
    return context.callDepth > 0 ? context.calls[context.callDepth - 1].returnAddress : 0;
}

}  // namespace vantral
