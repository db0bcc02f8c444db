#!/usr/bin/env python3
"""Links a guest's objects into an executable that passes for one of the three supported games.

The addresses are written down here a second time on purpose: a slip in the product's game
profiles then fails a test.
"""

import argparse
import struct
import subprocess
import sys
from pathlib import Path

VARIANTS = ("RainbowSix", "EagleWatch", "EagleWatchGerman")

TIME_DATE_STAMPS = (0x364C7661, 0x366EBA6C, 0x3676D5B7)
IMAGE_SIZES = (0x553000, 0x556000, 0x556000)

FUNCTIONS = {
    "entry": (0x633F40, 0x6353A0, 0x6354B0),
    "projectionFn": (0x4719C0, 0x4721A0, 0x472240),
    "projectionCallerFn": (0x473FA0, 0x474780, 0x474820),
    "portalClipFnA": (0x471870, 0x472050, 0x4720F0),
    "portalClipFnB": (0x472B10, 0x4732F0, 0x473390),
    "portalClipFnC": (0x491BD0, 0x4924A0, 0x4924C0),
    "doorwayTestFn": (0x46A070, 0x46A7E0, 0x46A760),
    "doorwayTestScopeTable": (0x825A08, 0x828308, 0x828308),
    "buildKeyMapFn": (0x55A240, 0x55AF80, 0x55AF20),
    "lodFn": (0x451A10, 0x451FC0, 0x451FA0),
    "messageListFn": (0x7ACE90, 0x7AF7F0, 0x7AF760),
    "messageListScopeTable": (0x83F16E, 0x841C3E, 0x841C3E),
    "inputDispatchFn": (0x40F670, 0x40F630, 0x40F610),
    "keyDownFn": (0x55A560, 0x55B2A0, 0x55B240),
    "keyUpFn": (0x55A590, 0x55B2D0, 0x55B270),
    "remapControlsFn": (0x551050, 0x551CE0, 0x551C80),
    "screenshotFn": (0x404D50, 0x404D50, 0x404D50),
}

# Places inside functions. Their functions begin SITE_LEAD bytes earlier, as profile.h expects.
SITE_LEAD = 64
SITES = {
    "mainViewReturn": (0x7AC6CC, 0x7AF02C, 0x7AEFCC),
    "lodCallSiteA": (0x413D3B, 0x413CFB, 0x413CDB),
    "lodCallSiteB": (0x58B6ED, 0x58C61D, 0x58C5ED),
    "extensionCallSiteA": (0x42496E, 0x424CFE, 0x424C7E),
    "extensionCallSiteB": (0x424A43, 0x424DD3, 0x424D53),
    "messageDrawCallSite": (0x55DE32, 0x55EB72, 0x55EB22),
}

CLASSES = {
    "missionScreenClass": (0x845D08, 0x848CC8, 0x848CC8),
    "remapScreenClass": (0x845C98, 0x848C58, 0x848C58),
    "noEscapeScreenClass": (0x8456A8, 0x848668, 0x848668),
    "buttonClass": (0x847C48, 0x84AC10, 0x84AC10),
    "multiplayerScreenClass": (0x844660, 0x847608, 0x847608),
    "planningScreenClass": (0x843030, 0x845FD8, 0x845FD8),
    "textBoxClass": (0x847C90, 0x84AC58, 0x84AC58),
}

OBJECTS = {
    "cameraObject": (0x8BB690, 0x8BE820, 0x8BE820),
    "lodObject": (0x8B8850, 0x8BB9E0, 0x8BB9E0),
    "screenRootRef": (0x8AEBDC, 0x8B1DAC, 0x8B1DAC),
}

IMAGE_BASE = 0x400000

# Ordinary code lies where no three letters and a zero, read as a pointer, can point into it.
CODE_START = 0x7B1000

SCRIPT = """\
ENTRY(_GuestEntry)
SECTIONS {{
    .text 0x401000 : SUBALIGN(1) {{
{code}
    }} =0xCCCCCCCC
    .rdata 0x842000 : SUBALIGN(4) {{
{classes}
        *(.rdata .rdata$*)
    }}
    .data 0x8AE000 : SUBALIGN(4) {{
{objects}
        *(.data .data$*)
        LONG(0)  /* Without any contents the section would be read from the start of the file. */
    }}
    .idata ALIGN(0x1000) : {{
        SORT(*)(.idata$2)
        SORT(*)(.idata$3)
        LONG(0) LONG(0) LONG(0) LONG(0) LONG(0)
        SORT(*)(.idata$4)
        SORT(*)(.idata$5)
        SORT(*)(.idata$6)
        SORT(*)(.idata$7)
    }}
    .bss ALIGN(0x1000) : {{
        *(.bss .bss$* COMMON)
        . = ABSOLUTE({end:#x});
    }}
    /DISCARD/ : {{ *(.eh_frame* .drectve .comment .debug*) }}
}}
"""


def placements(fields, column, lead=0):
    return [(row[column] - lead, f".at.{name}") for name, row in fields.items()]


def statements(placed):
    return "\n".join(f"        . = ABSOLUTE({address:#x}); *({sections})" for address, sections in sorted(placed))


def linker_script(column):
    code = placements(FUNCTIONS, column) + placements(SITES, column, SITE_LEAD)
    return SCRIPT.format(
        code=statements(code + [(CODE_START, ".text .text.* .text$*")]),
        classes=statements(placements(CLASSES, column)),
        objects=statements(placements(OBJECTS, column)),
        end=IMAGE_BASE + IMAGE_SIZES[column],
    )


def write_time_stamp(executable, stamp):
    image = bytearray(executable.read_bytes())
    (header,) = struct.unpack_from("<I", image, 0x3C)
    struct.pack_into("<I", image, header + 8, stamp)
    executable.write_bytes(image)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--compiler", required=True)
    parser.add_argument("--variant", required=True, choices=VARIANTS)
    parser.add_argument("--work", required=True, type=Path, help="stem of the linker script and the map")
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("inputs", nargs="+")
    options = parser.parse_args()

    column = VARIANTS.index(options.variant)
    script = options.work.with_suffix(".ld")
    script.write_text(linker_script(column))
    options.output.parent.mkdir(parents=True, exist_ok=True)
    linker_flags = [
        f"--image-base={IMAGE_BASE:#x}",
        "--disable-reloc-section",
        "--disable-dynamicbase",
        "--disable-auto-import",
        "--subsystem=windows",
        "--strip-all",
        f"-Map={options.work.with_suffix('.map')}",
    ]
    command = [options.compiler, "-nostdlib", "-T", script, "-Wl," + ",".join(linker_flags), "-o", options.output]
    if subprocess.run(command + options.inputs, check=False).returncode != 0:
        sys.exit(1)
    write_time_stamp(options.output, TIME_DATE_STAMPS[column])


if __name__ == "__main__":
    main()
