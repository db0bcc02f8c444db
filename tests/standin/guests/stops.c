// Each argument is one way in which recompiled code comes to a stop.
#include "tests/standin/lib/guest.h"

__attribute__((noinline)) static int Divide(int divisor) { return 100 / divisor + 1; }

// Longer than the jump that the core writes at its start.
__asm__(".text; _Long: .rept 8; inc %eax; .endr; ret");
void Long(void);

// Native code that calls an address, and native code that faults.
__asm__(
    ".data; _CallNatively: call *4(%esp); ret; _WriteToNull: xor %eax, %eax; mov %eax, (%eax); ret; .text");
void CallNatively(const void* address);
void WriteToNull(void);

// Not where the recompiler looks for a function, so it is left as it is.
__asm__(".text; .p2align 4, 0xCC; .byte 0xCC, 0; _Hidden: ret; .byte 0xCC");
void Hidden(void);

static LONG WINAPI SkipTheWrite(EXCEPTION_POINTERS* fault) {
    fault->ContextRecord->Eip += 2;
    return EXCEPTION_CONTINUE_EXECUTION;
}

int GuestMain(void) {
    // Keeps the compiler and the recompiler from seeing where the addresses lead.
    static volatile int zero;
    static volatile int inside = 6;
    Long();
    Report("main at %08x", (unsigned)GuestMain);
    if (HasArgument("trap")) {
        __asm__("int3");
    } else if (HasArgument("divide")) {
        return Divide(zero);
    } else if (HasArgument("unsupported")) {
        __asm__("in $0x60, %%al" : : : "eax");
    } else if (HasArgument("fault")) {
        *(volatile int*)(zero + 0x24) = 1;
    } else if (HasArgument("jump")) {
        __asm__("jmp *%0" : : "r"((char*)Long + inside));
    } else if (HasArgument("leftout")) {
        CallNatively((char*)Long + inside);
    } else if (HasArgument("missed")) {
        for (int call = 0; call < 1000; ++call) {
            ((void (*)(void))((char*)Hidden + zero))();
        }
    } else if (HasArgument("handled")) {
        SetUnhandledExceptionFilter(SkipTheWrite);
        for (int fault = 0; fault < 10; ++fault) {
            WriteToNull();
        }
    }
    OutputDebugStringA("a word from the guest");
    return 0;
}
