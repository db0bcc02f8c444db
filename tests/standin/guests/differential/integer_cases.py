"""Every form of the general-purpose instructions that the recompiler translates."""

import random
from itertools import product

from case import AF, ARITHMETIC, CF, OF, PF, SF, ZF, Case

CONDITIONS = "o no b ae e ne be a s ns p np l ge le g".split()
REGISTERS = "eax ecx edx ebx ebp esi edi".split()

# By width: places that hold the first operand of a trial, places that hold the second, and constants.
FIRST = {8: ["al", "dh", "byte ptr [MEM]"], 16: ["ax", "si", "word ptr [MEM]"], 32: ["eax", "esi", "dword ptr [MEM]"]}
SECOND = {8: ["cl", "bh", "byte ptr [MEM+4]"], 16: ["bx", "word ptr [MEM+4]"], 32: ["edi", "dword ptr [MEM+4]"]}
CONSTANTS = {8: ["1", "0x80"], 16: ["-1", "0x8000"], 32: ["-128", "0x7fffffff"]}

# After this nothing reads the flags of what came before, which is then translated without them.
KILL_FLAGS = "cmp ebp, ebp"


def with_and_without_flags(code, undefined=0):
    yield Case(code, undefined)
    yield Case(f"{code}; {KILL_FLAGS}")


def operand_pairs():
    for bits, firsts in FIRST.items():
        for first in firsts:
            for second in SECOND[bits] + CONSTANTS[bits] + [first]:
                if "[" not in first or "[" not in second:
                    yield first, second


def binary():
    for name, (first, second) in product("add adc sub sbb cmp and or xor test".split(), operand_pairs()):
        logic = name in ("and", "or", "xor", "test")
        yield from with_and_without_flags(f"{name} {first}, {second}", AF if logic else 0)


def unary():
    for name, operands in product("inc dec neg not".split(), FIRST.values()):
        for operand in operands:
            yield from with_and_without_flags(f"{name} {operand}")
    yield Case("add eax, ecx; inc edx; dec esi; adc edi, 0")
    for code in "cdq; cwde; cbw; clc; stc; cmc; lahf; sahf; std; nop; wait".split("; ") + ["std; cld"]:
        yield Case(code)


def shifts():
    for name, (bits, operands) in product("shl shr sar rol ror".split(), FIRST.items()):
        rotates = name.startswith("ro")
        always = 0 if rotates else AF
        for operand in operands:
            yield Case(f"{name} {operand}, 32")
            yield Case(f"mov cl, 0x40; {name} {operand}, cl")
            yield Case(f"mov cl, 1; {name} {operand}, cl", always)
            yield Case(f"and cl, {bits - 1}; cmp eax, ebx; {name} {operand}, cl", always | OF)
            yield from with_and_without_flags(f"{name} {operand}, 1", always)
            yield from with_and_without_flags(f"{name} {operand}, {bits - 1}", always | OF)
            beyond = CF if bits < 32 and name in ("shl", "shr") else 0
            for count in ("cl", "16", "25"):
                yield from with_and_without_flags(f"{name} {operand}, {count}", always | OF | beyond)
    yield Case(".byte 0xd1, 0xf0", AF)  # sal eax, 1
    for operand in FIRST[32]:
        yield from with_and_without_flags(f"rcr {operand}, 1")
        for count, undefined in (("0", 0), ("1", AF), ("19", AF | OF), ("cl", AF | OF)):
            yield from with_and_without_flags(f"shld {operand}, ebp, {count}", undefined)


def multiplication_and_division():
    undefined = PF | AF | ZF | SF
    for name, operand in product(("mul", "imul"), SECOND[8] + SECOND[32] + ["eax", "edx", "ah"]):
        yield from with_and_without_flags(f"{name} {operand}", undefined)
    for operand, factor in product(SECOND[32] + ["eax"], ["", ", -3", ", 0x10001", ", 0x80000000"]):
        yield from with_and_without_flags(f"imul eax, {operand}{factor}", undefined)
    for divisor in SECOND[32]:
        yield Case(f"cmp ebp, {divisor}; jae @skip; mov edx, ebp; div {divisor}; @skip:", ARITHMETIC)
        yield Case(f"xor edx, edx; cmp {divisor}, 0; je @skip; div {divisor}; @skip:", ARITHMETIC)
        yield Case(f"mov ecx, {divisor}; inc ecx; cmp ecx, 1; jbe @skip; cdq; idiv {divisor}; @skip:", ARITHMETIC)
    for sign in ("", "neg ecx; "):
        yield Case(f"shr ecx, 2; or ecx, 0x20000000; {sign}sar edx, 4; idiv ecx", ARITHMETIC)


