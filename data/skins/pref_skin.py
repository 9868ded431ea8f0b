"""The Preferans table's skin "Стандартный": 52 card faces (rank and suit in the corners, the suit
in the middle), the card back, speech bubbles, turn arrows, player strips, the table centre, the
suit and value symbols of the bidding texts and the players' state icons."""
from PIL import Image, ImageDraw, ImageFilter

import drawing
from formats import bmp, pref_record

CARD_W, CARD_H = 71, 96
TABLE = (0, 128, 0)          # the table window's own background
FELT = (0, 100, 40)
PAPER = (252, 252, 246)
BUBBLE = (255, 250, 232)
STRIP = (232, 224, 204)
RED, BLACK = (204, 0, 0), (0, 0, 0)
SYMBOL_W, SYMBOL_H = 12, 14
ARROW = 32
STATE = 16

# Rank codes 1 ace ... 13 two; suit codes 1 spades, 2 clubs, 3 diamonds, 4 hearts.
RANKS = ["Т", "К", "Д", "В", "10", "9", "8", "7", "6", "5", "4", "3", "2"]
SUITS = "\u2660\u2663\u2666\u2665"
BOLD = "DejaVuSans-Bold.ttf"
CONDENSED = "DejaVuSansCondensed-Bold.ttf"
PLAIN = "DejaVuSans.ttf"


def suit_colour(suit):
    return RED if suit >= 3 else BLACK


def ink(picture, text, face, box, colour, fill=0.95):
    """The text as large as fits the box (x0, y0, x1, y1), smoothly edged, in the colour."""
    x0, y0, x1, y1 = box
    mask = drawing.reduce(drawing.glyph_mask(text, face, x1 - x0, y1 - y0, fill=fill))
    picture.paste(colour, (x0, y0), mask)


def index(rank, suit):
    """The corner index: the rank over the suit, 16 x 32."""
    corner = Image.new("RGB", (16, 32), PAPER)
    ink(corner, RANKS[rank - 1], CONDENSED, (0, 0, 16, 16), suit_colour(suit))
    ink(corner, SUITS[suit - 1], PLAIN, (1, 17, 15, 31), suit_colour(suit))
    return corner


def face(rank, suit):
    card = Image.new("RGB", (CARD_W, CARD_H), TABLE)
    draw = ImageDraw.Draw(card)
    draw.rounded_rectangle([0, 0, CARD_W - 1, CARD_H - 1], radius=5, fill=PAPER, outline=(80, 80, 80))
    corner = index(rank, suit)
    card.paste(corner, (2, 3))
    card.paste(corner.rotate(180), (CARD_W - 2 - 16, CARD_H - 3 - 32))
    colour = suit_colour(suit)
    if 2 <= rank <= 4:
        # Court cards: a golden frame around the middle with the rank over the suit.
        draw.rectangle([18, 14, CARD_W - 19, CARD_H - 15], outline=(200, 160, 40), width=2)
        ink(card, RANKS[rank - 1], BOLD, (22, 20, CARD_W - 22, 46), colour)
        ink(card, SUITS[suit - 1], PLAIN, (22, 50, CARD_W - 22, 76), colour)
    else:
        size = 40 if rank == 1 else 30
        left, top = (CARD_W - size) // 2, (CARD_H - size) // 2
        ink(card, SUITS[suit - 1], PLAIN, (left, top, left + size, top + size), colour)
    return card


def fronts():
    strip = Image.new("RGB", (CARD_W * 13 * 4, CARD_H), TABLE)
    for suit in range(1, 5):
        for rank in range(1, 14):
            strip.paste(face(rank, suit), (CARD_W * (rank - 1 + 13 * (suit - 1)), 0))
    return strip


