"""Engraved story panoramas of the match table and their floors.

Each story is light line-work on a clear ground: the table prints it warm and faint above and below
the board, so only its lines and a few soft fills carry.
"""

import math
import random

from svg import (circle, document, group, line, linear, n, path, petal_path, polygon, polyline, rect, rosette,
                 star_points)

W, H = 520, 200
INK = "#fbeed2"
SOFT = "#f3dcae"


def stroke(width=1.4, opacity=None):
    return dict(fill="none", stroke=INK, stroke_width=width, stroke_opacity=opacity, stroke_linecap="round",
                stroke_linejoin="round")


def ground(y, amplitude=4, seed=1):
    rng = random.Random(seed)
    pts = [(x, y + amplitude * math.sin(x / 37.0 + seed) + rng.uniform(-1, 1)) for x in range(0, W + 1, 10)]
    return [polyline(pts, **stroke(1.6)),
            polygon(pts + [(W, H), (0, H)], fill=SOFT, fill_opacity=0.12)]


def cypress(x, base, height, width=None):
    w = width or height * 0.22
    d = (f"M{n(x)},{n(base - height)} Q{n(x + w * 0.9)},{n(base - height * 0.55)} {n(x + w * 0.5)},{n(base)} "
         f"L{n(x - w * 0.5)},{n(base)} Q{n(x - w * 0.9)},{n(base - height * 0.55)} {n(x)},{n(base - height)}Z")
    out = [path(d, fill=SOFT, fill_opacity=0.28, **{k: v for k, v in stroke(1.2).items() if k != "fill"})]
    for k in range(1, 6):
        y = base - height * k / 6.5
        span = w * 0.35 * (1 - k / 8)
        out.append(path(f"M{n(x - span)},{n(y + 5)} Q{n(x)},{n(y)} {n(x + span)},{n(y + 5)}", **stroke(0.7, 0.7)))
    return out


def dome(cx, base, width, height):
    half = width / 2
    drum = base - height * 0.42
    out = [rect(cx - half, drum, width, base - drum, fill=SOFT, fill_opacity=0.16, **{k: v for k, v in stroke(1.3).items() if k != "fill"})]
    out.append(path(f"M{n(cx - half * 0.95)},{n(drum)} Q{n(cx - half * 1.05)},{n(base - height * 0.95)} {n(cx)},{n(base - height * 1.12)} "
                    f"Q{n(cx + half * 1.05)},{n(base - height * 0.95)} {n(cx + half * 0.95)},{n(drum)}Z",
                    fill=SOFT, fill_opacity=0.22, **{k: v for k, v in stroke(1.5).items() if k != "fill"}))
    out.append(line(cx, base - height * 1.12, cx, base - height * 1.3, **stroke(1.2)))
    out.append(circle(cx, base - height * 1.33, 2.2, fill=INK))
    for k in range(-2, 3):
        ax = cx + k * width * 0.18
        out.append(path(arch_d(ax, base, width * 0.12, (base - drum) * 0.7), **stroke(1.0)))
    return out


def arch_d(cx, base, width, height):
    half = width / 2
    spring = base - height * 0.62
    return (f"M{n(cx - half)},{n(base)} L{n(cx - half)},{n(spring)} Q{n(cx - half)},{n(base - height * 0.92)} {n(cx)},{n(base - height)} "
            f"Q{n(cx + half)},{n(base - height * 0.92)} {n(cx + half)},{n(spring)} L{n(cx + half)},{n(base)}")


def minaret(x, base, height):
    out = [rect(x - 4, base - height, 8, height, **stroke(1.2))]
    out.append(rect(x - 6.5, base - height * 0.72, 13, 3, **stroke(1.0)))
    out.append(polygon([(x - 5, base - height), (x, base - height - 14), (x + 5, base - height)], fill=SOFT,
                       fill_opacity=0.4, stroke=INK, stroke_width=1.1))
    return out


