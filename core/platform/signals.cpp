/*
 * Turns Linux fault signals into Windows exceptions, and lets one thread read the registers and
 * stack of another. For a fault, the handler collects the machine state, tells the crash hook, and
 * then rewrites the saved registers so that the thread goes on in SehDispatchEntry. A fault on any
 * other stack gets the signal's default action instead. For a sample, the asking thread posts a
 * thread id, sends a signal and waits on a semaphore, while the signalled thread copies its own
 * stack. SignalsInstall must run before either can work.
 */
#include "core/platform/signals.h"

#include <semaphore.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

#include "core/platform/seh.h"
#include "core/platform/virtual_memory.h"

namespace vantral {
namespace {

constexpr uint32_t kStatusFloatDivideByZero = 0xC000008E;
constexpr uint32_t kStatusFloatInexactResult = 0xC000008F;
constexpr uint32_t kStatusFloatInvalidOperation = 0xC0000090;
constexpr uint32_t kStatusFloatOverflow = 0xC0000091;
constexpr uint32_t kStatusFloatUnderflow = 0xC0000093;
constexpr uint32_t kStatusIntegerOverflow = 0xC0000095;

constexpr int kPageFaultTrap = 14;
constexpr int kPageFaultWrite = 0x2;
constexpr int kPageFaultFetch = 0x10;
constexpr int kDirectionFlag = 0x400;
constexpr uint32_t kContextFullWithFloatAndDebug = 0x1001F;

// What a thread must have left of its stack for the game's handlers to run on it.
constexpr uint32_t kDispatchHeadroom = 0x4000;

// Called inside the signal handler, so it may do only what is allowed there. It sees every fault,
// even one that the game then handles.
std::atomic<void (*)(const FaultInfo&)> crashHook = nullptr;

// Put on the faulting stack, as a call of SehDispatchEntry would find it.
struct DispatchBlock {
    // Zero, because SehDispatchEntry does not return. This and the next two fields must stay
    // first, where a cdecl function looks for its return address and arguments.
    uint32_t returnAddress;
    ExceptionRecord* recordArgument;
    CpuContext* contextArgument;
    ExceptionRecord record;
    CpuContext context;
    // SehResume writes eight bytes just below the context's esp. This space keeps them off the
    // record and the context, which lie lower.
    uint8_t roomForResuming[60];
};

// SIGSEGV and SIGBUS both become access violations. A floating-point cause without its own case
// counts as an invalid operation.
uint32_t ExceptionCodeOf(const siginfo_t& info) {
    if (info.si_signo != SIGFPE) {
        return info.si_signo == SIGILL ? kStatusIllegalInstruction : kStatusAccessViolation;
    }
    switch (info.si_code) {
    case FPE_INTDIV: return kStatusIntegerDivideByZero;
    case FPE_INTOVF: return kStatusIntegerOverflow;
    case FPE_FLTDIV: return kStatusFloatDivideByZero;
    case FPE_FLTOVF: return kStatusFloatOverflow;
    case FPE_FLTUND: return kStatusFloatUnderflow;
    case FPE_FLTRES: return kStatusFloatInexactResult;
    default: return kStatusFloatInvalidOperation;
    }
}

uint32_t AccessOf(const mcontext_t& machine) {
    const greg_t error = machine.gregs[REG_ERR];
    if ((error & kPageFaultWrite) != 0) {
        return kFaultWrite;
    }
    // For other traps the error code means something else, so the fetch bit counts only for a page
    // fault. There, error 0x14 is an execute and 0x4 a read.
    const bool fetch = machine.gregs[REG_TRAPNO] == kPageFaultTrap && (error & kPageFaultFetch) != 0;
    return fetch ? kFaultExecute : kFaultRead;
}

CpuContext ContextOf(const mcontext_t& machine) {
    const auto value = [&](int index) { return static_cast<uint32_t>(machine.gregs[index]); };
    // A selector has 16 bits; the rest of the saved slot is not part of it.
    const auto selector = [&](int index) { return value(index) & 0xFFFF; };
    CpuContext context = {
        .contextFlags = kContextFullWithFloatAndDebug,
        .segGs = selector(REG_GS),
        .segFs = selector(REG_FS),
        .segEs = selector(REG_ES),
        .segDs = selector(REG_DS),
        .edi = value(REG_EDI),
        .esi = value(REG_ESI),
        .ebx = value(REG_EBX),
        .edx = value(REG_EDX),
        .ecx = value(REG_ECX),
        .eax = value(REG_EAX),
        .ebp = value(REG_EBP),
        .eip = value(REG_EIP),
        .segCs = selector(REG_CS),
        .eflags = value(REG_EFL),
        .esp = value(REG_ESP),
        .segSs = selector(REG_SS),
    };
    // The kernel may give no floating-point state, and then that area stays zero.
    if (const _libc_fpstate* x87 = machine.fpregs) {
        context.floatSave = {.controlWord = x87->cw, .statusWord = x87->sw, .tagWord = x87->tag};
        std::memcpy(context.floatSave.registerArea, x87->_st, sizeof context.floatSave.registerArea);
    }
    return context;
}

FaultInfo FaultOf(const siginfo_t& info, const mcontext_t& machine) {
    const uint32_t code = ExceptionCodeOf(info);
    const uint32_t access = code == kStatusAccessViolation ? AccessOf(machine) : kFaultRead;
    const CpuContext c = ContextOf(machine);
    // Filled by position, so this must follow the field order of FaultInfo.
    return {code,  c.eip, c.esp, c.ebp, c.eax,  c.ebx,
            c.ecx, c.edx, c.esi, c.edi, access, AddressOf(info.si_addr)};
}

// Recompiled code runs on a second stack, so its faults are never the game's to handle.
bool CanDispatch(uint32_t esp) {
    const ThreadBlock* const block = CurrentThreadBlock();
    // With a limit of 0x100000, esp must be at least 0x104000. A stack that has nearly run out is
    // therefore not dispatched on, as the block and the handlers would overflow it.
    return block != nullptr && esp >= block->stackLimit + kDispatchHeadroom && esp <= block->stackBase;
}

// The game's handlers may take locks or never return, so they run after the signal handler has ended.
void ContinueInDispatcher(const FaultInfo& fault, mcontext_t& machine) {
    // Below the thread's live data, and rounded down to 16: with esp at 0x19F000 the block of 868
    // bytes starts at 0x19EC90.
    auto* const block = PointerAt<DispatchBlock>((fault.esp - sizeof(DispatchBlock)) & ~15U);
    *block = {
        0, &block->record, &block->context, {.code = fault.code, .address = fault.eip}, ContextOf(machine)};
    if (fault.code == kStatusAccessViolation) {
        // As on Windows, an access violation carries the kind of access and the address. Other
        // codes carry no parameters.
        block->record.parameterCount = 2;
        block->record.parameters[0] = fault.access;
        block->record.parameters[1] = fault.address;
    }
    // Compiled code expects the direction flag to be clear when a function starts. The context was
    // copied before this, so the game's own flag comes back on resuming.
    machine.gregs[REG_EFL] &= ~kDirectionFlag;
    machine.gregs[REG_ESP] = static_cast<greg_t>(AddressOf(block));
    // Takes effect when the signal handler returns and the kernel loads these registers.
    machine.gregs[REG_EIP] = static_cast<greg_t>(AddressOf(SehDispatchEntry));
}

void FaultSignalHandler(int number, siginfo_t* info, void* userContext) {
    mcontext_t& machine = static_cast<ucontext_t*>(userContext)->uc_mcontext;
    const FaultInfo fault = FaultOf(*info, machine);
    if (const auto hook = crashHook.load()) {
        hook(fault);
    }
    if (CanDispatch(fault.esp)) {
        ContinueInDispatcher(fault, machine);
    } else {
        // The instruction faults again, and that ends the process.
        std::signal(number, SIG_DFL);
    }
}

// The sampled thread writes only here, and only after it has claimed the request, so an answer that comes
// too late harms nothing.
struct SampleExchange {
    // Admits one request at a time, since there is only one set of answer fields.
    std::mutex mutex;
    // Zero when no request is open.
    std::atomic<uint32_t> wantedThreadId = 0;
    sem_t answered;
    uint32_t eip;
    uint32_t words[1024];
    size_t wordCount;

