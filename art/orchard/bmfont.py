"""The one reader of the text BMFont files the generator writes (fonts.py):
what the checks and the previews know of a font."""


def read(path):
    """(meta, chars): meta holds the "common" values and the page's "file";
    chars maps each character to its glyph's integer fields (x, y, width,
    height, xoffset, yoffset, xadvance, page, chnl)."""
    meta, chars = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if not parts:
                continue
            kv = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
            if parts[0] == "common":
                meta.update(kv)
            elif parts[0] == "page":
                meta["file"] = kv["file"].strip('"')
            elif parts[0] == "char":
                chars[chr(int(kv["id"]))] = {k: int(v) for k, v in kv.items()}
    return meta, chars
