"""Drawing helpers over Pillow: fonts of the DejaVu family, glyphs fitted into boxes, bevels."""
import functools

from PIL import Image, ImageDraw, ImageFont

import fonts

SCALE = 4  # glyphs are drawn this many times larger, then reduced: smooth edges


@functools.lru_cache(maxsize=None)
def font(name, size):
    return ImageFont.truetype(fonts.path(name), size)


def glyph_mask(text, face, box_w, box_h, fill=0.9, scale=SCALE):
    """An "L" mask box_w x box_h (times scale) with the text as large as fits fill of the box,
    centred on its ink."""
    w, h = box_w * scale, box_h * scale
    probe = font(face, 100)
    left, top, right, bottom = probe.getbbox(text)
    size = max(1, int(100 * min(w * fill / max(1, right - left), h * fill / max(1, bottom - top))))
    face_at = font(face, size)
    left, top, right, bottom = face_at.getbbox(text)
    mask = Image.new("L", (w, h), 0)
    ImageDraw.Draw(mask).text(((w - (right - left)) / 2 - left, (h - (bottom - top)) / 2 - top), text,
                              font=face_at, fill=255)
    return mask


def reduce(picture, scale=SCALE):
    return picture.resize((picture.width // scale, picture.height // scale), Image.LANCZOS)


def keyed(picture, mask, key, threshold=110):
    """The picture where the mask is set, the see-through key elsewhere (no blended edge that
    would show the key's tint)."""
    out = Image.new("RGB", picture.size, key)
    out.paste(picture, (0, 0), mask.point(lambda v: 255 if v >= threshold else 0))
    return out


def text_mask(text, face, size, box):
    """An "L" mask of box size with the text of the font size centred in it."""
    mask = Image.new("L", box, 0)
    f = font(face, size)
    left, top, right, bottom = f.getbbox(text)
    ImageDraw.Draw(mask).text(((box[0] - (right - left)) / 2 - left, (box[1] - (bottom - top)) / 2 - top), text,
                              font=f, fill=255)
    return mask


def shade(rgb, amount):
    return tuple(max(0, min(255, int(c + amount))) for c in rgb)


def bevel(draw, box, face, raised=True, depth=1):
    """A filled rectangle with light and dark edges."""
    x0, y0, x1, y1 = box
    draw.rectangle(box, fill=face)
    light, dark = shade(face, 60), shade(face, -70)
    if not raised:
        light, dark = dark, light
    for i in range(depth):
        draw.line([(x0 + i, y1 - i), (x0 + i, y0 + i), (x1 - i, y0 + i)], fill=light)
        draw.line([(x1 - i, y0 + i), (x1 - i, y1 - i), (x0 + i, y1 - i)], fill=dark)


def vertical_gradient(size, top, bottom):
    picture = Image.new("RGB", size)
    draw = ImageDraw.Draw(picture)
    for y in range(size[1]):
        t = y / max(1, size[1] - 1)
        draw.line([(0, y), (size[0], y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return picture
