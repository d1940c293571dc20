"""Stand-alone pictures: the orchard background, the popup dimmer and the
transparent image of invisible buttons."""
import random

from PIL import Image, ImageFilter

from .paint import (LEAF, LEAF_DARK, LEAF_LIGHT, SKY, SKY_LIGHT, Canvas, mix, radial, shade,
                    vgradient)


def background(w=640, h=1136):
    rnd = random.Random(1003)
    img = vgradient(w, h, (120, 196, 240), (226, 244, 214))
    sun = radial(w, h, (255, 250, 210, 200), (255, 250, 210, 0), cx=0.8, cy=0.08, power=0.7)
    img = Image.alpha_composite(img, sun)
    c = Canvas(w // 2, h // 2)   # soft scenery: drawn at half size, enlarged
    W, H = w // 2, h // 2
    for i in range(5):            # clouds
        x, y = rnd.uniform(0, W), rnd.uniform(20, 130)
        for j in range(4):
            c.circle(x + j * 16 - 24, y + (j % 2) * 5, 14 + (j % 2) * 6, (255, 255, 255, 150))
    c.ellipse((-80, 150, 220, 300), mix(LEAF_LIGHT, SKY_LIGHT, 0.45))   # far hills
    c.ellipse((120, 160, 420, 310), mix(LEAF_LIGHT, SKY_LIGHT, 0.35))
    for row, (y, s, col) in enumerate(((210, 0.7, mix(LEAF, SKY_LIGHT, 0.35)), (250, 0.85, LEAF),
                                       (520, 1.2, LEAF_DARK))):
        xs = range(-10, W + 30, int(58 * s))
        for k, x in enumerate(xs):
            x += (row * 23) % 30
            if row == 2 and 40 < x < W - 40:
                continue
            c.rrect((x - 3 * s, y, x + 3 * s, y + 36 * s), 2, (120, 80, 40))
            c.circle(x, y - 4 * s, 24 * s, col)
            c.circle(x - 12 * s, y + 4 * s, 16 * s, shade(col, -0.08))
            c.circle(x + 12 * s, y + 2 * s, 17 * s, shade(col, 0.06))
            for f in range(3):
                fx = x + rnd.uniform(-16, 16) * s
                fy = y - 4 * s + rnd.uniform(-14, 12) * s
                c.circle(fx, fy, 3 * s, rnd.choice([(226, 60, 50), (255, 190, 40), (230, 90, 60)]))
    c.rrect((-20, 262, W + 20, H + 20), 0, mix(LEAF_LIGHT, (226, 244, 214), 0.35))  # meadow
    for i in range(60):                       # grass tufts on the meadow
        x, y = rnd.uniform(0, W), rnd.uniform(280, H)
        c.line([(x, y), (x + 2, y - 6)], shade(LEAF_LIGHT, -0.1) + (120,), 1.2)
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