def shirt():
    card = Image.new("RGB", (CARD_W, CARD_H), TABLE)
    draw = ImageDraw.Draw(card)
    draw.rounded_rectangle([0, 0, CARD_W - 1, CARD_H - 1], radius=5, fill=PAPER, outline=(80, 80, 80))
    draw.rectangle([4, 4, CARD_W - 5, CARD_H - 5], fill=(36, 64, 150))
    for d in range(-CARD_H, CARD_W + CARD_H, 8):
        draw.line([(d, 4), (d + CARD_H, 4 + CARD_H)], fill=(80, 110, 190))
        draw.line([(d, 4 + CARD_H), (d + CARD_H, 4)], fill=(80, 110, 190))
    draw.rectangle([0, 0, CARD_W - 1, 3], fill=PAPER)
    draw.rectangle([0, CARD_H - 4, CARD_W - 1, CARD_H - 1], fill=PAPER)
    draw.rectangle([0, 0, 3, CARD_H - 1], fill=PAPER)
    draw.rectangle([CARD_W - 4, 0, CARD_W - 1, CARD_H - 1], fill=PAPER)
    draw.rounded_rectangle([0, 0, CARD_W - 1, CARD_H - 1], radius=5, outline=(80, 80, 80))
    draw.rectangle([4, 4, CARD_W - 5, CARD_H - 5], outline=(20, 36, 100))
    return card


def bubble(tail_down, tail_left):
    picture = Image.new("RGB", (120, 60), TABLE)
    draw = ImageDraw.Draw(picture)
    body = [2, 2, 117, 49] if tail_down else [2, 10, 117, 57]
    draw.rounded_rectangle(body, radius=10, fill=BUBBLE, outline=(60, 60, 60), width=2)
    x = 22 if tail_left else 98
    if tail_down:
        tail = [(x - 8, 47), (x + 8, 47), (x - 12 if tail_left else x + 12, 59)]
    else:
        tail = [(x - 8, 12), (x + 8, 12), (x - 12 if tail_left else x + 12, 0)]
    draw.polygon(tail, fill=BUBBLE, outline=(60, 60, 60))
    y = 46 if tail_down else 13
    draw.line([(x - 7, y), (x + 7, y)], fill=BUBBLE, width=3)
    return picture


def arrows():
    picture = Image.new("RGB", (ARROW * 4, ARROW), FELT)
    s = drawing.SCALE
    big = Image.new("L", (ARROW * s, ARROW * s), 0)
    m = ARROW * s
    ImageDraw.Draw(big).polygon([(m * 0.5, m * 0.92), (m * 0.12, m * 0.48), (m * 0.34, m * 0.48), (m * 0.34, m * 0.08),
                                 (m * 0.66, m * 0.08), (m * 0.66, m * 0.48), (m * 0.88, m * 0.48)], fill=255)
    down = drawing.reduce(big)
    edge = drawing.reduce(big.filter(ImageFilter.MaxFilter(9)))
    # Frame i points to seat i: 0 bottom, 1 left, 2 right, 3 top.
    for frame, angle in enumerate([0, 270, 90, 180]):
        picture.paste((20, 20, 20), (frame * ARROW, 0), edge.rotate(angle))
        picture.paste((255, 214, 0), (frame * ARROW, 0), down.rotate(angle))
    return picture


def strip(horizontal):
    size = (200, 30) if horizontal else (30, 200)
    picture = Image.new("RGB", size, TABLE)
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=6, fill=STRIP, outline=(90, 70, 40), width=2)
    draw.rounded_rectangle([4, 4, 26, 26], radius=4, fill=drawing.shade(STRIP, -16))
    return picture


def desk():
    picture = Image.new("RGB", (160, 120), TABLE)
    draw = ImageDraw.Draw(picture)
    draw.rounded_rectangle([0, 0, 159, 119], radius=12, fill=FELT, outline=(180, 150, 60), width=3)
    # Darker boxes under the trick counters and the move countdown.
    for box in [(10, 10, 40, 30), (120, 10, 150, 30), (10, 90, 40, 110), (120, 90, 150, 110), (60, 90, 100, 110)]:
        draw.rounded_rectangle(box, radius=4, fill=drawing.shade(FELT, -25))
    return picture


