"""Popup projects: pause, game over, result (+ award diamond), stamina, lucky
draw, advert offer, gift, help, prize card frame and the prize card."""
import math

from PIL import Image

from . import anim, build, fruits, widgets
from .armature import EASE_IN, EASE_IN_OUT, EASE_OUT
from .hud import caption, word_art
from .paint import (CREAM, GEM, GOLD, GOLD_DARK, INK, LEAF, LEAF_DARK, RED, WHITE, WOOD, WOOD_DARK,
                    Canvas, multiline_image, shade, star_points, text_image)

BLUE = (60, 130, 220)
ORANGE = (236, 140, 40)


def body_text(lines, size=30, width=440, fill=INK, line_gap=1.3):
    return multiline_image(lines, size, fill, width, line_gap=line_gap)


def popup_frame(pf, a, key, w, h, title, cy=0, color=RED, close=None, z=0):
    """Root bone + half-resolution panel + title ribbon (+ optional close button bone)."""
    a.bone("root", x=0, y=0, z=z)
    build.panel(pf, a, "panel", 0, cy, w, h, z=0, parent="root")
    build.title(pf, a, "title", 0, cy + h / 2 - 6, title, color, z=5, parent="root", width=min(460, w - 40))
    if close:
        pf.art(a, close, pf.prefix + "close.png",
               lambda: widgets.round_button(76, RED, widgets.icon_close, ring=(120, 20, 20)),
               w / 2 - 26, cy + h / 2 - 26, z=6, parent="root")


def pop_open(m, frames=12):
    anim.pop_in(m, "root", 0, frames - 1, s0=0.4, over=1.06)


def popup_pause(pf):
    a = pf.armature("popup_pause")
    popup_frame(pf, a, "pause", 460, 520, "Paused", close="box_back", color=LEAF_DARK)
    pf.art(a, "sleepy", "pause_fruit.png", lambda: fruits.fruit("mango", "_open").resize((100, 100), Image.LANCZOS),
           0, 150, z=1, parent="root")
    pf.hole(a, "btn_goon", 0, 30, 280, 100, z=2, parent="root")
    pf.hole(a, "btn_back", 0, -110, 280, 100, z=2, parent="root")
    m = a.movement("pause1", 12)
    pop_open(m)
    return a


