"""Screens put together the way the game's code builds them (background, HUD
or popup project, buttons stretched or fitted over their bones, labels on their
bones, tiles on the board), for the contact sheet. A layout mistake shows here."""
import os
import random

from PIL import Image

from .preview import atlas_sample, bmfont_sample, render_pose
from .texts import TIPS

W, H = 640, 1136


class Screen:
    def __init__(self, res, armatures, frames):
        self.res = res
        self.arms = armatures
        self.frames = frames
        self.img = Image.open(os.path.join(res, "bg_back.jpg")).convert("RGBA").resize((W, H))

    def _pose(self, name, movement, at_end):
        a = self.arms[name]
        m = a.get_movement(movement) if movement else None
        return a, a.pose(m, (m.frames - 1) if (m and at_end) else 0)

    def boxes(self, name, movement=None, at_end=True, cx=W / 2, cy=H / 2, sx=1.0):
        """Screen rectangles (y up) of the bones, as the code reads them."""
        a, pose = self._pose(name, movement, at_end)
        sizes = {n: f.size for n, f in self.frames.items()}
        return {n: (cx + b[0] * sx, cy + b[1] * sx, cx + b[2] * sx, cy + b[3] * sx)
                for n, b in a.boxes(pose, sizes).items()}

    def project(self, name, movement=None, at_end=True, cx=W / 2, cy=H / 2, sx=1.0):
        a, pose = self._pose(name, movement, at_end)
        self.img.alpha_composite(render_pose(a, self.frames, pose, (W, H), sx, (cx, H - cy), outline_holes=False))
        return self.boxes(name, movement, at_end, cx, cy, sx)

    def picture(self, file, rect, mode="stretch"):
        src = Image.open(os.path.join(self.res, file)).convert("RGBA")
        x0, y0, x1, y1 = rect
        w, h = x1 - x0, y1 - y0
        if mode == "width":
            h = src.size[1] * w / src.size[0]
        elif mode == "height":
            w = src.size[0] * h / src.size[1]
        self.paste(src.resize((max(1, int(w)), max(1, int(h))), Image.LANCZOS), ((x0 + x1) / 2, (y0 + y1) / 2))

    def paste(self, pic, centre):
        x = int(centre[0] - pic.size[0] / 2)
        y = int(H - centre[1] - pic.size[1] / 2)
        self.img.alpha_composite(pic, (x, y)) if x >= 0 and y >= 0 else self._clip_paste(pic, x, y)

    def _clip_paste(self, pic, x, y):
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        layer.paste(pic, (x, y))
        self.img.alpha_composite(layer)

    def label(self, font, text, centre, scale=1.0):
        pic = bmfont_sample(self.res, font, text)
        pic = pic.crop(pic.getbbox() or (0, 0, 1, 1))
        self.paste(pic.resize((max(1, int(pic.size[0] * scale)), max(1, int(pic.size[1] * scale))), Image.LANCZOS),
                   centre)

    def atlas(self, text, centre, scale):
        pic = atlas_sample(self.res, text)
        self.paste(pic.resize((int(pic.size[0] * scale), int(pic.size[1] * scale)), Image.LANCZOS), centre)

    def dim(self):
        self.picture("popup_bg.png", (0, 0, W, H))

    def board(self, cols, rows, seed, bottom=138.0, selected=()):
        c = 0.96 * W / cols
        frames = self.frames
        rnd = random.Random(seed)
        kinds = ("apple", "mango", "blueberry", "watermelon", "grape")
        for r in range(rows):
            for col in range(cols):
                kind = kinds[rnd.randrange(5)]
                look = "_open1" if (r, col) in selected else ""
                pic = frames[kind + look + ".png"].resize((int(c), int(c)), Image.LANCZOS)
                self.paste(pic, (W / 2 + c * (col - cols / 2 + 0.5), bottom + c * (r + 0.5)))
        return c


