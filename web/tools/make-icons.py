#!/usr/bin/env python3
"""Draws the home-screen icons of the web build: a dark green field, a bridge of three stacked
platforms and a swinging one above, in the game's colours. icon-192.png and icon-512.png are the
plain ("any") icons; icon-maskable-192.png and icon-maskable-512.png draw the same picture shrunk
about the centre so that all of it lies inside the circle of 80 % of the width that a launcher's
mask always keeps (the field reaches every edge). Written to web/static/. Standard library only.
Run again after changing the drawing."""
import os
import struct
import zlib

BG = (31, 61, 42)
PLANK = (214, 168, 96)
EDGE = (120, 84, 40)
SWING = (240, 200, 120)


# Platforms and the swinging one in a 512 grid; their farthest corner is 224 from the centre.
BOXES = [  # (x0, y0, x1, y1, colour)
    (96, 360, 416, 408, PLANK), (96, 404, 416, 412, EDGE),
    (136, 300, 376, 348, PLANK), (136, 344, 376, 352, EDGE),
    (176, 240, 336, 288, PLANK), (176, 284, 336, 292, EDGE),
    (232, 120, 392, 168, SWING), (232, 164, 392, 172, EDGE),
]
SAFE_RADIUS = 0.4 * 512  # the maskable safe zone: a circle of 80 % of the width
MASKABLE_SCALE = 0.85    # brings the farthest corner to 190, inside it


def farthest_corner(scale):
    return max(((x - 256) ** 2 + (y - 256) ** 2) ** 0.5 * scale
               for x0, y0, x1, y1, _ in BOXES for x in (x0, x1) for y in (y0, y1))


def draw(size, scale=1.0):
    rows = []
    s = size / 512.0
    boxes = [tuple(256 + (v - 256) * scale for v in box[:4]) + (box[4],) for box in BOXES]
    for y in range(size):
        row = bytearray()
        for x in range(size):
            c = BG
            for x0, y0, x1, y1, colour in boxes:
                if x0 * s <= x < x1 * s and y0 * s <= y < y1 * s:
                    c = colour
            row += bytes(c)
        rows.append(b"\x00" + bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


assert farthest_corner(MASKABLE_SCALE) < SAFE_RADIUS, "the maskable icon's picture leaves the safe zone"
here = os.path.dirname(os.path.abspath(__file__))
for size in (192, 512):
    with open(os.path.join(here, "..", "static", "icon-%d.png" % size), "wb") as f:
        f.write(draw(size))
    with open(os.path.join(here, "..", "static", "icon-maskable-%d.png" % size), "wb") as f:
        f.write(draw(size, MASKABLE_SCALE))
