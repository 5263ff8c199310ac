#!/usr/bin/env python3
"""Draws the home-screen icons of the web build (web/static/icon-192.png, icon-512.png): a dark
green field, a bridge of three stacked platforms and a swinging one above, in the game's colours.
Standard library only. Run again after changing the drawing."""
import os
import struct
import zlib

BG = (31, 61, 42)
PLANK = (214, 168, 96)
EDGE = (120, 84, 40)
SWING = (240, 200, 120)


def draw(size):
    rows = []
    s = size / 512.0
    boxes = [  # (x0, y0, x1, y1, colour) in a 512 grid
        (96, 360, 416, 408, PLANK), (96, 404, 416, 412, EDGE),
        (136, 300, 376, 348, PLANK), (136, 344, 376, 352, EDGE),
        (176, 240, 336, 288, PLANK), (176, 284, 336, 292, EDGE),
        (232, 120, 392, 168, SWING), (232, 164, 392, 172, EDGE),
    ]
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


here = os.path.dirname(os.path.abspath(__file__))
for size in (192, 512):
    with open(os.path.join(here, "..", "static", "icon-%d.png" % size), "wb") as f:
        f.write(draw(size))
