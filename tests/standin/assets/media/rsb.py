"""Pictures in the game's RSB format, and a plain stroke alphabet to letter them with."""

import struct

BLACK = (0, 0, 0)

# Lines through the points of a grid 0..4 across and 0..8 down; each point is two digits, x and y.
STROKES = {
    "A": "08 02 20 42 48, 05 45", "B": "08 00 30 41 43 34 45 47 38 08, 04 34", "C": "41 30 10 01 07 18 38 47",
    "D": "00 30 41 47 38 08 00", "E": "40 00 08 48, 04 34", "F": "40 00 08, 04 34",
    "G": "41 30 10 01 07 18 38 47 44 24", "H": "00 08, 40 48, 04 44", "I": "10 30, 20 28, 18 38",
    "J": "40 47 38 18 07", "K": "00 08, 40 14 48, 04 14", "L": "00 08 48", "M": "08 00 24 40 48",
    "N": "08 00 48 40", "O": "10 30 41 47 38 18 07 01 10", "P": "08 00 30 41 43 34 04",
    "Q": "10 30 41 47 38 18 07 01 10, 26 48", "R": "08 00 30 41 43 34 04, 24 48",
    "S": "41 30 10 01 03 14 34 45 47 38 18 07", "T": "00 40, 20 28", "U": "00 07 18 38 47 40",
    "V": "00 04 28 44 40", "W": "00 08 24 48 40", "X": "00 01 47 48, 40 41 07 08", "Y": "00 02 24 42 40, 24 28",
    "Z": "00 40 41 07 08 48", "0": "10 30 41 47 38 18 07 01 10, 24 24", "1": "11 20 28, 18 38",
    "2": "01 10 30 41 43 07 08 48", "3": "01 10 30 41 43 34 45 47 38 18 07, 24 34", "4": "00 05 45, 32 38",
    "5": "40 00 03 33 44 47 38 18 07", "6": "30 10 01 07 18 38 47 45 34 04", "7": "00 40 42 25 28",
    "8": "10 30 41 43 34 14 05 07 18 38 47 45 34, 14 03 01 10", "9": "44 14 03 01 10 30 41 47 38 18",
    "-": "04 34", ".": "28 28", "%": "00 10 11 01, 37 47 48 38, 41 07", "(": "30 12 16 38", ")": "10 32 36 18",
    "/": "40 08", "+": "04 44, 22 26",
}  # fmt: skip


class Picture:
    def __init__(self, width, height, shade=lambda x, y: BLACK):
        self.width = width
        self.height = height
        self.pixels = [shade(x, y) for y in range(height) for x in range(width)]

    def paint(self, left, top, right, bottom, change):
        for y in range(top, bottom):
            row = slice(y * self.width + left, y * self.width + right)
            self.pixels[row] = [change(pixel) for pixel in self.pixels[row]]

    def fill(self, left, top, right, bottom, colour):
        self.paint(left, top, right, bottom, lambda _: colour)

    def box(self, left, top, right, bottom, outline, inside):
        self.fill(left, top, right, bottom, outline)
        self.fill(left + 1, top + 1, right - 1, bottom - 1, inside)

    def letter(self, character, left, top, size, colour):
        """`size` is the letter's width and height, and the pen's thickness."""
        width, height, pen = size
        columns = (0, pen, (width - pen) // 2, width - 2 * pen, width - pen)
        for stroke in STROKES.get(character.upper(), "").split(","):
            points = [(columns[int(x)], round(int(y) * (height - pen) / 8)) for x, y in stroke.split()]
            for (x0, y0), (x1, y1) in zip(points, points[1:]):
                steps = max(abs(x1 - x0), abs(y1 - y0), 1)
                for step in range(steps + 1):
                    x = left + round(x0 + (x1 - x0) * step / steps)
                    y = top + round(y0 + (y1 - y0) * step / steps)
                    self.fill(x, y, x + pen, y + pen, colour)

    def text(self, text, left, top, size, colour):
        width, _, pen = size
        for index, character in enumerate(text):
            self.letter(character, left + index * (width + pen + 1), top, size, colour)

    def save(self, path):
        header = struct.pack("<8I", 1, self.width, self.height, 0, 5, 6, 5, 0)
        words = [(red >> 3) << 11 | (green >> 2) << 5 | blue >> 3 for red, green, blue in self.pixels]
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(header + struct.pack(f"<{len(words)}H", *words))
