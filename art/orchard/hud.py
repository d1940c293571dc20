"""In-game projects: the two HUDs, the time bar, the colour picker, the cover,
the level/score pop-up and the praise words."""
from PIL import Image

from . import anim, build, fruits, widgets
from .armature import EASE_IN_OUT, EASE_OUT
from .paint import (CREAM, GEM, GOLD, INK, LEAF, LEAF_DARK, LEAF_LIGHT, RED, SKY, WHITE, WOOD,
                    WOOD_DARK, Canvas, shade, text_image, vgradient)

CANVAS_W, CANVAS_H = 640, 1136


def shelf(w, h, u=0.5):
    """The wooden shelf behind the HUD's top rows, with leaves hanging under it.
    w x h are display units; the picture is drawn at u times that size."""
    c = Canvas(int(w * u), int(h * u))

    def b(x0, y0, x1, y1):
        return (x0 * u, y0 * u, x1 * u, y1 * u)

    # rounded lower corners, so the plank ends cleanly where wide screens show the background beside it
    c.rrect(b(2, -30, w - 2, h - 22), 26 * u, (60, 30, 10, 80))
    c.rrect(b(2, -30, w - 2, h - 26), 24 * u, WOOD_DARK + (235,))
    c.rrect(b(5, -30, w - 5, h - 32), 22 * u, WOOD + (235,))
    widgets.wood_grain(c, b(0, 6, w, h - 36), WOOD, lines=5)
    for i in range(11):
        x = 14 + i * (w - 28) / 10
        c.ellipse(b(x - 13, h - 36, x + 13, h - 4 - (i % 3) * 4), (LEAF if i % 2 else LEAF_DARK))
    return c.image()


def caption(text, size=18, fill=CREAM):
    return text_image(text, size, fill, stroke=3, stroke_fill=(70, 36, 12), pad=3, shadow=False)


def _canvas(pf, arm):
    pf.hole(arm, "canvas", 0, 0, CANVAS_W, CANVAS_H, z=-10)


def _item_slots(pf, arm, xs, y, size):
    for name, x in zip(("box_bomb", "box_paint", "box_rainbow"), xs):
        pf.art(arm, name, pf.prefix + "hud_slot%d.png" % size, lambda: widgets.icon_slot(size, size),
               x, y, z=2)


def scenenormal(pf):
    a = pf.armature("scenenormal")
    _canvas(pf, a)
    pf.art(a, "shelf", "hud_shelf.png", lambda: shelf(640, 156), 0, 490, z=0, scale=2)
    pf.art(a, "box_pause", "hud_pause.png",
           lambda: widgets.round_button(64, LEAF, widgets.icon_pause), -276, 528, z=2)
    pf.art(a, "box_score", "hud_score.png", lambda: widgets.plate(240, 56), -30, 528, z=1)
    pf.art(a, "main_diamond", "hud_diamond196.png",
           lambda: widgets.counter(196, 60, widgets.icon_gem), 206, 528, z=1)
    pf.hole(a, "box_starnum", 222, 528, 110, 40, z=3)
    pf.art(a, "box_target", "hud_target.png", lambda: widgets.plate(200, 44, (60, 110, 40)), -190, 452,
           z=1)
    pf.art(a, "target_caption", "hud_caption_target.png", lambda: caption("TARGET"), -190, 486, z=2)
    _item_slots(pf, a, (96, 180, 264), 452, 72)
    pf.hole(a, "box_congrat", 0, 40, 300, 110)
    pf.hole(a, "box_congrat1", -150, -110, 240, 100)
    pf.hole(a, "box_congrat2", 150, 120, 240, 100)

    m = a.movement("blockscene2", 15)
    anim.fade(m, "shelf", 0, 7, 0, 255)
    for b in ("box_score", "box_target", "target_caption"):
        anim.fade(m, b, 0, 8, 0, 255)
    for i, b in enumerate(("box_pause", "main_diamond", "box_bomb", "box_paint", "box_rainbow")):
        anim.pop_in(m, b, 2 + i, min(14, 9 + i), s0=0.2)
    return a


