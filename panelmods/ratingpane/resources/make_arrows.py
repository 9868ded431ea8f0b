#!/usr/bin/env python3
"""Writes the rating page's two 8 x 8 trend arrows as 4-bit BMP files into the given folder."""
import struct
import sys

# A 16-colour palette (red, green, blue): 2 is the green arrow, 9 the red one, 15 white.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
WHITE = 15

# Rows from the top: X in the arrow's colour, "." white.
ARROWS = {
    "arrow_up.bmp": (2, ["...XX...", "..XXXX..", ".XXXXXX.", "XX.XX.XX",
                         "...XX...", "...XX...", "........", "...XX..."]),
    "arrow_down.bmp": (9, ["...XX...", "........", "...XX...", "...XX...",
                           "XX.XX.XX", ".XXXXXX.", "..XXXX..", "...XX..."]),
}


def bitmap(colour, rows):
    width, height = len(rows[0]), len(rows)
    pixels = b""
    for row in reversed(rows):  # bottom-up
        indexes = [colour if c == "X" else WHITE for c in row]
        line = bytes((indexes[i] << 4) | indexes[i + 1] for i in range(0, width, 2))
        pixels += line + b"\0" * (-len(line) % 4)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + pixels


def main():
    folder = sys.argv[1]
    for name, (colour, rows) in ARROWS.items():
        with open(f"{folder}/{name}", "wb") as f:
            f.write(bitmap(colour, rows))


if __name__ == "__main__":
    main()
