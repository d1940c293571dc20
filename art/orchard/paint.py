"""Small drawing toolkit on top of PIL: supersampled shapes, gradients, text.

Everything is drawn at SS times the final size and reduced with a Lanczos
filter, which gives smooth edges without any extra dependency.
"""
import math
import os

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# The orchard palette shared by every screen.
LEAF = (86, 160, 60)
LEAF_DARK = (46, 104, 38)
LEAF_LIGHT = (168, 214, 96)
WOOD = (176, 112, 58)
WOOD_DARK = (108, 62, 28)
WOOD_LIGHT = (222, 164, 96)
CREAM = (255, 246, 222)
SKY = (128, 200, 238)
SKY_LIGHT = (212, 238, 250)
GOLD = (255, 206, 64)
GOLD_DARK = (196, 120, 20)
INK = (74, 42, 18)
WHITE = (255, 255, 255)
RED = (222, 48, 40)
GEM = (64, 196, 236)


def font(size, bold=True, condensed=False, serif=False):
    name = "DejaVu" + ("Serif" if serif else "Sans")
    if condensed:
        name += "Condensed"
    if bold:
        name += "-Bold"
    return ImageFont.truetype(os.path.join(FONT_DIR, name + ".ttf"), size)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a if len(c) == 3 else c[3])


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, f):
    """f > 0 brightens towards white, f < 0 darkens towards black."""
    if f >= 0:
        return mix(c, (255, 255, 255)[: len(c)], f)
    return mix(c, (0, 0, 0)[: len(c)], -f)


