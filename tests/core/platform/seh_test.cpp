/*
 * Raises hardware faults and software exceptions and follows them along the chain of handler
 * frames that starts at fs:[0]. A Guard links itself in, and the newest one is asked first; its
 * answer lets execution resume or passes the exception on to older frames, then to the unhandled
 * filter, and finally to the end of the process. The chain belongs to the thread, so most tests
 * run on a game thread. Endings are tested in child processes, whose messages are read from the
 * shared log file afterwards.
 */
#include "core/platform/seh.h"

#include <gmock/gmock.h>

#include <numeric>

#include "core/platform/log.h"
#include "core/platform/signals.h"
#include "tests/support/game_folder.h"

namespace vantral {
namespace {

using enum ExceptionDisposition;
using testing::ElementsAre;
using testing::ExitedWithCode;
using testing::HasSubstr;

// Where a raise or an unwind says it was called from.
constexpr uint32_t kCaller = 0x401234;

// A link of the chain, made as the game makes one: on the stack, through fs:[0].
class Guard : public ExceptionFrame {
public:
    using Handler = std::function<ExceptionDisposition(ExceptionRecord&, CpuContext&)>;

    // The handler is stored before the frame is linked, so the frame is complete once a fault can
    // reach it. The saved head goes into "next" before "this" is read, so the two operands must
    // not share a register.
    explicit Guard(Handler onException)
        : ExceptionFrame{nullptr, reinterpret_cast<void*>(Handle)}, onException_(std::move(onException)) {
        asm volatile("mov %%fs:0, %0; mov %1, %%fs:0" : "=&r"(next) : "r"(this) : "memory");
    }
    // Puts the saved head back, so guards must end in the reverse order of their creation. That
    // also repairs the chain after an unwind has already unlinked them.
    ~Guard() { asm volatile("mov %0, %%fs:0" : : "r"(next) : "memory"); }

private:
    // The dispatcher passes the address of the frame, which is read here as a Guard. This works
    // because ExceptionFrame is the first base and there are no virtual functions.
    static ExceptionDisposition GAME_API Handle(ExceptionRecord* record, Guard* self, CpuContext* context,
                                                void*) {
        return self->onException_(*record, *context);
    }

