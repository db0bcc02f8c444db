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


def ornate():
    """Has what the format allows beyond the plain films, down to bytes after its last frame."""
    sound = smacker.SoundFormat(22050, 2, 16, tracks=(0, 1, 6))
    frames = list(busy_frames(sound))
    for number, frame in enumerate(frames):
        frame.flags = number % 4
    frames[1].palette = [(1, 2, 3), smacker.moved_colours(0, 64), smacker.kept_colours(128), *random_palette()[:63]]
    frames[2].palette = [smacker.moved_colours(9, 64), smacker.kept_colours(128), smacker.moved_colours(0, 64)]
    frames[4].samples = None
    ring = smacker.Frame(frames[0].pixels, frames[0].palette)
    return smacker.encode(WIDTH, HEIGHT, [*frames, ring], 15, sound, smacker.FLAG_RING_FRAME) + b"trailer"


def padded_sound():
    """Its sound is stored in more bytes than its header reserves."""
    sound = smacker.SoundFormat(11025, 1, 8, packed=False)
    frames = list(busy_frames(sound))
    for frame in frames:
        del frame.samples[97:]
    return smacker.encode(WIDTH, HEIGHT, frames, 15, sound)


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
        "ornate": ornate(),
        "padded8": padded_sound(),
    }
    folder.mkdir(parents=True, exist_ok=True)
    for name, film in films.items():
        (folder / f"{name}.smk").write_bytes(film)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