def centre(rect):
    return ((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2)


def classic(s, info="12 tiles, 720 points"):
    boxes = s.project("scenenormal", "blockscene2")
    for bone, img in (("box_bomb", "btns/Btn_Boom_Normal.png"), ("box_paint", "btns/Btn_Brush_Highlight.png"),
                      ("box_rainbow", "btns/Btn_Change_Normal.png")):
        s.picture(img, boxes[bone])
        b = boxes[bone]
        s.label("gold_big.fnt", "3", (b[2] - 0.2 * (b[2] - b[0]), b[1] + 0.2 * (b[3] - b[1])), 0.85)
    s.label("gold_big.fnt", "12480", centre(boxes["box_score"]), 1.25)
    s.label("gold_big.fnt", "3000", centre(boxes["box_target"]), 0.8)
    s.label("gold_big.fnt", "25", centre(boxes["box_starnum"]), 1.0)
    sb = boxes["box_score"]
    s.label("018.fnt", info, (W / 2, centre(sb)[1] - 2.5 * (sb[3] - sb[1])), 1.2)
    s.board(10, 10, 7, selected={(2, 3), (2, 4), (3, 4), (3, 5)})
    return s


def timed(s):
    boxes = s.project("scenetime", "blockscene1")
    bar = boxes["main_time_bar"]
    s.project("scenetime_bar1", "time1", at_end=False, cx=centre(bar)[0], cy=centre(bar)[1],
              sx=(bar[2] - bar[0]) / 296.0)
    for bone, img in (("box_bomb", "btns/Btn_Boom_Normal.png"), ("box_paint", "btns/Btn_Brush_Normal.png"),
                      ("box_rainbow", "btns/Btn_Change_Normal.png")):
        s.picture(img, boxes[bone])
    s.label("gold_big.fnt", "4250", centre(boxes["box_score"]), 1.25)
    s.label("gold_big.fnt", "25", centre(boxes["box_starnum"]), 1.0)
    s.label("018.fnt", "00:42", centre(boxes["main_time_clock"]), 0.85)
    s.board(7, 8, 11)
    return s


def menu(s):
    boxes = s.project("scene_main", "main2")
    for bone, img in (("main_stage", "btns/main_stage.png"), ("main_time", "btns/main_time.png"),
                      ("main_btn_help", "btns/main_btn_help.png"), ("main_btn_sound", "btns/main_btn_sound.png"),
                      ("box_tousu", "btns/btn_back.png")):
        s.picture(img, boxes[bone])
    for bone, arm in (("box_btn_draw", "arma_draw"), ("box_btn_gift", "arma_gift")):
        b = boxes[bone]
        s.project(arm, "box_jump1", at_end=False, cx=centre(b)[0], cy=centre(b)[1], sx=(b[2] - b[0]) / 140.0)
    s.label("gold_big.fnt", "125", centre(boxes["box_diamond"]), 1.0)
    s.label("gold_big.fnt", "4", centre(boxes["box_stamina"]), 1.0)
    s.label("018.fnt", "9:41", centre(boxes["box_secleft"]), 1.0)
    return s


def popup(s, name, movement, buttons=(), labels=(), at_end=True, dim=True):
    if dim:
        s.dim()
    boxes = s.project(name, movement, at_end=at_end)
    for bone, img, mode in buttons:
        s.picture(img, boxes[bone], mode)
    for bone, font, text, scale in labels:
        if font == "020.png":
            s.atlas(text, centre(boxes[bone]), scale)
        else:
            s.label(font, text, centre(boxes[bone]), scale)
    return boxes


def screens(res, pfs):
    arms = {a.name: a for pf in pfs for a in pf.armatures}
    frames = {}
    for pf in pfs:
        frames.update(pf.sheet.frames)

    def new():
        return Screen(res, arms, frames)

    out = [(classic(new()).img, "classic game"), (timed(new()).img, "timed game"), (menu(new()).img, "main menu")]

    s = classic(new())
    boxes = s.project("scene_popup", "popup5_1")
    s.atlas("12", centre(boxes["box_num_guan"]), 0.65)
    b = boxes["box_num_fen"]
    s.atlas("3000", centre(b), (b[2] - b[0]) / (107 * 4))
    out.append((s.img, "level banner"))
    s = classic(new(), info=TIPS["game_scene_paint2"])
    c, row, col = 61.44, 5, 5                     # the touched cell
    arrow = Image.open(os.path.join(res, "btns/paint_arrow.png")).convert("RGBA")
    top = 138 + c * (row + 1)
    s.paste(arrow, (W / 2 + c * (col - 5) + c / 2, top))
    panel_y = 138 + c * row + 0.5 * c + arrow.size[1] + 50
    boxes = s.project("layer_paint", "wait1", cy=panel_y)
    s.picture("btns/btn_changecolour_normal.png", boxes["back"])
    out.append((s.img, "colour picker"))
    s = classic(new())
    popup(s, "popup_word", "word4_1", dim=False)
    out.append((s.img, "praise word"))
    s = classic(new())
    popup(s, "popup_pause", "pause1", [("btn_back", "btns/btn_main_return.png", "width"),
                                       ("btn_goon", "btns/btn_fail_continue.png", "width")])
    out.append((s.img, "pause"))
    s = classic(new())
    # the countdown sits under the dimmer and the panel, seen through the panel's window
    s.label("gold_big.fnt", "5", centre(s.boxes("popup_over", "over1")["box_num4"]), 1.5)
    popup(s, "popup_over", "over1", [("box_num3", "btns/btn_fail_continue.png", "width")])
    out.append((s.img, "game over"))
    s = new()
    popup(s, "popup_result", "result1", [("box_num3", "btns/btn_result_restart.png", "height")],
          [("box_num5", "018.fnt", "4250", 1.5), ("box_num4", "gold_big.fnt", "6120", 1.0),
           ("box_diamond0", "gold_big.fnt", "128", 1.0), ("box_stamina0", "gold_big.fnt", "4", 1.0),
           ("box_secleft0", "018.fnt", "9:41", 1.0)], dim=False)
    boxes = s.boxes("popup_result", "result1")
    for k in (1, 2, 3):
        x, y = centre(boxes["box%d" % k])
        s.project("select_dia", "dia1", cx=x, cy=y)
    out.append((s.img, "result"))
    s = menu(new())
    popup(s, "popup_stamina", "stamina1", [("box_stamina_btn1", "btns/stamina_popup_btn1.png", "stretch"),
                                           ("box_stamina_btn2", "btns/stamina_popup_btn2.png", "stretch")])
    out.append((s.img, "stamina"))
    s = menu(new())
    popup(s, "popup_draw1", "roll3_3", [("box_menu", "btns/btn_draw_drawlayer.png", "stretch")])
    out.append((s.img, "lucky draw after roll3_3"))
    s = menu(new())
    popup(s, "popup_buy", "buy1", [("box_num3", "btns/btn_buy_buylayer.png", "stretch")])
    out.append((s.img, "advert offer"))
    s = menu(new())
    popup(s, "popup_newgift", "newgift1", [("box_num3", "btns/btn_buy_buylayer.png", "height")])
    out.append((s.img, "daily gift"))
    s = menu(new())
    popup(s, "popup_help", "popuphelp1")
    out.append((s.img, "help"))
    s = menu(new())
    boxes = popup(s, "popup_award", "award")
    b = boxes["box_card"]
    s.project("arma_card", "open3", cx=centre(b)[0], cy=centre(b)[1], sx=(b[2] - b[0]) / 240.0)
    out.append((s.img, "prize card"))
    return out