def scenetime(pf):
    a = pf.armature("scenetime")
    _canvas(pf, a)
    pf.art(a, "shelf", "hud_shelf_time.png", lambda: shelf(640, 164), 0, 486, z=0, scale=2)
    pf.art(a, "back_btn", "hud_back.png", lambda: widgets.round_button(56, (220, 120, 40), widgets.icon_home),
           -280, 528, z=2)
    pf.art(a, "box_score", "hud_score_time.png", lambda: widgets.plate(200, 56), -110, 528, z=1)
    pf.art(a, "main_diamond", "hud_diamond176.png",
           lambda: widgets.counter(176, 56, widgets.icon_gem), 104, 528, z=1)
    pf.hole(a, "box_starnum", 118, 528, 100, 40, z=3)
    pf.art(a, "option_btn", "hud_option.png", lambda: widgets.round_button(56, LEAF, widgets.icon_pause),
           276, 528, z=2)
    pf.art(a, "main_time_clock", "hud_clock.png", lambda: widgets.plate(84, 40, (60, 110, 40)), -262, 446,
           z=1)
    pf.hole(a, "main_time_bar", -64, 446, 296, 32, z=1)
    _item_slots(pf, a, (134, 206, 278), 446, 68)
    pf.hole(a, "box_congrat", 0, 60, 300, 110)
    pf.hole(a, "box_congrat1", -150, -100, 240, 100)
    pf.hole(a, "box_congrat2", 150, 180, 240, 100)

    m = a.movement("blockscene1", 12)
    anim.fade(m, "shelf", 0, 8, 0, 255)
    for b in ("box_score", "main_diamond", "main_time_clock", "back_btn", "option_btn",
              "box_bomb", "box_paint", "box_rainbow"):
        anim.fade(m, b, 2, 11, 0, 255)
    return a


BAR_W, BAR_H = 296, 32


def scenetime_bar1(pf):
    a = pf.armature("scenetime_bar1")

    def bg():
        c = Canvas(BAR_W, BAR_H)
        c.rrect((0, 0, BAR_W, BAR_H), BAR_H / 2, WOOD_DARK)
        c.rrect((3, 3, BAR_W - 3, BAR_H - 3), BAR_H / 2 - 3, (50, 28, 12))
        return c.image()

    fill_w = BAR_W - 12

    def fill():
        c = Canvas(fill_w, BAR_H - 12)
        g = vgradient(fill_w * 4, (BAR_H - 12) * 4, (170, 236, 90), (60, 160, 40))
        c.masked(lambda d, s: d.rounded_rectangle([0, 0, fill_w * s, (BAR_H - 12) * s], radius=(BAR_H - 12) * s / 2,
                                                  fill=255), g)
        c.rrect((6, 2, fill_w - 6, 7), 3, (255, 255, 255, 90))
        return c.image()

    pf.art(a, "bar_bg", "bar_bg.png", bg, 0, 0, z=0)
    pf.art(a, "bar_fill", "bar_fill.png", fill, 0, 0, z=1)
    pf.art(a, "bar_shine", "bar_shine.png", lambda: widgets.sparkle(28), -fill_w / 2 + 10, 0, z=2, alpha=0)

    m = a.movement("time2", 30, loop=True)
    m.key("bar_shine", 0, x=-fill_w / 2 + 10, alpha=0, ease=EASE_IN_OUT)
    m.key("bar_shine", 10, x=0, alpha=255, ease=EASE_IN_OUT)
    m.key("bar_shine", 20, x=fill_w / 2 - 10, alpha=0)
    m = a.movement("time1", 640)                  # 21.3 s authored = 61 s at speed 0.35
    m.key("bar_fill", 0, sx=1, x=0)
    m.key("bar_fill", 639, sx=0.0, x=-fill_w / 2)
    anim.hide(m, "bar_shine")
    return a


def layer_paint(pf):
    a = pf.armature("layer_paint")

    def strip():
        c = Canvas(640, 100)
        c.rrect((0, 4, 640, 100), 22, (60, 30, 10, 90))
        c.rrect((0, 0, 640, 96), 22, WOOD_DARK)
        c.rrect((4, 4, 636, 92), 19, WOOD)
        widgets.wood_grain(c, (10, 8, 630, 88), WOOD, lines=4)
        return c.image()

    pf.art(a, "panel", "paint_panel.png", strip, 0, 0, z=0)
    colours = {"red": (226, 44, 38), "yellow": (255, 196, 30), "blue": (52, 96, 220),
               "green": (72, 170, 56), "purple": (150, 60, 190)}
    for i, (name, kind) in enumerate(zip(("red", "yellow", "blue", "green", "purple"), fruits.KINDS)):
        def swatch(col=colours[name], kind=kind):
            c = Canvas(80, 80)
            c.circle(40, 42, 37, (60, 30, 10, 110))
            c.circle(40, 40, 37, CREAM)
            c.circle(40, 40, 32, col)
            img = c.image()
            f = fruits.fruit(kind, "").resize((58, 58), Image.LANCZOS)
            img.alpha_composite(f, (11, 10))
            return img
        pf.art(a, name, "paint_%s.png" % name, swatch, -250 + 100 * i, 0, z=1)
    pf.hole(a, "back", 265, 0, 70, 70, z=1)
    m = a.movement("wait1", 30, loop=True)
    m.key("panel", 0, alpha=255)
    return a


