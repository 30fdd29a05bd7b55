#!/usr/bin/env python3
"""Draw Tolkoran's icons and write them into res/icons/.

Writes, from nothing but the Python 3 standard library, every picture at
16, 24, 32, 48 and 64 pixels (Qt takes the sharpest for the screen's scale):
  res/icons/<size>/1001.png      idle tray/program icon (red figure in front)
  res/icons/<size>/1002.png      busy tray icon (blue figure in front)
  res/icons/<size>/options.png   button picture: wrench and screwdriver
  res/icons/<size>/ok.png        button picture: green check mark
  res/icons/<size>/openfile.png  button picture: open folder in front of a sheet
  res/icons/<size>/savefile.png  button picture: floppy disk
  res/icons/1001.ico, 1002.ico   the tray pictures at every size, for Windows
  res/icons/hicolor/<size>x<size>/apps/tolkoran.png   = 1001, for the desktop

Each picture is drawn from shapes given by their signed distance, sampled
several times per pixel at each size, not enlarged from a smaller picture.
The tray pictures are a light sheet with a dark edge: they read on dark and
on light panels alike.

The output is deterministic: only integer arithmetic and correctly rounded
float operations (+ - * / sqrt) are used, so running the script again gives
the same bytes.

Usage:
  make-icons.py            write the files
  make-icons.py --check    exit 1 if a file in res/icons/ differs from what
                           the script would write (nothing is written)
"""

import argparse
import math
import struct
import sys
import zlib
from pathlib import Path

RES_DIR = Path(__file__).resolve().parent.parent / "res"

TRANSPARENT = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
RED = (228, 32, 32, 255)
GREEN = (32, 176, 56, 255)
BLUE = (32, 96, 240, 255)


