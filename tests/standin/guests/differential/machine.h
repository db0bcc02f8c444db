// The state on which a case works, shared by the driver and the generated assembly.
#pragma once

#define X87_INPUTS 3
#define MEMORY_WORDS 16
#define STACK_WORDS 16

// Offsets in a Machine.
#define AT_FLAGS 0
#define AT_ESP 36
#define AT_CONTROL 40
#define AT_STATUS 44
#define AT_X87 48
#define AT_SMALL 144
#define AT_SINGLE 156
#define AT_DOUBLE 160
#define AT_MEMORY 168
#define AT_STACK 232

#ifndef __ASSEMBLER__
#include <stddef.h>
#include <stdint.h>

typedef struct {
    uint32_t low, high, signAndExponent;
} Extended;

typedef struct {
    uint32_t flags;
    uint32_t edi, esi, ebp, unused, ebx, edx, ecx, eax;  // As pushal leaves them.
    uint32_t esp;
    uint32_t control, status;
    Extended x87[8];
    Extended small;  // Below 1 in size, which every x87 function accepts.
    uint32_t single;
    uint32_t doubleLow, doubleHigh;
    uint32_t memory[MEMORY_WORDS];
    uint32_t stack[STACK_WORDS];
} Machine;

_Static_assert(offsetof(Machine, esp) == AT_ESP && offsetof(Machine, x87) == AT_X87, "layout");
_Static_assert(offsetof(Machine, single) == AT_SINGLE && offsetof(Machine, stack) == AT_STACK, "layout");

// The same instructions twice: in the code section, which is recompiled, and among the data, which is not.
typedef struct {
    void (*recompiled)(void);
    void (*direct)(void);
    uint32_t flagMask;  // The flags and the status bits that the instructions leave defined.
    uint32_t statusMask;
    const char* text;
} Case;

extern const Case cases[], casesEnd[];
#endif
