"""Sprite-sheet packing and the XML frame list the engine reads."""
from PIL import Image

from . import plist


class Sheet:
    """Collects named frames, packs them on shelves and writes PNG + frame list."""

    def __init__(self, image_name, padding=2):
        self.image_name = image_name
        self.padding = padding
        self.frames = {}
        self.rects = {}
        self.size = (0, 0)

    def add(self, name, img):
        if name in self.frames:
            raise ValueError("frame %s added twice to %s" % (name, self.image_name))
        self.frames[name] = img.convert("RGBA")
        return name

    ORDERS = (
        lambda f: (-f.size[1], -f.size[0]),              # tallest first
        lambda f: (-f.size[0] * f.size[1], -f.size[1]),  # largest first
        lambda f: (-f.size[0], -f.size[1]),              # widest first
        lambda f: (-max(f.size), -min(f.size)),          # longest side first
    )

    def _pack(self, width):
        """Skyline bottom-left packing under a few frame orders; keeps the lowest result."""
        best = None
        for order in self.ORDERS:
            names = sorted(self.frames, key=lambda n: (order(self.frames[n]), n))
            rects, height = self._skyline(width, names)
            if best is None or height < best[1]:
                best = (rects, height)
        return best

    def _skyline(self, width, order):
        p = self.padding
        sky = [(0, 0, width)]          # segments (x, y, w)
        rects = {}
        for n in order:
            w, h = self.frames[n].size
            w, h = w + p, h + p
            best = None
            for i in range(len(sky)):
                x = sky[i][0]
                if x + w > width:
                    break
                y, j, covered = 0, i, 0
                while covered < w:
                    y = max(y, sky[j][1])
                    covered = sky[j][0] + sky[j][2] - x
                    j += 1
                if best is None or (y + h, x) < (best[0] + best[2], best[1]):
                    best = (y, x, h)
            y, x, _ = best
            rects[n] = (x + p, y + p, w - p, h - p)
            new = []
            for sx, sy, sw in sky:
                if sx + sw <= x or sx >= x + w:
                    new.append((sx, sy, sw))
                    continue
                if sx < x:
                    new.append((sx, sy, x - sx))
                if sx + sw > x + w:
                    new.append((x + w, sy, sx + sw - x - w))
            new.append((x, y + h, w))
            new.sort()
            merged = []
            for seg in new:
                if merged and merged[-1][1] == seg[1] and merged[-1][0] + merged[-1][2] == seg[0]:
                    merged[-1] = (merged[-1][0], seg[1], merged[-1][2] + seg[2])
                else:
                    merged.append(seg)
            sky = merged
        height = max(r[1] + r[3] for r in rects.values()) + p
        return rects, height

    def pack(self, max_width=2048):
        """Picks the sheet width (a power of two) giving the smallest sheet; the height is
        only rounded up to a multiple of 4. The renderer clamps and does not mipmap, which
        is what GLES 2 needs for sizes that are not powers of two."""
        best = None
        widest = max(f.size[0] for f in self.frames.values()) + 2 * self.padding
        w = 64
        while w <= max_width:
            if w >= widest:
                rects, h = self._pack(w)
                h = (h + 3) // 4 * 4
                key = (w * h, abs(w - h), w)
                if h <= max_width and (best is None or key < best[0]):
                    best = (key, w, h, rects)
            w *= 2
        if best is None:
            raise ValueError("frames of %s do not fit %d px" % (self.image_name, max_width))
        _, w, h, self.rects = best
        self.size = (w, h)
        sheet = Image.new("RGBA", self.size, (0, 0, 0, 0))
        for n in sorted(self.rects):
            x, y, fw, fh = self.rects[n]
            f = self.frames[n]
            if self.padding >= 2:
                # repeat the outermost pixels into the padding, so that linear filtering at a
                # frame's edge (stretched pieces meeting edge to edge) samples the frame itself
                sheet.paste(f.crop((0, 0, fw, 1)), (x, y - 1))
                sheet.paste(f.crop((0, fh - 1, fw, fh)), (x, y + fh))
                sheet.paste(f.crop((0, 0, 1, fh)), (x - 1, y))
                sheet.paste(f.crop((fw - 1, 0, fw, fh)), (x + fw, y))
                for cx, cy, dx, dy in ((0, 0, -1, -1), (fw - 1, 0, fw, -1), (0, fh - 1, -1, fh),
                                       (fw - 1, fh - 1, fw, fh)):
                    if 0 <= x + dx < w and 0 <= y + dy < h:
                        sheet.putpixel((x + dx, y + dy), f.getpixel((cx, cy)))
            sheet.paste(f, (x, y))
        return sheet

    def frame_list(self, texture_file):
        frames = {}
        for n in sorted(self.rects):
            x, y, w, h = self.rects[n]
            frames[n] = {
                "frame": "{{%d,%d},{%d,%d}}" % (x, y, w, h),
                "offset": "{0,0}",
                "rotated": False,
                "sourceSize": "{%d,%d}" % (w, h),
            }
        return plist.dumps({
            "frames": frames,
            "metadata": {"format": 2, "textureFileName": texture_file,
                         "size": "{%d,%d}" % self.size},
        })
