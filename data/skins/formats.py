"""The byte layouts of the skin files: GFU skins, the Preferans data file and its catalogue."""
import io
import os
import struct

GFU_BMP = 1
GFU_PNG = 2
GFU_SIGNATURE = b"\x1bGFU\r\n\x1a\n"


def bmp(picture):
    """A 24-bit bottom-up BMP file of an RGB picture."""
    out = io.BytesIO()
    picture.convert("RGB").save(out, format="BMP")
    return out.getvalue()


def png(picture, see_through=None):
    """An 8-bit RGB PNG; with see_through (r, g, b), a tRNS chunk of that colour."""
    out = io.BytesIO()
    options = {"transparency": see_through} if see_through else {}
    picture.convert("RGB").save(out, format="PNG", optimize=True, **options)
    return out.getvalue()


def colour_args(rgb):
    """A colour as two 16-bit arguments: red and green, then blue."""
    r, g, b = rgb
    return [r | (g << 8), b]


class GfuWriter:
    """A GFU skin file: signature, header, title, description, then items."""

    def __init__(self, title, description):
        self.title = title.encode("cp1251")
        self.description = description.encode("cp1251")
        self.items = []

    def item(self, item_id, name, kind, args, data=b""):
        encoded = name.encode("ascii")
        if len(encoded) > 61 or len(args) > 255:
            raise ValueError("item %d: name or arguments too long" % item_id)
        head = struct.pack("<H62sHBI", item_id, encoded, kind, len(args), len(data))
        self.items.append(head + b"".join(struct.pack("<H", a & 0xFFFF) for a in args) + data)
        return self

    def build(self):
        header = bytes([1]) + bytes(12)
        return (GFU_SIGNATURE + header + struct.pack("<BH", len(self.title), len(self.description)) +
                self.title + self.description + b"".join(self.items))


def pref_record(name, args, image):
    """One record of a Preferans skin data file: name in 255 bytes, count, arguments, length, BMP."""
    return (name.encode("ascii").ljust(255, b"\0") + bytes([len(args)]) +
            b"".join(struct.pack("<H", a & 0xFFFF) for a in args) + struct.pack("<I", len(image)) + image)


def pref_catalogue(skins):
    """The catalogue: a section per skin name with the PATH of its data file."""
    text = "".join("[%s]\r\nPATH=%s\r\n\r\n" % (name, path) for name, path in skins)
    return text.encode("cp1251")


def write_file(path, data):
    """Written aside and moved in, so that a reader never sees half a file."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    aside = path + ".part"
    with open(aside, "wb") as f:
        f.write(data)
    os.replace(aside, path)