def symbols():
    width = 29 * (SYMBOL_W + 1) + 1
    picture = Image.new("RGB", (width, SYMBOL_H + 2), (255, 255, 255))
    draw = ImageDraw.Draw(picture)
    for x in range(0, width, SYMBOL_W + 1):
        draw.line([(x, 0), (x, SYMBOL_H + 1)], fill=BLACK)
    draw.line([(0, 0), (width, 0)], fill=BLACK)
    draw.line([(0, SYMBOL_H + 1), (width, SYMBOL_H + 1)], fill=BLACK)
    values = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "В", "Д", "К", "Т"]
    texts = {frame: (SUITS[frame], PLAIN, suit_colour(frame + 1)) for frame in range(4)}
    texts.update({4 + 2 * i: (value, CONDENSED, BLACK) for i, value in enumerate(values)})
    for frame, (text, face_name, colour) in texts.items():
        x = frame * (SYMBOL_W + 1) + 1
        ink(picture, text, face_name, (x, 1, x + SYMBOL_W, 1 + SYMBOL_H), colour, fill=0.92)
    return picture


def states():
    picture = Image.new("RGB", (STATE * 9, STATE), drawing.shade(STRIP, -16))
    marks = {0: ("\u25cf", (0, 160, 0)), 1: ("\u2716", (200, 0, 0)), 2: ("\u25d4", (200, 110, 0)),
             3: ("\u21bb", (180, 140, 0)), 4: ("?", (0, 60, 200)), 8: ("\u2714", (0, 140, 0))}
    for frame in range(9):
        text, colour = marks.get(frame, ("\u25cb", (120, 120, 120)))
        ink(picture, text, BOLD if text == "?" else PLAIN, (frame * STATE + 1, 1, frame * STATE + STATE - 1, STATE - 1),
            colour, fill=0.95)
    return picture


def counter(size):
    picture = Image.new("RGB", size, FELT)
    ImageDraw.Draw(picture).rectangle([0, 0, size[0] - 1, size[1] - 1], outline=(180, 150, 60))
    return picture


def elements():
    """(name, arguments, picture) of the fourteen elements."""
    bubble_area = [10, 6, 110, 46]
    return [
        ("FRONT_13", [CARD_W, CARD_H, 13], fronts()),
        ("SHIRT", [], shirt()),
        ("SPEECH_DOWN_LEFT", bubble_area, bubble(True, True)),
        ("SPEECH_DOWN_RIGHT", bubble_area, bubble(True, False)),
        ("SPEECH_UP_LEFT", [], bubble(False, True)),
        ("SPEECH_UP_RIGHT", [10, 14, 110, 54], bubble(False, False)),
        ("ARROWS", [ARROW], arrows()),
        ("STRIP_HORIZONTAL", [30, 5, 195, 25, 5, 5, 25, 25], strip(True)),
        ("STRIP_VERTICAL", [5, 30, 25, 195, 5, 5, 25, 25], strip(False)),
        ("DESK", [10, 10, 40, 30, 120, 10, 150, 30, 10, 90, 40, 110, 120, 90, 150, 110, 60, 40, 100, 80,
                  60, 90, 100, 110], desk()),
        ("CARD_SUIT_VALUE", [SYMBOL_W, SYMBOL_H], symbols()),
        ("TRICKS_COUNTER_HORIZONTAL", [], counter((40, 20))),
        ("TRICKS_COUNTER_VERTICAL", [], counter((20, 40))),
        ("STATE", [STATE, STATE], states()),
    ]


def build():
    """The data file: every element's record, then an empty name."""
    return b"".join(pref_record(name, args, bmp(picture)) for name, args, picture in elements()) + \
        pref_record("", [], b"")
