/* What Vantral and the recompiled game share: the registers, memory access and the table of Vantral's
   functions that the game's code calls. Self-contained, because the setup's compiler has no system headers
   on a player's machine. */
#ifndef RC_ABI_H
#define RC_ABI_H

#ifndef RC_HAVE_STDINT
typedef signed char int8_t;
typedef unsigned char uint8_t;
typedef short int16_t;
typedef unsigned short uint16_t;
typedef int int32_t;
typedef unsigned int uint32_t;
typedef long long int64_t;
typedef unsigned long long uint64_t;
typedef unsigned int uintptr_t;
#define INT32_MAX 2147483647
#define INT32_MIN (-INT32_MAX - 1)
#define INT64_MIN (-9223372036854775807LL - 1)
#endif

#define RC_ABI_VERSION 2

/* An x87 value: the unit's own 80 bits, so that recompiled arithmetic gives the game's own results. */
#ifdef __i386__
typedef long double fp_t;
#else
typedef double fp_t;
#endif

/* The processor. The general registers are valid here at every entry into a recompiled function and at
   every call out of one; in between they live in C locals. */
typedef struct RcCpu {
    uint32_t eax, ecx, edx, ebx, esp, ebp, esi, edi;
    uint32_t df;     /* the direction flag, 0 or 1 */
    uint32_t ftop;   /* the status word's TOP field */
    uint32_t fdepth; /* how many values are on the x87 stack */
    uint32_t fcc;    /* C0 to C3 in their status-word places */
    uint32_t fcw;    /* the control word as the game last set it */
    uint32_t pad;    /* the AC and ID bits of EFLAGS, for pushfd and popfd */
    fp_t st[8];      /* physical registers: ST(k) is st[(ftop + k) & 7] */
} RcCpu;

typedef void (*RcFn)(RcCpu* c);

/* One activation of a function in which a catch handler can continue. Lives in that function's C frame. */
typedef struct RcTry {
    uint32_t jb[6];  /* the host's ebx, esi, edi, ebp, esp and eip */
    uint32_t fn;     /* game address of the function */
    uint32_t esp;    /* the game's esp when the record was pushed */
    uint32_t target; /* game address at which a continuation goes on */
    uint32_t ncalls; /* native calls in progress when it was pushed */
    uint32_t hostsp; /* top of the host stack when it was pushed */
    struct RcTry* prev;
    RcCpu* c;
} RcTry;

typedef struct RcEntry {
    uint32_t addr;
    RcFn fn;
} RcEntry;

/* Vantral's functions, for the recompiled code */
typedef struct RcRuntime {
    uint32_t size;

    void (*call)(RcCpu* c, uint32_t target); /* the return address is already on the game's stack */
    void (*jump)(RcCpu* c, uint32_t target);
    uint32_t (*fsbase)(RcCpu* c);
    void (*unsupported)(RcCpu* c, uint32_t at, const char* what); /* these three do not come back */
    void (*trap)(RcCpu* c, uint32_t at);
    void (*divide_error)(RcCpu* c, uint32_t at);
    void (*rdtsc)(RcCpu* c);
    void (*cpuid)(RcCpu* c);

    void (*movs1)(RcCpu* c, uint32_t* esi, uint32_t* edi, uint32_t n);
    void (*movs4)(RcCpu* c, uint32_t* esi, uint32_t* edi, uint32_t n);
    void (*stos1)(uint32_t* edi, uint32_t v, uint32_t n);
    void (*stos4)(uint32_t* edi, uint32_t v, uint32_t n);

    fp_t (*rf80)(uint32_t a);
    void (*wf80)(uint32_t a, fp_t v);
    void (*fcom)(RcCpu* c, fp_t a, fp_t b);
    void (*fxam)(RcCpu* c, fp_t v);
    void (*fldcw)(RcCpu* c, uint32_t cw);
    void (*fninit)(RcCpu* c);
    uint32_t (*fsw)(RcCpu* c);
    void (*fnclex)(RcCpu* c);
    int16_t (*fist16)(RcCpu* c, fp_t v);
    int32_t (*fist32)(RcCpu* c, fp_t v);
    int64_t (*fist64)(RcCpu* c, fp_t v);
    fp_t (*fabs_)(fp_t v);
    fp_t (*fsqrt)(fp_t v);
    fp_t (*fsin)(fp_t v);
    fp_t (*fcos)(fp_t v);
    int (*fptan_inrange)(fp_t v);
    fp_t (*fptan)(fp_t v); /* without the 1.0 that the instruction pushes */
    fp_t (*fpatan)(fp_t y, fp_t x);
    fp_t (*fyl2x)(fp_t y, fp_t x);
    fp_t (*f2xm1)(fp_t v);
    fp_t (*fscale)(fp_t v, fp_t s);
    fp_t (*frndint)(RcCpu* c, fp_t v);
    fp_t (*fldpi)(void);
    fp_t (*fldlg2)(void);
    fp_t (*fldl2e)(void);
    fp_t (*fprem)(RcCpu* c, fp_t a, fp_t b);
    void (*fnsave)(RcCpu* c, uint32_t a);
    void (*frstor)(RcCpu* c, uint32_t a);
    void (*fnstenv)(RcCpu* c, uint32_t a);
    void (*fldenv)(RcCpu* c, uint32_t a);

    int (*sj)(uint32_t* jb); /* setjmp: returns again, not 0, when a catch continues */
    void (*try_push)(RcCpu* c, RcTry* t, uint32_t fn);
    void (*try_pop)(RcTry* t);
} RcRuntime;

/* What the library's one export, rc_module, returns. */
typedef struct RcModule {
    uint32_t abi;
    uint32_t gameStamp; /* PE timestamp and image size of the executable it was made from */
    uint32_t gameSize;
    uint32_t count;
    const RcEntry* fns; /* the functions whose starts are patched, ascending */
    uint32_t nall;
    const uint32_t* all; /* every function start, ascending */
    uint32_t ninner;
    const RcEntry* inner;        /* entries that are not patched */
    const uint32_t* innerParent; /* the function each lies in; 0 for a function too short to patch */
    void (*bind)(const RcRuntime* runtime);
} RcModule;

#endif
