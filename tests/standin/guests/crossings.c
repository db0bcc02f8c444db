// Crossings between recompiled and native code. Whatever is assembled into the data section is not
// recompiled, and so stands for the core's own code.
#include <string.h>

#include "tests/standin/lib/guest.h"

#define RECOMPILED(name, code) __asm__(".text\n.byte 0xCC\n.globl _" #name "\n_" #name ":\n" code)
#define NATIVE(name, code) __asm__(".data\n.globl _" #name "\n_" #name ":\n" code "\n.text")

typedef void (*Function)(int argument);

NATIVE(CallNatively, "push 8(%esp); call *8(%esp); add $4, %esp; ret");
void CallNatively(Function function, int argument);

struct {
    uint32_t eax, ecx, edx, ebx, ebp, esi, edi;
    float difference;
} received;

// Hands its callee a value in every register and two on the x87, and keeps what comes back.
#define CALLER                                                                                    \
    "push %ebx; push %ebp; push %esi; push %edi; fldpi; fld1;"                                    \
    "mov $10, %eax; mov $20, %ecx; mov $30, %edx; mov $40, %ebx; mov $50, %ebp; mov $60, %esi;"   \
    "mov $70, %edi; push $1000; call *24(%esp);"                                                  \
    "mov %eax, _received; mov %ecx, _received+4; mov %edx, _received+8; mov %ebx, _received+12;"  \
    "mov %ebp, _received+16; mov %esi, _received+20; mov %edi, _received+24; fstps _received+28;" \
    "pop %edi; pop %esi; pop %ebp; pop %ebx; ret"
#define CALLEE \
    "add 4(%esp), %eax; inc %ecx; inc %edx; inc %ebx; inc %ebp; inc %esi; inc %edi; fchs; faddp; ret $4"

RECOMPILED(RecompiledCaller, CALLER);
RECOMPILED(RecompiledCallee, CALLEE);
NATIVE(NativeCaller, CALLER);
NATIVE(NativeCallee, CALLEE);
void RecompiledCaller(void (*callee)(void));
void NativeCaller(void (*callee)(void));
void RecompiledCallee(void);
void NativeCallee(void);

static bool ReceivedAll(void) {
    const uint32_t expected[] = {1010, 21, 31, 41, 51, 61, 71};
    const bool whole = CHECK(memcmp(&received, expected, sizeof expected) == 0) &&
                       CHECK_NEAR(received.difference, 2.141593, 1e-5);
    memset(&received, 0, sizeof received);
    return whole;
}

static bool RegistersCross(void) {
    RecompiledCaller(NativeCallee);
    const bool outwards = ReceivedAll();
    NativeCaller(RecompiledCallee);
    return outwards && ReceivedAll();
}

// int Guarded(Function body, int argument) { int local = argument; try { body(argument); } catch (...) {
// local += 1000; } return local; }, as the game's compiler lays it out.
RECOMPILED(Guarded,
           "push %ebp; mov %esp, %ebp; push $-1; push $_GuardedHandler; push %fs:0; mov %esp, %fs:0;"
           "sub $8, %esp; push %ebx; push %esi; push %edi; mov %esp, -16(%ebp);"
           "mov 12(%ebp), %eax; mov %eax, -20(%ebp); push %eax; call *8(%ebp); add $4, %esp;"
           "1: mov -12(%ebp), %ecx; mov %ecx, %fs:0; mov -20(%ebp), %eax;"
           "pop %edi; pop %esi; pop %ebx; leave; ret;"
           "_GuardedCatch: addl $1000, -20(%ebp); mov $2f, %eax; ret;"
           "2: jmp 1b;"
           "_GuardedHandler: mov $_guardedInfo, %eax; {disp32} jmp _FrameHandler;"
           ".section .rdata, \"dr\"; .p2align 2;"
           "_guardedInfo: .long 0x19930520, 2, 0, 1, 3f;"
           "3: .long 0, 0, 1, 1, 4f;"
           "4: .long 0, 0, 0, _GuardedCatch; .text");
int Guarded(Function body, int argument);

// Runs the catch on the function's frame, and jumps to where it says.
RECOMPILED(ContinueInCatch,
           "mov 4(%esp), %ebp; add $12, %ebp; call _GuardedCatch; mov -16(%ebp), %esp; jmp *%eax");
void ContinueInCatch(void* frame);

// Where the game's handlers are told that Throw raised its exception: just after its call.
extern const char throwReturn[];

