"""Writes Smacker films, for which no encoder exists."""

import heapq
import struct
from collections import Counter
from dataclasses import dataclass
from itertools import groupby

FLAG_RING_FRAME = 1  # The last frame leads back to the first, and is not counted.
FLAG_Y_DOUBLED = 2
FLAG_Y_INTERLACED = 4

MONO, FULL, UNCHANGED, SOLID = range(4)
MAP_TREE, COLOUR_TREE, FULL_TREE, TYPE_TREE = range(4)
RUN_LENGTHS = [*range(1, 60), 128, 256, 512, 1024, 2048]


@dataclass
class Frame:
    pixels: bytes  # Palette indexes.
    palette: list = None  # When it changes: colours of three 6-bit values, kept_colours and moved_colours.
    samples: list = None  # Interleaved: signed in 16 bits, unsigned in 8.
    flags: int = 0  # The two lowest bits of its size, of which the first marks a key frame.


@dataclass
class SoundFormat:
    rate: int
    channels: int
    bits: int
    packed: bool = True
    tracks: tuple = (0,)  # All of them carry the same sound.


def kept_colours(count):
    return (0x80 | count - 1,)


def moved_colours(first, count):
    return (0x40 | count - 1, first)


def number(value, width):
    """Bits are kept as text, in the order in which they are read: the lowest first."""
    return format(value, f"0{width}b")[::-1]


