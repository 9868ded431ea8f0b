#!/usr/bin/env python3
"""Writes the bidding dialog's suit glyphs into the given folder: suit_s.bmp, suit_c.bmp,
suit_d.bmp and suit_h.bmp, 24-bit, each two 12 x 12 frames side by side (the suit in its colour,
then in grey for a disabled button), magenta where transparent."""
import struct
import sys

SIZE = 12
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
RED = (200, 0, 0)
GREY = (128, 128, 128)


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def heart(x, y):
    top = in_circle(x, y, 3.2, 3.6, 2.8) or in_circle(x, y, 7.8, 3.6, 2.8)
    return top or (y >= 3.6 and abs(x - 5.5) <= (10.5 - y) * 0.95)


def spade(x, y):
    body = in_circle(x, y, 3.2, 6.4, 2.6) or in_circle(x, y, 7.8, 6.4, 2.6) or (y <= 6.4 and abs(x - 5.5) <= (y - 0.5) * 0.95)
    return body or stem(x, y)


def club(x, y):
    leaves = in_circle(x, y, 5.5, 2.8, 2.4) or in_circle(x, y, 2.8, 6.6, 2.4) or in_circle(x, y, 8.2, 6.6, 2.4)
    return leaves or stem(x, y)


def diamond(x, y):
    return abs(x - 5.5) / 4.6 + abs(y - 5.5) / 5.6 <= 1


def stem(x, y):
    return 7 <= y <= 11 and abs(x - 5.5) <= (y - 6) * 0.5


SUITS = {"s": (spade, BLACK), "c": (club, BLACK), "d": (diamond, RED), "h": (heart, RED)}


def pixel(shape, colour, x, y):
    return colour if shape(x + 0.5, y + 0.5) else MAGENTA


def bmp(shape, colour):
    width = SIZE * 2
    row_bytes = width * 3
    pad = -row_bytes % 4
    pixels = b""
    for y in reversed(range(SIZE)):
        for x in range(width):
            r, g, b = pixel(shape, colour if x < SIZE else GREY, x % SIZE, y)
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    return header + info + pixels


def main():
    folder = sys.argv[1]
    for letter, (shape, colour) in SUITS.items():
        with open(f"{folder}/suit_{letter}.bmp", "wb") as f:
            f.write(bmp(shape, colour))


if __name__ == "__main__":
    main()
