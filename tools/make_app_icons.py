#!/usr/bin/env python3
"""Draws the web game's app icons into web/icons: the road running down from the horizon
between grass and kerbs, and the player's red car on it seen from behind, as the race opens.

    icon-192.png, icon-512.png   the home screen's icon, in a rounded square
    icon-maskable-512.png        the same picture filling the square, the car inside the
                                 middle 80 % a phone's mask keeps
    apple-touch-icon.png         180 × 180, filled (iOS rounds it itself)
    favicon-32.png               the browser tab's
    ../favicon.ico               the same at the site's root, for browsers that look there
                                 (16 and 32 pixel PNGs inside)

Standard library only, and the same files every run; run it from anywhere:
    python3 tools/make_app_icons.py"""
import math
import os
import struct

from png_file import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "icons")
SAMPLES = 3  # per side, per pixel

SKY_TOP = (126, 194, 246)
SKY_LOW = (196, 230, 252)
GRASS = (96, 186, 96)
GRASS_FAR = (140, 204, 120)
ROAD = (44, 48, 66)
LINE = (236, 238, 244)
KERB_RED = (220, 64, 64)
KERB_WHITE = (240, 240, 240)
CAR_RED = (226, 60, 56)
CAR_DARK = (168, 40, 40)
GLASS = (34, 40, 58)
LIGHT = (255, 214, 90)
TYRE = (26, 28, 34)
HORIZON = 0.40


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rounded(u, v, left, top, right, bottom, radius):
    if not (left <= u <= right and top <= v <= bottom):
        return False
    cu = min(max(u, left + radius), right - radius)
    cv = min(max(v, top + radius), bottom - radius)
    return (u - cu) ** 2 + (v - cv) ** 2 <= radius * radius


def scene(u, v):
    """The picture on the unit square, v down: an RGB colour."""
    # The car, from behind, low in the middle of the road.
    if rounded(u, v, 0.30, 0.80, 0.40, 0.90, 0.02) or rounded(u, v, 0.60, 0.80, 0.70, 0.90, 0.02):
        return TYRE
    if rounded(u, v, 0.36, 0.56, 0.64, 0.70, 0.04):  # the cabin
        if rounded(u, v, 0.39, 0.59, 0.61, 0.67, 0.02):
            return GLASS
        return CAR_DARK
    if rounded(u, v, 0.27, 0.66, 0.73, 0.86, 0.05):  # the body
        if 0.29 < u < 0.37 and 0.73 < v < 0.77 or 0.63 < u < 0.71 and 0.73 < v < 0.77:
            return LIGHT
        return CAR_RED if v < 0.80 else CAR_DARK
    if v < HORIZON:
        return mix(SKY_TOP, SKY_LOW, v / HORIZON)
    # Below the horizon: the road widens from a point towards the bottom edge.
    depth = (v - HORIZON) / (1.0 - HORIZON)  # 0 at the horizon, 1 at the bottom
    half = 0.04 + 0.56 * depth
    offset = abs(u - 0.5)
    if offset < half:
        # Dashes shrink towards the horizon: their phase runs with 1 / distance.
        dash = math.sin(2.2 / (depth + 0.08)) > 0.0
        if offset < 0.006 + 0.02 * depth and dash:
            return LINE
        return ROAD
    if offset < half * 1.12:
        stripe = math.sin(3.0 / (depth + 0.08)) > 0.0
        return KERB_RED if stripe else KERB_WHITE
    return mix(GRASS_FAR, GRASS, depth)


def render(size, shape):
    """size × size RGBA: the scene where shape(u, v) holds, clear elsewhere, supersampled."""
    pixels = []
    n = SAMPLES * SAMPLES
    for y in range(size):
        for x in range(size):
            total = [0.0, 0.0, 0.0]
            cover = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (x + (sx + 0.5) / SAMPLES) / size
                    w = (y + (sy + 0.5) / SAMPLES) / size
                    if not shape(u, w):
                        continue
                    c = shape.picture(u, w)
                    for i in range(3):
                        total[i] += c[i]
                    cover += 1
            rgb = [int(round(total[i] / cover)) if cover else 0 for i in range(3)]
            pixels += rgb + [int(round(255 * cover / n))]
    return pixels


class Shape:
    """Where the icon is drawn (its outline) and how the scene is laid into it."""

    def __init__(self, outline, zoom=1.0):
        self.outline = outline
        self.zoom = zoom  # < 1 shows more of the scene around the car

    def __call__(self, u, v):
        return self.outline(u, v)

    def picture(self, u, v):
        return scene(0.5 + (u - 0.5) / self.zoom, 0.5 + (v - 0.5) / self.zoom)


ROUNDED = Shape(lambda u, v: rounded(u, v, 0.0, 0.0, 1.0, 1.0, 0.22))
FILLED = Shape(lambda u, v: True)
# A maskable icon may be cut to a circle of 80 % of its side: the car fits inside it.
MASKABLE = Shape(lambda u, v: True, zoom=0.8)


def write_ico(path, images):
    """An .ico of PNG images [(size, png bytes)]: what every current browser reads."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(path, "wb") as out:
        out.write(header + entries + data)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    files = [("icon-512.png", 512, ROUNDED), ("icon-192.png", 192, ROUNDED),
             ("icon-maskable-512.png", 512, MASKABLE), ("apple-touch-icon.png", 180, FILLED),
             ("favicon-32.png", 32, ROUNDED), ("favicon-16.png", 16, ROUNDED)]
    for name, size, shape in files:
        write_png(os.path.join(OUT, name), size, size, render(size, shape))
    pngs = []
    for size in (16, 32):
        path = os.path.join(OUT, "favicon-%d.png" % size)
        with open(path, "rb") as png:
            pngs.append((size, png.read()))
    os.remove(os.path.join(OUT, "favicon-16.png"))
    write_ico(os.path.join(OUT, "..", "favicon.ico"), pngs)
