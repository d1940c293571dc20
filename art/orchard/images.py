"""Stand-alone pictures: the orchard background, the popup dimmer and the
transparent image of invisible buttons."""
import random

from PIL import Image, ImageFilter

from .paint import (LEAF, LEAF_DARK, LEAF_LIGHT, SKY, SKY_LIGHT, Canvas, mix, radial, shade,
                    vgradient)


def _cloud(c, x, y, s):
    """One cloud: opaque puffs on their own layer, blended as a whole (no doubled overlaps)."""
    cloud = Canvas(c.w, c.h)
    for dx, dy, r in ((-26, 4, 14), (-10, -6, 18), (10, -10, 20), (28, 0, 15), (0, 6, 16)):
        cloud.circle(x + dx * s, y + dy * s, r * s, (255, 255, 255, 255))
    layer = cloud.img
    layer.putalpha(layer.getchannel("A").point(lambda v: v * 200 // 255))
    c.paste(layer)


def background(w=640, h=1136):
    rnd = random.Random(1003)
    img = vgradient(w, h, (120, 196, 240), (226, 244, 214))
    sun = radial(w, h, (255, 250, 210, 200), (255, 250, 210, 0), cx=0.8, cy=0.08, power=0.7)
    img = Image.alpha_composite(img, sun)
    c = Canvas(w // 2, h // 2)   # soft scenery: drawn at half size, enlarged
    W, H = w // 2, h // 2
    for x, y, s in ((60, 40, 1.0), (230, 70, 1.2), (140, 130, 0.8), (290, 170, 0.7)):
        _cloud(c, x, y, s)
    c.ellipse((-80, 150, 220, 300), mix(LEAF_LIGHT, SKY_LIGHT, 0.45))   # far hills
    c.ellipse((120, 160, 420, 310), mix(LEAF_LIGHT, SKY_LIGHT, 0.35))
    for row, (y, s, col) in enumerate(((205, 0.7, mix(LEAF, SKY_LIGHT, 0.35)), (242, 0.85, LEAF))):
        for x in range(-10 + row * 23, W + 30, int(58 * s)):
            c.rrect((x - 3 * s, y, x + 3 * s, y + 36 * s), 2, (120, 80, 40))
            c.circle(x, y - 4 * s, 24 * s, col)
            c.circle(x - 12 * s, y + 4 * s, 16 * s, shade(col, -0.08))
            c.circle(x + 12 * s, y + 2 * s, 17 * s, shade(col, 0.06))
            for f in range(3):
                fx = x + rnd.uniform(-16, 16) * s
                fy = y - 4 * s + rnd.uniform(-14, 12) * s
                c.circle(fx, fy, 3 * s, rnd.choice([(226, 60, 50), (255, 190, 40), (230, 90, 60)]))
    meadow = vgradient(W * 4, (H - 262) * 4, mix(LEAF_LIGHT, (226, 244, 214), 0.3), shade(LEAF_LIGHT, -0.12))
    c.img.paste(meadow, (0, 262 * 4), meadow)
    for x in range(-4, W + 10, 22):             # a low wooden fence along the meadow's edge
        c.rrect((x, 252, x + 6, 276), 2, (150, 96, 50))
    for y in (258, 268):
        c.rrect((-4, y, W + 4, y + 4), 2, (176, 118, 64))
    for i in range(90):                          # flowers and grass on the meadow
        x, y = rnd.uniform(0, W), rnd.uniform(285, H - 40)
        if i % 3 == 0:
            c.circle(x, y, 1.6, rnd.choice([(255, 255, 255, 170), (255, 226, 90, 170), (255, 160, 180, 150)]))
        else:
            c.line([(x, y), (x + 2, y - 6)], shade(LEAF_LIGHT, -0.2) + (110,), 1.2)
    c.rrect((-20, H - 50, W + 20, H + 20), 0, LEAF)
    for x in range(0, W + 10, 8):
        c.polygon([(x - 5, H - 48), (x + 1, H - 62 - (x * 7) % 9), (x + 5, H - 48)], LEAF)
    scenery = c.image().resize((w, h), Image.BICUBIC)
    img = Image.alpha_composite(img, scenery)
    return img.filter(ImageFilter.GaussianBlur(0.6))


def write(out):
    out.jpg("bg_back.jpg", background())
    out.png("popup_bg.png", Image.new("RGBA", (32, 32), (0, 0, 0, 153)))
    out.png("menu_bg1.png", Image.new("RGBA", (8, 8), (0, 0, 0, 0)))
