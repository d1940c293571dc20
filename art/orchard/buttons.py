"""The button images under btns/ (each with its pressed/lit twin)."""
from .paint import (CREAM, GOLD, LEAF, LEAF_DARK, RED, WHITE, WOOD_DARK, Canvas, shade)
from . import widgets

ORANGE = (236, 140, 40)
BLUE = (60, 130, 220)


def item_button(icon, color, lit):
    """Square item button; its lower-right corner carries a dark badge for the count label."""
    size = 128
    c = Canvas(size, size)
    r = size / 2
    ring = GOLD if lit else WOOD_DARK
    c.circle(r, r + 3, r - 4, (60, 30, 10, 110))
    c.circle(r, r, r - 5, ring)
    c.circle(r, r, r - 13, shade(color, 0.2) if lit else color)
    c.ellipse((size * 0.22, size * 0.14, size * 0.78, size * 0.48), (255, 255, 255, 60))
    icon(c, r - 8, r - 8, size * 0.26)
    c.circle(size * 0.8, size * 0.8, size * 0.17, (60, 30, 10, 220))
    if lit:
        c.glow(4, (255, 240, 150))
    return c.image()


def paint_arrow():
    c = Canvas(32, 40)
    c.polygon([(2, 2), (30, 2), (16, 39)], WOOD_DARK)
    c.polygon([(6, 5), (26, 5), (16, 32)], GOLD)
    return c.image()


def write(out):
    def both(name, hl_name, make):
        out.png("btns/" + name, make(False))
        out.png("btns/" + hl_name, make(True))

    both("Btn_Boom_Normal.png", "Btn_Boom_Highlight.png", lambda lit: item_button(widgets.icon_bomb, (236, 120, 60), lit))
    both("Btn_Brush_Normal.png", "Btn_Brush_Highlight.png", lambda lit: item_button(widgets.icon_brush, (150, 90, 210), lit))
    both("Btn_Change_Normal.png", "Btn_Change_Highlight.png", lambda lit: item_button(widgets.icon_refresh, (60, 160, 80), lit))
    out.png("btns/paint_arrow.png", paint_arrow())
    both("btn_changecolour_normal.png", "btn_changecolour_highlight.png",
         lambda lit: widgets.round_button(80, RED, widgets.icon_close, ring=(120, 20, 20), lit=lit))
    both("btn_main_return.png", "btn_main_return_hl.png",
         lambda lit: widgets.pill_button(280, 100, ORANGE, "Menu", icon_fn=widgets.icon_home, lit=lit))
    both("btn_fail_continue.png", "btn_fail_continue_hl.png",
         lambda lit: widgets.pill_button(280, 100, LEAF, "Continue", text_size=36, lit=lit))
    both("btn_result_restart.png", "btn_result_restart_hl.png",
         lambda lit: widgets.pill_button(280, 100, LEAF, "Play again", text_size=36, lit=lit))
    both("main_btn_sound.png", "main_btn_sound_hl.png",
         lambda lit: widgets.round_button(96, BLUE, widgets.icon_speaker, lit=lit))
    both("main_btn_sound_off.png", "main_btn_sound_off_hl.png",
         lambda lit: widgets.round_button(96, (130, 130, 140),
                                          lambda c, x, y, s: widgets.icon_speaker(c, x, y, s, muted=True), lit=lit))
    both("main_stage.png", "main_stage_hl.png",
         lambda lit: widgets.pill_button(400, 120, LEAF, "Classic", text_size=50, lit=lit))
    both("main_time.png", "main_time_hl.png",
         lambda lit: widgets.pill_button(400, 120, ORANGE, "Timed", text_size=46, sub="1 minute", lit=lit))
    both("main_btn_help.png", "main_btn_help_hl.png",
         lambda lit: widgets.round_button(96, LEAF, widgets.icon_question, lit=lit))
    both("btn_back.png", "btn_back_highlight.png",
         lambda lit: widgets.round_button(96, RED, widgets.icon_back, ring=(120, 20, 20), lit=lit))
    both("stamina_popup_btn1.png", "stamina_popup_btn1_hl.png",
         lambda lit: widgets.pill_button(260, 96, LEAF, "+5 energy", text_size=32, sub="30 diamonds", lit=lit))
    both("stamina_popup_btn2.png", "stamina_popup_btn2_hl.png",
         lambda lit: widgets.pill_button(260, 96, BLUE, "Fill to 8", text_size=32, sub="40 diamonds", lit=lit))
    both("btn_draw_drawlayer.png", "btn_draw_drawlayer_hl.png",
         lambda lit: widgets.pill_button(240, 96, RED, "Spin!", text_size=42, lit=lit))
    both("btn_buy_buylayer.png", "btn_buy_buylayer_hl.png",
         lambda lit: widgets.pill_button(260, 96, LEAF, "Get it!", text_size=40, lit=lit))