def popup_over(pf):
    a = pf.armature("popup_over")
    pf.hole(a, "area", 0, 0, 640, 760, z=-1)
    a.bone("root", z=0)
    window_y = 70
    w, h = 520, 640

    def panel():
        img = widgets.panel(w // 2, h // 2, radius=16, border=8)
        # the countdown label is drawn under the panel: leave a round window open
        mask = Canvas(w // 2, h // 2)
        mask.circle(w // 4, h // 4 - window_y // 2, 40, (0, 0, 0, 255))
        hole = mask.image().getchannel("A")
        from PIL import ImageChops
        img.putalpha(ImageChops.subtract(img.getchannel("A"), hole))
        return img

    pf.art(a, "panel", "over_panel.png", panel, 0, 0, z=0, parent="root", scale=2)

    def ring():
        c = Canvas(180, 180)
        c.circle(90, 90, 86, None, outline=GOLD_DARK, width=12)
        c.circle(90, 90, 86, None, outline=GOLD, width=6)
        return c.image()

    pf.art(a, "ring", "over_ring.png", ring, 0, window_y, z=2, parent="root")
    build.title(pf, a, "title", 0, h / 2 - 6, "Game over", RED, z=5, parent="root", width=420)
    pf.art(a, "cap", "over_cap.png", lambda: caption("Keep playing?", 34, (120, 60, 20)), 0, 196, z=3,
           parent="root")
    pf.hole(a, "box_num4", 0, window_y, 150, 150, z=1, parent="root")
    pf.hole(a, "box_num3", 0, -110, 280, 100, z=3, parent="root")
    pf.art(a, "cost", "over_cost.png", lambda: caption("Costs 5 diamonds", 24, (120, 60, 20)), 0, -180, z=3,
           parent="root")
    pf.art(a, "box_back", "over_home.png", lambda: widgets.round_button(84, ORANGE, widgets.icon_home), 0, -252,
           z=3, parent="root")
    m = a.movement("over1", 15)
    anim.pop_in(m, "root", 0, 14, s0=0.4, over=1.06)
    m = a.movement("over2", 30, loop=True)
    m.key("ring", 0, sx=1, sy=1, ease=EASE_IN_OUT)
    m.key("ring", 15, sx=1.06, sy=1.06, ease=EASE_IN_OUT)
    m.key("ring", 29, sx=1, sy=1)
    return a


def slot_art(size=80):
    c = Canvas(size, size)
    r = size / 2
    c.circle(r, r + 2, r - 2, (60, 30, 10, 110))
    c.circle(r, r, r - 3, (110, 64, 30))
    c.circle(r, r, r - 9, (80, 44, 18))
    return c.image()


def gem_art(size, color=GEM):
    c = Canvas(size, size)
    widgets.icon_gem(c, size / 2, size / 2, size * 0.42, color)
    c.drop_shadow(0, 2, 2)
    return c.image()


def popup_result(pf):
    a = pf.armature("popup_result")
    pf.art(a, "rays", "result_rays.png", lambda: widgets.rays(100, alpha=110), 0, 368, z=-1, scale=4)
    build.panel(pf, a, "panel", 0, 40, 560, 720, z=0)
    build.title(pf, a, "title", 0, 414, "Time's up!", RED, z=5, width=420)
    pf.art(a, "cap_score", "result_cap_score.png", lambda: caption("Score", 32, (120, 60, 20)), 0, 336, z=2)
    pf.hole(a, "box_num5", 0, 276, 320, 80, z=3)
    pf.art(a, "cap_best", "result_cap_best.png", lambda: caption("Best", 26, (120, 60, 20)), 0, 214, z=2)
    pf.art(a, "box_num4", "result_best.png", lambda: widgets.plate(260, 60), 0, 164, z=2)
    pf.art(a, "cap_award", "result_cap_award.png", lambda: caption("Diamonds won", 26, (120, 60, 20)), 0, 96,
           z=2)
    for i in range(5):
        pf.art(a, "box%d" % (i + 1), "result_slot.png", slot_art, -200 + 100 * i, 36, z=2)
    pf.hole(a, "box_num3", 50, -110, 280, 100, z=3)
    pf.art(a, "box_back", "result_home.png", lambda: widgets.round_button(96, ORANGE, widgets.icon_home), -200,
           -110, z=3)
    pf.art(a, "tip", "result_tip.png", lambda: caption("Play again: 1 energy", 24, (120, 60, 20)), 50, -186, z=2)
    pf.art(a, "main_highscore_kuang0", "s1_counter_gem.png", lambda: widgets.counter(220, 60, widgets.icon_gem),
           -160, 520, z=1)
    pf.hole(a, "box_diamond0", -150, 520, 110, 40, z=2)
    pf.art(a, "main_health_kuang0", "s1_counter_energy.png",
           lambda: widgets.counter(260, 60, widgets.icon_energy), 150, 520, z=1)
    pf.hole(a, "box_stamina0", 112, 520, 50, 40, z=2)
    pf.hole(a, "box_secleft0", 190, 520, 84, 36, z=2)
    for i, (x, y) in enumerate(((-250, 380), (240, 300), (-230, -260), (230, -250))):
        pf.art(a, "spark%d" % i, "result_spark.png", lambda: widgets.sparkle(40), x, y, z=6, alpha=0)
    for k in range(3):
        m = a.movement("result%d" % (k + 1), 30)
        m.key("rays", 0, rot=-30 * k)
        m.key("rays", 29, rot=-30 * (k + 1))
        for i in range(4):
            if (i + k) % 2 == 0:
                s = "spark%d" % i
                m.key(s, 0, alpha=0, sx=0.3, sy=0.3, ease=EASE_IN_OUT)
                m.key(s, 14, alpha=255, sx=1.1, sy=1.1, rot=45, ease=EASE_IN_OUT)
                m.key(s, 29, alpha=0, sx=0.3, sy=0.3, rot=90)
    return a


def select_dia(pf):
    a = pf.armature("select_dia")
    pf.art(a, "flash", "dia_flash.png", lambda: widgets.sparkle(110), 0, 0, z=0, alpha=0)
    pf.art(a, "gem", "dia_gem.png", lambda: gem_art(64), 0, 0, z=1)
    m = a.movement("dia1", 12)
    m.key("gem", 0, sx=0.1, sy=0.1, alpha=0, rot=-90, ease=EASE_OUT)
    m.key("gem", 7, sx=1.35, sy=1.35, alpha=255, rot=10, ease=EASE_IN_OUT)
    m.key("gem", 11, sx=1, sy=1, alpha=255, rot=0)
    m.key("flash", 0, sx=0.2, sy=0.2, alpha=0, ease=EASE_OUT)
    m.key("flash", 6, sx=1.2, sy=1.2, alpha=255, rot=30, ease=EASE_IN)
    m.key("flash", 11, sx=1.5, sy=1.5, alpha=0, rot=45)
    return a
