#!/usr/bin/env python3
"""Writes the table's pictures into the given folder: the fifteen 16 x 16 tray pictures
(tray0.bmp ... tray14.bmp, 24-bit, magenta where transparent) and the form's icon (table.ico)."""
import struct
import sys

MAGENTA = (255, 0, 255)
# One colour a picture: conventions, our turn (two frames), quit asked (two frames), waiting ...
COLOURS = [
    (255, 215, 0), (220, 30, 30), (250, 140, 140), (60, 60, 60), (90, 90, 90), (120, 120, 120),
    (150, 150, 150), (230, 120, 20), (40, 160, 60), (30, 30, 120), (70, 130, 200), (150, 90, 200),
    (240, 240, 240), (120, 60, 20), (250, 200, 120),
]


def card_pixel(x, y, size, colour):
    """A card with a dark edge on the transparent colour; the card's inside in the colour."""
    margin = size // 8
    if x < margin or x >= size - margin or y < 1 or y >= size - 1:
        return MAGENTA
    if x in (margin, size - margin - 1) or y in (1, size - 2):
        return (0, 0, 0)
    return colour


def bmp(size, colour):
    row_bytes = size * 3
    pad = -row_bytes % 4
    pixels = b""
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b = card_pixel(x, y, size, colour)
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
    return header + info + pixels


def ico(size, colour):
    colours = b""
    mask = b""
    mask_row = (size + 31) // 32 * 4
    for y in reversed(range(size)):
        bits = 0
        row = b""
        for x in range(size):
            pixel = card_pixel(x, y, size, colour)
            if pixel == MAGENTA:
                row += bytes((0, 0, 0, 0))
                bits |= 1 << (size - 1 - x)
            else:
                r, g, b = pixel
                row += bytes((b, g, r, 255))
        colours += row
        mask += bits.to_bytes(size // 8, "big") + b"\0" * (mask_row - size // 8)
    image = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    image += colours + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 6 + 16)
    return header + entry + image


def main():
    folder = sys.argv[1]
    for i, colour in enumerate(COLOURS):
        with open(f"{folder}/tray{i}.bmp", "wb") as f:
            f.write(bmp(16, colour))
    with open(f"{folder}/table.ico", "wb") as f:
        f.write(ico(32, (0, 128, 0)))


if __name__ == "__main__":
    main()
