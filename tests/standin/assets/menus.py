"""The menu backgrounds, fonts, pointer and training texts, under the names that the core looks for.

Only the layout follows the game's, because the core reuses pieces of the Options picture by position.
"""

import copy
import math
import sys
from pathlib import Path

from media.rsb import BLACK, Picture

CYAN = (48, 212, 212)
TEAL = (0, 64, 64)
DARK_TEAL = (0, 32, 32)
SLATE = (72, 104, 120)
AMBER = (255, 200, 64)
WHITE = (255, 255, 255)
MAGENTA = (255, 0, 255)

SMALL = (5, 9, 1)
LARGE = (9, 15, 2)

FONT_CELLS = 137
# The cell's width and height, the letters' distance from its top, and their size.
FONTS = {
    "ocrb16": (10, 13, 1, (7, 9, 1)),
    "impact14": (8, 15, 3, SMALL),
    "impact24": (18, 26, 2, (15, 21, 3)),
    "default": (8, 10, 1, (5, 7, 1)),
}

TRAINING_TEXTS = {
    "demopick.txt": "Hold down keypad 0 to pick the lock.",
    "rangebasics.txt": "Left mouse button fires.  Delete reloads.",
}


def ripples(x, y):
    """Every other row is black, and so is the gap between the tabs and the panel."""
    if 14 <= y < 50:
        return SLATE
    if y % 2:
        return BLACK
    wave = 56 + 16 * math.sin(math.hypot(x - 520, y - 400) / 17) + 8 * math.sin((x + 2 * y) / 90)
    grey = int(wave * min(1, max(abs(x - 270) - 12, 0) / 60))
    return (grey, grey, int(grey * 1.25))


def title_picture(backdrop):
    picture = copy.deepcopy(backdrop)
    picture.text("STAND-IN", 256, 84, LARGE, WHITE)
    return picture


def options_picture(backdrop):
    picture = copy.deepcopy(backdrop)
    picture.text("STAND-IN GAME", 516, 27, SMALL, AMBER)
    # The core keeps the first tab, and takes out whatever else is as bright as text.
    for top, inside in ((93, DARK_TEAL), (200, TEAL), (307, TEAL)):
        picture.box(30, top, 257, top + 26, CYAN, inside)
        picture.fill(257, top + 11, 282, top + 15, CYAN)
    for top, bottom, caption in ((95, 188, "NOTHING TO SET"), (201, 296, "NOR HERE"), (308, 382, "KEYS")):
        picture.paint(282, top, 605, bottom, lambda pixel: (pixel[0] // 6, pixel[1] * 2 // 3, pixel[1] * 2 // 3))
        picture.text(caption, 294, top + 8, SMALL, CYAN)
    picture.text("RESOLUTION", 294, 277, SMALL, CYAN)
    return picture


def font_picture(width, height, margin, size):
    picture = Picture(width, height * FONT_CELLS)
    for cell in range(ord("~") - ord(" ")):
        picture.letter(chr(ord(" ") + cell), 1, cell * height + margin, size, CYAN)
    return picture


def arrow(x, y):
    edge = y * 2 // 3
    if x > edge + 1:
        return MAGENTA
    return WHITE if 0 < x <= edge and y < 15 else (8, 8, 8)


def main(root):
    backdrop = Picture(640, 480, ripples)
    title = title_picture(backdrop)
    options = options_picture(backdrop)
    highlight = Picture(89, 19)
    highlight.box(0, 0, 89, 19, WHITE, (0, 112, 112))
    data = root / "RainbowSix/data"
    title.save(data / "bitmap/mm_bg.RSB")
    options.save(data / "bitmap/opt_bg.RSB")
    title.save(root / "EagleWatch/data/bitmap/mpmm_bg.RSB")
    options.save(root / "EagleWatch/data/bitmap/EW_opt_bg.RSB")
    highlight.save(data / "bitmap/remap_highlight.RSB")
    Picture(12, 16, arrow).save(data / "shell/cursor/arrow.RSB")
    for name, measures in FONTS.items():
        font_picture(*measures).save(data / f"font/{name}.RSB")
    texts = data / "text/mission/english"
    texts.mkdir(parents=True, exist_ok=True)
    for name, line in TRAINING_TEXTS.items():
        (texts / name).write_text(f"{line}\nThe second line stays.\n", newline="\r\n")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
