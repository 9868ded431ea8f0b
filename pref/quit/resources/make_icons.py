#!/usr/bin/env python3
"""Writes the leaving dialog's five icons into the given folder, 24-bit, 13 x 13, magenta where
transparent: flag_set.bmp (a green tick), flag_clear.bmp (a red cross), state_online.bmp (a green
disc), state_away.bmp (a red disc with a white bar) and state_wait.bmp (a yellow disc with a clock
hand)."""
import struct
import sys

SIZE = 13
C = (SIZE - 1) / 2
MAGENTA = (255, 0, 255)
GREEN = (0, 160, 0)
RED = (200, 0, 0)
YELLOW = (230, 200, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def near_line(x, y, x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
    px, py = x0 + t * dx, y0 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= width * width


def disc(x, y):
    return (x - C) ** 2 + (y - C) ** 2 <= (C + 0.4) ** 2


def tick(x, y):
    if near_line(x, y, 1.5, 6.5, 4.5, 10, 1.2) or near_line(x, y, 4.5, 10, 11, 2, 1.2):
        return GREEN
    return MAGENTA


def cross(x, y):
    if near_line(x, y, 2, 2, 10, 10, 1.2) or near_line(x, y, 10, 2, 2, 10, 1.2):
        return RED
    return MAGENTA


def online(x, y):
    return GREEN if disc(x, y) else MAGENTA


def away(x, y):
    if not disc(x, y):
        return MAGENTA
    return WHITE if abs(y - C) <= 1 and abs(x - C) <= 3.5 else RED


def wait(x, y):
    if not disc(x, y):
        return MAGENTA
    if near_line(x, y, C, C, C, 2.5, 0.6) or near_line(x, y, C, C, 9, C, 0.6):
        return BLACK
    return YELLOW


ICONS = {"flag_set": tick, "flag_clear": cross, "state_online": online, "state_away": away, "state_wait": wait}


def bmp(paint):
    row_bytes = SIZE * 3
    pad = -row_bytes % 4
    pixels = b""
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b = paint(x, y)
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    return header + info + pixels


def main():
    folder = sys.argv[1]
    for name, paint in ICONS.items():
        with open(f"{folder}/{name}.bmp", "wb") as f:
            f.write(bmp(paint))


if __name__ == "__main__":
    main()
