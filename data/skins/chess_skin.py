"""The chess window's skin, CHESS\\chess.gfu: wooden board, figures drawn from the DejaVu chess
glyphs at every size level, labels, clock digits, strips, buttons and dialogs."""
import functools

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import drawing
from formats import GFU_BMP, GFU_PNG, GfuWriter, bmp, colour_args, png

KEY = (255, 0, 255)            # see-through colour of figures, labels and marks
LIGHT_SQUARE = (238, 216, 176)
DARK_SQUARE = (176, 124, 80)
CENTRE = (46, 64, 52)          # centre and left panels
WOOD = (92, 58, 30)
CLOCK_BACK = (16, 16, 16)
STRIP = (222, 212, 192)
DIALOG = (232, 226, 214)

CELL_BASE, CELL_STEP = 24, 12
LABEL_BASE, LABEL_STEP = 8, 3
LEVELS = 6

# Figure kinds in the window's order: queen, pawn, bishop, knight, rook, king.
OUTLINE_GLYPHS = "\u2655\u2659\u2657\u2658\u2656\u2654"
SOLID_GLYPHS = "\u265b\u265f\u265d\u265e\u265c\u265a"
FIGURE_FACE = "DejaVuSans.ttf"


def sheet(images, base, step, background, paint):
    """Size levels left to right in bands as high as the largest level, one band an image."""
    band = base + (LEVELS - 1) * step
    width = sum(base + level * step for level in range(LEVELS))
    picture = Image.new("RGB", (width, band * images), background)
    for image in range(images):
        left = 0
        for level in range(LEVELS):
            size = base + level * step
            picture.paste(paint(image, size), (left, image * band))
            left += size
    return picture


def level_args(mode, x, y, base, step):
    return [-1, 2, mode, x, y, LEVELS, step, step, base, base]


TOP = CELL_BASE + (LEVELS - 1) * CELL_STEP


