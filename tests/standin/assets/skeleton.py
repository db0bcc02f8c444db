"""The least that the setup accepts as a game folder and as an Eagle Watch CD."""

import sys
from pathlib import Path

# The setup refuses a CD that has fewer than half of Eagle Watch's files.
EAGLE_WATCH_FILLERS = 700


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, newline="\r\n")


def main(root):
    write(root / "RainbowSix/Constants.txt", "// The stand-in's constants\nWalkingSpeed 300\n")
    write(root / "RainbowSix/data/text/edition.txt", "Rainbow Six")
    write(root / "EagleWatch/data/text/edition.txt", "Eagle Watch")
    for number in range(EAGLE_WATCH_FILLERS):
        write(root / f"EagleWatch/data/map/mp01/filler{number:03}.txt", "")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
