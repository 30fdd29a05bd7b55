#!/usr/bin/env python3
"""The program's pictures as committed in res/icons/: every one at every
size, the Windows icons with all of them, and tray pictures whose outline
reads on a dark panel and on a light one alike.

    test_pictures.py path/to/res
"""

import os
import struct
import sys

from pictures import read_png

SIZES = (16, 24, 32, 48, 64)
PICTURES = ("1001", "1002", "ok", "openfile", "savefile", "options")
PANELS = {"black": (0, 0, 0), "dark grey": (32, 32, 32), "white": (255, 255, 255),
          "light grey": (238, 238, 236)}


def luminance(rgb):
    r, g, b = rgb
    return (299 * r + 587 * g + 114 * b) // 1000


def outline_readable(picture, panel):
    """Share of the outline's pixels (opaque ones beside the outside) that
    stand out from the panel, themselves or a pixel just inside them (within
    a sixteenth of the picture's size: a contrasting edge of its own)."""
    w, h, rgba = picture
    reach = w // 16 + 1

    def alpha(x, y):
        return rgba[(y * w + x) * 4 + 3] if 0 <= x < w and 0 <= y < h else 0

    def shown(x, y):  # the pixel drawn over the panel
        i = (y * w + x) * 4
        a = rgba[i + 3]
        return tuple((rgba[i + c] * a + panel[c] * (255 - a)) // 255 for c in range(3))

    outline = [(x, y) for y in range(h) for x in range(w) if alpha(x, y) >= 128 and
               min(alpha(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))) < 128]
    background = luminance(panel)
    readable = 0
    for x, y in outline:
        near = [(x + dx, y + dy) for dx in range(-reach, reach + 1)
                for dy in range(-reach, reach + 1) if alpha(x + dx, y + dy) >= 128]
        if any(abs(luminance(shown(*p)) - background) >= 80 for p in near):
            readable += 1
    return readable / len(outline)


def main():
    res = sys.argv[1]
    failures = []
    for size in SIZES:
        for name in PICTURES:
            path = os.path.join(res, "icons", str(size), name + ".png")
            if not os.path.isfile(path):
                failures.append("missing %s" % path)
                continue
            w, h, _ = picture = read_png(path)
            if (w, h) != (size, size):
                failures.append("%s is %dx%d" % (path, w, h))
            if name in ("1001", "1002"):
                for panel_name, panel in PANELS.items():
                    share = outline_readable(picture, panel)
                    if share < 0.95:
                        failures.append("%s: only %.0f%% of its outline reads on a %s panel"
                                        % (path, 100 * share, panel_name))
        if not os.path.isfile(os.path.join(res, "icons", "hicolor", "%dx%d" % (size, size),
                                           "apps", "tolkoran.png")):
            failures.append("no %d px application icon for the hicolor theme" % size)
    for name in ("1001", "1002"):
        with open(os.path.join(res, "icons", name + ".ico"), "rb") as f:
            data = f.read()
        count = struct.unpack("<HHH", data[:6])[2]
        sizes = sorted(data[6 + 16 * i] or 256 for i in range(count))
        if sizes != list(SIZES):
            failures.append("%s.ico holds sizes %s" % (name, sizes))
    for failure in failures:
        print("FAIL " + failure)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
