"""Menu-side projects: main menu, bouncing draw and gift boxes, stamina shop,
lucky-draw wheel, advert offer, daily gift, help, prize card frame and card."""
import math

from PIL import Image

from . import anim, build, fruits, widgets
from .armature import EASE_IN, EASE_IN_OUT, EASE_OUT
from .hud import caption, word_art
from .paint import (CREAM, GEM, GOLD, GOLD_DARK, INK, LEAF, LEAF_DARK, LEAF_LIGHT, RED, WHITE, WOOD,
                    WOOD_DARK, Canvas, font, shade, star_points, text_image)
from .popups import BLUE, ORANGE, body_text, gem_art, pop_open, popup_frame

BROWN = (120, 60, 20)


def logo():
    w, h = 580, 244
    c = Canvas(w, h)
    c.text((w / 2, 76), "Orchard", 92, (255, 236, 120), stroke=9, stroke_fill=(150, 60, 10),
           shadow=(0, 6, (60, 30, 0, 160)))
    c.text((w / 2, 176), "Pop!", 104, (255, 120, 80), stroke=10, stroke_fill=(130, 20, 10),
           shadow=(0, 6, (60, 30, 0, 160)))
    img = c.image()
    # fruits in the corners the two words leave free
    for kind, (x, y, s) in zip(fruits.KINDS, ((30, 150, 84), (104, 178, 60), (2, 4, 60), (516, 2, 62),
                                              (430, 148, 80))):
        img.alpha_composite(fruits.fruit(kind, "").resize((s, s), Image.LANCZOS), (x, y))
    return img


def scene_main(pf):
    a = pf.armature("scene_main")
    pf.art(a, "logo", "main_logo.png", logo, 0, 330, z=2)
    pf.art(a, "main_highscore_kuang", "s2_counter_gem.png", lambda: widgets.counter(220, 60, widgets.icon_gem),
           -160, 520, z=1)
    pf.hole(a, "box_diamond", -150, 520, 110, 40, z=2)
    pf.art(a, "main_health_kuang", "s2_counter_energy.png",
           lambda: widgets.counter(260, 60, widgets.icon_energy), 150, 520, z=1)
    pf.hole(a, "box_stamina", 112, 520, 50, 40, z=2)
    pf.hole(a, "box_secleft", 190, 520, 84, 36, z=2)
    pf.hole(a, "main_stage", 0, 70, 400, 120, z=2)
    pf.hole(a, "main_time", 0, -80, 400, 120, z=2)
    pf.hole(a, "box_btn_draw", -170, -250, 140, 140, z=2)
    pf.hole(a, "box_btn_gift", 170, -250, 140, 140, z=2)
    pf.hole(a, "box_tousu", -230, -430, 96, 96, z=2)
    pf.hole(a, "main_btn_help", 110, -430, 96, 96, z=2)
    pf.hole(a, "main_btn_sound", 230, -430, 96, 96, z=2)
    for i, (x, y) in enumerate(((-240, 420), (235, 250), (-200, 200))):
        pf.art(a, "spark%d" % i, "main_spark.png", lambda: widgets.sparkle(44), x, y, z=3, alpha=0)

    m = a.movement("main2", 24)
    m.key("logo", 0, y=700, sx=0.8, sy=0.8, ease=EASE_IN)
    m.key("logo", 12, y=310, sx=1.05, sy=0.92, ease=EASE_OUT)
    m.key("logo", 17, y=345, sx=0.98, sy=1.04, ease=EASE_IN_OUT)
    m.key("logo", 23, y=330, sx=1, sy=1)
    for b in ("main_highscore_kuang", "main_health_kuang"):
        anim.fade(m, b, 4, 14, 0, 255)
    m = a.movement("main3", 30)
    anim.bob(m, "logo", 0, 330, 10, 30)
    m = a.movement("main4", 30)
    m.key("logo", 0, rot=0, ease=EASE_IN_OUT)
    m.key("logo", 10, rot=2.5, ease=EASE_IN_OUT)
    m.key("logo", 20, rot=-2.5, ease=EASE_IN_OUT)
    m.key("logo", 29, rot=0)
    m = a.movement("main5", 30)
    for i in range(3):
        s = "spark%d" % i
        f0 = i * 6
        m.key(s, f0, alpha=0, sx=0.2, sy=0.2, ease=EASE_OUT)
        m.key(s, f0 + 8, alpha=255, sx=1, sy=1, rot=45, ease=EASE_IN)
        m.key(s, f0 + 16, alpha=0, sx=0.2, sy=0.2, rot=90)
    return a


