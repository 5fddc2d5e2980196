#!/usr/bin/env python3
"""The page's home-screen icons as PNG (phones want 192 and 512 pixel squares): the picture of
web/icon.svg, drawn here with four samples a pixel so that no image tool is needed; and a maskable
one, whose backdrop fills the square to its corners so that a phone may cut it to any shape (the
disc lies inside the middle 80% that every shape keeps).
Python 3, standard library only.  usage: make_icons.py OUT_FOLDER"""
import math
import os
import struct
import sys
import zlib

# web/icon.svg, in its 512-unit square: the backdrop, four quarters of a disc, a dot in the middle.
BACKDROP = (0xBF, 0xDD, 0xED)
QUARTERS = [(0x7B, 0xC4, 0x7F), (0xF2, 0xC1, 0x4E), (0xE0, 0x7A, 0x3F), (0xF5, 0xF2, 0xEB)]
DOT = (0x3B, 0x82, 0xF6)
CORNER, DISC, CENTRE = 96, 200, 40


def colour_at(x, y, maskable=False):
    """The colour at a point of the 512 square, or None outside its rounded corners."""
    cx, cy = min(max(x, CORNER), 512 - CORNER), min(max(y, CORNER), 512 - CORNER)
    if not maskable and (x - cx) ** 2 + (y - cy) ** 2 > CORNER ** 2:
        return None
    dx, dy = x - 256, y - 256
    r = math.hypot(dx, dy)
    if r <= CENTRE:
        return DOT
    if r <= DISC:
        # Clockwise from the top: the first quarter runs from 12 to 3 o'clock.
        angle = math.degrees(math.atan2(dx, -dy)) % 360
        return QUARTERS[int(angle // 90) % 4]
    return BACKDROP


def png(size, maskable=False):
    rows = []
    step = 512 / size
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = colour_at((px + sx) * step, (py + sy) * step, maskable)
                    if c:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            covered = acc[3] // 255
            row += bytes([acc[0] // covered, acc[1] // covered, acc[2] // covered] if covered
                         else [0, 0, 0]) + bytes([acc[3] // 4])
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    for size in (192, 512):
        with open(os.path.join(out, "icon-%d.png" % size), "wb") as f:
            f.write(png(size))
    with open(os.path.join(out, "icon-maskable-512.png"), "wb") as f:
        f.write(png(512, maskable=True))


if __name__ == "__main__":
    main()
