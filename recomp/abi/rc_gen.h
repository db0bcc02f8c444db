/* The header of the recompiled game's C, written next to it by the setup.
   The runtime's functions come through the table that Vantral binds. */
#ifndef RC_GEN_H
#define RC_GEN_H

#include "rc_abi.h"

/* Static, so each C file that includes this header has its own pointer. It starts out null and
   must be set before code in that file uses a macro that goes through it. */
static const RcRuntime* rt;

/* The game lies at its own addresses in this process, so a game address is a host address. */
#define RC_P(a) ((void*)(uintptr_t)(uint32_t)(a))
/* The R macros expand to lvalues, which is why the W macros below can assign through them. */
#define R8(a) (*(uint8_t*)RC_P(a))
#define R16(a) (*(uint16_t*)RC_P(a))
#define R32(a) (*(uint32_t*)RC_P(a))
#define R64(a) (*(uint64_t*)RC_P(a))
/* The cast cuts the value to the width of the store: W8(a, 0x1234) writes 0x34. */
#define W8(a, v) (R8(a) = (uint8_t)(v))
#define W16(a, v) (R16(a) = (uint16_t)(v))
#define W32(a, v) (R32(a) = (uint32_t)(v))
#define W64(a, v) (R64(a) = (uint64_t)(v))
#define RF32(a) (*(float*)RC_P(a))
#define RF64(a) (*(double*)RC_P(a))
#define WF32(a, v) (RF32(a) = (float)(v))
#define WF64(a, v) (RF64(a) = (double)(v))
/* Goes through the table because fp_t can be an 8-byte double, which cannot be laid over the ten
   bytes in memory. */
#define RF80(a) (rt->rf80(a))
#define WF80(a, v) (rt->wf80(a, v))

/* Needed before a call out of the function, so that the callee finds the current registers in c.
   LOAD afterwards fetches what the callee left there. The x87 stack needs neither, since the
   macros below work on c directly. */
#define SAVE          \
    do {              \
        c->eax = eax; \
        c->ecx = ecx; \
        c->edx = edx; \
        c->ebx = ebx; \
        c->esp = esp; \
        c->ebp = ebp; \
        c->esi = esi; \
        c->edi = edi; \
    } while (0)
#define LOAD          \
    do {              \
        eax = c->eax; \
        ecx = c->ecx; \
        edx = c->edx; \
        ebx = c->ebx; \
        esp = c->esp; \
        ebp = c->ebp; \
        esi = c->esi; \
        edi = c->edi; \
    } while (0)

/* With ftop at 6, ST(3) is st[(6 + 3) & 7], which is st[1]. */
#define ST(k) (c->st[(c->ftop + (k)) & 7])
/* The value is computed before TOP moves, so FPUSH(ST(0)) copies the old top. From TOP 0 the push
   wraps to 7. */
#define FPUSH(v)                     \
    do {                             \
        fp_t pushed = (v);           \
        c->ftop = (c->ftop - 1) & 7; \
        c->st[c->ftop] = pushed;     \
        c->fdepth++;                 \
    } while (0)
#define FPOP                         \
    do {                             \
        c->ftop = (c->ftop + 1) & 7; \
        c->fdepth--;                 \
    } while (0)
/* Not -v, which the compiler turns into a subtraction: that rounds, and misses the sign of 0 and of a NaN. */
#define FCHS(v) (((uint16_t*)&(v))[sizeof(fp_t) == 8 ? 3 : 4] ^= 0x8000)
#define FSW (rt->fsw(c))
#define FCOM(a, b) (rt->fcom(c, a, b))

/* Returns 1 when the low byte has an even number of set bits, as the parity flag does. The shifts
   fold all eight bits into bit 0: 0x07 becomes 6 and then 5, whose low bit is 1, so the result is
   0. */
static uint32_t rc_parity(uint32_t v) {
    v &= 0xff;
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return ~v & 1;
}

/* The target is a game address. The locals must be saved into c first. */
#define rc_call(c, t) (rt->call(c, t))
#define rc_jump(c, t) (rt->jump(c, t))
#define rc_fsbase(c) (rt->fsbase(c))
#define rc_unsupported(c, a, w) (rt->unsupported(c, a, w))
#define rc_trap(c, a) (rt->trap(c, a))
#define rc_divide_error(c, a) (rt->divide_error(c, a))
#define rc_rdtsc(c) (rt->rdtsc(c))
#define rc_cpuid(c) (rt->cpuid(c))
#define rc_movs1(c, s, d, n) (rt->movs1(c, s, d, n))
#define rc_movs4(c, s, d, n) (rt->movs4(c, s, d, n))
#define rc_stos1(d, v, n) (rt->stos1(d, v, n))
#define rc_stos4(d, v, n) (rt->stos4(d, v, n))
#define rc_fxam(c, v) (rt->fxam(c, v))
#define rc_fldcw(c, w) (rt->fldcw(c, w))
#define rc_fninit(c) (rt->fninit(c))
#define rc_fnclex(c) (rt->fnclex(c))
#define rc_fist16(c, v) (rt->fist16(c, v))
#define rc_fist32(c, v) (rt->fist32(c, v))
#define rc_fist64(c, v) (rt->fist64(c, v))
#define rc_fabs(v) (rt->fabs_(v))
#define rc_fsqrt(v) (rt->fsqrt(v))
#define rc_fsin(v) (rt->fsin(v))
#define rc_fcos(v) (rt->fcos(v))
#define rc_fptan_inrange(v) (rt->fptan_inrange(v))
#define rc_fptan(v) (rt->fptan(v))
#define rc_fpatan(y, x) (rt->fpatan(y, x))
#define rc_fyl2x(y, x) (rt->fyl2x(y, x))
#define rc_f2xm1(v) (rt->f2xm1(v))
#define rc_fscale(v, s) (rt->fscale(v, s))
#define rc_frndint(c, v) (rt->frndint(c, v))
#define rc_fldpi() (rt->fldpi())
#define rc_fldlg2() (rt->fldlg2())
#define rc_fldl2e() (rt->fldl2e())
#define rc_fprem(c, a, b) (rt->fprem(c, a, b))
#define rc_fnsave(c, a) (rt->fnsave(c, a))
#define rc_frstor(c, a) (rt->frstor(c, a))
#define rc_fnstenv(c, a) (rt->fnstenv(c, a))
#define rc_fldenv(c, a) (rt->fldenv(c, a))

#ifdef _WIN32
#define RC_EXPORT __declspec(dllexport)
#else
#define RC_EXPORT
#endif

#endif