def box_icon(kind):
    def make():
        c = Canvas(140, 140)
        c.circle(70, 74, 62, (60, 30, 10, 90))
        c.circle(70, 70, 62, CREAM)
        c.circle(70, 70, 55, LEAF_LIGHT if kind == "draw" else (255, 214, 120))
        if kind == "draw":
            widgets.icon_wheel(c, 70, 62, 40)
        else:
            widgets.icon_gift(c, 70, 66, 34)
        label = "Spin" if kind == "draw" else "Gift"
        c.rrect((28, 104, 112, 134), 12, RED if kind == "draw" else LEAF_DARK)
        c.text((70, 118), label, 22, WHITE, stroke=2, stroke_fill=(80, 20, 10))
        return c.image()
    return make


def bouncing_box(pf, name, kind, phase):
    a = pf.armature(name)
    pf.art(a, "box", "%s_box.png" % kind, box_icon(kind), 0, 0, z=0)
    m = a.movement("box_jump1", 30, loop=True)
    # squash on the ground, rise, fall, squash again; phase shifts the two boxes apart
    keys = [(0, 0, 1.08, 0.9), (10, 14 + phase, 0.96, 1.05), (20, 0, 1.0, 1.0), (24, 0, 1.06, 0.93),
            (29, 0, 1.08, 0.9)]
    for f, y, sx, sy in keys:
        m.key("box", f, y=y - (1 - sy) * 70, sx=sx, sy=sy, ease=EASE_IN_OUT)
    return a


def popup_stamina(pf):
    a = pf.armature("popup_stamina")
    popup_frame(pf, a, "stamina", 500, 560, "Energy", close="popup_close", color=LEAF_DARK)

    def big():
        c = Canvas(120, 120)
        widgets.icon_energy(c, 60, 60, 54)
        return c.image()

    pf.art(a, "icon", "stamina_icon.png", big, 0, 160, z=1, parent="root")
    pf.art(a, "text", "stamina_text.png",
           lambda: body_text(["Every game uses 1 energy.", "It refills by itself,", "or top it up now:"], 26), 0,
           56, z=1, parent="root")
    pf.hole(a, "box_stamina_btn1", 0, -60, 260, 96, z=2, parent="root")
    pf.hole(a, "box_stamina_btn2", 0, -176, 260, 96, z=2, parent="root")
    m = a.movement("stamina1", 10)
    for b in ("panel", "title", "icon", "text", "popup_close"):
        anim.fade(m, b, 0, 9, 0, 255)
    return a


PRIZES = (("paint", "+1"), ("bomb", "+1"), ("gem", "50"), ("gem", "20"), ("gem", "10"), ("gem", "5"),
          ("refresh", "+1"), ("gem", "99"))
WHEEL = 440
SEG_COLOURS = ((232, 76, 70), (255, 206, 70), (96, 180, 70), (70, 140, 230))


def prize_icon(kind, c, cx, cy, s):
    if kind == "paint":
        widgets.icon_brush(c, cx, cy, s)
    elif kind == "bomb":
        widgets.icon_bomb(c, cx, cy, s)
    elif kind == "refresh":
        c.circle(cx, cy, s * 1.2, (60, 150, 60))
        widgets.icon_refresh(c, cx, cy, s * 0.8)
    else:
        widgets.icon_gem(c, cx, cy, s)


