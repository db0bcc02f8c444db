"""Writes the assembly of all cases, and the table of them that machine.h declares."""

import sys
from pathlib import Path

import integer_cases
import x87_cases
from case import ARITHMETIC

DIRECTION_AND_ID = 0x200400
X87_TOP = 0x3800

HEAD = r"""
#include "tests/standin/guests/differential/machine.h"
#define MEM _machine+AT_MEMORY
#define SINGLE _machine+AT_SINGLE
#define DOUBLE _machine+AT_DOUBLE
#define SMALL _machine+AT_SMALL
.intel_syntax noprefix
.lcomm driverEsp, 4
.lcomm saveArea, 108

.macro begin
    pushad
    mov [driverEsp], esp
    mov esp, offset _machine+AT_FLAGS
    popfd
    popad
    mov esp, offset _machine+AT_STACK+2*STACK_WORDS
.endm
.macro end
    mov [_machine+AT_ESP], esp
    mov esp, offset _machine+AT_ESP
    pushad
    pushfd
    cld
    mov esp, [driverEsp]
    popad
    ret
.endm
.macro begin_x87
    fninit
    fldcw [_machine+AT_CONTROL]
    .irp index, 2, 1, 0
        fld tbyte ptr [_machine+AT_X87+12*\index]
    .endr
.endm
.macro end_x87 depth
    fnstsw [_machine+AT_STATUS]
    .irp index, 0, 1, 2, 3, 4, 5, 6, 7
        .if \index < \depth
            fstp tbyte ptr [_machine+AT_X87+12*\index]
        .endif
    .endr
    fninit
.endm
"""


def function(case, name):
    code = case.code if case.x87_depth is None else f"begin_x87; {case.code}; end_x87 {case.x87_depth}"
    text = f".balign 16, 0xcc; {name}: begin; {code}; end; {case.appendix}"
    return text.replace("@", f"{name}_").replace("; ", "\n")


def row(case, number):
    flags = (ARITHMETIC & ~case.undefined) | DIRECTION_AND_ID
    return f".long recompiled{number}, direct{number}, {flags}, {X87_TOP | case.conditions}, text{number}"


def main():
    cases = [case for family in integer_cases.FAMILIES + x87_cases.FAMILIES for case in family()]
    lines = [HEAD, ".text"]
    lines += [function(case, f"recompiled{number}") for number, case in enumerate(cases)]
    lines += ['.section .rdata$direct, "xr"']
    lines += [function(case, f"direct{number}") for number, case in enumerate(cases)]
    lines += [f'text{number}: .asciz "{case.code[:100]}"' for number, case in enumerate(cases)]
    lines += [".data", ".globl _cases, _casesEnd", "_cases:"]
    lines += [row(case, number) for number, case in enumerate(cases)]
    lines += ["_casesEnd:", ""]
    Path(sys.argv[1]).write_text("\n".join(lines))


if __name__ == "__main__":
    main()
