"""Writes wave files, and AVI films of run-length pictures. All sound is mono in 16 bits."""

import re
import struct


def chunk(name, *parts):
    data = b"".join(parts)
    return name + struct.pack("<I", len(data)) + data + bytes(len(data) % 2)


def pcm(samples):
    return struct.pack(f"<{len(samples)}h", *samples)


def wave_format(rate):
    return struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)


def wave(rate, samples):
    return chunk(b"RIFF", b"WAVE", chunk(b"fmt ", wave_format(rate)), chunk(b"data", pcm(samples)))


def run_lengths(pixels, width):
    end_of_row, end_of_picture = b"\0\0", b"\0\1"
    rows = []
    for start in reversed(range(0, len(pixels), width)):
        runs = re.finditer(rb"(.)\1{0,254}", pixels[start : start + width], re.DOTALL)
        rows.append(b"".join(bytes([len(run[0])]) + run[1] for run in runs))
    return end_of_row.join(rows) + end_of_picture


def stream(kind, handler, rate, length, sample_size, description):
    header = struct.pack("<4s4s12xII4xI8xI8x", kind, handler, 1, rate, length, sample_size)
    return chunk(b"LIST", b"strl", chunk(b"strh", header), chunk(b"strf", description))


def avi(width, height, frames, frames_per_second, rate):
    """Takes the frames of a Smacker film, with the first one's palette."""
    bitmap = struct.pack("<IiiHHI12xI4x", 40, width, height, 1, 8, 1, 256)
    bitmap += b"".join(bytes([blue * 4, green * 4, red * 4, 0]) for red, green, blue in frames[0].palette)
    headers = [
        chunk(b"avih", struct.pack("<I12xI4xI4xII16x", 1000000 // frames_per_second, len(frames), 2, width, height)),
        stream(b"vids", b"mrle", frames_per_second, len(frames), 0, bitmap),
        stream(b"auds", b"", rate, sum(len(frame.samples) for frame in frames), 2, wave_format(rate)),
    ]
    pieces = [chunk(b"00dc", run_lengths(frame.pixels, width)) + chunk(b"01wb", pcm(frame.samples)) for frame in frames]
    return chunk(b"RIFF", b"AVI ", chunk(b"LIST", b"hdrl", *headers), chunk(b"LIST", b"movi", *pieces))
