"""Writes generated files under the output root, without metadata that changes per run."""
import os


class Output:
    def __init__(self, root):
        self.root = root
        self.count = 0

    def path(self, rel):
        p = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        self.count += 1
        return p

    def png(self, rel, img):
        img.save(self.path(rel), "PNG", compress_level=9)

    def jpg(self, rel, img, quality=88):
        img.convert("RGB").save(self.path(rel), "JPEG", quality=quality, optimize=True)

    def text(self, rel, s):
        with open(self.path(rel), "w", encoding="utf-8", newline="\n") as f:
            f.write(s)

    def bytes(self, rel, data):
        with open(self.path(rel), "wb") as f:
            f.write(data)
