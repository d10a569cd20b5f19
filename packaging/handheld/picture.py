#!/usr/bin/env python3
"""Pictures for the handheld package and its check.

  picture.py png FRAME.bmp SCALE OUT.png
      the game's frame (a BMP that gaprunner-replay's `shot` saved), each
      pixel drawn as SCALE x SCALE, as a PNG
  picture.py compare SCREEN.xwd FRAME.bmp
      whether an X screen (xwd -root) shows the frame at the largest whole
      scale that fits, centred, on black: exit status 0 when every pixel is
      as it should be, else 1 with the number that differ
"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path} is not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        sys.exit(f"{path}: {bits}-bit BMP with compression {compression} not read here")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        row_y = abs(height) - 1 - y if height > 0 else y
        start = offset + row_y * stride
        rows.append([(data[start + x * step + 2] << 16) | (data[start + x * step + 1] << 8)
                     | data[start + x * step] for x in range(width)])
    return width, abs(height), rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", p)[1:] for p in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def read_xwd(path):
    data = open(path, "rb").read()
    header = struct.unpack_from(">25I", data, 0)
    header_size, depth, width, height = header[0], header[3], header[4], header[5]
    byte_order, bits, line = header[7], header[11], header[12]
    masks = header[14:17]
    colours = header[19]
    if bits != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        sys.exit(f"{path}: a {bits}-bit screen of depth {depth} is not read here")
    start = header_size + colours * 12
    order = "<" if byte_order == 0 else ">"
    rows = [list(struct.unpack_from(f"{order}{width}I", data, start + y * line)) for y in range(height)]
    return width, height, [[p & 0xFFFFFF for p in row] for row in rows]


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "png":
        width, height, rows = read_bmp(sys.argv[2])
        scale = int(sys.argv[3])
        big = [[p for p in row for _ in range(scale)] for row in rows for _ in range(scale)]
        write_png(sys.argv[4], width * scale, height * scale, big)
    elif len(sys.argv) == 4 and sys.argv[1] == "compare":
        screen_w, screen_h, screen = read_xwd(sys.argv[2])
        frame_w, frame_h, frame = read_bmp(sys.argv[3])
        scale = min(screen_w // frame_w, screen_h // frame_h)
        left = (screen_w - frame_w * scale) // 2
        top = (screen_h - frame_h * scale) // 2
        wrong = 0
        for y in range(screen_h):
            for x in range(screen_w):
                fx, fy = (x - left) // scale, (y - top) // scale
                inside = x >= left and y >= top and fx < frame_w and fy < frame_h
                if screen[y][x] != (frame[fy][fx] if inside else 0):
                    wrong += 1
        print(f"{screen_w}x{screen_h}: the frame at {scale}x, at ({left}, {top}): "
              + ("every pixel as it should be" if wrong == 0 else f"{wrong} pixels differ"))
        sys.exit(1 if wrong else 0)
    else:
        sys.exit(__doc__)


main()
