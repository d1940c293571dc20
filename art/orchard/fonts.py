"""Bitmap fonts (text BMFont format) and the 020.png character map."""
from PIL import Image, ImageDraw

from .paint import font, mix, vgradient
from .sheet import Sheet

ASCII = "".join(chr(c) for c in range(32, 127))
GOLD_CHARS = "0123456789+-:x/., "
MAP_CHARS = "+,-./0123456789"        # 020.png: 15 cells from '+'
MAP_W, MAP_H = 107, 160


def _glyph(f, ch, stroke, top, bottom, outline):
    x0, y0, x1, y1 = f.getbbox(ch, anchor="ls", stroke_width=stroke)
    w, h = max(1, x1 - x0), max(1, y1 - y0)
    pos = (-x0, -y0)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if ch.strip():
        ImageDraw.Draw(out).text(pos, ch, font=f, anchor="ls", fill=outline + (255,), stroke_width=stroke,
                                 stroke_fill=outline + (255,))
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).text(pos, ch, font=f, anchor="ls", fill=255)
        # gradient spans the line's ascent..baseline so every glyph shades alike
        grad = vgradient(w, h, top, bottom)
        out.paste(grad, (0, 0), mask)
    return out, x0, y0


def bmfont(out, name, chars, size, stroke, top, bottom, outline, condensed=False, spacing=0):
    f = font(size, condensed=condensed)
    ascent, descent = f.getmetrics()
    base = ascent + stroke
    line_height = ascent + descent + stroke * 2
    sheet = Sheet(name + ".png", padding=2)
    info = {}
    for ch in chars:
        img, x0, y0 = _glyph(f, ch, stroke, top, bottom, outline)
        key = "%d" % ord(ch)
        sheet.add(key, img)
        adv = int(round(f.getlength(ch) + stroke + spacing))
        info[ord(ch)] = (x0, base + y0, adv)
    page = sheet.pack(max_width=1024)
    lines = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=2,2 outline=%d' % (name, size, stroke),
             'common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0'
             % (line_height, base, page.size[0], page.size[1]),
             'page id=0 file="%s.png"' % name,
             'chars count=%d' % len(chars)]
    for code in sorted(info):
        x, y, w, h = sheet.rects["%d" % code]
        xo, yo, adv = info[code]
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15"
                     % (code, x, y, w, h, xo, yo, adv))
    out.png(name + ".png", page)
    out.text(name + ".fnt", "\n".join(lines) + "\n")
    return {code: adv for code, (_, _, adv) in info.items()}, line_height


def char_map():
    f = font(128)
    img = Image.new("RGBA", (MAP_W * len(MAP_CHARS), MAP_H), (0, 0, 0, 0))
    for i, ch in enumerate(MAP_CHARS):
        g, x0, y0 = _glyph(f, ch, 7, (255, 244, 150), (255, 140, 30), (150, 40, 10))
        adv = f.getlength(ch)
        gx = i * MAP_W + int(round((MAP_W - adv) / 2)) + x0
        gy = 138 + y0
        img.alpha_composite(g, (max(i * MAP_W, gx), max(0, gy)))
    return img


def write(out):
    bmfont(out, "gold_big", GOLD_CHARS, 38, 3, (255, 246, 160), (238, 150, 20), (110, 50, 10), spacing=-1)
    bmfont(out, "018", ASCII, 26, 2, (255, 255, 255), (255, 236, 190), (90, 46, 16), condensed=True)
    out.png("020.png", char_map())