def wheel():
    """Prize k sits at angle 90 + 45 (k - 1) degrees (y up), so turning the wheel
    clockwise by 45 degrees brings the next prize under the top pointer."""
    c = Canvas(WHEEL, WHEEL)
    r = WHEEL / 2
    c.circle(r, r, r - 2, WOOD_DARK)
    c.circle(r, r, r - 12, GOLD)
    for k in range(8):
        mid = 90 + 45 * k
        pts = [(r, r)]
        for a in range(int(mid - 22.5), int(mid + 22.5) + 1, 3):
            t = math.radians(a)
            pts.append((r + (r - 18) * math.cos(t), r - (r - 18) * math.sin(t)))
        c.polygon(pts, SEG_COLOURS[k % 4])
    img = c.image()
    for k, (kind, text) in enumerate(PRIZES):
        mid = 90 + 45 * k
        tile = Canvas(120, 150)
        prize_icon(kind, tile, 60, 48, 26)
        tile.text((60, 112), text, 40, WHITE, stroke=4, stroke_fill=(80, 30, 10))
        t = tile.image().rotate(mid - 90, resample=Image.BICUBIC, expand=True)
        rad = math.radians(mid)
        cx, cy = r + 130 * math.cos(rad), r - 130 * math.sin(rad)
        img.alpha_composite(t, (int(cx - t.size[0] / 2), int(cy - t.size[1] / 2)))
    hub = Canvas(WHEEL, WHEEL)
    for k in range(8):
        t = math.radians(90 + 45 * k + 22.5)
        hub.line([(r + 40 * math.cos(t), r - 40 * math.sin(t)), (r + (r - 16) * math.cos(t), r - (r - 16) * math.sin(t))],
                 (255, 246, 222), 4)
        hub.circle(r + (r - 8) * math.cos(t), r - (r - 8) * math.sin(t), 6, (255, 250, 200))
    hub.circle(r, r, 46, WOOD_DARK)
    hub.circle(r, r, 40, GOLD)
    img.alpha_composite(hub.image())
    return img


def pointer():
    c = Canvas(64, 84)
    c.polygon([(6, 10), (58, 10), (32, 80)], (120, 20, 20))
    c.polygon([(12, 14), (52, 14), (32, 72)], RED)
    c.circle(32, 18, 14, GOLD, outline=GOLD_DARK, width=3)
    return c.image()


