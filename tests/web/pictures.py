"""Reads 8-bit PNG pictures (what Chromium and the game write) and compares two of them at a
small size, with nothing beyond Python's own library."""
import math
import struct
import zlib


def read_png(path):
    """(width, height, rows): each row a bytes object of RGB triples."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('%s is not a PNG file' % path)
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError('%s: only 8-bit RGB or RGBA pictures without interlacing are read' % path)
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line) if channels == 3 else bytes(b for i, b in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


def unfilter(kind, line, previous, step):
    if kind == 1:
        for i in range(step, len(line)):
            line[i] = (line[i] + line[i - step]) & 255
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - step] if i >= step else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255


def shrink(picture, width, height):
    """The picture at width x height, each pixel the mean of the block it covers, 0..1."""
    w, h, rows = picture
    out = []
    for y in range(height):
        y0, y1 = y * h // height, max(y * h // height + 1, (y + 1) * h // height)
        for x in range(width):
            x0, x1 = x * w // width, max(x * w // width + 1, (x + 1) * w // width)
            sums = [0, 0, 0]
            for row in rows[y0:y1]:
                block = row[3 * x0:3 * x1]
                for c in range(3):
                    sums[c] += sum(block[c::3])
            count = (y1 - y0) * (x1 - x0) * 255.0
            out.extend(s / count for s in sums)
    return out


def rmse_at(a, b, width, height):
    """Root mean square difference of two pictures, both shrunk to width x height (0 same, 1 opposite)."""
    small_a, small_b = shrink(a, width, height), shrink(b, width, height)
    return math.sqrt(sum((p - q) ** 2 for p, q in zip(small_a, small_b)) / len(small_a))