def to_bytes(bits):
    return int(bits[::-1], 2).to_bytes((len(bits) + 31) // 32 * 4, "little")


class Huffman:
    def __init__(self, symbols):
        # Decoders differ on a tree of one leaf, so 0 and 1 are always in it.
        counts = Counter([0, 1, *symbols])
        heap = [(count, order, symbol) for order, (symbol, count) in enumerate(counts.items())]
        heapq.heapify(heap)
        while len(heap) > 1:
            left, right = heapq.heappop(heap), heapq.heappop(heap)
            heapq.heappush(heap, (left[0] + right[0], left[1], (left[2], right[2])))
        self.root = heap[0][2]
        self.codes = dict(self._codes(self.root, ""))

    def _codes(self, node, code):
        if isinstance(node, tuple):
            yield from self._codes(node[0], code + "0")
            yield from self._codes(node[1], code + "1")
        else:
            yield node, code

    def shape(self, leaf, node=None):
        node = self.root if node is None else node
        if isinstance(node, tuple):
            return "1" + self.shape(leaf, node[0]) + self.shape(leaf, node[1])
        return "0" + leaf(node)

    def byte_tree(self):
        return "1" + self.shape(lambda value: number(value, 8)) + "0"

    def word_tree(self):
        low = Huffman(word & 255 for word in self.codes)
        high = Huffman(word >> 8 for word in self.codes)
        # Three words would stand for the most recent ones. Those that never occur leave that unused.
        unused = [word for word in range(len(self.codes) + 3) if word not in self.codes][:3]
        escapes = "".join(number(word, 16) for word in unused)
        leaves = self.shape(lambda word: low.codes[word & 255] + high.codes[word >> 8])
        return "1" + low.byte_tree() + high.byte_tree() + escapes + leaves + "0"

    def unpacked_size(self):
        return (2 * len(self.codes) - 1 + 3) * 4


def blocks_of(pixels, width):
    for top in range(0, len(pixels), 4 * width):
        for at in range(top, top + width, 4):
            yield b"".join([pixels[row : row + 4] for row in range(at, at + 4 * width, width)])


def code_block(block, before):
    """The block's type word without its run, and the (tree, word) pairs that follow it."""
    if block == before:
        return UNCHANGED, []
    colours = sorted(set(block))
    if len(colours) == 1:
        return SOLID | colours[0] << 8, []
    if len(colours) == 2:
        mask = sum(1 << at for at, pixel in enumerate(block) if pixel == colours[1])
        return MONO, [(COLOUR_TREE, colours[0] | colours[1] << 8), (MAP_TREE, mask)]
    words = struct.unpack("<8H", block)
    return FULL, [(FULL_TREE, words[at ^ 1]) for at in range(8)]


def code_picture(blocks, before):
    for kind, group in groupby(map(code_block, blocks, before), key=lambda coded: coded[0]):
        run = list(group)
        while run:
            index = max(index for index, length in enumerate(RUN_LENGTHS) if length <= len(run))
            yield TYPE_TREE, kind | index << 2
            for _, words in run[: RUN_LENGTHS[index]]:
                yield from words
            del run[: RUN_LENGTHS[index]]


def palette_piece(palette):
    entries = bytes(value for entry in palette for value in entry)
    entries += bytes(-(len(entries) + 1) % 4)
    return bytes([(len(entries) + 1) // 4]) + entries


def pack_sound(samples, sound):
    width = sound.bits // 8
    values = [sample % (1 << sound.bits) for sample in samples]
    steps = [(after - before) % (1 << sound.bits) for before, after in zip(values, values[sound.channels :])]
    step_bytes = b"".join(step.to_bytes(width, "little") for step in steps)
    # Each byte of a frame has a tree of its own.
    count = width * sound.channels
    trees = [Huffman(step_bytes[at::count]) for at in range(count)]
    first = b"".join(value.to_bytes(width, "big") for value in reversed(values[: sound.channels]))
    bits = "1" + number(sound.channels - 1, 1) + number(width - 1, 1)
    bits += "".join(tree.byte_tree() for tree in trees) + "".join(number(byte, 8) for byte in first)
    bits += "".join(trees[at % count].codes[byte] for at, byte in enumerate(step_bytes))
    return struct.pack("<I", len(samples) * width) + to_bytes(bits)


def sound_piece(samples, sound):
    if sound.packed:
        data = pack_sound(samples, sound)
    else:
        data = struct.pack(f"<{len(samples)}{'h' if sound.bits == 16 else 'B'}", *samples)
        data += bytes([0x80] * (-len(data) % 4))
    return struct.pack("<I", len(data) + 4) + data


def encode(width, height, frames, frames_per_second, sound=None, flags=0):
    blocks = [list(blocks_of(bytes(frame.pixels), width)) for frame in frames]
    pictures = [list(code_picture(now, before)) for now, before in zip(blocks, [[None] * len(blocks[0]), *blocks])]
    trees = [Huffman(word for picture in pictures for tree, word in picture if tree == each) for each in range(4)]
    packed_trees = to_bytes("".join(tree.word_tree() for tree in trees))

    chunks = []
    for frame, picture in zip(frames, pictures):
        chunk = palette_piece(frame.palette) if frame.palette else b""
        chunk += sound_piece(frame.samples, sound) * len(sound.tracks) if frame.samples else b""
        chunk += to_bytes("".join(trees[tree].codes[word] for tree, word in picture))
        chunks.append(chunk + bytes(-len(chunk) % 4))

    capacity = sound_format = track_mask = 0
    if sound:
        capacity = max(len(frame.samples or []) for frame in frames) * sound.bits // 8
        sound_format = sound.packed << 31 | 1 << 30 | (sound.bits == 16) << 29 | (sound.channels == 2) << 28
        sound_format |= sound.rate
        track_mask = sum(1 << track for track in sound.tracks)

    def for_each_track(value):
        return struct.pack("<7I", *(value * (track_mask >> track & 1) for track in range(7)))

    frame_count = len(frames) - (flags & FLAG_RING_FRAME)
    return b"".join([
        struct.pack("<4s3IiI", b"SMK2", width, height, frame_count, -round(100000 / frames_per_second), flags),
        for_each_track(capacity),
        struct.pack("<5I", len(packed_trees), *(tree.unpacked_size() for tree in trees)),
        for_each_track(sound_format),
        bytes(4),
        *(struct.pack("<I", len(chunk) | frame.flags) for frame, chunk in zip(frames, chunks)),
        bytes(bool(frame.palette) | bool(frame.samples) * track_mask << 1 for frame in frames),
        packed_trees,
        *chunks,
    ])