def moves():
    for first, second in operand_pairs():
        yield Case(f"mov {first}, {second}")
        if second[0].isalpha():
            yield Case(f"xchg {first}, {second}")
            yield Case(f"mov {second}, {first}")
    for name, target, source in product(("movzx", "movsx"), ("ebp", "eax", "dx"), FIRST[8] + FIRST[16]):
        if target != "dx" or source in FIRST[8]:
            yield Case(f"{name} {target}, {source}")
    addresses = "eax; ebp; esp; esp+ecx*2-8; eax*8; ecx*4-1; esi+edi; eax+ebx*2+0x12345678; 0xfffffff0".split("; ")
    for target, address in product(("edx", "di"), addresses):
        yield Case(f"lea {target}, [{address}]")
    for code in (
        "xchg al, ah",
        "and ecx, 7; mov ebx, offset MEM+9; mov eax, [ebx+ecx*4-6]; add [ebx+ecx], dx; mov [ecx*8+MEM], bh",
        "mov eax, offset MEM; xchg [eax+8], eax",
        "mov ebp, offset MEM; mov eax, es:[ebp]; mov ds:[ebp+4], edx; mov ecx, ss:[MEM+8]",
        "mov eax, fs:[0x18]; mov ecx, 4; mov edx, fs:[ecx]; push dword ptr fs:[0]",
        "mov ebx, offset MEM-128; and al, 63; or al, 128; xlatb; cmp al, bl",
        "xor eax, eax; xor ecx, ecx; cpuid; cmp eax, ebx",
        "xor eax, eax; xor edx, edx; rdtsc; or eax, edx; setne cl; xor eax, eax; sub edx, edx",
    ):
        yield Case(code)


def stack():
    places = ["ecx", "esp", "bx", "sp", "dword ptr [MEM]", "word ptr [MEM]", "dword ptr [esp+4]", "word ptr [esp+2]"]
    for name, place in product(("push", "pop"), places):
        yield Case(f"{name} {place}")
    for code in (
        "push -16",
        "push 0x12345678",
        "pushw -2",
        "pushw 0x1234",
        "pushad",
        "popad",
        "pushfd",
        "std; pushfw",
        "and eax, 0x200cd5; push eax; popfd",
        "and eax, 0xcd5; push ax; popfw",
        "lea ebp, [esp+8]; leave",
    ):
        yield Case(code)


def strings():
    forms = [(prefix, name) for prefix in ("", "rep") for name in ("movs", "stos", "lods")]
    forms += [(prefix, name) for prefix in ("", "repe", "repne") for name in ("scas", "cmps")]
    pointers = [(24, 36), (28, 29), (33, 28)]
    for (prefix, name), size, direction, (source, target) in product(forms, "bwd", ("cld", "std"), pointers):
        yield Case(
            f"mov esi, offset MEM+{source}; mov edi, offset MEM+{target}; mov ecx, ebp; and ecx, 7; "
            f"cmp eax, ebx; {direction}; {prefix} {name}{size}"
        )


def branch(jump):
    return f"{jump} @taken; mov ebp, 1; jmp @end; @taken: mov ebp, 2; @end:"


def conditions():
    pairs = ["al, bh", "byte ptr [MEM], 0x80", "ax, bx", "si, -1", "eax, edi", "esi, [MEM+4]", "eax, eax", "edx, -128"]
    for condition in CONDITIONS:
        yield Case(branch(f"j{condition}"))
        yield Case(f"set{condition} dh; set{condition} byte ptr [MEM+1]")
        for name, pair in product(("cmp", "test"), pairs):
            yield Case(f"{name} {pair}; {branch(f'j{condition}')} {KILL_FLAGS}")

    # What stands between a compare and its branch, and must or must not keep them from being fused.
    between = ["mov eax, ecx", "mov ah, 1", "mov edi, 0", "lea esi, [esi+4]", "mov [MEM], edi", "mov edx, 5"]
    between += ["mov dword ptr [esi], 0", "; ".join(["mov edx, ecx"] * 4), "mov edx, 1; lea ecx, [edx]; mov ax, cx"]
    for compare, moved in product(("cmp eax, edi", "cmp [esi], ebx", "test al, [esi+4]"), between):
        yield Case(f"mov esi, offset MEM; {compare}; {moved}; {branch('jle')} {KILL_FLAGS}")
    yield Case(f"cmp eax, ecx; je @end; {branch('jl')} {KILL_FLAGS}")
    yield Case(f"cmp eax, edx; jp @join; cmp edx, ecx; @join: {branch('ja')} {KILL_FLAGS}")
    yield Case(f"cmp ebp, eax; js @join; cmp edx, ecx; @join: {branch('ja')} {KILL_FLAGS}")