    Handler onException_;
};

class Exceptions : public GameFolderTest {
protected:
    Exceptions() { SignalsInstall(); }
};

// Written in assembly so that the compiler cannot drop or reason about a store to an invalid
// address.
void WriteTo(uint32_t address) { asm volatile("movl $1, (%0)" : : "r"(address) : "memory"); }

TEST_F(Exceptions, AHandlerRepairsANullWriteAndExecutionGoesOn) {
    OnGameThread([] {
        uint32_t target = 0;
        ExceptionRecord seen{};
        CpuContext seenContext{};
        const Guard repairs([&](ExceptionRecord& record, CpuContext& context) {
            seen = record;
            seenContext = context;
            // Resuming repeats the faulting instruction, which now stores ecx, 0xC, into target
            // instead of writing through null.
            context.eax = AddressOf(&target);
            return kContinueExecution;
        });
        // Being the newest, this guard is asked first and must hand the exception on.
        const Guard declines([](auto&, auto&) { return kContinueSearch; });

        uint32_t eax = 0, ebx = 0xB, ecx = 0xC, edx = 0xD, esi = 0x51, edi = 0;
        bool carry = false;
        // Loads the address of label 1 into edi, so the test knows where the fault must be
        // reported. The carry flag is set beforehand to check that flags survive along with the
        // registers.
        asm volatile("mov $1f, %%edi; stc; 1: mov %%ecx, (%%eax)"
                     : "+a"(eax), "+b"(ebx), "+c"(ecx), "+d"(edx), "+S"(esi), "+D"(edi), "=@ccc"(carry)
                     :
                     : "memory");

        EXPECT_EQ(target, 0xCU);
        EXPECT_TRUE(carry);
        EXPECT_THAT((std::array{ebx, ecx, edx, esi}), ElementsAre(0xB, 0xC, 0xD, 0x51));
        // The parameters of an access violation are the kind, where 1 means a write, and the
        // address touched, here 0.
        EXPECT_THAT((std::array{seen.code, seen.address, seen.parameterCount, seen.parameters[0],
                                seen.parameters[1]}),
                    ElementsAre(0xC0000005, edi, 2, 1, 0));
        EXPECT_EQ(seenContext.eip, edi);
        // The x87 control word is 16 bits wide, so the mask ignores what the save area holds above
        // it.
        EXPECT_EQ(seenContext.floatSave.controlWord & 0xFFFF, 0x27FU);
    });
}

TEST_F(Exceptions, FaultsGetTheirWindowsCodesAndTheHookSeesThemFirst) {
    static std::vector<uint32_t> codes;
    PlatformSetCrashHook([](const FaultInfo& fault) { codes.push_back(fault.code); });
    OnGameThread([] {
        const Guard skips([](ExceptionRecord& record, CpuContext& context) {
            // The hook must already have stored this code, which proves that it runs before the
            // handlers.
            EXPECT_EQ(record.code, codes.back());
            // Each of the three faulting instructions is two bytes long, so this steps to the next
            // one. A change to the assembly below must keep that length.
            context.eip += 2;
            return kContinueExecution;
        });
        asm volatile("xor %%ecx, %%ecx; div %%ecx; ud2; mov (%%ecx), %%eax"
                     :
                     :
                     : "eax", "ecx", "edx", "memory");
    });
    EXPECT_THAT(codes, ElementsAre(0xC0000094, 0xC000001D, 0xC0000005));
}

TEST_F(Exceptions, OneRaisedInsideAHandlerIsNestedUpToThatHandlersFrame) {
    OnGameThread([] {
        std::vector<std::array<uint32_t, 3>> calls;
        const Guard outer([&](ExceptionRecord& record, CpuContext&) {
            calls.push_back({0, record.code, record.flags});
            return kContinueExecution;
        });
        const Guard raises([&](ExceptionRecord& record, CpuContext&) {
            calls.push_back({1, record.code, record.flags});
            // Without this check the handler would raise again for code 200 and recurse without
            // end.
            if (record.code == 100) {
                EXPECT_EQ(record.parameterCount, 15U);
                EXPECT_EQ(record.parameters[14], 14U);
                // The search starts over at the newest frame, so inner sees 200 with the nested
                // flag, which is gone once the frame that raised it is reached. Outer then
                // continues 200, this call returns, and the search for 100 goes on to outer.
                SehRaise(200, 0, 0, nullptr, kCaller);
            }
            return kContinueSearch;
        });
        const Guard inner([&](ExceptionRecord& record, CpuContext& context) {
            EXPECT_TRUE(record.address == kCaller && context.eip == kCaller);
            calls.push_back({2, record.code, record.flags});
            return kContinueSearch;
        });
        uint32_t arguments[20];
        std::iota(std::begin(arguments), std::end(arguments), 0);
        // The flags 0xF0 arrive as 0, and of the 20 arguments only 15 are kept, the last being
        // number 14.
        SehRaise(100, 0xF0, 20, arguments, kCaller);

        const decltype(calls) expected = {{2, 100, 0}, {1, 100, 0}, {2, 200, kExceptionNestedCall},
                                          {1, 200, 0}, {0, 200, 0}, {0, 100, 0}};
        EXPECT_EQ(calls, expected);
    });
}

TEST_F(Exceptions, UnwindingCallsAndUnlinksEachFrameBeforeTheTarget) {
    OnGameThread([] {
        std::vector<uint32_t> flags;
        const auto note = [&](ExceptionRecord& record, CpuContext&) {
            EXPECT_EQ(record.code, 0xC0000027);
            flags.push_back(record.flags);
            return kContinueSearch;
        };
        Guard outer(note);
        const Guard middle(note);
        const Guard inner(note);
        // Inner and middle are called with flag 2, while the target itself is not called and
        // becomes the head of the chain. The fourth argument comes back as the result.
        EXPECT_EQ(SehUnwind(&outer, nullptr, nullptr, 42, kCaller), 42U);
        EXPECT_EQ(CurrentThreadBlock()->exceptionList, &outer);
        // With no target the whole chain goes: outer is called with 6, the unwinding flag 2 plus
        // 4, and the end marker 0xFFFFFFFF remains.
        SehUnwind(nullptr, nullptr, nullptr, 0, kCaller);
        EXPECT_EQ(AddressOf(CurrentThreadBlock()->exceptionList), 0xFFFFFFFF);
        EXPECT_THAT(flags, ElementsAre(2, 2, 6));
    });
}

TEST_F(Exceptions, TheFilterMayResumeWhatNobodyHandled) {
    static uint32_t target = 0;
    // The lambda cannot capture if it is to become a plain function pointer, which is why target
    // is static.
    SehSetUnhandledFilter(reinterpret_cast<void*>(+[](ExceptionPointers* pointers) {
        pointers->context->eax = AddressOf(&target);
        return kFilterContinueExecution;
    }));
    OnGameThread([] {
        uint32_t eax = 0;
        asm volatile("movl $5, (%0)" : "+a"(eax) : : "memory");
    });
    // The filter would otherwise stay in force for later tests.
    SehSetUnhandledFilter(nullptr);
    EXPECT_EQ(target, 5U);
    EXPECT_THAT(folder.Log(), HasSubstr("exceptions: 0xc0000005 at "));
}

TEST_F(Exceptions, WhatCannotGoOnEndsTheProcessWithItsCode) {
    const auto raiseUnder = [](ExceptionDisposition answer, uint32_t code, uint32_t flags) {
        OnGameThread([=] {
            const Guard guard([=](auto&, auto&) { return answer; });
            SehRaise(code, flags, 0, nullptr, kCaller);
        });
    };
    const auto raiseUnderForeignFrame = [] {
        // Being static, this frame lies outside the thread's stack, so the search must end without
        // calling its handler.
        static ExceptionFrame notOnTheStack{};
        CurrentThreadBlock()->exceptionList = &notOnTheStack;
        SehRaise(0x14, 0, 0, nullptr, kCaller);
    };
    // The codes 0x11 to 0x14 tell the four endings apart: nobody handles it, a handler continues
    // what must not continue, an answer is unknown, and a frame is foreign.
    EXPECT_EXIT(raiseUnder(kContinueSearch, 0x11, 0), ExitedWithCode(0x11), "");
    EXPECT_EXIT(raiseUnder(kContinueExecution, 0x12, kExceptionNoncontinuable), ExitedWithCode(0x12), "");
    EXPECT_EXIT(raiseUnder(ExceptionDisposition{9}, 0x13, 0), ExitedWithCode(0x13), "");
    EXPECT_EXIT(OnGameThread(raiseUnderForeignFrame), ExitedWithCode(0x14), "");
    for (const char* line : {"0x00000011 at", "cannot be continued (0x00000012)", "a handler answered 9",
                             "outside the thread's stack ends the search"}) {
        EXPECT_THAT(folder.Log(), HasSubstr(line));
    }
}

TEST_F(Exceptions, AFaultThatCannotBeDispatchedIsReportedAndFatal) {
    PlatformSetCrashHook([](const FaultInfo& fault) { LogPrintf("fault at %x", fault.address); });
    // Leaves no room on the thread's own stack, so the fault has to be reported from another one.
    const auto overflowTheStack = [] { asm volatile("1: push %eax; jmp 1b"); };
    // Faults in the middle of a log call, and the hook then logs again; a lock still held by the
    // first call must not block it.
    const auto faultWhileLogging = [] { LogPrintf("%s", PointerAt<char>(0x20)); };

    EXPECT_EXIT(WriteTo(0x10), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(faultWhileLogging(), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(OnGameThread(overflowTheStack), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(folder.Log(), testing::ContainsRegex("fault at 10\n.*fault at 20\n.*fault at "));
}

}  // namespace
}  // namespace vantral