class Canvas:
    """A width x height grid of straight (non-premultiplied) RGBA pixels."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [TRANSPARENT] * (width * height)

    def get(self, x, y):
        return self.px[y * self.width + x]

    def set(self, x, y, rgba):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y * self.width + x] = rgba


# ---------------------------------------------------------------- file formats


def png_bytes(canvas):
    """8-bit RGBA PNG, filter type 0 on every row."""

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)
        for x in range(canvas.width):
            raw.extend(canvas.get(x, y))
    ihdr = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", ihdr)
        + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        + chunk(b"IEND", b"")
    )


def ico_bytes(canvases):
    """Windows .ico with one 32-bit image (alpha included) per canvas, each
    with the 1-bit AND mask older readers use (set where alpha is below 128)."""
    images = []
    for canvas in canvases:
        w, h = canvas.width, canvas.height
        and_stride = (w + 31) // 32 * 4
        xor = bytearray()
        mask = bytearray()
        for y in reversed(range(h)):  # DIB rows are stored bottom-up
            bits = bytearray(and_stride)
            for x in range(w):
                r, g, b, a = canvas.get(x, y)
                xor.extend((b, g, r, a))
                if a < 128:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask.extend(bits)
        header = struct.pack(
            "<IiiHHIIiiII",
            40,  # biSize
            w,
            h * 2,  # XOR bitmap + AND mask
            1,  # planes
            32,  # bits per pixel
            0,  # BI_RGB
            len(xor) + len(mask),
            0,
            0,
            0,
            0,
        )
        images.append((w, h, header + bytes(xor) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, image in images:
        out += struct.pack(
            "<BBBBHHII", w if w < 256 else 0, h if h < 256 else 0, 0, 0, 1, 32, len(image), offset
        )
        offset += len(image)
    return out + b"".join(image for _w, _h, image in images)


# ---------------------------------------------------------------- tray icon

SIZES = (16, 24, 32, 48, 64)

# The tray pictures are drawn on a 32 x 32 grid, the buttons on 16 x 16.
TRAY_GRID = 32
BUTTON_GRID = 16

# The sheet: corners, and the size of its turned-down corner.
PAGE_LEFT, PAGE_TOP, PAGE_RIGHT, PAGE_BOTTOM = 4.5, 1.5, 27.5, 30.5
DOG_EAR = 6.0
SHEET = (250, 250, 246, 255)
SHEET_FOLD = (196, 196, 200, 255)
DARK_EDGE = (24, 24, 28, 255)

# The hook figure (a shepherd's crook): a vertical stem whose top bends over
# to the left in a half circle and ends in a short downward tail. Distances
# are measured on the grid; the stroke is 2 * HOOK_HALF_WIDTH wide.
HOOK_ARC_CX, HOOK_ARC_CY, HOOK_ARC_R = 17.0, 14.0, 4.5
HOOK_STEM_X = HOOK_ARC_CX + HOOK_ARC_R
HOOK_STEM_BOTTOM = 26.5
HOOK_TAIL_BOTTOM = 17.5
HOOK_HALF_WIDTH = 1.25

# Copies of the figure from back to front with their offsets from the front copy.
STACK_IDLE = ((BLUE, -4, -4), (GREEN, -2, -2), (RED, 0, 0))
STACK_BUSY = ((RED, -4, -4), (GREEN, -2, -2), (BLUE, 0, 0))


def segment_distance(px, py, ax, ay, bx, by):
    """Distance from point p to the segment a-b."""
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0
    if length2 > 0:
        t = min(1.0, max(0.0, ((px - ax) * vx + (py - ay) * vy) / length2))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return math.sqrt(dx * dx + dy * dy)


def hook_distance(px, py):
    """Distance from point p to the centre line of the hook."""
    cx, cy, r = HOOK_ARC_CX, HOOK_ARC_CY, HOOK_ARC_R
    d = min(
        segment_distance(px, py, HOOK_STEM_X, cy, HOOK_STEM_X, HOOK_STEM_BOTTOM),
        segment_distance(px, py, cx - r, cy, cx - r, HOOK_TAIL_BOTTOM),
    )
    if py <= cy:  # upper half circle
        dx, dy = px - cx, py - cy
        d = min(d, abs(math.sqrt(dx * dx + dy * dy) - r))
    return d


def tray_icon(stack, size):
    """The sheet with its turned-down corner, and the three hooks in front."""
    l, t, r, b, e = PAGE_LEFT, PAGE_TOP, PAGE_RIGHT, PAGE_BOTTOM, DOG_EAR
    sheet = [(l, t), (r - e, t), (r, t + e), (r, b), (l, b)]
    fold = [(r - e, t), (r, t + e), (r - e, t + e)]
    layers = [
        (lambda x, y: convex(x, y, sheet), SHEET, DARK_EDGE, 2.0),
        (lambda x, y: convex(x, y, fold), SHEET_FOLD, DARK_EDGE, 1.2),
    ]
    for colour, ox, oy in stack:
        layers.append(
            (lambda x, y, ox=ox, oy=oy: hook_distance(x - ox, y - oy) - HOOK_HALF_WIDTH,
             colour, DARK_EDGE, 0.9)
        )
    return render(layers, size, TRAY_GRID)


# ---------------------------------------------------------------- options button

SUPERSAMPLE = 4  # samples per pixel along each axis


def capsule(px, py, ax, ay, bx, by, radius):
    """Signed distance to a segment with round ends (negative inside)."""
    return segment_distance(px, py, ax, ay, bx, by) - radius


def wrench(px, py):
    """Signed distance to the wrench: handle from lower left, open head upper right."""
    handle = capsule(px, py, 2.8, 13.2, 10.0, 6.0, 1.25)
    hx, hy = 11.5, 4.5  # centre of the head
    head = math.sqrt((px - hx) * (px - hx) + (py - hy) * (py - hy)) - 3.8
    # Jaw: a slot cut from the head's centre outwards along the handle direction.
    s = math.sqrt(0.5)
    along = ((px - hx) - (py - hy)) * s
    across = ((px - hx) + (py - hy)) * s
    jaw = max(-along - 1.4, abs(across) - 1.6)
    return max(min(handle, head), -jaw)


def screwdriver_shaft(px, py):
    return capsule(px, py, 2.4, 2.4, 9.0, 9.0, 0.7)


def screwdriver_handle(px, py):
    return capsule(px, py, 9.5, 9.5, 13.2, 13.2, 2.0)


def render(layers, size, grid=BUTTON_GRID, outline=0.75):
    """A size x size picture from layers on a grid x grid plane, back to front.

    A layer is (signed distance, fill colour, outline colour) with an optional
    fourth item, its own outline width; the outline lies outside the shape.
    Widths are in grid units as drawn at 16 px and grow with the square root
    of the size, so that large pictures keep fine lines. Each pixel averages
    SUPERSAMPLE x SUPERSAMPLE samples (edges antialiased).
    """
    n = SUPERSAMPLE
    unit = grid / size  # grid units per pixel
    widen = math.sqrt(BUTTON_GRID / size)
    canvas = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0, 0]  # premultiplied sums over the samples
            for sy in range(n):
                for sx in range(n):
                    px = (x + (sx + 0.5) / n) * unit
                    py = (y + (sy + 0.5) / n) * unit
                    sample = None
                    for layer in layers:
                        shape, fill, edge = layer[:3]
                        width = (layer[3] if len(layer) > 3 else outline) * widen
                        d = shape(px, py)
                        if d < 0:
                            sample = fill
                        elif d < width:
                            sample = edge
                    if sample is not None:
                        for i in range(3):
                            acc[i] += sample[i]
                        acc[3] += 1
            if acc[3]:
                cov = acc[3]
                canvas.set(
                    x,
                    y,
                    (
                        (acc[0] + cov // 2) // cov,
                        (acc[1] + cov // 2) // cov,
                        (acc[2] + cov // 2) // cov,
                        (255 * cov + n * n // 2) // (n * n),
                    ),
                )
    return canvas


def options_icon(size):
    steel = (176, 184, 196, 255)
    dark = (40, 44, 52, 255)
    handle = (232, 112, 24, 255)
    return render(
        (
            (wrench, steel, dark),
            (screwdriver_shaft, (208, 212, 220, 255), dark),
            (screwdriver_handle, handle, dark),
        ),
        size,
    )


# ---------------------------------------------------------------- other buttons


def box(px, py, x0, y0, x1, y1):
    """Signed distance to the axis-parallel rectangle x0..x1, y0..y1."""
    dx = max(x0 - px, px - x1)
    dy = max(y0 - py, py - y1)
    if dx < 0 and dy < 0:
        return max(dx, dy)
    dx, dy = max(dx, 0.0), max(dy, 0.0)
    return math.sqrt(dx * dx + dy * dy)


def convex(px, py, points):
    """Signed distance (exact inside, a bound outside) to a convex polygon
    whose corners run clockwise on screen (y down)."""
    d = -1e9
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        ex, ey = bx - ax, by - ay
        length = math.sqrt(ex * ex + ey * ey)
        # the outward normal of a clockwise edge on a y-down screen is (ey, -ex)
        d = max(d, ((px - ax) * ey - (py - ay) * ex) / length)
    return d


def check_icon(size):
    """OK button: a green check mark."""

    def tick(px, py):
        return min(
            capsule(px, py, 3.4, 8.4, 6.4, 11.4, 1.35),
            capsule(px, py, 6.4, 11.4, 12.6, 4.2, 1.35),
        )

    return render(((tick, (52, 172, 64, 255), (20, 96, 36, 255)),), size)


def open_file_icon(size):
    """Open file button: an open folder in front of a sheet of paper."""
    paper_edge = (112, 112, 120, 255)
    folder_edge = (120, 84, 16, 255)
    flap = [(1.4, 13.6), (4.2, 7.6), (14.6, 7.6), (11.8, 13.6)]
    return render(
        (
            (lambda x, y: min(box(x, y, 1.6, 4.6, 12.4, 13.4), box(x, y, 1.6, 3.2, 6.0, 5.0)),
             (204, 150, 40, 255), folder_edge),
            (lambda x, y: box(x, y, 5.2, 1.4, 13.4, 10.0), (252, 252, 252, 255), paper_edge),
            (lambda x, y: box(x, y, 7.0, 3.6, 11.8, 3.9), (150, 150, 160, 255), paper_edge, 0.0),
            (lambda x, y: box(x, y, 7.0, 5.6, 11.8, 5.9), (150, 150, 160, 255), paper_edge, 0.0),
            (lambda x, y: convex(x, y, flap), (246, 200, 72, 255), folder_edge),
        ),
        size,
    )


def save_file_icon(size):
    """Save file button: a floppy disk."""
    body = [(1.4, 1.4), (12.4, 1.4), (14.6, 3.6), (14.6, 14.6), (1.4, 14.6)]
    edge = (16, 28, 72, 255)
    return render(
        (
            (lambda x, y: convex(x, y, body), (44, 78, 160, 255), edge),
            (lambda x, y: box(x, y, 4.4, 1.4, 11.4, 5.4), (196, 202, 212, 255), edge, 0.5),
            (lambda x, y: box(x, y, 8.6, 2.4, 10.0, 4.4), (44, 78, 160, 255), edge, 0.0),
            (lambda x, y: box(x, y, 3.6, 8.4, 12.4, 14.6), (246, 246, 246, 255), edge, 0.5),
            (lambda x, y: box(x, y, 5.0, 10.4, 11.0, 10.7), (150, 150, 160, 255), edge, 0.0),
            (lambda x, y: box(x, y, 5.0, 12.4, 11.0, 12.7), (150, 150, 160, 255), edge, 0.0),
        ),
        size,
    )


# ---------------------------------------------------------------- main


def outputs():
    drawings = {
        "1001": lambda size: tray_icon(STACK_IDLE, size),
        "1002": lambda size: tray_icon(STACK_BUSY, size),
        "options": options_icon,
        "ok": check_icon,
        "openfile": open_file_icon,
        "savefile": save_file_icon,
    }
    files = {}
    pictures = {name: [draw(size) for size in SIZES] for name, draw in drawings.items()}
    for name, canvases in pictures.items():
        for size, canvas in zip(SIZES, canvases):
            files[f"icons/{size}/{name}.png"] = png_bytes(canvas)
    for name in ("1001", "1002"):
        files[f"icons/{name}.ico"] = ico_bytes(pictures[name])
    for size, canvas in zip(SIZES, pictures["1001"]):
        files[f"icons/hicolor/{size}x{size}/apps/tolkoran.png"] = png_bytes(canvas)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument(
        "--check", action="store_true", help="compare with the files in res/ instead of writing"
    )
    args = parser.parse_args()

    stale = []
    for rel, data in outputs().items():
        path = RES_DIR / rel
        if args.check:
            if not path.is_file() or path.read_bytes() != data:
                stale.append(rel)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.is_file() or path.read_bytes() != data:
            path.write_bytes(data)
            print(f"wrote res/{rel}")
    if stale:
        for rel in stale:
            print(f"out of date: res/{rel}", file=sys.stderr)
        print("run scripts/make-icons.py to regenerate", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
