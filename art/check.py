#!/usr/bin/python3
"""Checks resources/ against the names the game uses and the layout rules of
the screens. Reads the generated files only (not the generator's model).
Usage: check.py [RESOURCES_DIR]; prints every problem and exits 1 if any."""
import json
import math
import os
import plistlib
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image  # noqa: E402

from orchard import armature, bmfont, manifest as M  # noqa: E402

problems = []


def fail(msg):
    problems.append(msg)


def load_project(path):
    arms = []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.lstrip().startswith("{"):
        doc = json.loads(text)
        for a in doc["armatures"]:
            arms.append(_build(a["name"], a["bones"], a["movements"], lambda m: m["tracks"],
                               lambda t: t["keys"]))
    else:
        root = ET.fromstring(text)
        for a in root.findall("armature"):
            bones = [dict(b.attrib, displays=[d.attrib for d in b.findall("display")]) for b in a.findall("bone")]
            moves = [dict(m.attrib, tracks=[dict(t.attrib, keys=[k.attrib for k in t.findall("key")])
                                            for t in m.findall("track")]) for m in a.findall("movement")]
            arms.append(_build(a.get("name"), bones, moves, lambda m: m["tracks"], lambda t: t["keys"]))
    return arms


def _num(v, default=0.0):
    return float(v) if v is not None else default


def _build(name, bones, moves, tracks_of, keys_of):
    a = armature.Armature(name)
    for b in bones:
        bone = a.bone(b["name"], None, x=_num(b.get("x")), y=_num(b.get("y")), z=int(_num(b.get("z"))),
                      parent=b.get("parent", ""), sx=_num(b.get("sx"), 1), sy=_num(b.get("sy"), 1),
                      rot=_num(b.get("rot")), alpha=_num(b.get("alpha"), 255),
                      displays=[(d["type"], d["name"]) for d in b.get("displays", [])])
        bone.display = int(_num(b.get("display"), 0))
    for m in moves:
        mv = a.movement(m["name"], int(_num(m["frames"])), loop=int(_num(m.get("loop"))) == 1,
                        fps=int(_num(m.get("fps"), 30)))
        for t in tracks_of(m):
            for k in keys_of(t):
                attrs = {n: float(k[n]) for n in ("x", "y", "sx", "sy", "rot", "alpha") if n in k}
                attrs.update({n: int(float(k[n])) for n in ("display", "z") if n in k})
                mv.key(t["bone"], int(float(k["f"])), tween=int(float(k.get("tween", 1))),
                       ease=int(float(k.get("ease", 0))), **attrs)
    return a


def parse_size(s):
    return tuple(int(float(v)) for v in re.findall(r"-?[\d.]+", s))


def load_frames(res):
    frames, owner = {}, {}
    for png, plist, _ in M.PROJECT_FILES:
        with open(os.path.join(res, plist), "rb") as f:
            doc = plistlib.load(f)
        img = Image.open(os.path.join(res, png))
        meta = doc["metadata"]
        if parse_size(meta["size"]) != img.size:
            fail("%s: size %s does not match %s %s" % (plist, meta["size"], png, img.size))
        if meta["textureFileName"] != os.path.basename(png):
            fail("%s: textureFileName %s" % (plist, meta["textureFileName"]))
        for name, fr in doc["frames"].items():
            x, y, w, h = parse_size(fr["frame"])
            if x < 0 or y < 0 or x + w > img.size[0] or y + h > img.size[1]:
                fail("%s: frame %s outside the sheet" % (plist, name))
            if name in owner:
                fail("frame %s is in both %s and %s" % (name, owner[name], plist))
            owner[name] = plist
            frames[name] = parse_size(fr["sourceSize"])
    return frames, owner


