"""Drawing what the game would draw, for the pictures that show the assets:
an animation pose, a line of a bitmap font, a line of the character map. The
contact sheet (contact.py) and the assembled screens (mockups.py) both draw
through it."""
import os

from PIL import Image, ImageDraw

from . import armature, bmfont

HOLE = (0, 230, 255, 255)  # outline of an invisible touch/label box


def _inverse(a, b, c, d, e, f):
    det = a * e - b * d
    if abs(det) < 1e-9:
        return None
    ia, ib, id_, ie = e / det, -b / det, -d / det, a / det
    return (ia, ib, -(ia * c + ib * f), id_, ie, -(id_ * c + ie * f))


def render_pose(arm, frames, pose, size, k, origin, outline_holes=True):
    """Draws pose onto a transparent image of `size`; 1 project unit = k pixels."""
    out = Image.new("RGBA", size, (0, 0, 0, 0))
    holes = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    outlines = []
    mats, alphas = arm.world(pose)
    order = sorted(range(len(arm.bones)), key=lambda i: (pose[arm.bones[i].name]["z"], i))
    ox, oy = origin
    for i in order:
        b = arm.bones[i]
        d = pose[b.name]["display"]
        if d < 0 or d >= len(b.displays):
            continue
        name = b.displays[d][1]
        src = frames[name]
        w, h = src.size
        m = mats[b.name]
        if name.endswith("clear.png"):
            if not outline_holes:
                continue
            pts = [armature.apply(m, (sx * w / 2, sy * h / 2)) for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
            outlines.append([(ox + k * x, oy - k * y) for x, y in pts])
            continue
        alpha = alphas[b.name]
        if alpha <= 0.01:
            continue
        pre = max(k * max(abs(m[0]), abs(m[4]), abs(m[1]), abs(m[3]), 0.05), 0.02)
        pw, ph = max(1, int(round(w * pre))), max(1, int(round(h * pre)))
        small = src.resize((pw, ph), Image.LANCZOS)
        sx_, sy_ = w / pw, h / ph
        F = (k * m[0] * sx_, -k * m[1] * sy_, ox + k * (m[2] - m[0] * w / 2 + m[1] * h / 2),
             -k * m[3] * sx_, k * m[4] * sy_, oy - k * (m[5] - m[3] * w / 2 + m[4] * h / 2))
        inv = _inverse(*F)
        if inv is None:
            continue
        layer = small.transform(size, Image.AFFINE, inv, resample=Image.BILINEAR)
        if alpha < 0.999:
            layer.putalpha(layer.getchannel("A").point(lambda v, a=alpha: int(v * a)))
        out.alpha_composite(layer)
    d = ImageDraw.Draw(out)
    for poly in outlines:
        d.line(poly + [poly[0]], fill=HOLE, width=1)
    return out


def bmfont_sample(res, fnt, text, scale=1.0):
    """The text set in the font as the game's labels set it (one line)."""
    meta, chars = bmfont.read(os.path.join(res, fnt))
    page = Image.open(os.path.join(res, meta["file"])).convert("RGBA")
    width = sum(chars[c]["xadvance"] for c in text) + 20
    img = Image.new("RGBA", (width, int(meta["lineHeight"]) + 10), (0, 0, 0, 0))
    x = 10
    for c in text:
        g = chars[c]
        if g["width"] > 0 and g["height"] > 0:
            glyph = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            img.alpha_composite(glyph, (x + g["xoffset"], 5 + g["yoffset"]))
        x += g["xadvance"]
    return img


def atlas_sample(res, text):
    """The text in the character map "020.png" (107 x 160 per character from '+')."""
    src = Image.open(os.path.join(res, "020.png")).convert("RGBA")
    img = Image.new("RGBA", (107 * len(text), 160), (0, 0, 0, 0))
    for i, c in enumerate(text):
        k = ord(c) - ord("+")
        img.alpha_composite(src.crop((k * 107, 0, k * 107 + 107, 160)), (i * 107, 0))
    return img
