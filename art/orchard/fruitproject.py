"""The "fruit" project: one bone "jelly" at the origin; the code adds the four
skins of the tile's kind, so no movement keys its display index."""
from . import fruits
from .armature import EASE_IN_OUT, EASE_OUT

H = fruits.SIZE


def squash(m, keys):
    """keys: (frame, sx, sy); y keeps the bottom edge on the ground."""
    for f, sx, sy in keys:
        m.key("jelly", f, sx=sx, sy=sy, y=-(1 - sy) * H / 2, ease=EASE_IN_OUT)


def build(pf):
    for name, img in fruits.all_frames():
        pf.frame(name, img)
    a = pf.armature("fruit")
    a.bone("jelly", "apple.png", x=0, y=0, z=0)
    m = a.movement("fruit1_luoxia1", 20)
    squash(m, [(0, 1, 1), (4, 1.16, 0.8), (10, 0.93, 1.09), (15, 1.04, 0.96), (19, 1, 1)])
    m = a.movement("fruit1_luoxia2", 16)
    squash(m, [(0, 1, 1), (4, 1.08, 0.9), (10, 0.97, 1.04), (15, 1, 1)])
    m = a.movement("fruit1_tishi", 24)
    for f, r in ((0, 0), (4, 12), (10, -12), (15, 8), (19, -5), (23, 0)):
        m.key("jelly", f, rot=r, ease=EASE_IN_OUT)
    m = a.movement("fruit1_dead", 18)
    m.key("jelly", 0, sx=1, sy=1, alpha=255, ease=EASE_OUT)
    m.key("jelly", 5, sx=1.25, sy=1.25, alpha=255, rot=8, ease=EASE_IN_OUT)
    m.key("jelly", 17, sx=0.1, sy=0.1, alpha=0, rot=-20)
    return a
