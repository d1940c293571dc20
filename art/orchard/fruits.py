"""The five fruit tiles. Each kind has its own silhouette (round apple with a
leaf, tilted mango, big berry with two small ones, striped oval watermelon,
grape bunch) so the kinds differ in shape as well as in colour, and four looks:
normal, open (surprised, while dropping in), dead (greyed, crossed eyes) and
selected (bright, white rim and glow)."""
from PIL import ImageFilter, Image

from .paint import Canvas, SS, mix, shade, star_points

SIZE = 128
KINDS = ("apple", "mango", "blueberry", "watermelon", "grape")
LOOKS = ("", "_open", "_dead", "_open1")   # display indexes 0..3

PALETTES = {
    "apple": {"body": (226, 44, 38), "light": (255, 120, 96), "dark": (150, 18, 20)},
    "mango": {"body": (255, 196, 30), "light": (255, 236, 120), "dark": (226, 118, 14)},
    "blueberry": {"body": (52, 96, 220), "light": (120, 168, 255), "dark": (24, 44, 140)},
    "watermelon": {"body": (72, 170, 56), "light": (150, 220, 110), "dark": (26, 94, 30)},
    "grape": {"body": (150, 60, 190), "light": (208, 140, 236), "dark": (88, 26, 120)},
}
STEM = (112, 70, 30)
LEAFC = (70, 160, 50)
OUTLINE = (58, 30, 20)


def _pal(kind, look):
    p = dict(PALETTES[kind])
    if look == "_dead":
        grey = (128, 122, 118)
        p = {k: shade(mix(v, grey, 0.55), -0.15) for k, v in p.items()}
    elif look == "_open1":
        p = {k: shade(v, 0.18) for k, v in p.items()}
    return p


def _leaf(c, cx, cy, length, angle_pts, col):
    (x1, y1) = angle_pts
    c.polygon([(cx, cy), (cx + (x1 - cx) * 0.5 - 6, cy + (y1 - cy) * 0.5 - 7), (x1, y1),
               (cx + (x1 - cx) * 0.5 + 6, cy + (y1 - cy) * 0.5 + 7)], col)
    c.line([(cx, cy), (x1, y1)], shade(col, -0.35), 1.5)


def _apple(c, p):
    c.circle(50, 74, 40, p["body"])
    c.circle(78, 74, 40, p["body"])
    c.ellipse((30, 70, 98, 118), p["body"])
    c.ellipse((40, 40, 58, 56), p["light"] + (0,))
    c.ellipse((30, 48, 54, 80), p["light"] + (150,))
    c.line([(64, 42), (68, 18)], STEM, 6)
    _leaf(c, 69, 26, 30, (98, 18), LEAFC)


def _mango(c, p):
    body = Canvas(SIZE, SIZE)
    body.ellipse((14, 30, 118, 104), p["body"])
    body.ellipse((54, 24, 116, 86), p["dark"] + (150,))
    body.img = body.img.rotate(28, resample=Image.BICUBIC, center=(64 * SS, 66 * SS))
    c.paste(body.img)
    c.ellipse((26, 58, 60, 86), p["light"] + (170,))
    c.line([(96, 30), (104, 16)], STEM, 5)
    _leaf(c, 100, 21, 20, (116, 34), LEAFC)


def _blueberry(c, p):
    for cx in (32, 96):
        c.circle(cx, 56, 22, p["dark"])
        c.circle(cx - 3, 52, 17, p["body"])
        c.polygon(star_points(cx, 42, 8, 3.5), shade(p["dark"], -0.3))
    c.circle(64, 76, 40, p["body"])
    c.ellipse((34, 50, 62, 74), p["light"] + (170,))
    c.polygon(star_points(64, 46, 12, 5), shade(p["dark"], -0.25))


def _watermelon(c, p):
    body = Canvas(SIZE, SIZE)
    body.ellipse((12, 30, 116, 108), p["body"])
    stripes = Canvas(SIZE, SIZE)
    for x in (22, 46, 70, 94, 116):
        pts = [(x + (4 if i % 2 else -4), 20 + i * 12) for i in range(9)]
        stripes.line(pts, p["dark"], 9)
    a = ImageChopsMultiply(stripes.img.getchannel("A"), body.img.getchannel("A"))
    stripes.img.putalpha(a)
    body.paste(stripes.img)
    c.paste(body.img)
    c.ellipse((22, 38, 62, 62), p["light"] + (150,))
    c.line([(64, 30), (60, 18), (68, 12)], STEM, 5)