int FrameHandler(EXCEPTION_RECORD* record, void* frame) {
    if (!(record->ExceptionFlags & EXCEPTION_UNWINDING)) {
        CHECK(record->ExceptionAddress == throwReturn);
        RtlUnwind(frame, NULL, record, NULL);
        ContinueInCatch(frame);
    }
    return ExceptionContinueSearch;
}

// RaiseException does not return, and without padding the next function would not be found.
RECOMPILED(Throw,
           "push $0; push $0; push $1; push $0xE06D7363; call *__imp__RaiseException@16; _throwReturn: int3");
void Throw(int unused);

static void ThrowFromBelow(int nativeCalls) {
    CallNatively(nativeCalls > 1 ? ThrowFromBelow : Throw, nativeCalls - 1);
}

static void CatchInsideThenThrow(int depth) {
    CHECK_EQ(Guarded(depth > 1 ? CatchInsideThenThrow : Throw, depth - 1), 1000 + depth - 1);
    ThrowFromBelow(1);
}

static void DoNothing(int unused) { (void)unused; }

// Native code that unwinds the stack past a native call, and then returns or first calls back.
uint32_t savedStack;
NATIVE(WithEscape, "pushal; mov %esp, _savedStack; push 40(%esp); call *40(%esp); hlt");
NATIVE(Unwind, "mov 4(%esp), %eax; mov _savedStack, %esp; test %eax, %eax; jz 1f; call *%eax; 1: popal; ret");
void WithEscape(Function body, int argument);
void Unwind(int callback);

static int callbacks;
static void CountCallback(void) { CallNatively(DoNothing, ++callbacks); }
static void EscapeFromBelow(int callback) {
    Unwind(callback);
    CHECK(!"came back");
}

// An __except block runs on its function's stack while the native call that raised the exception lasts.
NATIVE(NativeNothing, "ret");
RECOMPILED(ExceptBlock,
           "push %ebx; mov %esp, %ebx; mov _savedStack, %esp; call _NativeNothing; mov $7, %eax;"
           "mov %ebx, %esp; pop %ebx; ret");
RECOMPILED(RunExceptBlock,
           "mov %esp, _savedStack; sub $2048, %esp; xor %eax, %eax; push $0; push $_ExceptBlock;"
           "call _CallNatively; mov _savedStack, %esp; ret");
int RunExceptBlock(void);

static void Nest(int nativeCalls) {
    if (nativeCalls > 0) {
        CallNatively(Nest, nativeCalls - 1);
    }
}

// More rounds than the runtime has call records, so that a leak of one shows.
static void CheckCatchesAndEscapes(void) {
    enum { kRounds = 600 };
    for (int round = 0; round < kRounds; ++round) {
        CHECK_EQ(Guarded(DoNothing, round), round);
        CHECK_EQ(Guarded(ThrowFromBelow, 2), 1002);
        CHECK_EQ(Guarded(CatchInsideThenThrow, 3), 1003);
        WithEscape(EscapeFromBelow, 0);
        WithEscape(EscapeFromBelow, (int)CountCallback);
        CHECK_EQ(RunExceptBlock(), 7);
    }
    CHECK_EQ(callbacks, kRounds);
    Nest(512);
}

static DWORD WINAPI CatchOnThread(void* caught) { return *(int*)caught = Guarded(ThrowFromBelow, 2); }

static void RunThreads(int count) {
    for (int index = 0; index < count; ++index) {
        int caught = 0;
        HANDLE thread = CreateThread(NULL, 0, CatchOnThread, &caught, 0, NULL);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        if (!CHECK_EQ(caught, 1002)) {
            return;
        }
    }
}

static int CountMappings(void) {
    HANDLE maps = CreateFileA("Z:\\proc\\self\\maps", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    int lines = 0;
    char letter;
    for (DWORD count; ReadFile(maps, &letter, 1, &count, NULL) && count == 1;) {
        lines += letter == '\n';
    }
    CloseHandle(maps);
    return lines;
}

static void CheckThreadsLeaveNothing(void) {
    RunThreads(50);
    const int before = CountMappings();
    RunThreads(2000);
    CHECK(before > 0 && CountMappings() < before + 50);
}

int GuestMain(void) {
    if (HasArgument("threads")) {
        CheckThreadsLeaveNothing();
    } else if (HasArgument("nest")) {
        Nest(513);
    } else if (HasArgument("profile")) {
        // Under the profile's rain of signals, until the test has seen enough.
        for (int round = 1; RegistersCross(); ++round) {
            if (round % 1000 == 0 && GetFileAttributesA("stop") != INVALID_FILE_ATTRIBUTES) {
                break;
            }
        }
    } else {
        RegistersCross();
        CheckCatchesAndEscapes();
    }
    Report("done");
    return 0;
}
