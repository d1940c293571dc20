"""The program's icon for desktop menus: the apple tile on a rounded orchard-green
square, drawn once large and reduced to each of the usual hicolor sizes, so the
small sizes are filtered from the same picture rather than drawn apart."""
from PIL import Image

from .fruits import fruit_canvas
from .paint import CREAM, LEAF_DARK, LEAF_LIGHT, SS, Canvas, radial

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
MASTER = 256


def master():
    c = Canvas(MASTER, MASTER)
    inset, corner = 10, 46
    c.rrect((inset, inset, MASTER - inset, MASTER - inset), corner, CREAM)
    rim = 8
    field = radial(MASTER * SS, MASTER * SS, LEAF_LIGHT, LEAF_DARK, cy=0.38, power=1.2)
    c.masked(lambda d, s: d.rounded_rectangle(
        [(inset + rim) * s, (inset + rim) * s, (MASTER - inset - rim) * s, (MASTER - inset - rim) * s],
        (corner - rim) * s, fill=255), field)
    apple = fruit_canvas("apple", "").img
    side = int(MASTER * 0.78 * SS)
    apple = apple.resize((side, side), Image.LANCZOS)
    fruit_layer = Canvas(MASTER, MASTER)
    offset = ((MASTER * SS - side) // 2, (MASTER * SS - side) // 2 + 4 * SS)
    fruit_layer.img.paste(apple, offset, apple)
    fruit_layer.drop_shadow(0, 5, 5, alpha=120)
    c.paste(fruit_layer.img)
    return c.img


def write(out):
    big = master()
    for size in SIZES:
        out.png("orchardpop-%d.png" % size, big.resize((size, size), Image.LANCZOS))