def control_flow():
    yield Case("jmp @next; @next: cmp eax, ecx; je @after; @after:")
    yield Case(branch("jecxz"))
    for name in ("loop", "loope", "loopne"):
        yield Case(f"and ecx, 7; inc ecx; @again: adc edx, ebx; cmp dl, al; {name} @again")

    arms = "; ".join(f"@case{n}: add {REGISTERS[n + 2]}, {n + 1}; jmp @end" for n in range(4)) + "; @end:"
    table = ".long 0; @table: .long @case0, @case1, @case2; @last: .long @case3; @bytes: .byte 3, 0, 0, 2, 1, 3"
    for dispatch in (
        "cmp eax, 3; ja @end; jmp [eax*4+@table]",
        "and eax, 3; jmp [eax*4+@table]",
        "and ecx, 7; cmp ecx, 5; ja @end; xor eax, eax; mov al, [ecx+@bytes]; jmp [eax*4+@table]",
        "and eax, 3; neg eax; jmp [eax*4+@last]",
    ):
        yield Case(f"{dispatch}; {arms}", appendix=table)

    # The two copies push different return addresses, which are therefore wiped.
    wipe = "mov dword ptr [esp-4], 0; mov dword ptr [esp-8], 0"
    functions = (
        "@add: add eax, ecx; inc edi; ret; @pops: add eax, [esp+4]; ret 4; "
        "@runsOn: not ecx; @tail: test edx, edx; js @add; neg ebx; jmp @add; "
        "@through: sub esi, eax; jmp [@slot]; .balign 4; @slot: .long @add"
    )
    for call in (
        "call @add",
        "push edx; call @pops",
        "call @tail; call @runsOn",
        "call @add; call @through",
        "mov ebp, offset @add; call ebp; mov ebp, eax",
        "push offset @add; call [esp]; pop ebp; mov ebp, eax",
        "call @add; call [@slot]",
    ):
        yield Case(f"{call}; {wipe}; {KILL_FLAGS}", appendix=functions)


def random_instruction(rng):
    """One that defines every flag that it changes, af apart."""
    registers = rng.choice([REGISTERS, REGISTERS, "ax cx dx bx bp si di".split(), "al cl dl bl ah ch dh bh".split()])
    first, second = rng.choice(registers), rng.choice(registers)
    memory = f"[MEM+{rng.randrange(60)}]"
    pair = rng.choice([f"{first}, {second}", f"{first}, {memory}", f"{memory}, {second}", f"{first}, 77"])
    return rng.choice(
        [
            f"{rng.choice('add adc sub sbb and or xor cmp test'.split())} {pair}",
            f"{rng.choice(('cmp', 'test'))} {pair}",
            f"mov {pair}",
            f"mov {pair}",
            f"{rng.choice('inc dec neg not'.split())} {first}",
            f"{rng.choice('shl shr sar rol ror'.split())} {first}, 1",
            f"xchg {first}, {second}",
            f"set{rng.choice(CONDITIONS)} {rng.choice(('al', 'bh', 'dl'))}",
        ]
    )


def random_programs():
    """Branches, loops and calls at random, for the passes that decide which flags and registers are live."""
    rng = random.Random(1)
    blocks = 6
    for _ in range(150):
        code = [f"mov byte ptr [esp+20], 3; @top: {KILL_FLAGS}"]
        for block in range(blocks):
            code += [random_instruction(rng) for _ in range(rng.randrange(4))]
            later = f"@block{rng.randrange(block, blocks)}"
            call = f"call @f{rng.randrange(2)}; cmp {rng.choice(REGISTERS)}, 0"
            code += [rng.choice([f"j{rng.choice(CONDITIONS)} {later}", call]), f"@block{block}:"]
        code += ["dec byte ptr [esp+20]; jnz @top; mov dword ptr [esp-4], 0"]
        functions = [
            f"@f{n}: {KILL_FLAGS}; {'; '.join(random_instruction(rng) for _ in range(3))}; ret" for n in range(2)
        ]
        yield Case("; ".join(code), AF, appendix="; ".join(functions))


FAMILIES = [
    binary,
    unary,
    shifts,
    multiplication_and_division,
    moves,
    stack,
    strings,
    conditions,
    control_flow,
    random_programs,
]