def ImageChopsMultiply(a, b):
    from PIL import ImageChops
    return ImageChops.multiply(a, b)


def _grape(c, p):
    c.line([(64, 30), (62, 12)], STEM, 6)
    _leaf(c, 62, 22, 30, (30, 12), LEAFC)
    rows = [(4, 40), (4, 62), (3, 84), (2, 104)]
    r = 14
    for n, y in rows:
        x0 = 64 - (n - 1) * r
        for i in range(n):
            cx = x0 + i * 2 * r
            c.circle(cx, y, r, p["dark"])
            c.circle(cx - 1.5, y - 1.5, r - 2.5, p["body"])
            c.circle(cx - 5, y - 5, 4, p["light"] + (200,))


BODIES = {"apple": _apple, "mango": _mango, "blueberry": _blueberry, "watermelon": _watermelon,
          "grape": _grape}
FACE_AT = {"apple": (64, 84), "mango": (60, 72), "blueberry": (64, 84), "watermelon": (64, 74),
           "grape": (64, 70)}


def _face(c, kind, look):
    fx, fy = FACE_AT[kind]
    ink = (50, 24, 14)
    dx = 14
    if look == "_dead":
        for ex in (fx - dx, fx + dx):
            c.line([(ex - 5, fy - 9), (ex + 5, fy + 1)], ink, 3.2)
            c.line([(ex - 5, fy + 1), (ex + 5, fy - 9)], ink, 3.2)
        c.line([(fx - 8, fy + 12), (fx - 3, fy + 9), (fx + 2, fy + 12), (fx + 7, fy + 9)], ink, 2.6)
        return
    if look == "_open1":
        for ex in (fx - dx, fx + dx):
            c.arc((ex - 6, fy - 8, ex + 6, fy + 2), 200, 340, ink, 3.2)
        c.ellipse((fx - 9, fy + 4, fx + 9, fy + 18), ink)
        c.ellipse((fx - 5, fy + 10, fx + 5, fy + 17), (236, 96, 110))
    elif look == "_open":
        for ex in (fx - dx, fx + dx):
            c.ellipse((ex - 6, fy - 10, ex + 6, fy + 4), WHITE_EYE)
            c.ellipse((ex - 4, fy - 7, ex + 4, fy + 3), ink)
            c.circle(ex - 1.5, fy - 4.5, 1.8, (255, 255, 255))
        c.ellipse((fx - 5, fy + 7, fx + 5, fy + 17), ink)
    else:
        for ex in (fx - dx, fx + dx):
            c.ellipse((ex - 4, fy - 8, ex + 4, fy + 3), ink)
            c.circle(ex - 1.2, fy - 5, 1.6, (255, 255, 255))
        c.arc((fx - 8, fy + 2, fx + 8, fy + 14), 20, 160, ink, 3)
    for ex in (fx - dx - 9, fx + dx + 9):
        c.ellipse((ex - 5, fy + 4, ex + 5, fy + 10), (255, 120, 130, 110))


WHITE_EYE = (255, 255, 255)


def _outline(img, px, color):
    a = img.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    size = 2 * px * SS + 1
    a = a.filter(ImageFilter.MaxFilter(size))
    base = Image.new("RGBA", img.size, color + (0,))
    base.putalpha(a)
    return Image.alpha_composite(base, img)


def fruit(kind, look):
    return fruit_canvas(kind, look).image()


def fruit_canvas(kind, look):
    """The tile drawn at its supersampled size, before the final reduction."""
    c = Canvas(SIZE, SIZE)
    BODIES[kind](c, _pal(kind, look))
    _face(c, kind, look)
    if look == "_open1":
        c.img = _outline(c.img, 4, (255, 255, 255))
        c.glow(3, (255, 236, 120))
        c.polygon(star_points(20, 22, 10, 4), (255, 250, 210))
    else:
        c.img = _outline(c.img, 2, OUTLINE if look != "_dead" else (70, 66, 64))
    return c


def frame_name(kind, look):
    return kind + look + ".png"


def all_frames():
    """[(frame name, image)] for the 20 tile frames, in kind then look order."""
    return [(frame_name(k, l), fruit(k, l)) for k in KINDS for l in LOOKS]