def stars(count, seed, top=8, bottom=90):
    rng = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rng.uniform(6, W - 6), rng.uniform(top, bottom)
        if rng.random() < 0.25:
            out.append(polygon(star_points(x, y, 3.2, 0.9, 4), fill=INK))
        else:
            out.append(circle(x, y, rng.choice([0.7, 1.0, 1.3]), fill=INK, fill_opacity=round(rng.uniform(0.5, 1), 2)))
    return out


def moon(cx, cy, r):
    return [path(f"M{n(cx)},{n(cy - r)} A{n(r)},{n(r)} 0 0 0 {n(cx)},{n(cy + r)} "
                 f"A{n(r * 1.3)},{n(r * 1.3)} 0 0 1 {n(cx)},{n(cy - r)}Z", fill=INK, fill_opacity=0.85)]


def mountains(base, peaks, seed, snow=True):
    rng = random.Random(seed)
    out = []
    for px, height, width in peaks:
        left, right = (px - width / 2, base), (px + width / 2, base)
        top = (px, base - height)
        out.append(polygon([left, top, right], fill=SOFT, fill_opacity=0.14, stroke=INK, stroke_width=1.3,
                           stroke_linejoin="round"))
        if snow:
            cap = 0.3
            pts = [(px - width / 2 * cap, base - height * (1 - cap)), top, (px + width / 2 * cap, base - height * (1 - cap))]
            zig = [pts[2]]
            for k in range(1, 4):
                t = k / 4
                zig.append((pts[2][0] - (pts[2][0] - pts[0][0]) * t, pts[2][1] + (4 if k % 2 else -2)))
            out.append(polygon(pts[:2] + zig, fill=INK, fill_opacity=0.55))
        for k in range(3):
            t = rng.uniform(0.3, 0.7)
            out.append(line(px + (rng.random() - 0.5) * width * 0.2, base - height * t, px + (rng.random() - 0.5) * width * 0.5,
                            base - height * t * 0.4, **stroke(0.6, 0.6)))
    return out


def bird(cx, cy, span, tail=True):
    """The Simorgh in flight, facing right: raised wings of long feathers, a crest and a flowing tail."""
    out = []
    feather = lambda x, y, inner, outer, width, angle, opacity: path(
        petal_path(x, y, inner, outer, width, angle), fill=SOFT, fill_opacity=opacity, stroke=INK, stroke_width=1.0)
    for k in range(7):
        out.append(feather(cx - 10, cy - 4, 6, span * (0.62 + 0.05 * k), 6.5, -168 + k * 12, 0.16))
    if tail:
        for k in range(5):
            drop = (k - 2) * 13
            theta = math.radians(162 + (k - 2) * 8)
            ex, ey = cx - 26 + math.cos(theta) * span * 1.7, cy + 8 + math.sin(theta) * span * 1.7
            out.append(path(f"M{n(cx - 26)},{n(cy + 8)} C{n(cx - 70)},{n(cy + 10 + drop * 0.3)} {n(cx - 110)},{n(cy + 60 + drop)} "
                            f"{n(ex)},{n(ey)}", **stroke(1.5 - abs(k - 2) * 0.2)))
            out.append(circle(ex, ey, 5, fill=SOFT, fill_opacity=0.3, stroke=INK, stroke_width=1.1))
            out.append(circle(ex, ey, 2, fill=INK))
    out.append(path(f"M{n(cx - 34)},{n(cy + 8)} Q{n(cx - 10)},{n(cy - 16)} {n(cx + 26)},{n(cy - 14)} "
                    f"Q{n(cx + 14)},{n(cy + 14)} {n(cx - 34)},{n(cy + 8)}Z", fill=SOFT, fill_opacity=0.4, stroke=INK,
                    stroke_width=1.5))
    for k in range(7):
        out.append(feather(cx - 2, cy - 8, 8, span * (0.7 + 0.06 * k), 7, -150 + k * 13, 0.3))
    out.append(path(f"M{n(cx + 20)},{n(cy - 12)} Q{n(cx + 28)},{n(cy - 24)} {n(cx + 36)},{n(cy - 30)}", **stroke(2.2)))
    out.append(circle(cx + 38, cy - 32, 6, fill=SOFT, fill_opacity=0.45, stroke=INK, stroke_width=1.3))
    out.append(circle(cx + 40, cy - 33, 1.2, fill=INK))
    out.append(polygon([(cx + 43, cy - 35), (cx + 54, cy - 31), (cx + 43, cy - 29)], fill=INK))
    for k in range(3):
        out.append(path(f"M{n(cx + 35)},{n(cy - 37)} Q{n(cx + 30 - k * 3)},{n(cy - 50 - k * 2)} {n(cx + 20 - k * 6)},{n(cy - 52 + k * 3)}",
                        **stroke(1.0)))
        out.append(circle(cx + 20 - k * 6, cy - 52 + k * 3, 1.6, fill=INK))
    return out


