#include "core/game/runtime/slots.h"

#include <cpuid.h>

#include "core/game/runtime/jumps.h"
#include "core/game/runtime/recompiled_game.h"
#include "core/game/runtime/stops.h"
#include "core/game/runtime/transitions.h"
#include "core/game/runtime/x87.h"

namespace vantral {
namespace {

void RtCall(RcCpu* cpu, uint32_t target) {
    if (const RcFn function = recompiledGame.entries.Find(target)) {
        function(cpu);
    } else {
        CallNative(cpu, target);
    }
}

uint32_t RtFsBase(RcCpu* /*cpu*/) {
    uint32_t self;
    asm("mov %%fs:0x18, %0" : "=r"(self));
    return self;
}

void RtRdtsc(RcCpu* cpu) { asm volatile("rdtsc" : "=a"(cpu->eax), "=d"(cpu->edx)); }

void RtCpuid(RcCpu* cpu) { __cpuid_count(cpu->eax, cpu->ecx, cpu->eax, cpu->ebx, cpu->ecx, cpu->edx); }

// The instructions themselves, because an overlapping copy must repeat its pattern.
void RtMovs1(RcCpu* /*cpu*/, uint32_t* esi, uint32_t* edi, uint32_t count) {
    asm volatile("rep movsb" : "+S"(*esi), "+D"(*edi), "+c"(count) : : "memory");
}

void RtMovs4(RcCpu* /*cpu*/, uint32_t* esi, uint32_t* edi, uint32_t count) {
    asm volatile("rep movsl" : "+S"(*esi), "+D"(*edi), "+c"(count) : : "memory");
}

void RtStos1(uint32_t* edi, uint32_t value, uint32_t count) {
    asm volatile("rep stosb" : "+D"(*edi), "+c"(count) : "a"(value) : "memory");
}

void RtStos4(uint32_t* edi, uint32_t value, uint32_t count) {
    asm volatile("rep stosl" : "+D"(*edi), "+c"(count) : "a"(value) : "memory");
}

// From here on each slot is the x87 instruction of its name, so that the result is the game's to the last
// bit.

void RtFcom(RcCpu* cpu, fp_t left, fp_t right) {
    uint16_t status;
    asm volatile("fcompp; fnstsw %0" : "=a"(status) : "t"(left), "u"(right) : "st", "st(1)");
    cpu->fcc = status & (kX87C0 | kX87C2 | kX87C3);
}

void RtFxam(RcCpu* cpu, fp_t value) {
    constexpr uint32_t kEmpty = kX87C0 | kX87C3;
    uint16_t status;
    asm volatile("fxam; fnstsw %0" : "=a"(status) : "t"(value));
    cpu->fcc = cpu->fdepth == 0 ? kEmpty : status & kX87Conditions;
}

int16_t RtFist16(RcCpu* /*cpu*/, fp_t value) {
    int16_t result;
    asm volatile("fistps %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

int32_t RtFist32(RcCpu* /*cpu*/, fp_t value) {
    int32_t result;
    asm volatile("fistpl %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

int64_t GAME_CDECL RtFist64(RcCpu* /*cpu*/, fp_t value) {
    int64_t result;
    asm volatile("fistpll %0" : "=m"(result) : "t"(value) : "st");
    return result;
}

fp_t RtFabs(fp_t value) {
    asm volatile("fabs" : "+t"(value));
    return value;
}

fp_t RtFsqrt(fp_t value) {
    asm volatile("fsqrt" : "+t"(value));
    return value;
}

fp_t RtFsin(fp_t value) {
    asm volatile("fsin" : "+t"(value));
    return value;
}

fp_t RtFcos(fp_t value) {
    asm volatile("fcos" : "+t"(value));
    return value;
}

int RtFptanInRange(fp_t value) { return __builtin_isless(__builtin_fabsl(value), 0x1p63L); }

// Out of range the instruction pushes nothing and leaves its operand.
fp_t RtFptan(fp_t value) {
    if (RtFptanInRange(value) != 0) {
        [[maybe_unused]] fp_t one = 0;
        asm volatile("fptan" : "=t"(one), "=u"(value) : "0"(value));
    }
    return value;
}

fp_t RtFpatan(fp_t y, fp_t x) {
    asm volatile("fpatan" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}

fp_t RtFyl2x(fp_t y, fp_t x) {
    asm volatile("fyl2x" : "+t"(x) : "u"(y) : "st(1)");
    return x;
}

fp_t RtF2xm1(fp_t value) {
    asm volatile("f2xm1" : "+t"(value));
    return value;
}

fp_t RtFscale(fp_t value, fp_t scale) {
    asm volatile("fscale" : "+t"(value) : "u"(scale));
    return value;
}

fp_t RtFrndint(RcCpu* /*cpu*/, fp_t value) {
    asm volatile("frndint" : "+t"(value));
    return value;
}

fp_t RtFldpi() {
    fp_t value;
    asm volatile("fldpi" : "=t"(value));
    return value;
}

fp_t RtFldlg2() {
    fp_t value;
    asm volatile("fldlg2" : "=t"(value));
    return value;
}

fp_t RtFldl2e() {
    fp_t value;
    asm volatile("fldl2e" : "=t"(value));
    return value;
}

fp_t RtFprem(RcCpu* cpu, fp_t dividend, fp_t divisor) {
    uint16_t status;
    asm volatile("fprem; fnstsw %1" : "+t"(dividend), "=a"(status) : "u"(divisor));
    cpu->fcc = status & kX87Conditions;
    return dividend;
}

}  // namespace

const RcRuntime runtimeTable = {
    .size = sizeof(RcRuntime),
    .call = RtCall,
    .jump = RtJump,
    .fsbase = RtFsBase,
    .unsupported = RtUnsupported,
    .trap = RtTrap,
    .divide_error = RtDivideError,
    .rdtsc = RtRdtsc,
    .cpuid = RtCpuid,
    .movs1 = RtMovs1,
    .movs4 = RtMovs4,
    .stos1 = RtStos1,
    .stos4 = RtStos4,
    .rf80 = RtRf80,
    .wf80 = RtWf80,
    .fcom = RtFcom,
    .fxam = RtFxam,
    .fldcw = RtFldcw,
    .fninit = RtFninit,
    .fsw = RtFsw,
    .fnclex = RtFnclex,
    .fist16 = RtFist16,
    .fist32 = RtFist32,
    .fist64 = RtFist64,
    .fabs_ = RtFabs,
    .fsqrt = RtFsqrt,
    .fsin = RtFsin,
    .fcos = RtFcos,
    .fptan_inrange = RtFptanInRange,
    .fptan = RtFptan,
    .fpatan = RtFpatan,
    .fyl2x = RtFyl2x,
    .f2xm1 = RtF2xm1,
    .fscale = RtFscale,
    .frndint = RtFrndint,
    .fldpi = RtFldpi,
    .fldlg2 = RtFldlg2,
    .fldl2e = RtFldl2e,
    .fprem = RtFprem,
    .fnsave = RtFnsave,
    .frstor = RtFrstor,
    .fnstenv = RtFnstenv,
    .fldenv = RtFldenv,
    .sj = RtSetJmp,
    .try_push = RtTryPush,
    .try_pop = RtTryPop,
};

}  // namespace vantral