def check_projects(res, frames, owner):
    defined = {}
    for _, _, proj in M.PROJECT_FILES:
        for a in load_project(os.path.join(res, proj)):
            if a.name in defined:
                fail("project %s defined twice" % a.name)
            defined[a.name] = a
            for b in a.bones:
                for kind, n in b.displays:
                    if kind == "image" and n not in frames and not os.path.isfile(os.path.join(res, n)):
                        fail("%s bone %s: display %s is no frame or file" % (a.name, b.name, n))
    for name, (moves, bones, complete, loops) in M.PROJECTS.items():
        a = defined.get(name)
        if a is None:
            fail("project %s missing" % name)
            continue
        for mv in moves:
            m = a.get_movement(mv)
            if m is None:
                fail("%s: movement %s missing" % (name, mv))
                continue
            if mv in complete and m.loop:
                fail("%s: %s must not loop (the code waits for its completion)" % (name, mv))
            if mv in loops and not m.loop:
                fail("%s: %s should loop" % (name, mv))
            if not 0.1 <= m.seconds <= 25:
                fail("%s: %s lasts %.2f s" % (name, mv, m.seconds))
        for bn in bones:
            if a.get_bone(bn) is None:
                fail("%s: bone %s missing" % (name, bn))
                continue
            for m in [None] + a.movements:
                for t in ((0, m.frames - 1) if m else (0,)):
                    box = a.boxes(a.pose(m, t), frames).get(bn)
                    if not box or box[2] - box[0] < 1 or box[3] - box[1] < 1:
                        fail("%s: bone %s has an empty box in %s frame %d" % (name, bn, m.name if m else "setup", t))
                        break
        for forbidden in ("option_btn", "back_btn"):
            if name != "scenetime" and a.get_bone(forbidden):
                fail("%s must not have a bone %s" % (name, forbidden))
    return defined


def box_of(a, frames, movement=None, t=0, visible_only=False):
    pose = a.pose(movement, t)
    boxes = a.boxes(pose, frames)
    if visible_only:
        _, alphas = a.world(pose)
        # a rotating "rays" disc fills only the circle inscribed in its frame
        boxes = {n: b for n, b in boxes.items() if alphas[n] > 0.004 and not n.startswith("rays")}
    return armature.union(boxes.values())


