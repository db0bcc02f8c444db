"""Every form of the x87 instructions that the recompiler translates.

SINGLE, DOUBLE and SMALL are the addresses of a float, a double and an extended number below 1 in size.
"""

import random
from itertools import product

from case import C0, C1, C2, C3, Case

OPERATIONS = "add sub subr mul div divr".split()
REALS = ["dword ptr [SINGLE]", "qword ptr [DOUBLE]"]
INTEGERS = ["word ptr [MEM+4]", "dword ptr [MEM+4]"]
COMPARISON = C0 | C2 | C3

# The emulator, unlike a processor, rounds the integer operand of an operation to the current precision.
# These never need rounding.
INTEGER_SOURCES = [
    ("nop", INTEGERS[0]),
    ("sar dword ptr [MEM+4], 8; cmp eax, eax", INTEGERS[1]),
    ("fnstcw [MEM]; or byte ptr [MEM+1], 3; cmp eax, eax; fldcw [MEM]", INTEGERS[1]),
]


def both_forms(code, depth=3, conditions=0):
    """With the stack already in C locals, and with it in the processor record: wait ends a run."""
    for text in (code, f"wait; {code}; wait"):
        yield Case(text, x87_depth=depth, conditions=conditions)


def arithmetic():
    for name in OPERATIONS:
        for operand in REALS + ["st, st(0)", "st, st(1)", "st(1), st", "st(2), st"]:
            yield from both_forms(f"f{name} {operand}")
        for preparation, operand in INTEGER_SOURCES:
            yield from both_forms(f"{preparation}; fi{name} {operand}")
        for register in (1, 2):
            yield from both_forms(f"f{name}p st({register}), st", 2)


def loads_and_stores():
    for operand in REALS + ["tbyte ptr [SMALL]", "st(0)", "st(2)"]:
        yield from both_forms(f"fld {operand}", 4)
    for constant in "1 z pi lg2 l2e".split():
        yield from both_forms(f"fld{constant}", 4)
    for size in ("word", "dword", "qword"):
        yield from both_forms(f"fild {size} ptr [MEM]", 4)
        yield from both_forms(f"fistp {size} ptr [MEM]", 2)
    for operand in INTEGERS:
        yield from both_forms(f"fist {operand}")
    for operand in REALS + ["st(0)", "st(1)", "st(2)"]:
        yield from both_forms(f"fst {operand}")
        yield from both_forms(f"fstp {operand}", 2)
    yield from both_forms("fstp tbyte ptr [MEM+1]", 2)
    yield from both_forms("fild qword ptr [MEM+52]; fistp qword ptr [MEM]")
    for register in range(3):
        yield from both_forms(f"fxch st({register})")


def functions():
    for name in "fchs fabs fsqrt frndint fsin fcos fscale".split():
        yield from both_forms(name)
    for name in ("fpatan", "fyl2x"):
        yield from both_forms(name, 2)
    yield from both_forms("fprem", conditions=C2)
    yield from both_forms("fld tbyte ptr [SMALL]; fld dword ptr [SINGLE]; fabs; fld1; fpatan; fprem", 5, C2)
    yield from both_forms("fldpi; fild word ptr [MEM]; fprem", 5, C0 | C1 | C2 | C3)
    yield from both_forms("fld tbyte ptr [SMALL]; f2xm1", 4)
    for name, depth in (("fsin", 4), ("fcos", 4), ("fptan", 5)):
        yield from both_forms(f"fld tbyte ptr [SMALL]; fxam; {name}", depth, C2)
    yield from both_forms("mov dword ptr [MEM], 0x60000000; fld dword ptr [MEM]; fptan", 4, C2)


def comparisons():
    for operand in REALS + ["st(1)", "st(2)"]:
        yield from both_forms(f"fcom {operand}", 3, COMPARISON)
        yield from both_forms(f"fcomp {operand}", 2, COMPARISON)
    for preparation, operand in INTEGER_SOURCES:
        yield from both_forms(f"{preparation}; ficom {operand}", 3, COMPARISON)
        yield from both_forms(f"{preparation}; ficomp {operand}", 2, COMPARISON)
    yield from both_forms("fcompp", 1, COMPARISON)
    yield from both_forms("ftst", 3, COMPARISON)
    yield from both_forms("fxam", 3, COMPARISON | C1)
    yield from both_forms("fcompp; fstp st(0); fxam", 0, COMPARISON)
    for test, jump in (("and ah, 0x45; sahf", "jbe"), ("test ah, 0x41", "jne")):
        yield from both_forms(f"fcom st(1); fnstsw ax; {test}; {jump} @skip; fxch; @skip: and eax, 0x7d00; cmp eax, 0")


def state():
    wipe = "mov edi, offset MEM; mov ecx, 7; rep stosd"
    truncate = "fnstcw [MEM]; or byte ptr [MEM+1], 12; cmp eax, eax; fldcw [MEM]"
    yield from both_forms(f"{truncate}; fistp dword ptr [MEM+4]", 2)
    yield from both_forms("fninit; fnstcw [MEM]", 0, COMPARISON)
    yield from both_forms("fld1; fldz; fdivp; fnstsw [MEM]; and word ptr [MEM], 0x3804; cmp eax, eax", 4)
    yield from both_forms("fdiv st, st(1); fnclex; fnstsw [MEM]; and word ptr [MEM], 0x383f; cmp eax, eax")
    yield from both_forms(f"ftst; fnstenv [MEM]; mov dx, [MEM]; fld1; ftst; fldenv [MEM]; {wipe}", 3, COMPARISON)
    yield from both_forms("ftst; fnsave [saveArea]; fldpi; fstp qword ptr [MEM]; frstor [saveArea]", 3, COMPARISON)
    yield from both_forms("fnsave [saveArea]; fld tbyte ptr [saveArea+38]; mov ax, [saveArea]", 1)


def random_step(rng, depth):
    """An instruction that suits the depth of the stack, and the change that it makes to it."""
    name = rng.choice(OPERATIONS)
    steps = [("wait", 0)]
    if depth < 8:
        steps += [(f"fld {rng.choice(REALS)}", 1), (f"fild {rng.choice(INTEGERS)}", 1), ("fld1", 1)]
    if depth > 0:
        register = f"st({rng.randrange(depth)})"
        steps += [(f"f{name} st, {register}", 0), (f"f{name} {register}, st", 0), (f"f{name} dword ptr [SINGLE]", 0)]
        steps += [(f"fxch {register}", 0), (f"fst {register}", 0), (f"fstp {register}", -1), ("fchs", 0)]
        steps += [(f"fstp dword ptr [MEM+{4 * rng.randrange(4, 16)}]", -1), (f"f{name}p {register}, st", -1)]
        steps += [(f"fld {register}", 1)] * (2 if depth < 8 else 0)
    return rng.choice(steps)


def random_programs():
    """Long runs that wrap around the register stack, with a label or a call in the middle."""
    rng = random.Random(2)
    seams = ["jc @join; fld1; fpatan; @join:", "call @half; mov dword ptr [esp-4], 0; cmp eax, eax"]
    for seam, _ in product(seams, range(50)):
        code, depth = [], 3
        for _ in range(30):
            if len(code) >= 15 and 0 < depth < 8 and seam not in code:
                code.append(seam)
            text, change = random_step(rng, depth)
            code.append(text)
            depth += change
        yield Case("; ".join(code), x87_depth=depth, appendix="@half: fld1; fadd st, st; fdivp; ret")


FAMILIES = [arithmetic, loads_and_stores, functions, comparisons, state, random_programs]