def scene_cover(pf):
    a = pf.armature("scene_cover")

    def curtain():
        c = Canvas(80, 142)
        c.img.paste(vgradient(80 * 4, 142 * 4, (120, 196, 86), (40, 104, 38)))
        for i in range(14):
            x, y = (i * 37) % 80, (i * 53) % 142
            c.ellipse((x - 9, y - 5, x + 9, y + 5), (255, 255, 255, 24))
        return c.image()

    def emblem():
        c = Canvas(220, 220)
        c.circle(110, 112, 100, (30, 80, 30, 120))
        c.circle(110, 108, 96, CREAM)
        c.circle(110, 108, 86, LEAF_LIGHT)
        img = c.image()
        for k, (x, y) in zip(fruits.KINDS, ((30, 36), (102, 36), (66, 92), (30, 148), (102, 148))):
            pass
        f = fruits.fruit("apple", "_open1").resize((130, 130), Image.LANCZOS)
        img.alpha_composite(f, (45, 38))
        return img

    pf.art(a, "curtain", "cover_curtain.png", curtain, 0, 0, z=0, scale=8)
    pf.art(a, "emblem", "cover_emblem.png", emblem, 0, 0, z=1)
    m = a.movement("cover1", 12)
    m.key("curtain", 0, alpha=255, ease=EASE_IN_OUT)
    m.key("curtain", 11, alpha=0)
    m.key("emblem", 0, alpha=255, sx=1, sy=1, ease=EASE_IN_OUT)
    m.key("emblem", 8, alpha=0, sx=1.6, sy=1.6)
    m = a.movement("cover2", 10)
    m.key("curtain", 0, alpha=0, ease=EASE_IN_OUT)
    m.key("curtain", 9, alpha=255)
    m.key("emblem", 0, alpha=0, sx=0.4, sy=0.4, ease=EASE_OUT)
    m.key("emblem", 9, alpha=255, sx=1, sy=1)
    return a