    // Swaps the id for 0, which only one side can do: the sampled thread to answer, or the asking
    // thread to give up. The parameter is a copy because a failed exchange overwrites it.
    bool Claim(uint32_t threadId) { return wantedThreadId.compare_exchange_strong(threadId, 0); }
} sampleExchange;

// A function, because SIGRTMIN is known only at run time.
int SampleSignal() { return SIGRTMIN + 4; }

// Of a stack that is not the thread's own, only the current page is known to exist.
uint32_t StackEndAbove(uint32_t esp) {
    const ThreadBlock* const block = CurrentThreadBlock();
    if (block != nullptr && esp >= block->stackLimit && esp <= block->stackBase) {
        return block->stackBase;
    }
    // Rounds up to the next page: with pages of 0x1000, an esp of 0x5010 gives 0x6000. At an exact
    // page start nothing is left to copy.
    return (esp + kPageSize - 1) & ~(kPageSize - 1);
}

void SampleSignalHandler(int /*number*/, siginfo_t* /*info*/, void* userContext) {
    if (!sampleExchange.Claim(PlatformGetThreadId())) {
        return;
    }
    const mcontext_t& machine = static_cast<ucontext_t*>(userContext)->uc_mcontext;
    const auto esp = static_cast<uint32_t>(machine.gregs[REG_ESP]);
    sampleExchange.eip = machine.gregs[REG_EIP];
    // At most 1024 words, starting at esp, so a deep stack loses its oldest part.
    sampleExchange.wordCount = std::min((StackEndAbove(esp) - esp) / 4, std::size(sampleExchange.words));
    std::copy_n(PointerAt<uint32_t>(esp), sampleExchange.wordCount, sampleExchange.words);
    // Must come last, as it lets the asking thread read the fields.
    sem_post(&sampleExchange.answered);
}

bool AwaitSample() {
    constexpr long kSecond = 1000000000;
    constexpr long kPatience = kSecond / 5;
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // Carries full seconds over: 0.9 s plus the patience of 0.2 s gives one more second and
    // 100000000 ns. The deadline is absolute, so a retry after an interruption does not lengthen
    // the wait.
    deadline = {deadline.tv_sec + (deadline.tv_nsec + kPatience) / kSecond,
                (deadline.tv_nsec + kPatience) % kSecond};
    return TEMP_FAILURE_RETRY(sem_clockwait(&sampleExchange.answered, CLOCK_MONOTONIC, &deadline)) == 0;
}

}  // namespace

void InstallSignalHandler(int number, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    // SA_ONSTACK uses the thread's alternate stack if it has one, so a fault can be handled even
    // when the normal stack is full. SA_RESTART keeps a sample from breaking off many blocking
    // system calls.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigaction(number, &action, nullptr);
}

void SignalsInstall() {
    for (const int number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE}) {
        InstallSignalHandler(number, FaultSignalHandler);
    }
    // Has to be ready before the sampling handler, which posts to it, is installed.
    sem_init(&sampleExchange.answered, 0, 0);
    InstallSignalHandler(SampleSignal(), SampleSignalHandler);
    // Writing to a closed pipe or socket then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

void PlatformSetCrashHook(void (*hook)(const FaultInfo& fault)) { crashHook = hook; }

std::optional<ThreadSample> PlatformSampleThread(PlatformThread& thread) {
    if (WaitForObject(thread, 0)) {
        return std::nullopt;
    }
    const std::lock_guard lock(sampleExchange.mutex);
    // Set before the signal is sent, or the handler would find nothing to claim.
    sampleExchange.wantedThreadId = thread.threadId;
    if (tgkill(getpid(), static_cast<pid_t>(thread.threadId), SampleSignal()) != 0 || !AwaitSample()) {
        // Taking the request back means that no answer will come, so the semaphore stays at zero
        // for the next call.
        if (sampleExchange.Claim(thread.threadId)) {
            return std::nullopt;
        }
        // The thread claimed the request at the last moment and is answering.
        TEMP_FAILURE_RETRY(sem_wait(&sampleExchange.answered));
    }
    // The words are copied out while the lock is still held.
    return ThreadSample{sampleExchange.eip,
                        {sampleExchange.words, sampleExchange.words + sampleExchange.wordCount}};
}

}  // namespace vantral
