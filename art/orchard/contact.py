"""One overview picture of everything the generator made: every sheet frame,
every stand-alone image, the fonts, and every movement of every project at its
first and last frame (invisible touch/label boxes are outlined in cyan)."""
import os

from PIL import Image, ImageDraw

from . import armature
from .paint import font

BG = (58, 76, 64, 255)
LABEL = (235, 235, 220)
HOLE = (0, 230, 255, 255)
WIDTH = 2400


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


def _extent(arm, frames):
    sizes = {n: f.size for n, f in frames.items()}
    boxes = []
    for m in [None] + arm.movements:
        for t in ((0, m.frames - 1) if m else (0,)):
            boxes.extend(arm.boxes(arm.pose(m, t), sizes).values())
    return armature.union(boxes)


class Board:
    def __init__(self):
        self.parts = []          # (image, caption) rows appended as sections
        self.sections = []

    def section(self, title, cells, cell_w, cell_h):
        self.sections.append((title, cells, cell_w, cell_h))

    def compose(self):
        f_title, f_small = font(30), font(12, bold=False)
        rows = []
        for title, cells, cw, ch in self.sections:
            per_row = max(1, (WIDTH - 20) // (cw + 10))
            nrows = (len(cells) + per_row - 1) // per_row
            img = Image.new("RGBA", (WIDTH, 50 + nrows * (ch + 28)), BG)
            d = ImageDraw.Draw(img)
            d.text((14, 10), title, font=f_title, fill=(255, 230, 140))
            for i, (pic, label) in enumerate(cells):
                x = 10 + (i % per_row) * (cw + 10)
                y = 50 + (i // per_row) * (ch + 28)
                d.rectangle([x, y, x + cw - 1, y + ch - 1], fill=(44, 58, 48))
                p = pic.copy()
                p.thumbnail((cw, ch), Image.LANCZOS)
                img.alpha_composite(p, (x + (cw - p.size[0]) // 2, y + (ch - p.size[1]) // 2))
                d.text((x + 2, y + ch + 2), label[:34], font=f_small, fill=LABEL)
            rows.append(img)
        total = Image.new("RGBA", (WIDTH, sum(r.size[1] for r in rows)), BG)
        y = 0
        for r in rows:
            total.alpha_composite(r, (0, y))
            y += r.size[1]
        return total


def _bmfont_sample(res, fnt, text, scale=1.0):
    meta, chars = {}, {}
    with open(os.path.join(res, fnt), encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            kv = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            if parts[0] == "common":
                meta = kv
            elif parts[0] == "page":
                meta["file"] = kv["file"].strip('"')
            elif parts[0] == "char":
                chars[int(kv["id"])] = {k: int(v) for k, v in kv.items() if k != "chnl"}
    page = Image.open(os.path.join(res, meta["file"])).convert("RGBA")
    width = sum(chars[ord(c)]["xadvance"] for c in text) + 20
    img = Image.new("RGBA", (width, int(meta["lineHeight"]) + 10), (0, 0, 0, 0))
    x = 10
    for c in text:
        g = chars[ord(c)]
        if g["width"] > 0 and g["height"] > 0:
            glyph = page.crop((g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]))
            img.alpha_composite(glyph, (x + g["xoffset"], 5 + g["yoffset"]))
        x += g["xadvance"]
    return img


def _atlas_sample(res, text):
    src = Image.open(os.path.join(res, "020.png")).convert("RGBA")
    img = Image.new("RGBA", (107 * len(text), 160), (0, 0, 0, 0))
    for i, c in enumerate(text):
        k = ord(c) - ord("+")
        img.alpha_composite(src.crop((k * 107, 0, k * 107 + 107, 160)), (i * 107, 0))
    return img


def write(path, res, pfs):
    board = Board()
    from . import mockups
    board.section("Screens as the code assembles them (640 x 1136)", mockups.screens(res, pfs), 300, 533)
    for pf in pfs:
        cells = [(pf.sheet.frames[n], n) for n in sorted(pf.sheet.frames)]
        board.section("Frames of %s (%d)" % (pf.sheet_png, len(cells)), cells, 130, 100)
    files = []
    for root, _, names in os.walk(res):
        for n in names:
            rel = os.path.relpath(os.path.join(root, n), res)
            if rel.endswith((".png", ".jpg")) and not rel.startswith("Scenes"):
                files.append(rel)
    board.section("Images", [(Image.open(os.path.join(res, r)).convert("RGBA"), r) for r in sorted(files)],
                  130, 100)
    from .texts import TIPS
    samples = [(_bmfont_sample(res, "gold_big.fnt", "0123456789 +-: 1250"), "gold_big.fnt"),
               (_bmfont_sample(res, "018.fnt", "100 tiles, 7000 points"), "018.fnt"),
               (_bmfont_sample(res, "018.fnt", TIPS["game_scene_bomb"]), "018.fnt bomb tip"),
               (_bmfont_sample(res, "018.fnt", TIPS["game_scene_paint1"]), "018.fnt paint tip"),
               (_bmfont_sample(res, "018.fnt", "Bonus: 1820 points  01:00"), "018.fnt"),
               (_atlas_sample(res, "+2000"), "020.png '+2000'")]
    board.section("Fonts", samples, 380, 90)
    for pf in pfs:
        frames = pf.sheet.frames
        for arm in pf.armatures:
            x0, y0, x1, y1 = _extent(arm, frames)
            cw, ch = 150, 210
            k = min((cw - 8) / max(1, x1 - x0), (ch - 8) / max(1, y1 - y0))
            origin = (cw / 2 - k * (x0 + x1) / 2, ch / 2 + k * (y0 + y1) / 2)
            cells = []
            for m in arm.movements:
                for t, tag in ((0, "first"), (m.frames - 1, "last")):
                    pic = render_pose(arm, frames, arm.pose(m, t), (cw, ch), k, origin)
                    cells.append((pic, "%s %s" % (m.name, tag)))
            board.section("%s (%s)" % (arm.name, pf.project_path), cells, cw, ch)
    img = board.compose()
    # a 256-colour palette keeps the committed picture under 1 MB
    img.convert("RGB").quantize(colors=256, method=Image.Quantize.FASTOCTREE).save(path, "PNG", optimize=True)
