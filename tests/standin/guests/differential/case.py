"""A case is a few instructions in Intel syntax, separated by semicolons.

MEM is the address of 64 bytes of memory, and esp points into the middle of another 64. Labels begin with @.
"""

from dataclasses import dataclass

CF, PF, AF, ZF, SF, OF = 0x1, 0x4, 0x10, 0x40, 0x80, 0x800
ARITHMETIC = CF | PF | AF | ZF | SF | OF

C0, C1, C2, C3 = 0x100, 0x200, 0x400, 0x4000


@dataclass
class Case:
    code: str
    undefined: int = 0  # the flags that are not compared
    x87_depth: int | None = None  # how many values it leaves on the x87 stack, which begins with three
    conditions: int = 0  # the x87 condition bits that are compared
    appendix: str = ""  # functions and tables that follow it
