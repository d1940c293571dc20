"""Project files under construction: a sprite sheet plus the armatures that use it."""
from . import armature
from .paint import clear
from .sheet import Sheet

CLEAR = 16   # size of the transparent placeholder frame, stretched by bone scale


class ProjectFile:
    def __init__(self, project_path, sheet_png, sheet_plist, prefix, encoding):
        self.project_path = project_path
        self.sheet_png = sheet_png
        self.sheet_plist = sheet_plist
        self.prefix = prefix
        self.encoding = encoding          # "xml" or "json"
        self.sheet = Sheet(sheet_png)
        self.armatures = []

    def frame(self, name, make):
        """Adds frame `name` (made by make() on first use) and returns its name."""
        if name not in self.sheet.frames:
            self.sheet.add(name, make() if callable(make) else make)
        return name

    def clear_frame(self):
        return self.frame(self.prefix + "clear.png", lambda: clear(CLEAR, CLEAR))

    def armature(self, name):
        a = armature.Armature(name)
        self.armatures.append(a)
        return a

    def encode(self):
        if self.encoding == "json":
            return armature.to_json(self.armatures)
        return armature.to_xml(self.armatures)

    # ---- bone helpers ----------------------------------------------------
    def hole(self, arm, name, cx, cy, w, h, z=0, parent=""):
        """A bone whose display is an invisible w x h box (a touch or label area)."""
        return arm.bone(name, self.clear_frame(), x=cx, y=cy, sx=w / CLEAR, sy=h / CLEAR, z=z,
                        parent=parent)

    def art(self, arm, name, frame, make, cx, cy, z=0, parent="", scale=1.0, **kw):
        """A bone showing frame `frame`; `scale` > 1 means the frame is drawn small and enlarged."""
        return arm.bone(name, self.frame(frame, make), x=cx, y=cy, z=z, parent=parent,
                        sx=scale, sy=scale, **kw)


def _colour_key(color):
    return "%02x%02x%02x" % tuple(color[:3])


def panel(pf, arm, name, cx, cy, w, h, z=0, parent=""):
    """A wooden panel of w x h as a display-less bone `name` with nine stretched
    pieces under it (fading or scaling `name` fades or scales the whole panel)."""
    from . import widgets
    k, e = widgets.PANEL_CORNER, widgets.PANEL_EDGE
    parts = None

    def part(n):
        nonlocal parts
        if parts is None:
            parts = widgets.panel_parts()
        return parts[n]

    arm.bone(name, x=cx, y=cy, z=z, parent=parent)
    hx, hy = w / 2 - k / 2, h / 2 - k / 2
    sw, sh = (w - 2 * k) / e, (h - 2 * k) / e
    pieces = (("tl", -hx, hy, 1, 1), ("tr", hx, hy, 1, 1), ("bl", -hx, -hy, 1, 1), ("br", hx, -hy, 1, 1),
              ("t", 0, hy, sw, 1), ("b", 0, -hy, sw, 1), ("l", -hx, 0, 1, sh), ("r", hx, 0, 1, sh),
              ("fill", 0, 0, sw, sh))
    for n, x, y, sx, sy in pieces:
        frame = pf.frame(pf.prefix + "panel_%s.png" % n, lambda n=n: part(n))
        arm.bone("%s_%s" % (name, n), frame, x=x, y=y, sx=sx, sy=sy, z=z, parent=name)


def title(pf, arm, name, cx, cy, text, color, z=5, parent="", width=460, height=96, display=0):
    """A ribbon bone `name` (drawn at half size, enlarged) with its text as the child `name_text`."""
    from . import widgets
    ribbon = pf.frame(pf.prefix + "ribbon_%s_%dx%d.png" % (_colour_key(color), width // 2, height // 2),
                      lambda: widgets.ribbon_blank(width // 2, height // 2, color))
    arm.bone(name, ribbon, x=cx, y=cy, z=z, parent=parent, sx=2, sy=2, display=display)
    key = "".join(ch if ch.isalnum() else "_" for ch in text.lower())
    label = pf.frame(pf.prefix + "title_%s.png" % key, lambda: widgets.ribbon_text(text, color))
    # the child sits in the ribbon's (enlarged) space: undo the ribbon's scale, lift onto its band
    arm.bone(name + "_text", label, x=0, y=height * 0.09 / 2, z=z + 1, parent=name, sx=0.5, sy=0.5,
             display=display)