@functools.lru_cache(maxsize=None)
def figure_large(kind, colour):
    """A figure and its mask at four times the largest level: light ones white with a black
    outline, dark ones black with a thin pale rim that keeps them apart from a dark square,
    absent kinds (colour 2) grey."""
    solid, outline, shape = glyph_masks(kind)
    middle = tuple((a + b) // 2 for a, b in zip(LIGHT_SQUARE, DARK_SQUARE))
    big = Image.new("RGB", solid.size, middle)
    if colour == 1:
        shape = shape.filter(ImageFilter.MaxFilter(5))
        big.paste((214, 204, 184), (0, 0), shape)
        big.paste((28, 28, 28), (0, 0), solid)
        return big, shape
    fill, line = ((255, 255, 255), (0, 0, 0)) if colour == 0 else ((200, 200, 200), (120, 120, 120))
    big.paste(fill, (0, 0), shape)
    big.paste(line, (0, 0), outline)
    return big, shape


@functools.lru_cache(maxsize=None)
def glyph_masks(kind):
    """The solid glyph, the outline glyph and the silhouette of a kind, four times the largest
    level."""
    solid = drawing.glyph_mask(SOLID_GLYPHS[kind], FIGURE_FACE, TOP, TOP, fill=0.86)
    outline = drawing.glyph_mask(OUTLINE_GLYPHS[kind], FIGURE_FACE, TOP, TOP, fill=0.86)
    return solid, outline, silhouette(ImageChops.lighter(solid, outline))


def silhouette(mask):
    """The mask with its holes filled: every pixel that the outside cannot reach (looked for at
    the largest level's size, where the flood is quick)."""
    small = mask.resize((TOP, TOP), Image.BOX).point(lambda v: 255 if v >= 64 else 0)
    framed = Image.new("L", (TOP + 2, TOP + 2), 0)
    framed.paste(small, (1, 1))
    ImageDraw.floodfill(framed, (0, 0), 128)
    inside = framed.point(lambda v: 0 if v == 128 else 255).crop((1, 1, TOP + 1, TOP + 1))
    return ImageChops.lighter(mask, inside.resize(mask.size, Image.NEAREST))


@functools.lru_cache(maxsize=None)
def figure(kind, colour, size):
    """A figure of the size on the see-through key."""
    big, mask = figure_large(kind, colour)
    return drawing.keyed(big.resize((size, size), Image.LANCZOS), mask.resize((size, size), Image.LANCZOS), KEY)


def figures():
    return sheet(18, CELL_BASE, CELL_STEP, KEY, lambda image, size: figure(image % 6, image // 6, size))


def squares():
    def paint(image, size):
        if image == 11:
            # The game-over dialog's icon: a king on a light square.
            icon = Image.new("RGB", (size, size), LIGHT_SQUARE)
            king = figure(5, 1, size)
            icon.paste(king, (0, 0), opaque(king))
            return icon
        return Image.new("RGB", (size, size), DARK_SQUARE if image == 1 else LIGHT_SQUARE)
    return sheet(12, CELL_BASE, CELL_STEP, LIGHT_SQUARE, paint)


def opaque(picture):
    """A mask of the pixels that are not the see-through key."""
    return Image.frombytes("L", picture.size, bytes(0 if p == KEY else 255 for p in picture.getdata()))


def marks():
    def paint(image, size):
        mark = Image.new("RGB", (size, size), KEY if image == 0 else (255, 255, 255))
        draw = ImageDraw.Draw(mark)
        if image == 0:
            width = 3 if size >= 48 else 2
            draw.rectangle([0, 0, size - 1, size - 1], outline=(40, 200, 60), width=width)
        else:
            r = size // 6
            draw.ellipse([size // 2 - r, size // 2 - r, size // 2 + r, size // 2 + r], fill=(80, 160, 80))
        return mark
    return sheet(2, CELL_BASE, CELL_STEP, KEY, paint)


def labels():
    def paint(image, size):
        text = "abcdefgh"[image] if image < 8 else str(image - 7)
        mask = drawing.reduce(drawing.glyph_mask(text, "DejaVuSans-Bold.ttf", size, size, fill=0.85))
        return drawing.keyed(Image.new("RGB", (size, size), (240, 226, 190)), mask, KEY, 96)
    return sheet(16, LABEL_BASE, LABEL_STEP, KEY, paint)


def digits():
    picture = Image.new("RGB", (110, 16), CLOCK_BACK)
    # The colon first, then 0 to 9.
    for i, text in enumerate(":0123456789"):
        mask = drawing.reduce(drawing.glyph_mask(text, "DejaVuSansMono-Bold.ttf", 10, 16, fill=0.92))
        picture.paste((255, 184, 40), (i * 10, 0), mask)
    return picture


def caption_bar(active, inactive):
    picture = Image.new("RGB", (24, 40))
    picture.paste(drawing.vertical_gradient((24, 20), *active), (0, 0))
    picture.paste(drawing.vertical_gradient((24, 20), *inactive), (0, 20))
    return picture


def caption_buttons():
    picture = Image.new("RGB", (96, 16))
    draw = ImageDraw.Draw(picture)
    for cell in range(6):
        x = cell * 16
        drawing.bevel(draw, (x, 0, x + 15, 15), (236, 196, 80) if cell >= 3 else (176, 180, 188))
        kind = cell % 3
        if kind == 0:
            draw.rectangle([x + 4, 10, x + 11, 11], fill=(0, 0, 0))
        elif kind == 1:
            draw.rectangle([x + 4, 4, x + 11, 11], outline=(0, 0, 0))
            draw.line([(x + 4, 5), (x + 11, 5)], fill=(0, 0, 0))
        else:
            draw.line([(x + 4, 4), (x + 11, 11)], fill=(0, 0, 0), width=2)
            draw.line([(x + 4, 11), (x + 11, 4)], fill=(0, 0, 0), width=2)
    return picture


# A button's four states: normal, hot, pressed, disabled.
BUTTON_STATES = [((210, 202, 186), True), ((234, 224, 198), True), ((188, 178, 160), False), ((212, 208, 200), True)]


def button_cells(cell_w, cell_h, across, depth):
    """The four states of a button, cell by cell, across or down."""
    picture = Image.new("RGB", (cell_w * 4, cell_h) if across else (cell_w, cell_h * 4))
    draw = ImageDraw.Draw(picture)
    for i, (face, raised) in enumerate(BUTTON_STATES):
        x, y = (i * cell_w, 0) if across else (0, i * cell_h)
        drawing.bevel(draw, (x, y, x + cell_w - 1, y + cell_h - 1), face, raised, depth)
    return picture


def chat_picture():
    picture = Image.new("RGB", (40, 16), KEY)
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([4, 2, 30, 11], radius=4, fill=(250, 250, 240), outline=(40, 70, 110))
    draw.polygon([(9, 11), (9, 15), (14, 11)], fill=(250, 250, 240), outline=(40, 70, 110))
    for x in (11, 17, 23):
        draw.rectangle([x, 6, x + 1, 7], fill=(40, 70, 110))
    return picture


def strip_icons():
    picture = Image.new("RGB", (16, 16 * 2), STRIP)
    draw = ImageDraw.Draw(picture)
    draw.ellipse([2, 2, 13, 13], fill=(255, 255, 255), outline=(0, 0, 0))
    draw.ellipse([2, 18, 13, 29], fill=(20, 20, 20), outline=(0, 0, 0))
    return picture


def mail_icon():
    picture = Image.new("RGB", (16, 12), (255, 255, 255))
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, 15, 11], fill=(246, 232, 170), outline=(120, 90, 30))
    draw.line([(0, 0), (8, 7), (15, 0)], fill=(120, 90, 30))
    return picture


def plain(size, rgb):
    return Image.new("RGB", size, rgb)


def background(rgb):
    return [-1, 1, 0, 0, 0] + colour_args(rgb)


def border(piece, rgb):
    return [-1, 3, 0, 0, 0, piece, piece] + colour_args(rgb) + [15]


def dup(cap, row, rgb, extra=()):
    return [-1, 4, 0, 0, 0, 0, cap, row] + colour_args(rgb) + list(extra)


def colours(rgbs, head=(-1, 0, 0, 0, 0)):
    args = list(head)
    for rgb in rgbs:
        args += colour_args(rgb)
    return args


def build():
    black, white, grey, pale = (0, 0, 0), (255, 255, 255), (128, 128, 128), (224, 224, 224)
    caption_extra = colour_args(white) + [-1]
    button_colours = colours([black, white, grey, pale], ())
    figure_args = level_args(3, 0, 0, CELL_BASE, CELL_STEP) + [1]
    figure_args[3:5] = colour_args(KEY)
    button_args = colours([black, white, grey, pale], (-1, 1, 0, 0, 0, 20, 20, 0, 0)) + [1]
    frame = Image.new("RGB", (32, 4), WOOD)
    ImageDraw.Draw(frame).line([(0, 3), (31, 3)], fill=drawing.shade(WOOD, -30))
    outer = drawing.vertical_gradient((48, 6), (70, 50, 30), (40, 28, 18))
    skin = GfuWriter("Шахматы", "Доска, фигуры и часы")
    (skin.item(0, "caption", GFU_PNG, dup(8, 20, (60, 40, 24), caption_extra),
               png(caption_bar(((120, 80, 44), (70, 44, 22)), ((130, 126, 120), (96, 92, 86)))))
     .item(1, "caption buttons", GFU_PNG, dup(16, 16, black), png(caption_buttons()))
     .item(2, "outer border", GFU_BMP, border(6, (52, 36, 22)), bmp(outer))
     .item(3, "inner border", GFU_BMP, border(0, (120, 90, 60)))
     .item(4, "centre", GFU_PNG, background(CENTRE), png(plain((8, 8), CENTRE)))
     .item(5, "squares", GFU_PNG, level_args(0, 0, 0, CELL_BASE, CELL_STEP), png(squares()))
     .item(6, "marks", GFU_BMP, level_args(2, 5, 5, CELL_BASE, CELL_STEP), bmp(marks()))
     .item(7, "labels", GFU_BMP, level_args(1, 0, 0, LABEL_BASE, LABEL_STEP), bmp(labels()))
     .item(8, "board frame", GFU_BMP, border(4, WOOD), bmp(frame))
     .item(9, "figures", GFU_BMP, figure_args, bmp(figures()))
     .item(10, "scroll bar", GFU_PNG, dup(16, 16, (168, 160, 148)), png(plain((48, 64), (168, 160, 148))))
     .item(11, "history back", GFU_BMP, background((250, 246, 236)))
     .item(12, "history border", GFU_BMP, border(0, (96, 80, 60)))
     .item(13, "history header", GFU_PNG, dup(4, 18, (214, 204, 184)),
           png(drawing.vertical_gradient((12, 36), (236, 228, 210), (200, 188, 164))))
     .item(14, "digits", GFU_BMP, [-1, 0, 0, 0, 0, 10, 16], bmp(digits()))
     .item(15, "clock back", GFU_BMP, background(CLOCK_BACK))
     .item(16, "clock border", GFU_BMP, border(0, (90, 80, 70)))
     .item(18, "counter back", GFU_BMP, background((236, 230, 216)))
     .item(19, "counter border", GFU_BMP, border(0, (96, 80, 60)))
     .item(20, "counter frame", GFU_BMP, border(0, (150, 130, 100)))
     .item(21, "chat caption", GFU_PNG, colours([KEY, black, (20, 30, 40)]), png(chat_picture()))
     .item(22, "chat panel", GFU_BMP, background((214, 206, 190)))
     .item(23, "button strip", GFU_BMP, button_args, bmp(button_cells(20, 20, True, 1)))
     .item(24, "button image", GFU_PNG, dup(6, 22, (214, 206, 188), button_colours + [1]),
           png(button_cells(18, 22, False, 2)))
     .item(25, "board border", GFU_BMP, border(0, (30, 20, 12)))
     .item(26, "chat view", GFU_BMP, [22, 0])
     .item(27, "chat lines", GFU_BMP, colours([black, black, (255, 250, 220), (0, 0, 128), black, black, black]))
     .item(28, "chat edit border", GFU_BMP, border(0, (96, 80, 60)))
     .item(29, "chat edit", GFU_BMP, background(white))
     .item(30, "counter colours", GFU_BMP, colours([black, (214, 204, 184)]))
     .item(31, "left border", GFU_BMP, border(0, (30, 40, 34)))
     .item(32, "right border", GFU_BMP, border(0, (30, 40, 34)))
     .item(33, "dialog outer", GFU_BMP, border(0, (60, 40, 24)))
     .item(34, "dialog back", GFU_PNG, background(DIALOG), png(plain((8, 8), DIALOG)))
     .item(35, "dialog inner", GFU_BMP, border(0, (150, 130, 100)))
     .item(36, "dialog text", GFU_BMP, background((248, 244, 236)))
     .item(37, "dialog caption", GFU_PNG, dup(8, 20, (100, 66, 36), caption_extra),
           png(caption_bar(((120, 80, 44), (70, 44, 22)), ((120, 80, 44), (70, 44, 22)))))
     .item(38, "about", GFU_BMP, colours([(40, 30, 20)]) + [0, 4])
     .item(39, "control border", GFU_BMP, border(0, (30, 40, 34)))
     .item(40, "control back", GFU_BMP, background((72, 92, 78)))
     .item(41, "top strip border", GFU_BMP, border(0, (96, 80, 60)))
     .item(42, "top strip", GFU_BMP, background(STRIP), bmp(plain((8, 8), STRIP)))
     .item(43, "bottom strip border", GFU_BMP, border(0, (96, 80, 60)))
     .item(44, "bottom strip", GFU_BMP, background(STRIP), bmp(plain((8, 8), STRIP)))
     .item(45, "hot candidate", GFU_BMP, border(0, (220, 40, 40)))
     .item(46, "strip icons", GFU_PNG, [-1, 2, 0, 0, 0, 1, 0, 0, 16, 16], png(strip_icons()))
     .item(90, "separator", GFU_PNG, dup(4, 4, (150, 130, 100)),
           png(drawing.vertical_gradient((12, 4), (150, 130, 100), (250, 246, 236))))
     .item(100, "mail", GFU_BMP, [-1, 0, 0], bmp(mail_icon())))
    return skin.build()
