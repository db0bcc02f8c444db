"""The stand-in's effects and music. The core tells how an effect rumbles from its file's name."""

import sys
from pathlib import Path

from media import riff, synth


def main(root):
    sounds = {
        "data/sound/click.wav": synth.melody([19], 0.04),
        "data/sound/c_sb_shot.wav": synth.burst(0.2, 0.7, 16000),
        "data/sound/c_ex_blast.wav": synth.burst(1.0, 0.04, 28000),
        "MUSIC/Track02.wav": synth.melody([-12, -5, 0, 3, 2, -5, -2, -7], 0.4, 3000),
        "MUSIC/Track03.wav": synth.melody([-16, -9, -4, 0, -2, -9, -5, -10], 0.4, 3000),
    }
    for name, samples in sounds.items():
        path = root / "RainbowSix" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(riff.wave(synth.RATE, samples))


if __name__ == "__main__":
    main(Path(sys.argv[1]))