def sun(cx, cy, r):
    out = [circle(cx, cy, r, fill=SOFT, fill_opacity=0.18, stroke=INK, stroke_width=1.2)]
    for k in range(24):
        a = math.radians(k * 15)
        out.append(line(cx + math.cos(a) * (r + 4), cy + math.sin(a) * (r + 4), cx + math.cos(a) * (r + (12 if k % 2 else 7)),
                        cy + math.sin(a) * (r + (12 if k % 2 else 7)), **stroke(0.9, 0.8)))
    return out


def rose_bush(cx, base, size, seed):
    rng = random.Random(seed)
    out = [path(f"M{n(cx - size)},{n(base)} Q{n(cx - size)},{n(base - size * 1.4)} {n(cx)},{n(base - size * 1.5)} "
                f"Q{n(cx + size)},{n(base - size * 1.4)} {n(cx + size)},{n(base)}Z", fill=SOFT, fill_opacity=0.14,
                stroke=INK, stroke_width=1.1)]
    for _ in range(6):
        x, y = cx + rng.uniform(-size * 0.7, size * 0.7), base - rng.uniform(size * 0.3, size * 1.2)
        out += rosette(x, y, 0, 5, 2.6, 5, INK, fill_opacity=0.55)
        out.append(circle(x, y, 1.3, fill=INK))
    return out


def nightingale(x, y):
    return [path(f"M{n(x - 12)},{n(y)} Q{n(x - 4)},{n(y - 10)} {n(x + 8)},{n(y - 6)} Q{n(x + 14)},{n(y - 10)} {n(x + 16)},{n(y - 6)} "
                 f"L{n(x + 20)},{n(y - 5)} L{n(x + 15)},{n(y - 3)} Q{n(x + 10)},{n(y + 6)} {n(x - 2)},{n(y + 4)} L{n(x - 16)},{n(y + 8)}Z",
                 fill=SOFT, fill_opacity=0.4, stroke=INK, stroke_width=1.1),
            circle(x + 13, y - 7, 1, fill=INK)]


def dream():
    body = stars(70, 3, 6, 100) + moon(440, 40, 18)
    body += mountains(150, [(60, 50, 150), (150, 36, 130), (380, 44, 160), (480, 56, 150)], seed=5, snow=False)
    body += dome(260, 168, 96, 70) + minaret(190, 168, 96) + minaret(330, 168, 96)
    for x, h in ((40, 66), (78, 80), (112, 60), (406, 62), (440, 82), (478, 64)):
        body += cypress(x, 172, h)
    body += ground(172, 3, seed=2)
    return document(W, H, [], body)


def simorgh():
    body = sun(120, 70, 26) + stars(30, 9, 6, 70)
    body += mountains(178, [(40, 70, 150), (150, 92, 170), (270, 120, 190), (390, 96, 170), (490, 78, 150)], seed=11)
    body += bird(352, 96, 82)
    body += ground(180, 2, seed=4)
    return document(W, H, [], body)


