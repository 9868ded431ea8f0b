#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into corpus/<target>/ beside this script."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def deflate(raw, level, strategy=zlib.Z_DEFAULT_STRATEGY):
    z = zlib.compressobj(level, zlib.DEFLATED, 15, 8, strategy)
    return z.compress(raw) + z.flush()


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def rows(width, height):
    raw = b""
    for y in range(height):
        raw += bytes([y % 5]) + bytes((x * 7 + y * 13) % 256 for x in range(width * 3))
    return raw


def png(width, height, stream, extra=b"", piece=None):
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + extra
    piece = piece or len(stream)
    for i in range(0, len(stream), piece):
        out += chunk(b"IDAT", stream[i:i + piece])
    return out + chunk(b"IEND", b"")


def gfu(items):
    out = b"\x1bGFU\r\n\x1a\n" + bytes(13) + bytes([4]) + struct.pack("<H", 3) + b"seedabc"
    for ident, name, kind, args, data in items:
        out += struct.pack("<H", ident) + name.ljust(62, b"\0") + struct.pack("<HBI", kind, len(args), len(data))
        out += b"".join(struct.pack("<h", a) for a in args) + data
    return out


def bmp(width, height, bits, palette=b""):
    row = (width * bits + 31) // 32 * 4
    pixels = bytes((i * 37) % 256 for i in range(row * abs(height)))
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def main():
    small = rows(3, 2)
    picture = rows(9, 7)
    write("png", "stored", png(3, 2, deflate(small, 0)))
    write("png", "fixed", png(9, 7, deflate(picture, 9, zlib.Z_FIXED), piece=5))
    write("png", "dynamic-trns", png(9, 7, deflate(picture, 9), chunk(b"tRNS", bytes([0, 7, 0, 20, 0, 33])) +
                                     chunk(b"tEXt", b"k\0v")))
    for name, stream in (("stored", deflate(small, 0)), ("fixed", deflate(picture, 9, zlib.Z_FIXED)),
                         ("dynamic", deflate(picture * 3, 9))):
        size = len(zlib.decompress(stream))
        write("inflate", name, struct.pack(">H", size) + bytes([0 if name != "fixed" else 7]) + stream)
    items = [(1, b"board", 1, [-1, 4], b"BM" + bytes(60)), (2, b"piece", 2, [-1], png(3, 2, deflate(small, 9))),
             (3, b"alias", 1, [2], b"")]
    write("gfu", "three-items", bytes([0xFF]) + gfu(items))
    write("gfu", "skip-first", bytes([0xFE]) + gfu(items))
    write("bmp", "rgb24-bottom-up", bmp(3, 2, 24))
    write("bmp", "indexed8-top-down", bmp(5, -3, 8, bytes(range(16))))
    write("bmp", "mono", bmp(9, 4, 1, bytes([0, 0, 0, 0, 255, 255, 255, 0])))


if __name__ == "__main__":
    main()
