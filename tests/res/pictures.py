"""Reads the program's committed pictures (8-bit RGBA PNGs written by
scripts/make-icons.py, every row with filter type 0). Python 3 standard
library only."""

import struct
import zlib


def read_png(path):
    """(width, height, RGBA bytes) of a picture written by make-icons.py."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 6):
                raise ValueError("%s is not 8-bit RGBA" % path)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            raise ValueError("%s uses a PNG filter other than none" % path)
        rows.append(row[1:])
    return width, height, b"".join(rows)