def persian():
    body = stars(26, 21, 6, 50)
    base = 176
    for k in range(7):
        cx = 40 + k * 73
        tall = 118 if k == 3 else 92
        body.append(path(arch_d(cx, base, 58 if k != 3 else 70, tall), **stroke(1.6)))
        body.append(path(arch_d(cx, base, 46 if k != 3 else 56, tall - 12), **stroke(0.8, 0.7)))
        body += rosette(cx, base - tall - 14, 0, 7, 2.8, 8, INK, fill_opacity=0.6)
    body.append(line(0, base - 130, W, base - 130, **stroke(1.2)))
    body.append(line(0, base - 136, W, base - 136, **stroke(0.7, 0.7)))
    for k in range(26):
        x = 10 + k * 20
        body.append(polygon(star_points(x, base - 146, 5, 3.8, 8, rotation=-90), fill="none", stroke=INK, stroke_width=0.8))
    body.append(rect(120, base - 4, 280, 10, fill=SOFT, fill_opacity=0.25, stroke=INK, stroke_width=1))
    body += ground(base + 6, 1, seed=8)
    return document(W, H, [], body)


def royal():
    body = sun(260, 56, 22)
    base = 176
    body.append(path(f"M60,{base} L60,96 L460,96 L460,{base}", **stroke(1.6)))
    for k in range(9):
        x = 80 + k * 45
        body.append(line(x, 100, x, base, **stroke(1.2)))
        body.append(rect(x - 7, 92, 14, 6, **stroke(1.0)))
    body.append(polygon([(50, 96), (260, 54), (470, 96)], fill=SOFT, fill_opacity=0.12, stroke=INK, stroke_width=1.5))
    for x in (120, 400):
        body.append(line(x, 96, x, 30, **stroke(1.2)))
        body.append(path(f"M{x},30 L{x + 34},36 L{x},46Z", fill=SOFT, fill_opacity=0.4, stroke=INK, stroke_width=1))
    # Two guardian lions before the hall.
    for x, side in ((150, 1), (370, -1)):
        body.append(path(f"M{x - 26 * side},{base} Q{x - 28 * side},{base - 26} {x - 8 * side},{base - 30} "
                         f"Q{x + 8 * side},{base - 44} {x + 18 * side},{base - 34} Q{x + 26 * side},{base - 26} {x + 20 * side},{base - 14} "
                         f"L{x + 20 * side},{base}", fill=SOFT, fill_opacity=0.3, stroke=INK, stroke_width=1.3))
        body.append(circle(x + 14 * side, base - 34, 9, fill="none", stroke=INK, stroke_width=1.1))
    body += ground(base, 1, seed=13)
    return document(W, H, [], body)


def cosmos():
    body = stars(110, 17, 4, 190)
    for cx, cy, r in ((90, 80, 22), (420, 120, 14)):
        body.append(circle(cx, cy, r, fill=SOFT, fill_opacity=0.2, stroke=INK, stroke_width=1.3))
        body.append(path(f"M{cx - r * 1.9},{cy + 4} Q{cx},{cy + r * 0.9} {cx + r * 1.9},{cy - 4}", **stroke(1.2)))
    constellation = [(180, 40), (214, 62), (252, 52), (290, 78), (330, 70), (352, 104), (300, 130)]
    body.append(polyline(constellation, **stroke(0.8, 0.8)))
    for x, y in constellation:
        body.append(polygon(star_points(x, y, 5, 1.4, 4), fill=INK))
    # An astrolabe at rest on the right.
    cx, cy = 470, 60
    body.append(circle(cx, cy, 30, **stroke(1.4)))
    body.append(circle(cx, cy, 22, **stroke(0.8)))
    for k in range(12):
        a = math.radians(k * 30)
        body.append(line(cx + math.cos(a) * 22, cy + math.sin(a) * 22, cx + math.cos(a) * 30, cy + math.sin(a) * 30, **stroke(0.8)))
    body.append(line(cx - 26, cy + 8, cx + 26, cy - 8, **stroke(1.2)))
    return document(W, H, [], body)


