"""Animation projects: the bone/movement model, its XML and JSON encodings,
and a pose evaluator used by the contact sheet and the checks.

Coordinates are y up in design points, angles in degrees counter-clockwise;
keyframe values are absolute local transforms of the bone.
"""
import json
import math
from xml.sax.saxutils import quoteattr

POSE_ATTRS = ("x", "y", "sx", "sy", "rot", "alpha")
EASE_LINEAR, EASE_IN, EASE_OUT, EASE_IN_OUT = 0, 1, 2, 3


def num(v):
    if isinstance(v, bool):
        return int(v)
    if abs(v - round(v)) < 1e-6:
        return int(round(v))
    return round(float(v), 4)


class Bone:
    def __init__(self, name, frame=None, x=0, y=0, z=0, parent="", sx=1, sy=1, rot=0, alpha=255,
                 display=0, displays=None):
        self.name, self.parent, self.z = name, parent, z
        self.x, self.y, self.sx, self.sy, self.rot, self.alpha = x, y, sx, sy, rot, alpha
        self.displays = list(displays or ([("image", frame)] if frame else []))
        self.display = display if self.displays else -1

    def setup(self):
        return {"x": self.x, "y": self.y, "sx": self.sx, "sy": self.sy, "rot": self.rot,
                "alpha": self.alpha, "display": self.display, "z": self.z}


class Movement:
    def __init__(self, name, frames, fps=30, loop=False):
        self.name, self.frames, self.fps, self.loop = name, frames, fps, loop
        self.tracks = {}

    def key(self, bone, f, tween=1, ease=EASE_LINEAR, **attrs):
        if f < 0 or f > self.frames - 1:
            raise ValueError("key %d outside movement %s" % (f, self.name))
        keys = self.tracks.setdefault(bone, [])
        if any(k["f"] == f for k in keys):
            raise ValueError("two keys at %d for %s in %s" % (f, bone, self.name))
        k = {"f": f}
        k.update(attrs)
        k["tween"] = tween
        k["ease"] = ease
        keys.append(k)
        keys.sort(key=lambda k: k["f"])
        return self

    def keys(self, bone, *frames_and_attrs, ease=EASE_LINEAR):
        """keys(bone, (f, {attrs}), (f, {attrs}), ...)"""
        for f, attrs in frames_and_attrs:
            self.key(bone, f, ease=ease, **attrs)
        return self

    def hold(self, bone, **attrs):
        """One key at frame 0 that pins a value (e.g. hides a bone) for the whole movement."""
        return self.key(bone, 0, tween=0, **attrs)

    @property
    def seconds(self):
        return self.frames / self.fps


class Armature:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.movements = []

    def bone(self, name, frame=None, **kw):
        if any(b.name == name for b in self.bones):
            raise ValueError("bone %s twice in %s" % (name, self.name))
        b = Bone(name, frame, **kw)
        self.bones.append(b)
        return b

    def get_bone(self, name):
        for b in self.bones:
            if b.name == name:
                return b
        return None

    def movement(self, name, frames, loop=False, fps=30):
        m = Movement(name, frames, fps, loop)
        self.movements.append(m)
        return m

    def get_movement(self, name):
        for m in self.movements:
            if m.name == name:
                return m
        return None

    # ---- pose evaluation -------------------------------------------------
    def pose(self, movement, t):
        """Local pose of every bone at frame t (float) of movement (or None = setup)."""
        out = {}
        for b in self.bones:
            setup = b.setup()
            keys = movement.tracks.get(b.name) if movement else None
            if not keys:
                out[b.name] = setup
                continue
            full = [dict(setup, **{k: v for k, v in key.items()}) for key in keys]
            if t <= full[0]["f"]:
                out[b.name] = full[0]
                continue
            if t >= full[-1]["f"]:
                out[b.name] = full[-1]
                continue
            for a, c in zip(full, full[1:]):
                if a["f"] <= t < c["f"]:
                    if not a["tween"]:
                        out[b.name] = a
                        break
                    u = (t - a["f"]) / (c["f"] - a["f"])
                    u = ease_value(a["ease"], u)
                    p = dict(a)
                    for k in POSE_ATTRS:
                        p[k] = a[k] + (c[k] - a[k]) * u
                    out[b.name] = p
                    break
        return out

    def world(self, pose):
        """Bone-to-armature 2x3 matrices and cascaded alpha for a pose."""
        mats, alphas = {}, {}
        by_name = {b.name: b for b in self.bones}

        def solve(name):
            if name in mats:
                return
            p = pose[name]
            r = math.radians(p["rot"])
            c, s = math.cos(r), math.sin(r)
            local = (c * p["sx"], -s * p["sy"], p["x"], s * p["sx"], c * p["sy"], p["y"])
            parent = by_name[name].parent
            if parent:
                solve(parent)
                mats[name] = mat_mul(mats[parent], local)
                alphas[name] = alphas[parent] * p["alpha"] / 255.0
            else:
                mats[name] = local
                alphas[name] = p["alpha"] / 255.0

        for b in self.bones:
            solve(b.name)
        return mats, alphas

    def boxes(self, pose, frame_sizes):
        """Armature-space bounding box of each bone's current display."""
        mats, _ = self.world(pose)
        out = {}
        for b in self.bones:
            d = pose[b.name]["display"]
            if d < 0 or d >= len(b.displays):
                continue
            w, h = frame_sizes[b.displays[d][1]]
            m = mats[b.name]
            pts = [apply(m, (sx * w / 2, sy * h / 2)) for sx in (-1, 1) for sy in (-1, 1)]
            xs, ys = [p[0] for p in pts], [p[1] for p in pts]
            out[b.name] = (min(xs), min(ys), max(xs), max(ys))
        return out


