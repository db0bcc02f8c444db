"""Small Smacker films that use every kind of block, sound and row scaling."""

import random
import sys
from pathlib import Path

from media import smacker

WIDTH, HEIGHT, FRAME_COUNT = 32, 16, 6
generator = random.Random(1)


def random_palette():
    return [[generator.randrange(64) for _ in range(3)] for _ in range(256)]


def busy_frames(sound):
    pixels = bytearray(WIDTH * HEIGHT)
    for number in range(FRAME_COUNT):
        for block in range(WIDTH * HEIGHT // 16):
            colours = generator.sample(range(256), generator.choice([0, 1, 2, 9]))
            corner = block // (WIDTH // 4) * 4 * WIDTH + block % (WIDTH // 4) * 4
            for pixel in range(16 if colours else 0):
                pixels[corner + pixel // 4 * WIDTH + pixel % 4] = generator.choice(colours)
        frame = smacker.Frame(bytes(pixels), random_palette() if number % 3 == 0 else None)
        if sound:
            values = range(256) if sound.bits == 8 else range(-3000, 3000)
            frame.samples = generator.choices(values, k=100 * sound.channels)
        yield frame


def lit_rectangle(left, top, right, bottom):
    """Only its last frame is lit, over a background that just counts as dark."""
    lit = bytes(left <= x < right and top <= y < bottom for y in range(HEIGHT) for x in range(WIDTH))
    palette = [(6, 6, 6), (6, 6, 7)] + [(0, 0, 0)] * 254
    return smacker.encode(WIDTH, HEIGHT, [smacker.Frame(bytes(len(lit)), palette), smacker.Frame(lit)], 15)


def busy(sound=None, flags=0, frames_per_second=15):
    return smacker.encode(WIDTH, HEIGHT, list(busy_frames(sound)), frames_per_second, sound, flags)


def main(folder):
    films = {
        "stereo16": busy(smacker.SoundFormat(22050, 2, 16)),
        "mono16": busy(smacker.SoundFormat(22050, 1, 16)),
        "stereo8": busy(smacker.SoundFormat(11025, 2, 8)),
        "unpacked8": busy(smacker.SoundFormat(11025, 1, 8, packed=False)),
        "doubled": busy(flags=smacker.FLAG_Y_DOUBLED),
        "interlaced": busy(flags=smacker.FLAG_Y_INTERLACED),
        "slow": busy(frames_per_second=1 / 1000),
        "boxed": lit_rectangle(4, 2, 32, 14),
        "three-rows": lit_rectangle(0, 6, 32, 9),
        "speck": lit_rectangle(8, 4, 15, 11),
    }
    folder.mkdir(parents=True, exist_ok=True)
    for name, film in films.items():
        (folder / f"{name}.smk").write_bytes(film)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
