"""Shared pieces of the orchard look: wooden panels, plates, round buttons and
the icons the HUD, buttons and popups reuse."""
import math

from PIL import Image, ImageFilter

from .paint import (CREAM, GEM, GOLD, GOLD_DARK, INK, LEAF, LEAF_DARK, LEAF_LIGHT, RED, SS, WHITE,
                    WOOD, WOOD_DARK, WOOD_LIGHT, Canvas, mix, rgba, shade, star_points, vgradient)


def wood_grain(c, box, base, lines=7, seed=0):
    x0, y0, x1, y1 = box
    for i in range(lines):
        y = y0 + (y1 - y0) * (i + 0.5) / lines
        wob = 2 + (i * 7 + seed) % 3
        pts = [(x0 + (x1 - x0) * t / 10, y + wob * math.sin(t * 1.3 + i + seed)) for t in range(11)]
        c.line(pts, shade(base, -0.12) + (120,), 1.2)


def panel(w, h, radius=28, border=14, inner=CREAM, title_band=False):
    """Wooden frame with a cream inset. Drawn at the size given."""
    c = Canvas(w, h)
    c.rrect((2, 6, w - 2, h - 1), radius, (60, 30, 10, 90))
    c.rrect((2, 2, w - 2, h - 6), radius, WOOD_DARK)
    c.rrect((4, 4, w - 4, h - 9), radius - 2, WOOD)
    wood_grain(c, (10, 8, w - 10, h - 12), WOOD, lines=max(3, h // 30))
    c.rrect((border, border, w - border, h - border - 4), max(4, radius - border // 2),
            shade(WOOD_DARK, -0.1))
    c.rrect((border + 2, border + 3, w - border - 2, h - border - 6), max(4, radius - border // 2),
            inner)
    if title_band:
        c.rrect((border + 2, border + 3, w - border - 2, border + 3 + title_band),
                max(4, radius - border // 2), shade(inner, -0.06))
    for x, y in ((border // 2 + 2, border // 2 + 2), (w - border // 2 - 2, border // 2 + 2),
                 (border // 2 + 2, h - border // 2 - 6), (w - border // 2 - 2, h - border // 2 - 6)):
        c.circle(x, y, max(2, border // 4), shade(WOOD_LIGHT, 0.2))
    return c.image()


def plate(w, h, color=(96, 52, 22), alpha=220):
    """Dark rounded slot behind a number label."""
    c = Canvas(w, h)
    r = h / 2
    c.rrect((1, 2, w - 1, h - 1), r, shade(color, -0.35) + (alpha,))
    c.rrect((2, 1, w - 2, h - 3), r - 1, rgba(color, alpha))
    c.rrect((6, 3, w - 6, h * 0.45), r * 0.6, (255, 255, 255, 34))
    return c.image()


def round_button(size, color, icon_fn=None, ring=WOOD_DARK, lit=False):
    c = Canvas(size, size)
    r = size / 2
    col = shade(color, 0.18) if lit else color
    c.circle(r, r + 2, r - 2, (60, 30, 10, 110))
    c.circle(r, r, r - 3, ring)
    c.circle(r, r, r - 3 - size * 0.06, col)
    c.ellipse((size * 0.2, size * 0.12, size * 0.8, size * 0.5), (255, 255, 255, 60))
    if icon_fn:
        icon_fn(c, r, r, size * 0.3)
    if lit:
        c.glow(size * 0.05, (255, 240, 150))
    return c.image()


def pill_button(w, h, color, text, text_size=None, icon_fn=None, lit=False, sub=None):
    """Rounded wooden/leafy button with a readable caption."""
    c = Canvas(w, h)
    col = shade(color, 0.16) if lit else color
    r = h * 0.42
    c.rrect((2, 7, w - 2, h - 1), r, (60, 30, 10, 120))
    c.rrect((2, 2, w - 2, h - 6), r, shade(col, -0.45))
    c.rrect((5, 5, w - 5, h - 10), r - 3, col)
    c.rrect((12, 8, w - 12, h * 0.45), r * 0.7, (255, 255, 255, 70 if lit else 48))
    ts = text_size or h * 0.4
    tx = w / 2
    if icon_fn:
        icon_fn(c, h * 0.55, (h - 6) / 2, h * 0.27)
        tx = w / 2 + h * 0.28
    ty = (h - 8) / 2 if not sub else (h - 8) * 0.36
    c.text((tx, ty), text, ts, WHITE, stroke=max(2, ts * 0.09), stroke_fill=shade(col, -0.6))
    if sub:
        c.text((tx, (h - 8) * 0.74), sub, ts * 0.6, CREAM, stroke=2, stroke_fill=shade(col, -0.6))
    if lit:
        c.glow(3, (255, 244, 170))
    return c.image()


# ---- icons: each draws into a canvas centred on (cx, cy), radius-like size s ----
def icon_bomb(c, cx, cy, s):
    c.circle(cx - s * 0.1, cy + s * 0.15, s * 0.85, (40, 40, 48))
    c.circle(cx - s * 0.4, cy - s * 0.15, s * 0.25, (255, 255, 255, 90))
    c.rrect((cx + s * 0.2, cy - s * 0.9, cx + s * 0.7, cy - s * 0.45), s * 0.08, (90, 90, 96))
    c.line([(cx + s * 0.45, cy - s * 0.85), (cx + s * 0.7, cy - s * 1.15), (cx + s * 0.95, cy - s * 1.0)],
           (150, 110, 60), s * 0.12)
    c.polygon(star_points(cx + s * 0.98, cy - s * 1.02, s * 0.32, s * 0.13, n=6), (255, 200, 40))


def icon_brush(c, cx, cy, s):
    c.line([(cx + s * 0.9, cy - s * 0.9), (cx - s * 0.1, cy + s * 0.1)], WOOD_DARK, s * 0.32)
    c.line([(cx + s * 0.85, cy - s * 0.85), (cx, cy)], WOOD_LIGHT, s * 0.18)
    c.rrect((cx - s * 0.35, cy - s * 0.05, cx + s * 0.05, cy + s * 0.3), s * 0.05, (180, 180, 190))
    c.polygon([(cx - s * 0.4, cy + s * 0.05), (cx, cy + s * 0.4), (cx - s * 0.7, cy + s * 1.0),
               (cx - s * 1.0, cy + s * 0.75)], (230, 60, 160))
    c.circle(cx - s * 0.95, cy + s * 0.95, s * 0.12, (90, 200, 250))


def icon_refresh(c, cx, cy, s):
    for a0, col in ((200, (255, 255, 255)), (20, (255, 255, 255))):
        c.arc((cx - s, cy - s, cx + s, cy + s), a0, a0 + 130, col, s * 0.28)
    for a0 in (330, 150):
        a = math.radians(a0)
        px, py = cx + s * math.cos(a), cy + s * math.sin(a)
        t = a + math.pi / 2
        c.polygon([(px + s * 0.4 * math.cos(a), py + s * 0.4 * math.sin(a)),
                   (px - s * 0.4 * math.cos(a), py - s * 0.4 * math.sin(a)),
                   (px + s * 0.45 * math.cos(t), py + s * 0.45 * math.sin(t))], (255, 255, 255))


def icon_gem(c, cx, cy, s, color=GEM):
    top = [(cx - s, cy - s * 0.3), (cx - s * 0.55, cy - s * 0.8), (cx + s * 0.55, cy - s * 0.8),
           (cx + s, cy - s * 0.3), (cx, cy + s)]
    c.polygon(top, shade(color, -0.25))
    c.polygon([(cx - s * 0.55, cy - s * 0.8), (cx + s * 0.55, cy - s * 0.8), (cx + s * 0.3, cy - s * 0.3),
               (cx - s * 0.3, cy - s * 0.3)], shade(color, 0.45))
    c.polygon([(cx - s, cy - s * 0.3), (cx - s * 0.3, cy - s * 0.3), (cx, cy + s)], color)
    c.polygon([(cx + s, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.3), (cx, cy + s)], shade(color, 0.15))
    c.polygon([(cx - s * 0.3, cy - s * 0.3), (cx + s * 0.3, cy - s * 0.3), (cx, cy + s)], shade(color, 0.3))
    c.polygon(star_points(cx - s * 0.45, cy - s * 0.55, s * 0.25, s * 0.08, n=4, rot=0), (255, 255, 255))


def icon_energy(c, cx, cy, s):
    """A stamina point: a leaf-green circle with a lightning bolt."""
    c.circle(cx, cy, s, LEAF_DARK)
    c.circle(cx, cy, s * 0.85, LEAF)
    c.polygon([(cx + s * 0.15, cy - s * 0.75), (cx - s * 0.45, cy + s * 0.1), (cx - s * 0.02, cy + s * 0.1),
               (cx - s * 0.2, cy + s * 0.75), (cx + s * 0.45, cy - s * 0.15), (cx + s * 0.02, cy - s * 0.15)],
              (255, 236, 90))


def icon_pause(c, cx, cy, s):
    for dx in (-0.35, 0.35):
        c.rrect((cx + dx * s - s * 0.2, cy - s * 0.6, cx + dx * s + s * 0.2, cy + s * 0.6), s * 0.08, WHITE)


def icon_home(c, cx, cy, s):
    c.polygon([(cx - s * 0.85, cy - s * 0.05), (cx, cy - s * 0.85), (cx + s * 0.85, cy - s * 0.05)], WHITE)
    c.rrect((cx - s * 0.6, cy - s * 0.15, cx + s * 0.6, cy + s * 0.7), s * 0.05, WHITE)
    c.rrect((cx - s * 0.18, cy + s * 0.2, cx + s * 0.18, cy + s * 0.7), s * 0.04, (120, 70, 30))


def icon_back(c, cx, cy, s):
    c.line([(cx + s * 0.6, cy), (cx - s * 0.5, cy)], WHITE, s * 0.3)
    c.polygon([(cx - s * 0.9, cy), (cx - s * 0.2, cy - s * 0.6), (cx - s * 0.2, cy + s * 0.6)], WHITE)


def icon_close(c, cx, cy, s):
    c.line([(cx - s * 0.6, cy - s * 0.6), (cx + s * 0.6, cy + s * 0.6)], WHITE, s * 0.32)
    c.line([(cx - s * 0.6, cy + s * 0.6), (cx + s * 0.6, cy - s * 0.6)], WHITE, s * 0.32)


def icon_question(c, cx, cy, s):
    c.text((cx, cy + s * 0.05), "?", s * 2.0, WHITE, stroke=s * 0.12, stroke_fill=(60, 30, 10))


def icon_speaker(c, cx, cy, s, muted=False):
    c.rrect((cx - s * 0.9, cy - s * 0.3, cx - s * 0.45, cy + s * 0.3), s * 0.06, WHITE)
    c.polygon([(cx - s * 0.5, cy - s * 0.3), (cx + s * 0.1, cy - s * 0.8), (cx + s * 0.1, cy + s * 0.8),
               (cx - s * 0.5, cy + s * 0.3)], WHITE)
    if muted:
        c.line([(cx + s * 0.35, cy - s * 0.35), (cx + s * 0.95, cy + s * 0.35)], (255, 90, 80), s * 0.2)
        c.line([(cx + s * 0.35, cy + s * 0.35), (cx + s * 0.95, cy - s * 0.35)], (255, 90, 80), s * 0.2)
    else:
        for k in (0.45, 0.8):
            c.arc((cx + s * 0.1 - s * k, cy - s * k, cx + s * 0.1 + s * k, cy + s * k), -50, 50, WHITE, s * 0.14)


def icon_gift(c, cx, cy, s, color=(232, 64, 70)):
    c.rrect((cx - s, cy - s * 0.25, cx + s, cy + s), s * 0.1, color)
    c.rrect((cx - s * 1.1, cy - s * 0.55, cx + s * 1.1, cy - s * 0.1), s * 0.1, shade(color, 0.15))
    c.rrect((cx - s * 0.18, cy - s * 0.55, cx + s * 0.18, cy + s), 1, GOLD)
    for d in (-1, 1):
        c.ellipse((cx + d * s * 0.05 - s * 0.5 + d * s * 0.3, cy - s * 1.05, cx + d * s * 0.05 + s * 0.5 + d * s * 0.3,
                   cy - s * 0.5), GOLD, outline=GOLD_DARK, width=max(1, s * 0.06))
    c.circle(cx, cy - s * 0.6, s * 0.17, GOLD_DARK)


def icon_wheel(c, cx, cy, s):
    cols = [(232, 64, 70), (255, 200, 40), (70, 120, 230), (80, 180, 70)]
    for i in range(8):
        a0 = i * 45
        c.polygon([(cx, cy)] + [(cx + s * math.cos(math.radians(a)), cy + s * math.sin(math.radians(a)))
                                for a in range(a0, a0 + 46, 5)], cols[i % 4])
    c.circle(cx, cy, s, None, outline=WOOD_DARK, width=max(2, s * 0.12))
    c.circle(cx, cy, s * 0.2, GOLD, outline=WOOD_DARK, width=max(1, s * 0.06))
    c.polygon([(cx - s * 0.2, cy - s * 1.15), (cx + s * 0.2, cy - s * 1.15), (cx, cy - s * 0.75)], RED)


def icon_slot(w, h):
    """Soft round slot for an item button."""
    c = Canvas(w, h)
    c.ellipse((2, 4, w - 2, h - 1), (60, 30, 10, 70))
    c.ellipse((3, 3, w - 3, h - 5), (255, 246, 222, 70))
    return c.image()


def counter(w, h, icon_fn, plus=True, color=(96, 52, 22)):
    """Counter art (icon at the left, a dark slot, a green "+" at the right)."""
    c = Canvas(w, h)
    r = h / 2
    c.rrect((r * 0.6, 4, w - 2, h - 2), (h - 6) / 2, shade(color, -0.35) + (230,))
    c.rrect((r * 0.6 + 2, 5, w - 4, h - 5), (h - 10) / 2, color + (230,))
    icon_fn(c, r, r, r * 0.82)
    if plus:
        px = w - r * 0.78
        c.circle(px, r, r * 0.56, LEAF_DARK)
        c.circle(px, r - 1, r * 0.48, LEAF)
        c.line([(px - r * 0.25, r - 1), (px + r * 0.25, r - 1)], WHITE, r * 0.14, )
        c.line([(px, r - 1 - r * 0.25), (px, r - 1 + r * 0.25)], WHITE, r * 0.14)
    return c.image()


def sparkle(size, color=(255, 250, 210)):
    c = Canvas(size, size)
    r = size / 2
    c.polygon(star_points(r, r, r * 0.95, r * 0.22, n=4, rot=0), color)
    c.glow(size * 0.06, color)
    return c.image()


def rays(size, color=(255, 236, 150), n=12, alpha=90):
    c = Canvas(size, size)
    r = size / 2
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 360 / n / 2)
        c.polygon([(r, r), (r + r * math.cos(a0), r + r * math.sin(a0)),
                   (r + r * math.cos(a1), r + r * math.sin(a1))], rgba(color, alpha))
    img = c.image()
    # fade towards the rim
    mask = Image.new("L", img.size, 0)
    m = Canvas(size, size)
    m.circle(r, r, r * 0.98, (255, 255, 255, 255))
    a = m.image().getchannel("A").filter(ImageFilter.GaussianBlur(size * 0.12))
    from PIL import ImageChops
    img.putalpha(ImageChops.multiply(img.getchannel("A"), a))
    return img


# ---- panels and title ribbons assembled from small shared frames ----------
PANEL_CORNER = 40     # corner pieces: rounded wood corner with its share of the cream inset
PANEL_EDGE = 16       # edge and fill pieces, stretched by bone scale


def panel_parts():
    """The nine pieces of a wooden panel, cut from one small panel at full size:
    {"tl", "tr", "bl", "br"} corners, {"t", "b", "l", "r"} edges and "fill"."""
    k, e = PANEL_CORNER, PANEL_EDGE
    size = 2 * k + e
    c = Canvas(size, size)
    c.rrect((0, 0, size, size), 30, WOOD_DARK)
    c.rrect((3, 3, size - 3, size - 4), 27, WOOD)
    c.rrect((16, 16, size - 16, size - 16), 16, shade(WOOD_DARK, -0.1))
    c.rrect((18, 19, size - 18, size - 18), 14, CREAM)
    for x, y in ((9, 9), (size - 9, 9), (9, size - 9), (size - 9, size - 9)):
        c.circle(x, y, 3.5, shade(WOOD_LIGHT, 0.2))
    img = c.image()
    boxes = {"tl": (0, 0, k, k), "tr": (k + e, 0, size, k), "bl": (0, k + e, k, size),
             "br": (k + e, k + e, size, size), "t": (k, 0, k + e, k), "b": (k, k + e, k + e, size),
             "l": (0, k, k, k + e), "r": (k + e, k, size, k + e), "fill": (k, k, k + e, k + e)}
    return {n: img.crop(b) for n, b in boxes.items()}


def ribbon_blank(w, h, color):
    """A title ribbon without its text (the text is a bone of its own)."""
    c = Canvas(w, h)
    tail = h * 0.5
    dark = shade(color, -0.4)
    c.polygon([(0, h * 0.3), (tail * 1.2, h * 0.3), (tail * 1.2, h), (0, h), (tail * 0.5, h * 0.65)], dark)
    c.polygon([(w, h * 0.3), (w - tail * 1.2, h * 0.3), (w - tail * 1.2, h), (w, h), (w - tail * 0.5, h * 0.65)],
              dark)
    c.rrect((tail * 0.7, 2, w - tail * 0.7, h * 0.82), h * 0.12, color)
    c.rrect((tail * 0.7 + 4, 5, w - tail * 0.7 - 4, h * 0.35), h * 0.1, (255, 255, 255, 50))
    return c.image()


def ribbon_text(text, color, size=40):
    from .paint import text_image
    return text_image(text, size, WHITE, stroke=4, stroke_fill=shade(color, -0.6), pad=4, shadow=False)