def check_layout(p, frames):
    def size(name, m=None, t=0):
        b = box_of(p[name], frames, m, t)
        return b[2] - b[0], b[3] - b[1], b

    for hud in ("scenenormal", "scenetime"):
        w, h, b = size(hud)
        if (round(w), round(h)) != (640, 1136) or abs(b[0] + b[2]) > 0.5 or abs(b[1] + b[3]) > 0.5:
            fail("%s: bounding box %s, wanted 640 x 1136 centred" % (hud, b))
        a = p[hud]
        bones, lowest = M.HUD_INTERACTIVE[hud]
        m = a.movements[0]
        boxes = a.boxes(a.pose(m, m.frames - 1), frames)
        for bn in bones:
            bx = boxes[bn]
            if bx[1] < lowest - 1e-6:
                fail("%s: %s bottom edge %.1f below %d (over the board)" % (hud, bn, bx[1], lowest))
        for bn, bx in boxes.items():
            if bx[0] < -320.5 or bx[2] > 320.5 or bx[1] < -568.5 or bx[3] > 568.5:
                fail("%s: %s outside the canvas" % (hud, bn))
        if hud == "scenenormal":
            sb = boxes["box_score"]
            info_y = (sb[1] + sb[3]) / 2 - 2.5 * (sb[3] - sb[1])
            if info_y - 25 < 349:
                fail("scenenormal: info line at %.1f runs into the board" % info_y)
    for name, (first, bones) in M.READ_AT_CREATION.items():
        a = p[name]
        setup = a.boxes(a.pose(None, 0), frames)
        for m in a.movements:
            if first is not None and m.name != first:
                continue
            for t in range(m.frames):
                now = a.boxes(a.pose(m, t), frames)
                for bn in bones:
                    if any(abs(u - v) > 0.01 for u, v in zip(now[bn], setup[bn])):
                        fail("%s: %s moves in %s (its rectangle is read at creation)" % (name, bn, m.name))
                        bones = [x for x in bones if x != bn]
    for name, (first, idle) in M.READ_AT_END.items():
        a = p[name]
        m0 = a.get_movement(first)
        rest = a.boxes(a.pose(m0, m0.frames - 1), frames)
        for mn in idle:
            m = a.get_movement(mn)
            for t in range(m.frames):
                now = a.boxes(a.pose(m, t), frames)
                for bn in M.PROJECTS[name][1]:
                    if any(abs(u - v) > 0.01 for u, v in zip(now[bn], rest[bn])):
                        fail("%s: %s moves in %s (rectangle read at the end of %s)" % (name, bn, mn, first))
                        break
    # stretched / fitted children keep the aspect of the bone they cover
    for child, parent, bone in (("scenetime_bar1", "scenetime", "main_time_bar"),
                                ("arma_card", "popup_award", "box_card"),
                                ("arma_draw", "scene_main", "box_btn_draw"),
                                ("arma_gift", "scene_main", "box_btn_gift")):
        cw, ch, _ = size(child)
        bb = p[parent].boxes(p[parent].pose(None, 0), frames)[bone]
        if abs(cw / ch - (bb[2] - bb[0]) / (bb[3] - bb[1])) > 0.02 * cw / ch:
            fail("%s (%.0f x %.0f) does not have the aspect of %s.%s" % (child, cw, ch, parent, bone))
    w, h, _ = size("layer_paint")
    if round(w) != 640 or h > 100:
        fail("layer_paint is %.0f x %.0f (640 wide, at most 100 high)" % (w, h))
    w, h, _ = size("popup_over")
    if round(w) != 640 or h > 800:
        fail("popup_over is %.0f x %.0f (640 wide, at most 800 high)" % (w, h))
    for name in ("scene_main", "scene_popup", "popup_word", "popup_pause", "popup_stamina", "popup_result",
                 "popup_draw1", "popup_buy", "popup_newgift", "popup_help", "popup_award", "select_dia"):
        a = p[name]
        for m in a.movements:
            b = box_of(a, frames, m, m.frames - 1, visible_only=True)
            if b[0] < -320.5 or b[2] > 320.5 or b[1] < -568.5 or b[3] > 568.5:
                fail("%s: last frame of %s leaves the 640 x 1136 canvas %s" % (name, m.name, b))
    words = p["popup_word"]
    for k in range(1, 5):
        m = words.get_movement("word%d_1" % k)
        b = words.boxes(words.pose(m, m.frames - 1), frames).get("word%d" % k)
        if b is None or b[2] - b[0] > 300.5 or b[3] - b[1] > 120.5:
            fail("popup_word: word%d is larger than 300 x 120 when it rests" % k)
    fr = p["fruit"]
    jelly = fr.get_bone("jelly")
    if (jelly.x, jelly.y) != (0, 0):
        fail("fruit: jelly is not at the origin")
    for m in fr.movements:
        if any("display" in k for k in m.tracks.get("jelly", [])):
            fail("fruit: %s keys the display of jelly" % m.name)
        end = fr.pose(m, m.frames - 1)["jelly"]
        if m.name != "fruit1_dead" and (abs(end["x"]) + abs(end["y"]) > 0.01 or abs(end["sx"] - 1) > 0.01):
            fail("fruit: %s does not end at rest" % m.name)
    w, h, _ = size("fruit")
    if (w, h) != frames["apple.png"]:
        fail("fruit: bounding box %s differs from the fruit frame" % ((w, h),))
    # the wheel: roll3_k ends with prize k under the pointer (rotation -45 (k - 1) mod 360)
    draw = p["popup_draw1"]
    for k in range(1, 9):
        m = draw.get_movement("roll3_%d" % k)
        rot = draw.pose(m, m.frames - 1)["wheel"]["rot"]
        if abs(((rot + 45 * (k - 1)) + 180) % 360 - 180) > 0.01:
            fail("popup_draw1: roll3_%d ends at %.1f degrees, not on prize %d" % (k, rot, k))
    m = draw.get_movement("roll2")
    r0, r1 = draw.pose(m, 0)["wheel"]["rot"], draw.pose(m, m.frames - 1)["wheel"]["rot"]
    if abs((r1 - r0) % 360) > 0.01:
        fail("popup_draw1: roll2 is not seamless")
    cover = p["scene_cover"]
    m = cover.get_movement("cover1")
    if any(v["alpha"] > 0 and v["display"] >= 0 for v in cover.pose(m, m.frames - 1).values()):
        fail("scene_cover: cover1 does not end showing nothing")
    pop1 = p["scene_popup"].get_movement("popup1").seconds
    if m.seconds / 0.3 > pop1:
        fail("scene_cover: cover1 (%.2f s real) outlasts popup1 (%.2f s)" % (m.seconds / 0.3, pop1))