def word_art(text, size, fill, stroke_fill, max_width=None, condensed=False):
    """Big outlined word; shrinks until it fits max_width."""
    while True:
        img = text_image(text, size, fill, stroke=max(4, size // 9), stroke_fill=stroke_fill, pad=8,
                         condensed=condensed)
        if max_width is None or img.size[0] <= max_width or size <= 20:
            return img
        size -= 2


def scene_popup(pf):
    a = pf.armature("scene_popup")
    build.panel(pf, a, "panel", 0, -10, 540, 420, z=0)
    build.title(pf, a, "title_level", 0, 200, "Level", LEAF_DARK, z=2, width=420)
    build.title(pf, a, "title_left", 0, 200, "Tiles left", RED, z=2, width=420)
    pf.art(a, "cap_target", "pop_cap_target.png", lambda: caption("Target", 34, (255, 226, 120)), 0, -38, z=2)
    pf.art(a, "cap_bonus", "pop_cap_bonus.png", lambda: caption("Bonus", 34, (255, 226, 120)), 0, -38, z=2)
    pf.art(a, "plate_guan", "pop_plate_guan.png", lambda: widgets.plate(230, 112, (110, 60, 26)), 0, 70, z=1)
    pf.art(a, "plate_fen", "pop_plate_fen.png", lambda: widgets.plate(368, 112, (110, 60, 26)), 0, -122, z=1)
    pf.hole(a, "box_num_guan", 0, 70, 210, 104, z=3)
    pf.hole(a, "box_num_fen", 0, -122, 348, 104, z=3)
    pf.art(a, "ready", "pop_ready.png", lambda: word_art("Ready?", 96, (255, 236, 120), (120, 60, 10)), 0, 40,
           z=4, display=-1)
    pf.art(a, "go", "pop_go.png", lambda: word_art("Go!", 140, (150, 240, 90), (30, 90, 20)), 0, 40, z=4,
           display=-1)
    pf.art(a, "timeup", "pop_timeup.png", lambda: word_art("Time's up!", 84, (255, 150, 90), (120, 30, 10)),
           0, 40, z=4, display=-1)

    banner_bones = ("panel", "plate_guan", "plate_fen")

    def banner(name, title, cap):
        m = a.movement(name, 24)
        for b in banner_bones + (title, cap):
            anim.fade(m, b, 0, 6, 0, 255)
        anim.pop_in(m, title, 2, 12, s0=0.5, alpha=False, base=2)
        for b in ("title_level", "title_left", "cap_target", "cap_bonus"):
            if b not in (title, cap):
                anim.hide(m, b)
                if b.startswith("title"):
                    anim.hide(m, b + "_text")
        for b in ("ready", "go", "timeup"):
            anim.hide(m, b)

    banner("popup5_1", "title_level", "cap_target")
    banner("popup6_1", "title_left", "cap_bonus")

    def word(name, bone, frames, end_fade):
        m = a.movement(name, frames)
        for b in ("plate_guan", "plate_fen", "title_level", "title_left", "title_level_text", "title_left_text",
                  "cap_target", "cap_bonus"):
            anim.hide(m, b)
        m.hold("panel", alpha=0)
        for b in ("ready", "go", "timeup"):
            if b != bone:
                anim.hide(m, b)
        m.key(bone, 0, display=0, sx=0.3, sy=0.3, alpha=0, ease=EASE_OUT)
        m.key(bone, 8, display=0, sx=1.15, sy=1.15, alpha=255, ease=EASE_IN_OUT)
        m.key(bone, 12, display=0, sx=1, sy=1, alpha=255)
        if end_fade:
            m.key(bone, frames - 8, display=0, sx=1, sy=1, alpha=255, ease=EASE_IN_OUT)
            m.key(bone, frames - 1, display=0, sx=1.5, sy=1.5, alpha=0)
        return m

    word("popup1", "ready", 45, True)
    word("popup2", "go", 30, True)
    word("popup4", "timeup", 30, False)
    return a


# The words are centred on the HUD's praise boxes: at most 300 x 120 (box centres
# are 150 units from the canvas sides).
WORDS = (("Nice!", 84, (150, 240, 90), (30, 90, 20)),
         ("Pretty!", 84, (255, 150, 200), (130, 30, 80)),
         ("Amazing!", 84, (255, 200, 60), (140, 60, 0)),
         ("Unbelievable!", 84, (255, 236, 120), (170, 40, 20)))


def popup_word(pf):
    a = pf.armature("popup_word")
    for i, (text, size, fill, stroke) in enumerate(WORDS, 1):
        pf.art(a, "word%d" % i, "word%d.png" % i, lambda t=text, s=size, f=fill, k=stroke: word_art(t, s, f, k, 300, condensed=True),
               0, 0, z=1, display=-1)
    pf.art(a, "flash", "word_flash.png", lambda: widgets.rays(200, n=10, alpha=120), 0, 0, z=0, display=-1)
    for i in range(1, 5):
        others = ["word%d" % j for j in range(1, 5) if j != i]
        m = a.movement("word%d_1" % i, 12)
        for b in others:
            anim.hide(m, b)
        w = "word%d" % i
        m.key(w, 0, display=0, sx=0.2, sy=0.2, alpha=0, rot=-8, ease=EASE_OUT)
        m.key(w, 7, display=0, sx=1.2, sy=1.2, alpha=255, rot=3, ease=EASE_IN_OUT)
        m.key(w, 11, display=0, sx=1, sy=1, alpha=255, rot=0)
        m.key("flash", 0, display=0, sx=0.3, sy=0.3, alpha=0, ease=EASE_OUT)
        m.key("flash", 8, display=0, sx=1.3, sy=1.3, alpha=200, rot=20)
        m.key("flash", 11, display=0, sx=1.4, sy=1.4, alpha=160, rot=30)
        m = a.movement("word%d_2" % i, 12)
        for b in others:
            anim.hide(m, b)
        m.key(w, 0, display=0, y=0, alpha=255, ease=EASE_IN_OUT)
        m.key(w, 5, display=0, y=6, alpha=255, ease=EASE_IN_OUT)
        m.key(w, 11, display=0, y=50, alpha=0, sx=0.9, sy=0.9)
        m.key("flash", 0, display=0, sx=1.4, sy=1.4, alpha=160, rot=30, ease=EASE_IN_OUT)
        m.key("flash", 8, display=0, sx=1.6, sy=1.6, alpha=0, rot=45)
    return a
