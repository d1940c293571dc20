"""Deterministic XML property-list writer (dicts keep insertion order unless sorted)."""
from xml.sax.saxutils import escape


def _value(v, ind):
    pad = "\t" * ind
    if isinstance(v, bool):
        return pad + ("<true/>" if v else "<false/>")
    if isinstance(v, int):
        return pad + "<integer>%d</integer>" % v
    if isinstance(v, float):
        s = repr(round(v, 6))
        return pad + "<real>%s</real>" % s
    if isinstance(v, str):
        return pad + "<string>%s</string>" % escape(v)
    if isinstance(v, dict):
        out = [pad + "<dict>"]
        for k, item in v.items():
            out.append(pad + "\t<key>%s</key>" % escape(k))
            out.append(_value(item, ind + 1))
        out.append(pad + "</dict>")
        return "\n".join(out)
    if isinstance(v, (list, tuple)):
        out = [pad + "<array>"] + [_value(i, ind + 1) for i in v] + [pad + "</array>"]
        return "\n".join(out)
    raise TypeError(type(v))


def dumps(root):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<plist version="1.0">\n' + _value(root, 0) + "\n</plist>\n")
