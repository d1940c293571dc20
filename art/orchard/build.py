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
