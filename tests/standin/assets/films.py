"""The stand-in's opening film: letterboxed colour bars, its name, and a line that grows. Rainbow Six has it
as a Smacker film, and Eagle Watch as an AVI."""

import sys
from pathlib import Path

from media import riff, smacker, synth

WIDTH, HEIGHT, BLACK_BAR = 640, 480, 60
FRAME_COUNT, FRAMES_PER_SECOND = 24, 15

BLACK, BACKDROP, WHITE, FIRST_STRIPE = range(4)
STRIPES = [(63, 0, 0), (63, 63, 0), (0, 63, 0), (0, 63, 63), (0, 0, 63)]
PALETTE = ([(0, 0, 0), (8, 16, 32), (63, 63, 63), *STRIPES] + [(0, 0, 0)] * 256)[:256]

NAME = [
    "### ### ### #  # ##      ### #  #",
    "#    #  # # ## # # #      #  ## #",
    "###  #  ### # ## # # ###  #  # ##",
    "  #  #  # # #  # # #      #  #  #",
    "###  #  # # #  # ##      ### #  #",
]
DOT = 14


def fill(pixels, left, top, width, height, colour):
    for row in range(top, top + height):
        pixels[row * WIDTH + left : row * WIDTH + left + width] = bytes([colour]) * width


def picture(progress):
    pixels = bytearray(WIDTH * HEIGHT)
    fill(pixels, 0, BLACK_BAR, WIDTH, HEIGHT - 2 * BLACK_BAR, BACKDROP)
    stripe_width = WIDTH // len(STRIPES)
    for index in range(len(STRIPES)):
        fill(pixels, index * stripe_width, BLACK_BAR, stripe_width, 80, FIRST_STRIPE + index)
    margin = (WIDTH - len(NAME[0]) * DOT) // 2
    for row, line in enumerate(NAME):
        for column, mark in enumerate(line):
            if mark == "#":
                fill(pixels, margin + column * DOT, 215 + row * DOT, DOT, DOT, WHITE)
    fill(pixels, margin, 330, round(progress * (WIDTH - 2 * margin)), 10, WHITE)
    return bytes(pixels)


def main(root):
    jingle = synth.melody([0, 4, 7, 12], FRAME_COUNT / FRAMES_PER_SECOND / 4)
    share = len(jingle) // FRAME_COUNT
    frames = [
        smacker.Frame(picture(number / (FRAME_COUNT - 1)), samples=jingle[number * share :][:share])
        for number in range(FRAME_COUNT)
    ]
    frames[0].palette = PALETTE
    sound = smacker.SoundFormat(synth.RATE, channels=1, bits=16)
    films = {
        "RainbowSix/data/video/intro.smk": smacker.encode(WIDTH, HEIGHT, frames, FRAMES_PER_SECOND, sound),
        "EagleWatch/data/video/mpintro.avi": riff.avi(WIDTH, HEIGHT, frames, FRAMES_PER_SECOND, synth.RATE),
    }
    for name, film in films.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_bytes(film)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