def rose():
    body = stars(20, 31, 6, 50) + moon(70, 40, 14)
    body.append(path("M0,120 Q120,60 260,96 Q380,126 520,70", **stroke(1.3)))
    for k in range(14):
        t = k / 13
        x = t * 520
        y = 120 - 60 * math.sin(t * math.pi) * 0.6 + 10 * math.sin(t * 7)
        body += rosette(x, y - 6, 0, 4, 2, 5, INK, fill_opacity=0.5)
    body += nightingale(300, 98)
    for cx, size in ((50, 34), (140, 44), (240, 30), (350, 46), (460, 38)):
        body += rose_bush(cx, 180, size, seed=cx)
    body += ground(180, 2, seed=6)
    return document(W, H, [], body)


def garden_floor():
    body = []
    top = 24
    body.append(line(0, top, W, top, **stroke(1.4)))
    body.append(line(0, top + 5, W, top + 5, **stroke(0.7, 0.7)))
    for k in range(13):
        cx = 20 + k * 40
        body.append(path(arch_d(cx, 120, 32, 70), **stroke(1.1)))
        body += rosette(cx, 84, 0, 9, 3.2, 8, INK, fill_opacity=0.45)
        body.append(circle(cx, 84, 2, fill=INK))
        body.append(polygon([(cx + 20, top + 14), (cx + 24, top + 18), (cx + 20, top + 22), (cx + 16, top + 18)], fill=INK,
                            fill_opacity=0.6))
    body.append(line(0, 128, W, 128, **stroke(1.2)))
    for k in range(27):
        x = k * 20
        body.append(path(f"M{x},{150} Q{x + 10},{138} {x + 20},{150}", **stroke(0.9, 0.8)))
    body.append(rect(0, 160, W, 40, fill=SOFT, fill_opacity=0.1))
    return document(W, H, [], body)


def water_floor():
    body = []
    for row in range(6):
        y = 30 + row * 26
        d = " ".join(f"{'M' if i == 0 else 'L'}{n(i * 8)},{n(y + 4 * math.sin(i * 0.8 + row))}" for i in range(66))
        body.append(path(d, **stroke(1.0 if row % 2 else 1.4, 0.8)))
    for cx in (70, 190, 330, 450):
        for k in range(5):
            a = -90 + (k - 2) * 28
            body.append(path(f"M{cx},{110} Q{n(cx + math.cos(math.radians(a - 20)) * 18)},{n(110 + math.sin(math.radians(a - 20)) * 18)} "
                             f"{n(cx + math.cos(math.radians(a)) * 26)},{n(110 + math.sin(math.radians(a)) * 26)} "
                             f"Q{n(cx + math.cos(math.radians(a + 20)) * 18)},{n(110 + math.sin(math.radians(a + 20)) * 18)} {cx},110Z",
                             fill=SOFT, fill_opacity=0.25, stroke=INK, stroke_width=1))
    return document(W, H, [], body)


STORIES = {
    "dream": dream,
    "board_simorgh": simorgh,
    "persian": persian,
    "royal": royal,
    "cosmos": cosmos,
    "rose": rose,
    "garden_floor": garden_floor,
    "water_floor": water_floor,
}

HALLS = {
    "candy": "rose",
    "board_zabol": "royal",
    "board_alborz": "board_simorgh",
    "board_kavian": "royal",
    "board_iraj": "persian",
    "board_kiani": "royal",
    "board_walnut": "persian",
    "dream_bottom": "garden_floor",
    "persian_bottom": "garden_floor",
    "royal_bottom": "garden_floor",
    "cosmos_bottom": "water_floor",
    "candy_bottom": "garden_floor",
    "rose_bottom": "garden_floor",
    "board_zabol_bottom": "garden_floor",
    "board_alborz_bottom": "water_floor",
    "board_kavian_bottom": "garden_floor",
    "board_iraj_bottom": "water_floor",
    "board_kiani_bottom": "garden_floor",
    "board_simorgh_bottom": "water_floor",
    "board_walnut_bottom": "garden_floor",
}


def catalogue():
    return {"stories": {key: make() for key, make in STORIES.items()}, "halls": HALLS}