class Canvas:
    """A transparent RGBA picture of w x h final pixels, drawn at SS times."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), fill)

    def _s(self, v):
        return v * SS

    def box(self, b):
        return [b[0] * SS, b[1] * SS, b[2] * SS, b[3] * SS]

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def ellipse(self, b, fill, outline=None, width=0):
        lay = self.layer()
        ImageDraw.Draw(lay).ellipse(self.box(b), fill=fill, outline=outline, width=int(width * SS))
        self.paste(lay)

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def rrect(self, b, r, fill, outline=None, width=0):
        lay = self.layer()
        ImageDraw.Draw(lay).rounded_rectangle(self.box(b), radius=r * SS, fill=fill, outline=outline,
                                              width=int(width * SS))
        self.paste(lay)

    def polygon(self, pts, fill, outline=None, width=0):
        lay = self.layer()
        d = ImageDraw.Draw(lay)
        sp = [(x * SS, y * SS) for x, y in pts]
        d.polygon(sp, fill=fill)
        if outline and width:
            d.line(sp + [sp[0]], fill=outline, width=int(width * SS), joint="curve")
        self.paste(lay)

    def line(self, pts, fill, width, round_caps=True):
        lay = self.layer()
        d = ImageDraw.Draw(lay)
        sp = [(x * SS, y * SS) for x, y in pts]
        d.line(sp, fill=fill, width=int(width * SS), joint="curve")
        if round_caps:
            r = width * SS / 2
            for x, y in (sp[0], sp[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        self.paste(lay)

    def arc(self, b, start, end, fill, width):
        lay = self.layer()
        ImageDraw.Draw(lay).arc(self.box(b), start, end, fill=fill, width=int(width * SS))
        self.paste(lay)

    def masked(self, mask_fn, fill_img):
        """Composite fill_img (full-size RGBA) through a mask drawn by mask_fn(ImageDraw)."""
        mask = Image.new("L", self.img.size, 0)
        mask_fn(ImageDraw.Draw(mask), SS)
        lay = self.layer()
        lay.paste(fill_img, (0, 0), ImageChops.multiply(mask, fill_img.getchannel("A")))
        self.paste(lay)

    def vgradient(self, top, bottom):
        return vgradient(self.img.size[0], self.img.size[1], top, bottom)

    def text(self, xy, s, size, fill, anchor="mm", stroke=0, stroke_fill=None, bold=True,
             condensed=False, serif=False, shadow=None):
        f = font(int(size * SS), bold=bold, condensed=condensed, serif=serif)
        x, y = xy[0] * SS, xy[1] * SS
        if shadow:
            lay = self.layer()
            ImageDraw.Draw(lay).text((x + shadow[0] * SS, y + shadow[1] * SS), s, font=f,
                                     fill=shadow[2], anchor=anchor, stroke_width=int(stroke * SS),
                                     stroke_fill=shadow[2])
            lay = lay.filter(ImageFilter.GaussianBlur(SS))
            self.paste(lay)
        lay = self.layer()
        ImageDraw.Draw(lay).text((x, y), s, font=f, fill=fill, anchor=anchor,
                                 stroke_width=int(stroke * SS), stroke_fill=stroke_fill)
        self.paste(lay)

    def glow(self, radius, color):
        """Soft halo of the current silhouette behind the picture."""
        a = self.img.getchannel("A").filter(ImageFilter.MaxFilter(5)).filter(
            ImageFilter.GaussianBlur(radius * SS))
        halo = Image.new("RGBA", self.img.size, rgba(color, 255))
        halo.putalpha(a.point(lambda v: min(255, v * 2)))
        self.img = Image.alpha_composite(halo, self.img)

    def drop_shadow(self, dx, dy, blur, alpha=110):
        a = self.img.getchannel("A").filter(ImageFilter.GaussianBlur(blur * SS))
        sh = Image.new("RGBA", self.img.size, (40, 20, 0, 0))
        sh.putalpha(a.point(lambda v: v * alpha // 255))
        moved = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        moved.paste(sh, (int(dx * SS), int(dy * SS)))
        self.img = Image.alpha_composite(moved, self.img)

    def image(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def vgradient(w, h, top, bottom):
    """Vertical gradient image (RGBA) from colour top to colour bottom."""
    top, bottom = rgba(top), rgba(bottom)
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        col.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)))
    return col.resize((w, h))


def radial(w, h, inner, outer, cx=0.5, cy=0.5, power=1.0):
    """Radial gradient, small then upscaled (smooth enough for backgrounds)."""
    sw, sh = max(2, w // 4), max(2, h // 4)
    img = Image.new("RGBA", (sw, sh))
    inner, outer = rgba(inner), rgba(outer)
    rmax = math.hypot(max(cx, 1 - cx) * sw, max(cy, 1 - cy) * sh)
    for y in range(sh):
        for x in range(sw):
            t = math.hypot(x - cx * sw, y - cy * sh) / rmax
            img.putpixel((x, y), mix(inner, outer, min(1.0, t) ** power))
    return img.resize((w, h), Image.BICUBIC)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clear(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def text_image(s, size, fill, stroke=0, stroke_fill=None, pad=6, condensed=False, shadow=True,
               serif=False):
    """A tight picture of one line of text with an outline and a soft shadow."""
    f = font(size, condensed=condensed, serif=serif)
    x0, y0, x1, y1 = f.getbbox(s, stroke_width=stroke, anchor="ls")
    w = int(x1 - x0) + pad * 2 + 4
    h = int(y1 - y0) + pad * 2 + 4
    c = Canvas(w, h)
    c.text((pad - x0, pad - y0), s, size, fill, anchor="ls", stroke=stroke, stroke_fill=stroke_fill,
           condensed=condensed, serif=serif, shadow=(0, 3, (60, 30, 0, 150)) if shadow else None)
    return c.image()


def multiline_image(lines, size, fill, width, line_gap=1.35, align="center", stroke=0,
                    stroke_fill=None):
    """A block of text lines (each a (text, size_factor, colour or None) or a str)."""
    rows = []
    for ln in lines:
        if isinstance(ln, str):
            ln = (ln, 1.0, None)
        rows.append(ln)
    h = int(sum(size * r[1] * line_gap for r in rows)) + 12
    c = Canvas(width, h)
    y = 6
    for text, k, col in rows:
        sz = size * k
        if text:
            x = width / 2 if align == "center" else 8
            c.text((x, y + sz * line_gap / 2), text, sz, col or fill,
                   anchor="mm" if align == "center" else "lm", stroke=stroke, stroke_fill=stroke_fill)
        y += sz * line_gap
    img = c.image()
    box = img.getbbox()
    if box and align == "center":
        # trim the empty sides evenly, so the text stays centred on its bone
        side = max(0, min(box[0], width - box[2]) - 4)
        img = img.crop((side, 0, width - side, img.size[1]))
    return img
