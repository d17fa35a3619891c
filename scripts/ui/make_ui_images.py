#!/usr/bin/env python3
"""Writes the images the game's screens are drawn with, into content/ui/:

- white.png: one white pixel block, for flat colour (masks, dimmers), tinted by the widget;
- pill.png: a white pill (fully rounded ends), for buttons and labels that sit on a plate;
- tile.png: a white square with rounded corners, for the level buttons;
- ring.png: the outline of a rounded rectangle, clear inside, laid over the button the
  keyboard's focus is on.

Widgets stretch an image over their rectangle, so each shape is drawn at about the aspect
of the widgets that use it (pill 8:3 for the 360 x 140 buttons, tile 1:1). The edges are
anti-aliased by coverage, and colour stays white under the see-through edge so a tint does
not fringe. Only the standard library is used, so it runs anywhere Python does.

Run it again after changing a shape; the PNGs it writes are checked in.
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui")
SAMPLES = 4  # per axis, for the coverage of a pixel on the edge


def write_png(path, width, height, alpha_at):
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows += bytes((255, 255, 255, alpha_at(x, y)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
    print("wrote", os.path.normpath(path), f"{width} x {height}")


def rounded_rect(width, height, radius):
    """Alpha of a rounded rectangle filling the image, by the share of samples inside."""
    def inside(px, py):
        cx = min(max(px, radius), width - radius)
        cy = min(max(py, radius), height - radius)
        return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius

    def alpha_at(x, y):
        hits = 0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                hits += inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
        return round(255 * hits / (SAMPLES * SAMPLES))

    return alpha_at


def ring(width, height, radius, thickness):
    """Alpha of a rounded rectangle's outline: the outer shape less the inner one."""
    outer = rounded_rect(width, height, radius)
    inner_w, inner_h = width - 2 * thickness, height - 2 * thickness
    inner = rounded_rect(inner_w, inner_h, max(radius - thickness, 1))

    def alpha_at(x, y):
        a = outer(x, y)
        ix, iy = x - thickness, y - thickness
        if 0 <= ix < inner_w and 0 <= iy < inner_h:
            a = max(0, a - inner(ix, iy))
        return a

    return alpha_at


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "white.png"), 4, 4, lambda x, y: 255)
    write_png(os.path.join(OUT, "pill.png"), 256, 96, rounded_rect(256, 96, 48))
    write_png(os.path.join(OUT, "tile.png"), 128, 128, rounded_rect(128, 128, 26))
    write_png(os.path.join(OUT, "ring.png"), 128, 128, ring(128, 128, 30, 9))


if __name__ == "__main__":
    main()
