"""Writes each fuzzer's first inputs into FOLDER/NAME/: small files that its reader accepts.

usage: write_seeds.py FOLDER
"""

import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
STANDIN = ROOT / "tests/standin"
sys.path.insert(0, str(STANDIN / "assets"))

from media import riff, smacker  # noqa: E402

RAINBOW_SIX_STAMP, RAINBOW_SIX_SIZE = 0x364C7661, 0x553000

LIBRARY_SOURCE = """
int table[4];
int* pointer = table;
int helper(int index) { return pointer[index]; }
int rc_module(void) { return helper(1); }
"""

# Short, since the core parses the whole file for each key.
SETTINGS = [
    b'; A comment\r\n[Display]\r\n WindowScale = 3\r\nMSAA="8"\r\n\r\n[Audio]\nMusicVolume=0x40\n[Gamepad]\nA=Run',
    b"[Display]\nFieldOfViewScale=1.3\nWindowed=2\n[Gamepad]\nLookSpeed=1.0\nMovement=Run\nSmoothing=0\n",
    b"[Vantral]\nSettingsVersion=17\n[Display]\nFieldOfView=110\nEnhancements=1\n[Platform]\n;Window=SDL\n",
    b"[Vantral]\nSettingsVersion=19\n[Display]\nResolution=1280x720\nDrawDistance=500\nMovies=Skip ; why not\n",
    b"[HUD]\nPosition=hidden\nScale=35\n[Input]\nMouseLookScale=1e38\n",
]
CONTROLS = [
    b"[Gamepad]\nLayout=2\nA=Run\nALong=Reload\nPlanA=None\nLookSpeed=1.0\nSmoothing=7\n[GamepadCustom]\nA=Run\n",
    b"[Keyboard]\nGoCodeMenu=-32\nCustomVantralKeys=1,2,3\nCustomKeys=" + b"01" * 256,
]


def compile_with(*command):
    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "output.exe"
        subprocess.run([*command, "-o", output], check=True, capture_output=True)
        return output.read_bytes()


def windows_program(*arguments):
    """Pieces of the stand-in, linked alone. They never run, so what they call may be missing."""
    options = ["-Os", "-march=i386", "-nostdlib", "-s", "-fno-asynchronous-unwind-tables", f"-I{ROOT}"]
    linker = "-Wl,--noinhibit-exec,--no-insert-timestamp,--image-base=0x400000"
    return compile_with("i686-w64-mingw32-gcc", *options, linker, *arguments, "-lkernel32")


def programs():
    guests = ["hello.c", "crossings.c", "division.c", "idioms/*.[cS]"]
    return [windows_program("-Wl,--entry=_GuestMain", *sorted(STANDIN.glob(f"guests/{guest}"))) for guest in guests]


def as_rainbow_six(program):
    headers = struct.unpack_from("<I", program, 0x3C)[0]
    game = bytearray(program)
    struct.pack_into("<I", game, headers + 0x08, RAINBOW_SIX_STAMP)
    struct.pack_into("<I", game, headers + 0x50, RAINBOW_SIX_SIZE)
    return game


def voice_codec():
    folder = STANDIN / "guests/kernel"
    return windows_program("-shared", "-Wl,--entry=_DllMain@12", folder / "voice_codec.c", folder / "voice_codec.def")


def elf_library():
    with tempfile.NamedTemporaryFile("w", suffix=".c") as source:
        source.write(LIBRARY_SOURCE)
        source.flush()
        return compile_with("i386-tcc", "-nostdinc", "-nostdlib", "-shared", source.name)


def game_data():
    header = b"VTGAME01" + struct.pack("<4I", RAINBOW_SIX_STAMP, RAINBOW_SIX_SIZE, 1, 1)
    return header + struct.pack("<II4s", 0x1000, 4, b"code") + struct.pack("<IH6p5p", 0x2000, 0, b"A.dll", b"Beep")


def rsb(width, height, shade, indexed=False):
    indexed_copy = bytes(1024 + width * height) if indexed else b""
    pixels = b"".join(struct.pack("<H", shade(x, y)) for y in range(height) for x in range(width))
    return struct.pack("<4I", 1, width, height, indexed) + indexed_copy + struct.pack("<4I", 5, 6, 5, 0) + pixels


def pictures():
    font = rsb(3, 2 * 137, lambda x, y: (x + y) % 3)
    sky = rsb(64, 64, lambda x, y: y // 2)
    return [font, sky, rsb(2, 2, lambda x, y: x, indexed=True)]


def film(sound):
    solid, two_colours, full = bytes(64), bytes([0, 1] * 32), bytes(range(64))
    frames = [smacker.Frame(pixels, samples=[1, 2, 4, 8]) for pixels in (solid, two_colours, full, full)]
    frames[0].palette = [(index % 64, 0, 0) for index in range(256)]
    return smacker.encode(8, 8, frames, 15, sound)


def seeds():
    executables = programs()
    nested = riff.chunk(b"RIFF", b"WAVE", riff.chunk(b"LIST", b"INFO", riff.chunk(b"odd ", b"1")))
    waves = [riff.wave(22050, range(40)), nested]
    sounds = [(1, 8, True), (2, 16, True), (1, 16, False)]
    return {
        "controls": CONTROLS,
        "decoder": [bytes.fromhex(code) for code in ("8b448b10", "66f3a5", "0f8400010000", "dd0500104000")],
        "dll": [voice_codec()],
        "elf_library": [elf_library()],
        "game_data": [game_data()],
        "game_exe": [as_rainbow_six(program) for program in executables],
        "ini": SETTINGS,
        "installer": [bytes([choice]) + bytes(32) for choice in range(24)],
        "pad_script": [b"down A\r\nup a\ntap START\naxis LX -0.5\nmouse 2147483647 -4\n"],
        "pe_image": executables,
        "recompiler": executables,
        "registry_value": [b"dword:1234", b"hex:00ab", b".\\data\\map"],
        "riff": waves,
        "rsb": pictures(),
        "settings": SETTINGS,
        "smacker": [film(smacker.SoundFormat(22050, *sound)) for sound in sounds],
        "wav": waves,
    }


def main(root):
    for name, inputs in seeds().items():
        (root / name).mkdir(parents=True, exist_ok=True)
        for number, content in enumerate(inputs):
            (root / name / f"seed-{number}").write_bytes(content)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
