#!/usr/bin/env python3
"""Draws the screens' icons into content/ui/icons: a gold coin, and white shapes the screens
tint (gear, padlock, car, video, cross, trophy, star). Standard library only; run it from anywhere:
    python3 tools/make_ui_icons.py"""
import math
import os

from png_file import write_png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui", "icons")
SIZE = 96
SAMPLES = 4
WHITE = (255, 255, 255, 255)


def render(shade):
    """shade(u, v) -> (r, g, b, a) or None, with u, v in 0..1 (v down), supersampled."""
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shade((x + (sx + 0.5) / SAMPLES) / SIZE, (y + (sy + 0.5) / SAMPLES) / SIZE)
                    if c:
                        a = c[3] / 255.0
                        for i in range(3):
                            total[i] += c[i] * a
                        total[3] += a
            n = SAMPLES * SAMPLES
            rgb = [int(round(total[i] / total[3])) if total[3] else 0 for i in range(3)]
            pixels += rgb + [int(round(total[3] / n * 255))]
    return pixels


def rounded(u, v, left, top, right, bottom, radius):
    if not (left <= u <= right and top <= v <= bottom):
        return False
    cu = min(max(u, left + radius), right - radius)
    cv = min(max(v, top + radius), bottom - radius)
    return (u - cu) ** 2 + (v - cv) ** 2 <= radius * radius


def coin(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.46:
        return None
    if d > 0.40:
        return (196, 128, 18, 255)  # rim
    if 0.30 < d < 0.34:
        return (214, 150, 26, 255)  # inner ring
    light = 0.5 + 0.5 * max(0.0, (0.5 - v) * 1.6 + (0.5 - u) * 0.6)
    return (int(235 + 20 * light), int(178 + 40 * light), int(40 + 30 * light), 255)


def gear(u, v):
    du, dv = u - 0.5, v - 0.5
    d = math.hypot(du, dv)
    angle = math.atan2(dv, du)
    tooth = math.cos(angle * 8) > 0.25
    outer = 0.45 if tooth else 0.34
    return WHITE if 0.14 < d <= outer else None


def lock(u, v):
    body = rounded(u, v, 0.18, 0.44, 0.82, 0.92, 0.08)
    keyhole = math.hypot(u - 0.5, v - 0.62) < 0.07 or (abs(u - 0.5) < 0.03 and 0.62 < v < 0.78)
    if body:
        return None if keyhole else WHITE
    d = math.hypot(u - 0.5, v - 0.44)
    if v <= 0.44 and 0.17 < d < 0.26:
        return WHITE
    if 0.17 < abs(u - 0.5) < 0.26 and 0.36 < v <= 0.5:
        return WHITE
    return None


def car(u, v):
    for wu in (0.27, 0.73):
        d = math.hypot(u - wu, v - 0.68)
        if d <= 0.06:
            return WHITE
        if d <= 0.12:
            return None
    if rounded(u, v, 0.06, 0.46, 0.94, 0.7, 0.07):
        return WHITE
    cabin = rounded(u, v, 0.28, 0.26, 0.72, 0.52, 0.09)
    glass = rounded(u, v, 0.34, 0.31, 0.66, 0.46, 0.04) and abs(u - 0.5) > 0.025
    return WHITE if cabin and not glass else None


def video(u, v):
    if not rounded(u, v, 0.08, 0.2, 0.92, 0.8, 0.12):
        return None
    # A play triangle cut out of the screen.
    inside = u > 0.4 and abs(v - 0.5) < (0.66 - u) * 0.9 and u < 0.66
    return None if inside else WHITE


def cross(u, v):
    a = abs((u - 0.5) + (v - 0.5)) / math.sqrt(2)
    b = abs((u - 0.5) - (v - 0.5)) / math.sqrt(2)
    inside = max(abs(u - 0.5), abs(v - 0.5)) < 0.36
    return WHITE if inside and (a < 0.07 or b < 0.07) else None


def trophy(u, v):
    cup = v < 0.55 and 0.22 < u < 0.78 and (u - 0.5) ** 2 / 0.078 + (v - 0.18) ** 2 / 0.14 <= 1 and v > 0.14
    handles = v < 0.45 and 0.08 < abs(u - 0.5) < 0.36 and 0.045 < math.hypot(abs(u - 0.5) - 0.28, v - 0.3) < 0.1
    stem = abs(u - 0.5) < 0.05 and 0.5 <= v < 0.72
    base = rounded(u, v, 0.3, 0.72, 0.7, 0.86, 0.03)
    return WHITE if cup or handles or stem or base else None


def star(u, v):
    # A five-pointed star, point up: the ten corners alternate between the tips and the
    # inner corners; inside by the even-odd rule.
    corners = []
    for i in range(10):
        r = 0.47 if i % 2 == 0 else 0.19
        a = math.pi * i / 5
        corners.append((0.5 + r * math.sin(a), 0.53 - r * math.cos(a)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % 10]
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return WHITE if inside else None


ICONS = {"coin": coin, "gear": gear, "lock": lock, "car": car, "video": video, "cross": cross, "trophy": trophy, "star": star}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, shade in ICONS.items():
        write_png(os.path.join(OUT, name + ".png"), SIZE, SIZE, render(shade))
        with open(os.path.join(OUT, name + ".json"), "w") as asset:
            asset.write('{"asset": "Sprite", "file": "%s.png"}\n' % name)
