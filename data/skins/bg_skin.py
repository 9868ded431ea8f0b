"""The backgammon tables browser's skin, BG\\default.gfu: the table card with its header, view
buttons, players and information panels, the room picture and the two back pictures."""
from PIL import Image, ImageDraw

import drawing
from formats import GFU_BMP, GFU_PNG, GfuWriter, bmp, png

KEY = (255, 0, 255)           # see-through colour of the round pictures
PAGE = (0, 128, 128)          # the browser's own background
PARCHMENT = (240, 230, 204)
SLATE = (40, 58, 84)
WOOD = (120, 78, 40)


def tabs():
    picture = Image.new("RGB", (52, 42), PAGE)
    draw = ImageDraw.Draw(picture)
    # Row 0 the shown view's button, row 1 the other.
    draw.rounded_rectangle([0, 0, 51, 20], radius=4, fill=(248, 240, 220), outline=(110, 80, 40))
    draw.rounded_rectangle([0, 21, 51, 41], radius=4, fill=(198, 186, 160), outline=(110, 80, 40))
    return picture


def table():
    picture = Image.new("RGB", (132, 144), PAGE)
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([0, 0, 131, 143], radius=8, fill=WOOD, outline=(60, 36, 16), width=2)
    draw.rounded_rectangle([3, 2, 128, 19], radius=4, fill=SLATE)
    draw.rectangle([4, 20, 127, 117], fill=PARCHMENT, outline=(80, 52, 24))
    draw.rectangle([4, 119, 125, 140], fill=drawing.shade(WOOD, -20))
    return picture


def panel(players):
    picture = Image.new("RGB", (123, 97), PARCHMENT)
    draw = ImageDraw.Draw(picture)
    draw.rectangle([0, 0, 122, 96], outline=(80, 52, 24))
    if players:
        # The light seat's checker, then the dark seat's, beside the two seat rectangles.
        for y, fill in ((26, (250, 250, 245)), (76, (40, 30, 24))):
            draw.ellipse([6, y - 13, 32, y + 13], fill=fill, outline=(60, 40, 20), width=2)
            draw.ellipse([12, y - 7, 26, y + 7], outline=drawing.shade(fill, -40 if fill[0] > 128 else 50))
        draw.line([(4, 48), (118, 48)], fill=(190, 170, 130))
    else:
        for row in range(5):
            y = 24 + row * 16
            draw.line([(4, y + 1), (118, y + 1)], fill=(214, 200, 170))
    return picture


def round_picture(paint):
    """A 48 x 48 picture drawn four times larger on the page colour, its surround the key."""
    s = drawing.SCALE
    big = Image.new("RGB", (48 * s, 48 * s), PAGE)
    mask = Image.new("L", big.size, 0)
    paint(ImageDraw.Draw(big), ImageDraw.Draw(mask), 48 * s)
    return drawing.keyed(drawing.reduce(big), drawing.reduce(mask), KEY)


def back(face):
    def paint(draw, mask, m):
        draw.ellipse([m * 0.04, m * 0.04, m * 0.96, m * 0.96], fill=face, outline=(40, 30, 10), width=m // 24)
        mask.ellipse([m * 0.04, m * 0.04, m * 0.96, m * 0.96], fill=255)
        draw.polygon([(m * 0.2, m * 0.5), (m * 0.48, m * 0.24), (m * 0.48, m * 0.4), (m * 0.78, m * 0.4),
                      (m * 0.78, m * 0.6), (m * 0.48, m * 0.6), (m * 0.48, m * 0.76)], fill=(255, 255, 255),
                     outline=(40, 30, 10))
    return round_picture(paint)


def room():
    def paint(draw, mask, m):
        box = [m * 0.04, m * 0.1, m * 0.96, m * 0.9]
        draw.rounded_rectangle(box, radius=m // 12, fill=WOOD, outline=(50, 30, 12), width=m // 32)
        mask.rounded_rectangle(box, radius=m // 12, fill=255)
        inner = [m * 0.1, m * 0.16, m * 0.9, m * 0.84]
        draw.rectangle(inner, fill=(224, 200, 150))
        draw.rectangle([m * 0.48, m * 0.16, m * 0.52, m * 0.84], fill=WOOD)
        width = (m * 0.8 - m * 0.04) / 12
        for i in range(12):
            x = m * 0.1 + i * width + (m * 0.04 if i >= 6 else 0)
            colour = (150, 30, 30) if i % 2 else (40, 40, 40)
            draw.polygon([(x, m * 0.16), (x + width, m * 0.16), (x + width / 2, m * 0.46)], fill=colour)
            colour = (40, 40, 40) if i % 2 else (150, 30, 30)
            draw.polygon([(x, m * 0.84), (x + width, m * 0.84), (x + width / 2, m * 0.54)], fill=colour)
    return round_picture(paint)


def header():
    picture = Image.new("RGB", (107, 34), PAGE)
    draw = ImageDraw.Draw(picture)
    # Row 0 a table in any state, row 1 a table waiting for a player.
    draw.rounded_rectangle([0, 0, 106, 20], radius=5, fill=(232, 222, 198), outline=(110, 80, 40))
    draw.rounded_rectangle([0, 17, 106, 37], radius=5, fill=(196, 234, 170), outline=(60, 120, 40))
    draw.rectangle([0, 16, 106, 16], fill=PAGE)
    return picture


def build():
    skin = GfuWriter("Нарды", "Столы и залы")
    (skin.item(1001, "tabs", GFU_BMP, [], bmp(tabs()))
     .item(1002, "table", GFU_PNG, [], png(table()))
     .item(1003, "info", GFU_BMP, [], bmp(panel(False)))
     .item(1004, "rooms back", GFU_PNG, [], png(back((230, 180, 40)), KEY))
     .item(1005, "players", GFU_PNG, [], png(panel(True)))
     .item(1006, "room", GFU_PNG, [], png(room(), KEY))
     .item(1007, "tables back", GFU_PNG, [], png(back((90, 170, 230)), KEY))
     .item(1008, "header", GFU_BMP, [], bmp(header())))
    return skin.build()
