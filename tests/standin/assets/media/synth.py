"""Notes and noises as 16-bit samples."""

import math
import random

RATE = 22050


def melody(semitones, note_seconds, level=6000):
    """Plucked notes, counted from the A of 440 Hz."""
    length = round(note_seconds * RATE)
    samples = []
    for semitone in semitones:
        turn = 2 * math.pi * 440 * 2 ** (semitone / 12) / RATE
        samples += [round(level * (1 - at / length) ** 2 * math.sin(turn * at)) for at in range(length)]
    return samples


def burst(seconds, brightness, level):
    """Fading noise. A brightness of 1 is a hiss, and one near 0 a rumble."""
    generator = random.Random(brightness)
    length = round(seconds * RATE)
    value, noise = 0, []
    for at in range(length):
        value += (generator.uniform(-1, 1) - value) * brightness
        noise.append(value * (1 - at / length) ** 3)
    scale = level / max(map(abs, noise))
    return [round(value * scale) for value in noise]