def check_fonts_and_texts(res):
    with open(os.path.join(res, "All_infoTips.plist"), "rb") as f:
        tips = plistlib.load(f)
    for k in M.TIP_KEYS:
        if k not in tips:
            fail("All_infoTips.plist: key %s missing" % k)
    need = {"gold_big.fnt": set(M.GOLD_CHARS),
            "018.fnt": set(M.CLOCK_CHARS) | set("".join(tips.values()))}
    for fnt, chars_needed in need.items():
        meta, chars = bmfont.read(os.path.join(res, fnt))
        page = os.path.join(res, meta.get("file", "?"))
        if not os.path.isfile(page):
            fail("%s: page %s missing" % (fnt, meta.get("file")))
            continue
        w, h = Image.open(page).size
        for c in sorted(chars_needed):
            if c not in chars:
                fail("%s: glyph %r missing" % (fnt, c))
        for c, g in chars.items():
            if g["x"] + g["width"] > w or g["y"] + g["height"] > h:
                fail("%s: glyph %r outside its page" % (fnt, c))
    meta, chars = bmfont.read(os.path.join(res, "018.fnt"))
    line = "100" + tips["game_scene_lian"] + "7000" + tips["game_scene_fen"]
    width = sum(chars[c]["xadvance"] for c in line if c in chars) * 1.5
    if width > 640:
        fail("018.fnt: %r is %.0f wide at scale 1.5 (over 640)" % (line, width))
    img = Image.open(os.path.join(res, "020.png"))
    if img.size[0] < 107 * 15 or img.size[1] < 160:
        fail("020.png is %s, needs 15 cells of 107 x 160" % (img.size,))


def check_files(res):
    for rel in M.BUTTON_IMAGES + M.OTHER_IMAGES:
        if not os.path.isfile(os.path.join(res, rel)):
            fail("image %s missing" % rel)
    paired = [n for n in M.BUTTON_IMAGES if "paint_arrow" not in n]
    pairs = list(zip(paired[::2], paired[1::2]))
    for a, b in pairs:
        if os.path.isfile(os.path.join(res, a)) and os.path.isfile(os.path.join(res, b)):
            if Image.open(os.path.join(res, a)).size != Image.open(os.path.join(res, b)).size:
                fail("%s and %s differ in size" % (a, b))
    bg = Image.open(os.path.join(res, "bg_back.jpg"))
    if bg.format != "JPEG" or bg.size[1] * 640 != bg.size[0] * 1136:
        fail("bg_back.jpg must be a 640:1136 JPEG")
    if Image.open(os.path.join(res, "menu_bg1.png")).convert("RGBA").getextrema()[3][1] != 0:
        fail("menu_bg1.png must be fully transparent")
    a = Image.open(os.path.join(res, "popup_bg.png")).convert("RGBA").getextrema()[3]
    if not 0 < a[0] <= a[1] < 255:
        fail("popup_bg.png must be translucent")
    for base in M.PARTICLES:
        pl = os.path.join(res, base + ".plist")
        if not os.path.isfile(pl):
            fail("particle %s.plist missing" % base)
            continue
        with open(pl, "rb") as f:
            d = plistlib.load(f)
        tex = os.path.join(os.path.dirname(base), d.get("textureFileName", ""))
        if tex != base + ".png" or not os.path.isfile(os.path.join(res, tex)):
            fail("%s: texture %s must be %s.png" % (pl, tex, base))
        if not d.get("duration", -1) > 0:
            fail("%s: duration must be finite" % pl)
        if "popstars" in base:
            life = d["particleLifespan"] + d["particleLifespanVariance"]
            load = d["maxParticles"] * (d["duration"] + life) / 0.05
            if load > 500:
                fail("%s: %.0f particles in flight at the worst case (batch holds 500)" % (pl, load))
    for rel in M.SOUNDS:
        p = os.path.join(res, rel)
        if not os.path.isfile(p):
            fail("sound %s missing" % rel)
            continue
        with open(p, "rb") as f:
            head = f.read(3)
        if not (head == b"ID3" or (head[0] == 0xFF and head[1] & 0xE0 == 0xE0)):
            fail("sound %s is not MP3" % rel)


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), "resources")
    frames, owner = load_frames(res)
    for n in M.FRUIT_FRAMES:
        if owner.get(n) != "Scenes/fruit0.plist":
            fail("fruit frame %s must be in Scenes/fruit0.plist (found in %s)" % (n, owner.get(n)))
    if len({frames[n] for n in M.FRUIT_FRAMES if n in frames}) != 1:
        fail("fruit frames differ in size")
    projects = check_projects(res, frames, owner)
    if not problems:
        check_layout(projects, frames)
    check_fonts_and_texts(res)
    check_files(res)
    for p in problems:
        print("asset check: " + p)
    print("asset check: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
