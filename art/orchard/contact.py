"""One overview picture of everything the generator made: every sheet frame,
every stand-alone image, the fonts, and every movement of every project at its
first and last frame (invisible touch/label boxes are outlined in cyan)."""
import os

from PIL import Image, ImageDraw

from . import armature, mockups
from .paint import font
from .preview import atlas_sample, bmfont_sample, render_pose
from .texts import TIPS

BG = (58, 76, 64, 255)
LABEL = (235, 235, 220)
WIDTH = 2400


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


def write(path, res, pfs):
    board = Board()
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
    samples = [(bmfont_sample(res, "gold_big.fnt", "0123456789 +-: 1250"), "gold_big.fnt"),
               (bmfont_sample(res, "018.fnt", "100 tiles, 7000 points"), "018.fnt"),
               (bmfont_sample(res, "018.fnt", TIPS["game_scene_bomb"]), "018.fnt bomb tip"),
               (bmfont_sample(res, "018.fnt", TIPS["game_scene_paint1"]), "018.fnt paint tip"),
               (bmfont_sample(res, "018.fnt", "Bonus: 1820 points  01:00"), "018.fnt"),
               (atlas_sample(res, "+2000"), "020.png '+2000'")]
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
