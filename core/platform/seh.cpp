/*
 * Offers an exception to the handlers on the current thread's chain, newest first, and acts on
 * their answers. A raised exception enters through SehRaise and a faulting thread through
 * SehDispatchEntry. Both go to SehDispatch and, when no handler takes the exception, to
 * SehUnhandled, which ends the process unless the filter asks to go on. SehUnwind is the other
 * half: it calls the handlers down to a target frame and takes their frames off. The head of the
 * chain is in the thread block, so all of this must run on the thread that owns the chain.
 */
#include "core/platform/seh.h"

#include <algorithm>
#include <atomic>

#include "core/platform/log.h"
#include "core/platform/process.h"
#include "core/platform/thread.h"

// A handler that catches never returns, so no function that calls one may own anything.
extern "C" int32_t SehCallHandler(void* handler, void* first, void* second, void* third, void* fourth);

namespace vantral {
namespace {

constexpr uint32_t kStatusUnwind = 0xC0000027;
constexpr uint32_t kContextFull = 0x10007;
// Bounds the walk, so that a chain that links back to itself ends as unhandled instead of looping
// for ever.
constexpr int kMostFrames = 100000;

std::atomic<void*> unhandledFilter = nullptr;

// Heads the chain while a handler runs, so that an exception inside that handler is seen to be nested.
struct DispatcherFrame : ExceptionFrame {
    // The frame whose handler is running, which SehNestedHandler hands to the second search.
    ExceptionFrame* calledFrame;
};

// Runs when the search for a second exception reaches the frame that AskHandler put on the chain.
// It names the frame whose handler was interrupted, so that SehDispatch can set the nested flag.
// In an unwind it has nothing to clean up and lets the walk go on.
ExceptionDisposition GAME_CDECL SehNestedHandler(ExceptionRecord* record, DispatcherFrame* frame,
                                                 CpuContext* /*context*/,
                                                 ExceptionFrame** dispatcherContext) {
    if ((record->flags & (kExceptionUnwinding | kExceptionExitUnwind)) != 0) {
        return ExceptionDisposition::kContinueSearch;
    }
    *dispatcherContext = frame->calledFrame;
    return ExceptionDisposition::kNestedException;
}

bool IsChainEnd(const ExceptionFrame* frame) {
    return frame == nullptr || AddressOf(frame) == kEndOfExceptionChain;
}

ExceptionDisposition AskHandler(ThreadBlock& block, ExceptionFrame* frame, ExceptionRecord& record,
                                CpuContext& context, ExceptionFrame*& dispatcherContext) {
    // Links to the current head, not to `frame`, so the frames already asked stay on the chain. As
    // a local it lies on the thread's stack, within the bounds that SehDispatch checks.
    DispatcherFrame own = {{block.exceptionList, reinterpret_cast<void*>(SehNestedHandler)}, frame};
    block.exceptionList = &own;
    const int32_t answer = SehCallHandler(frame->handler, &record, frame, &context, &dispatcherContext);
    // Reached only when the handler answers. If it catches instead, `own` is still linked, and
    // SehUnwind takes it off on the way to its target.
    block.exceptionList = own.next;
    return ExceptionDisposition{answer};
}

[[noreturn]] void ExitWith(const ExceptionRecord& record) { ProcessExit(static_cast<int>(record.code)); }

// True when a handler asks for execution to continue.
bool SehDispatch(ExceptionRecord& record, CpuContext& context) {
    ThreadBlock* const block = CurrentThreadBlock();
    ExceptionFrame* frame = block != nullptr ? block->exceptionList : nullptr;
    ExceptionFrame* nestedFrame = nullptr;
    for (int visited = 0; visited < kMostFrames && !IsChainEnd(frame); ++visited, frame = frame->next) {
        // Tested before the handler is called, since a damaged link could point anywhere. The
        // limit is still inside the stack, the base is already outside.
        if (AddressOf(frame) < block->stackLimit || AddressOf(frame) >= block->stackBase) {
            LogPrintf("exceptions: a frame (%p) outside the thread's stack ends the search", frame);
            return false;
        }
        if (frame == nestedFrame) {
            record.flags &= ~kExceptionNestedCall;
            nestedFrame = nullptr;
        }

        ExceptionFrame* dispatcherContext = nullptr;
        switch (const ExceptionDisposition answer =
                    AskHandler(*block, frame, record, context, dispatcherContext)) {
        case ExceptionDisposition::kContinueExecution:
            if ((record.flags & kExceptionNoncontinuable) != 0) {
                LogPrintf(
                    "exceptions: a handler continued after an exception that cannot be continued (0x%08x)",
                    record.code);
                ExitWith(record);
            }
            return true;
        case ExceptionDisposition::kContinueSearch: break;
        case ExceptionDisposition::kNestedException:
            // The stack grows down, so the higher address is the older frame: of 0x19F000 and
            // 0x19F800 the second is kept.
            nestedFrame = std::max(nestedFrame, dispatcherContext, std::less());
            record.flags |= kExceptionNestedCall;
            break;
        default: LogPrintf("exceptions: a handler answered %d", static_cast<int>(answer)); ExitWith(record);
        }
    }
    return false;
}

// Returns only when the game's filter asks for execution to continue.
void SehUnhandled(ExceptionRecord& record, CpuContext& context) {
    LogPrintf("exceptions: 0x%08x at %08x was not handled", record.code, record.address);
    ExceptionPointers pointers = {&record, &context};
    void* const filter = unhandledFilter;
    // Only -1 lets the thread go on. Without a filter, or with any other answer,
    // kFilterExecuteHandler included, the exception's code becomes the exit code.
    if (filter == nullptr ||
        SehCallHandler(filter, &pointers, nullptr, nullptr, nullptr) != kFilterContinueExecution) {
        ExitWith(record);
    }
}

// The flags and eip go onto the context's own stack; the registers are laid out for popa.
[[noreturn]] void SehResume(const CpuContext& context) {
    const uint32_t tail[] = {context.eflags, context.eip};
    const uint32_t tailAddress = context.esp - sizeof tail;
    // In the order in which popa reads them. It skips the fourth slot, esp's own, so that one
    // holds 0, and `pop %esp` then loads tailAddress.
    const uint32_t registers[] = {context.edi, context.esi, context.ebp, 0,          context.ebx,
                                  context.edx, context.ecx, context.eax, tailAddress};
    // With esp at 0x1000 the flags go to 0xFF8 and eip to 0xFFC, so popf and ret leave esp at
    // 0x1000 again. Both arrays are filled before this write, so it may overlap the context.
    std::ranges::copy(tail, PointerAt<uint32_t>(tailAddress));
    asm volatile("mov %0, %%esp; popa; pop %%esp; popf; ret" : : "r"(registers) : "memory");
    __builtin_unreachable();
}

}  // namespace

void SehRaise(uint32_t code, uint32_t flags, uint32_t count, const uint32_t* arguments, uint32_t caller) {
    ExceptionRecord record = {.code = code, .flags = flags & kExceptionNoncontinuable, .address = caller};
    // Without arguments the count stays 0, whatever the caller passed. A count of 20 is cut to the
    // 15 that the record holds.
    if (arguments != nullptr) {
        record.parameterCount = std::min<uint32_t>(count, std::size(record.parameters));
        std::copy_n(arguments, record.parameterCount, record.parameters);
    }
    const uint32_t frame = AddressOf(__builtin_frame_address(0));
    CpuContext context = {.contextFlags = kContextFull, .ebp = frame, .eip = caller, .esp = frame};
    // When a handler or the filter asks to continue, SehRaise just returns to its caller;
    // SehResume is not used here.
    if (!SehDispatch(record, context)) {
        SehUnhandled(record, context);
    }
}

// Calls each handler from the head down to `targetFrame`, which itself stays on the chain and is
// not called. It does not jump to `targetAddress`, but returns to its caller, and logs when the
// two differ. A null target unwinds the whole chain.
uint32_t SehUnwind(ExceptionFrame* targetFrame, void* targetAddress, ExceptionRecord* record,
                   uint32_t returnValue, uint32_t caller) {
    if (targetAddress != nullptr && AddressOf(targetAddress) != caller) {
        LogOnce("seh-unwind-ip", "exceptions: RtlUnwind asked to go on at %p (its caller is at %p)",
                targetAddress, PointerAt(caller));
    }
    ExceptionRecord ownRecord = {.code = kStatusUnwind, .address = caller};
    if (record == nullptr) {
        record = &ownRecord;
    }
    // Earlier flags stay: a noncontinuable record (1) becomes 3, or 7 when there is no target.
    record->flags |= kExceptionUnwinding | (targetFrame == nullptr ? kExceptionExitUnwind : 0);
    CpuContext context = {.contextFlags = kContextFull, .eax = returnValue, .eip = caller};

    ThreadBlock* const block = CurrentThreadBlock();
    while (block != nullptr && !IsChainEnd(block->exceptionList) && block->exceptionList != targetFrame) {
        ExceptionFrame* const frame = block->exceptionList;
        ExceptionFrame* dispatcherContext = nullptr;
        SehCallHandler(frame->handler, record, frame, &context, &dispatcherContext);
        // Unlinked only after its handler has run, and whatever the handler answered.
        block->exceptionList = frame->next;
    }
    return returnValue;
}

void* SehSetUnhandledFilter(void* filter) { return unhandledFilter.exchange(filter); }

void GAME_CDECL SehDispatchEntry(ExceptionRecord* record, CpuContext* context) {
    // If SehUnhandled returns, the filter asked to continue, so both ways lead to SehResume, with
    // any changes that were made to the context.
    if (!SehDispatch(*record, *context)) {
        SehUnhandled(*record, *context);
    }
    SehResume(*context);
}

}  // namespace vantral