def ease_value(kind, u):
    if kind == EASE_IN:
        return 1 - math.cos(u * math.pi / 2)
    if kind == EASE_OUT:
        return math.sin(u * math.pi / 2)
    if kind == EASE_IN_OUT:
        return 0.5 - 0.5 * math.cos(u * math.pi)
    return u


def mat_mul(a, b):
    return (a[0] * b[0] + a[1] * b[3], a[0] * b[1] + a[1] * b[4], a[0] * b[2] + a[1] * b[5] + a[2],
            a[3] * b[0] + a[4] * b[3], a[3] * b[1] + a[4] * b[4], a[3] * b[2] + a[4] * b[5] + a[5])


def apply(m, p):
    return (m[0] * p[0] + m[1] * p[1] + m[2], m[3] * p[0] + m[4] * p[1] + m[5])


def union(boxes):
    boxes = list(boxes)
    if not boxes:
        return (0, 0, 0, 0)
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes),
            max(b[3] for b in boxes))


# ---- encodings -----------------------------------------------------------
def _attrs(d, names):
    return " ".join("%s=%s" % (n, quoteattr(str(num(d[n]) if not isinstance(d[n], str) else d[n])))
                    for n in names if n in d)


def to_xml(armatures):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<project version="1">']
    for a in armatures:
        out.append('  <armature name=%s>' % quoteattr(a.name))
        for b in a.bones:
            head = {"name": b.name, "parent": b.parent, "z": b.z, "x": b.x, "y": b.y, "sx": b.sx,
                    "sy": b.sy, "rot": b.rot, "alpha": b.alpha, "display": b.display}
            out.append('    <bone %s>' % _attrs(head, list(head)))
            for kind, name in b.displays:
                out.append('      <display type=%s name=%s/>' % (quoteattr(kind), quoteattr(name)))
            out.append('    </bone>')
        for m in a.movements:
            out.append('    <movement name=%s frames="%d" fps="%d" loop="%d">'
                       % (quoteattr(m.name), m.frames, m.fps, 1 if m.loop else 0))
            for bone in [b.name for b in a.bones if b.name in m.tracks]:
                out.append('      <track bone=%s>' % quoteattr(bone))
                for k in m.tracks[bone]:
                    names = ["f"] + [n for n in ("x", "y", "sx", "sy", "rot", "alpha", "display", "z")
                                     if n in k] + ["tween", "ease"]
                    out.append('        <key %s/>' % _attrs(k, names))
                out.append('      </track>')
            out.append('    </movement>')
        out.append('  </armature>')
    out.append('</project>')
    return "\n".join(out) + "\n"


def to_json(armatures):
    doc = {"version": 1, "armatures": []}
    for a in armatures:
        bones = []
        for b in a.bones:
            bones.append({"name": b.name, "parent": b.parent, "z": b.z, "x": num(b.x), "y": num(b.y),
                          "sx": num(b.sx), "sy": num(b.sy), "rot": num(b.rot), "alpha": num(b.alpha),
                          "display": b.display,
                          "displays": [{"type": k, "name": n} for k, n in b.displays]})
        movements = []
        for m in a.movements:
            tracks = []
            for bone in [b.name for b in a.bones if b.name in m.tracks]:
                keys = [{k: (num(v) if not isinstance(v, str) else v) for k, v in key.items()}
                        for key in m.tracks[bone]]
                tracks.append({"bone": bone, "keys": keys})
            movements.append({"name": m.name, "frames": m.frames, "fps": m.fps,
                              "loop": 1 if m.loop else 0, "tracks": tracks})
        doc["armatures"].append({"name": a.name, "bones": bones, "movements": movements})
    return json.dumps(doc, indent=1) + "\n"