def popup_draw1(pf):
    a = pf.armature("popup_draw1")
    a.bone("root")
    build.panel(pf, a, "panel", 0, 0, 560, 800, z=0, parent="root")
    build.title(pf, a, "text_draw_title", 0, 392, "Lucky Draw", RED, z=5, parent="root")
    pf.art(a, "box_back", pf.prefix + "close.png",
           lambda: widgets.round_button(76, RED, widgets.icon_close, ring=(120, 20, 20)), 254, 374, z=6,
           parent="root")
    wy = 90
    pf.art(a, "wheel", "draw_wheel.png", wheel, 0, wy, z=1, parent="root")
    pf.art(a, "pointer", "draw_pointer.png", pointer, 0, wy + WHEEL / 2 - 4, z=3, parent="root")
    pf.hole(a, "box_fire", 0, wy, 80, 80, z=4, parent="root")
    pf.art(a, "face_free", "draw_face_free.png", lambda: caption("Free spin today!", 34, (40, 130, 40)), 0,
           -180, z=2, parent="root", display=-1)
    pf.art(a, "face_paid", "draw_face_paid.png", lambda: caption("5 diamonds a spin", 34, BROWN), 0, -180, z=2,
           parent="root", display=-1)
    pf.hole(a, "box_menu", 0, -290, 240, 96, z=4, parent="root")

    faces = ("face_free", "face_paid")
    m = a.movement("draw1", 12)
    pop_open(m)
    for f in faces:
        anim.hide(m, f)
    for name, face in (("draw2", "face_free"), ("draw3", "face_paid")):
        m = a.movement(name, 30, loop=True)
        for f in faces:
            if f != face:
                anim.hide(m, f)
        m.key(face, 0, display=0, sx=1, sy=1, ease=EASE_IN_OUT)
        m.key(face, 15, display=0, sx=1.08, sy=1.08, ease=EASE_IN_OUT)
        m.key(face, 29, display=0, sx=1, sy=1)

    def roll(name, frames, r0, r1, ease, tick=False):
        m = a.movement(name, frames)
        for f in faces:
            anim.hide(m, f)
        m.key("wheel", 0, rot=r0, ease=ease)
        m.key("wheel", frames - 1, rot=r1)
        if tick:
            m.key("pointer", 0, rot=0, ease=EASE_OUT)
            m.key("pointer", frames // 3, rot=14, ease=EASE_IN_OUT)
            m.key("pointer", frames - 1, rot=0)
        return m

    roll("roll1", 20, 0, -180, EASE_IN)
    roll("roll2", 9, -180, -540, 0)                   # one lap; ends where it starts
    roll("roll3", 45, -180, -697.5, EASE_OUT)         # slows to half a step before prize 1
    roll("roll3_1", 12, 22.5, 0, EASE_OUT, tick=True)
    for k in range(2, 9):
        roll("roll3_%d" % k, 10, -45 * (k - 2), -45 * (k - 1), EASE_IN_OUT, tick=True)
    return a


def popup_buy(pf):
    a = pf.armature("popup_buy")
    popup_frame(pf, a, "buy", 500, 520, "Free diamonds", close="popup_close", color=BLUE)

    def pile():
        c = Canvas(200, 130)
        for x, y, s in ((60, 70, 34), (140, 70, 34), (100, 50, 44)):
            widgets.icon_gem(c, x, y, s)
        c.text((100, 112), "50", 36, WHITE, stroke=4, stroke_fill=(20, 60, 120))
        return c.image()

    pf.art(a, "pile", "buy_pile.png", pile, 0, 130, z=1, parent="root")
    pf.art(a, "text", "buy_text.png", lambda: body_text(["Watch a short video", "and get 50 diamonds!"], 28),
           0, 10, z=1, parent="root")
    pf.hole(a, "box_num3", 0, -150, 260, 96, z=2, parent="root")
    m = a.movement("buy1", 12)
    pop_open(m)
    return a


def popup_newgift(pf):
    a = pf.armature("popup_newgift")
    popup_frame(pf, a, "gift", 500, 560, "Daily gift", close="box_back", color=ORANGE)
    pf.art(a, "rays", "gift_rays.png", lambda: widgets.rays(130, alpha=140), 0, 120, z=1, parent="root", scale=2)

    def box():
        c = Canvas(150, 150)
        widgets.icon_gift(c, 75, 82, 54)
        return c.image()

    pf.art(a, "gift", "newgift_box.png", box, 0, 120, z=2, parent="root")
    pf.art(a, "text", "gift_text.png", lambda: body_text(["Here are 5 diamonds", "for you. Come back", "tomorrow for more!"], 26),
           0, -40, z=2, parent="root")
    pf.hole(a, "box_num3", 0, -180, 260, 96, z=3, parent="root")
    m = a.movement("newgift1", 12)
    pop_open(m)
    m = a.movement("newgift2", 12)
    m.key("gift", 0, rot=0, ease=EASE_IN_OUT)
    m.key("gift", 3, rot=8, ease=EASE_IN_OUT)
    m.key("gift", 6, rot=-8, ease=EASE_IN_OUT)
    m.key("gift", 11, rot=0)
    for k, name in enumerate(("newgift3", "newgift5", "newgift6")):
        m = a.movement(name, 20)
        m.key("rays", 0, rot=-20 * k)
        m.key("rays", 19, rot=-20 * (k + 1))
        if k == 1:
            anim.bob(m, "gift", 0, 120, 8, 20)
    return a


def popup_help(pf):
    a = pf.armature("popup_help")
    popup_frame(pf, a, "help", 560, 780, "How to play", close="box_back", color=LEAF_DARK)

    def page():
        img = body_text([("Tap a group of two or more", 1.0, None),
                         ("touching fruits of one kind", 1.0, None),
                         ("to pop them.", 1.0, None), ("", 0.5, None),
                         ("The bigger the group,", 1.0, None),
                         ("the more points it scores!", 1.0, None), ("", 0.5, None),
                         ("Reach the target to clear", 1.0, None),
                         ("the level. Few fruits left", 1.0, None),
                         ("at the end earn a bonus!", 1.0, None), ("", 0.5, None),
                         ("Bomb: pops a 3 x 3 block.", 1.0, (150, 40, 20)),
                         ("Brush: repaints one fruit.", 1.0, (150, 40, 20)),
                         ("Refresh: new fruits for all.", 1.0, (150, 40, 20))], 26, width=460)
        return img

    def row():
        img = Canvas(400, 80).image()
        for i, k in enumerate(fruits.KINDS):
            img.alpha_composite(fruits.fruit(k, "").resize((72, 72), Image.LANCZOS), (4 + i * 80, 4))
        return img

    pf.art(a, "fruits", "help_fruits.png", row, 0, 260, z=1, parent="root")
    pf.art(a, "page", "help_page.png", page, 0, -50, z=1, parent="root")

    def bomb_page():
        c = Canvas(180, 115)                        # drawn at half size
        widgets.icon_bomb(c, 90, 50, 30)
        c.text((90, 102), "A free bomb for you!", 15, INK)
        return c.image()

    pf.art(a, "bomb_page", "help_bomb_page.png", bomb_page, 0, 0, z=1, parent="root", display=-1, scale=2)
    m = a.movement("popuphelp1", 12)
    pop_open(m)
    anim.hide(m, "bomb_page")
    m = a.movement("popuphelp2", 12)
    anim.hide(m, "page")
    anim.hide(m, "fruits")
    m.key("bomb_page", 0, display=0, sx=1, sy=1, alpha=0, ease=EASE_OUT)
    m.key("bomb_page", 11, display=0, sx=2, sy=2, alpha=255)
    return a


CARD_W, CARD_H = 240, 320


def popup_award(pf):
    a = pf.armature("popup_award")
    pf.art(a, "rays", "award_rays.png", lambda: widgets.rays(125, alpha=130), 0, 20, z=0, scale=4)
    build.title(pf, a, "title", 0, 250, "You won!", ORANGE, z=3)
    pf.hole(a, "box_card", 0, 20, CARD_W, CARD_H, z=2)
    m = a.movement("award", 75)                         # 4.2 s at speed 0.6
    anim.pop_in(m, "title", 0, 10, s0=0.3, base=2)
    m.key("rays", 0, rot=0, alpha=0)
    m.key("rays", 10, rot=12, alpha=255)
    m.key("rays", 74, rot=90, alpha=255)
    return a


CARD_TEXT = ("+1 paint", "+1 bomb", "50 diamonds", "20 diamonds", "10 diamonds", "5 diamonds", "+1 refresh",
             "99 diamonds")


def arma_card(pf):
    a = pf.armature("arma_card")

    def back():                                     # drawn at half size
        w, h = CARD_W // 2, CARD_H // 2
        c = Canvas(w, h)
        c.rrect((0, 0, w, h), 11, WOOD_DARK)
        c.rrect((4, 4, w - 4, h - 4), 8, LEAF)
        for i in range(6):
            for j in range(8):
                if (i + j) % 2 == 0:
                    c.ellipse((10 + i * 18, 10 + j * 18, 22 + i * 18, 18 + j * 18), LEAF_LIGHT + (120,))
        c.circle(w / 2, h / 2, 25, CREAM)
        c.text((w / 2, h / 2 + 2), "?", 35, LEAF_DARK)
        return c.image()

    def front():                                    # plain face, drawn at half size
        c = Canvas(CARD_W // 2, CARD_H // 2)
        c.rrect((0, 0, CARD_W // 2, CARD_H // 2), 11, GOLD_DARK)
        c.rrect((4, 4, CARD_W // 2 - 4, CARD_H // 2 - 4), 8, CREAM)
        return c.image()

    pf.art(a, "back", "card_back.png", back, 0, 0, z=0, scale=2)
    pf.art(a, "front", "card_front.png", front, 0, 0, z=1, display=-1, scale=2)
    icons = {}
    for kind in ("paint", "bomb", "gem", "refresh"):
        def make(kind=kind):
            c = Canvas(120, 120)
            prize_icon(kind, c, 60, 60, 42)
            return c.image()
        icons[kind] = make
    for k, ((kind, _), text) in enumerate(zip(PRIZES, CARD_TEXT), 1):
        pf.art(a, "icon%d" % k, "card_icon_%s.png" % kind, icons[kind], 0, 30, z=2, display=-1)
        pf.art(a, "text%d" % k, "card_text%d.png" % k, lambda t=text: caption(t, 24, BROWN), 0, -100, z=2,
               display=-1)

    m = a.movement("close2", 12)
    m.key("back", 0, sx=1.2, sy=1.2, alpha=0, ease=EASE_OUT)
    m.key("back", 8, sx=2.1, sy=2.1, alpha=255, ease=EASE_IN_OUT)
    m.key("back", 11, sx=2, sy=2, alpha=255)
    for k in range(1, 9):
        m = a.movement("open%d" % k, 18)
        m.key("back", 0, sx=2, ease=EASE_IN)
        m.key("back", 6, sx=0.0, display=-1, tween=0)
        m.key("front", 0, sx=0.0, display=-1, tween=0)
        m.key("front", 6, sx=0.0, display=0, ease=EASE_OUT)
        m.key("front", 12, sx=2.0, display=0)
        for b in ("icon%d" % k, "text%d" % k):
            m.key(b, 0, sx=0.0, display=-1, tween=0)
            m.key(b, 6, sx=0.0, display=0, ease=EASE_OUT)
            m.key(b, 12, sx=1.1, sy=1.1, display=0, ease=EASE_IN_OUT)
            m.key(b, 17, sx=1.0, sy=1.0, display=0)
    return a
