"""The ornament of each skin: frame band motifs, yard medallions and the centre emblem.

Every function returns a list of SVG elements. Medallions and emblems are drawn around (0, 0) and
placed by the caller, so that the caller can keep them round under a stretched board.
"""

import math
import random

from svg import (circle, darken, group, khatam, lighten, line, mix, n, path, petal_path, polygon,
                 polyline, rect, regular_points, rosette, star_points)

# The ring along which frame motifs sit: between the plate's edge and the trim around the grid.
RING = (25.0, 21.0, 775.0, 783.0)


def ring_positions(step, margin=40.0):
    """Points along the four sides of the ring, `step` apart, leaving the corners free."""
    x0, y0, x1, y1 = RING
    out = []
    for a, b, fixed, horizontal, angle in ((x0, x1, y0, True, 0), (y0, y1, x1, False, 90),
                                          (x0, x1, y1, True, 180), (y0, y1, x0, False, 270)):
        length = b - a - 2 * margin
        count = max(1, int(length // step))
        gap = length / count
        for i in range(count + 1):
            t = a + margin + i * gap
            out.append(((t, fixed) if horizontal else (fixed, t), angle))
    return out


def ring_corners():
    x0, y0, x1, y1 = RING
    return [((x0 + 7, y0 + 7), 0), ((x1 - 7, y0 + 7), 90), ((x1 - 7, y1 - 7), 180), ((x0 + 7, y1 - 7), 270)]


def at(x, y, children, rotate=0.0, scale=None):
    t = f"translate({n(x)} {n(y)})"
    if rotate:
        t += f" rotate({n(rotate)})"
    if scale is not None:
        t += f" scale({scale})"
    return group(children, transform=t)


def sparkle(r, fill, **kw):
    """A four-pointed sparkle."""
    return polygon(star_points(0, 0, r, r * 0.28, 4, rotation=-90), fill=fill, **kw)


def crescent(r, fill, **kw):
    """A crescent opening to the right: a half disc less a shallower arc."""
    return path(f"M0,{n(-r)} A{n(r)},{n(r)} 0 0 0 0,{n(r)} A{n(r * 1.3)},{n(r * 1.3)} 0 0 1 0,{n(-r)}Z",
                fill=fill, **kw)


def crown(w, fill, stroke=None, **kw):
    h = w * 0.62
    pts = [(-w / 2, h / 2), (-w / 2, -h * 0.15), (-w * 0.3, h * 0.08), (-w * 0.16, -h / 2),
           (0, h * 0.02), (w * 0.16, -h / 2), (w * 0.3, h * 0.08), (w / 2, -h * 0.15), (w / 2, h / 2)]
    out = [polygon(pts, fill=fill, stroke=stroke, stroke_width=0.8 if stroke else None, **kw)]
    for x in (-w / 2, -w * 0.16, w * 0.16, w / 2):
        y = -h * 0.15 if abs(x) > w * 0.3 else -h / 2
        out.append(circle(x, y - 1.6, 1.7, fill=fill))
    out.append(rect(-w / 2, h / 2 - h * 0.18, w, h * 0.18, fill=darken(fill, 0.25)))
    return out


def rose_bloom(r, petal, heart, leaf=None):
    out = []
    if leaf:
        out.append(path(petal_path(0, 0, r * 0.5, r * 2.0, r * 0.42, 35), fill=leaf))
        out.append(path(petal_path(0, 0, r * 0.5, r * 2.0, r * 0.42, 145), fill=leaf))
    out += rosette(0, 0, 0, r, r * 0.62, 5, petal, rotation=-90)
    out += rosette(0, 0, 0, r * 0.68, r * 0.45, 5, lighten(petal, 0.18), rotation=-54)
    out.append(circle(0, 0, r * 0.3, fill=heart))
    out.append(path(f"M{n(-r * 0.18)},0 A{n(r * 0.18)},{n(r * 0.18)} 0 1 1 {n(r * 0.18)},0",
                    fill="none", stroke=darken(petal, 0.35), stroke_width=0.8))
    return out


def gem(r, color):
    light = lighten(color, 0.45)
    dark = darken(color, 0.35)
    out = [polygon([(0, -r), (r * 0.86, -r * 0.3), (r * 0.55, r), (-r * 0.55, r), (-r * 0.86, -r * 0.3)],
                   fill=color, stroke=dark, stroke_width=0.7)]
    out.append(polygon([(0, -r), (r * 0.86, -r * 0.3), (0, -r * 0.05), (-r * 0.86, -r * 0.3)], fill=light,
                       fill_opacity=0.55))
    out.append(polygon([(0, -r * 0.05), (r * 0.55, r), (-r * 0.55, r)], fill=dark, fill_opacity=0.35))
    return out


def snowflake(r, stroke, width=1.6):
    out = []
    for k in range(6):
        a = math.radians(k * 60 - 90)
        ux, uy = math.cos(a), math.sin(a)
        out.append(line(0, 0, ux * r, uy * r, stroke=stroke, stroke_width=width, stroke_linecap="round"))
        for t, s in ((0.55, 0.3), (0.8, 0.2)):
            bx, by = ux * r * t, uy * r * t
            for side in (-1, 1):
                b = a + side * math.radians(45)
                out.append(line(bx, by, bx + math.cos(b) * r * s, by + math.sin(b) * r * s, stroke=stroke,
                                stroke_width=width * 0.8, stroke_linecap="round"))
    out.append(circle(0, 0, r * 0.14, fill=stroke))
    return out


def feather(length, width, vane, shaft, eye=None):
    out = [path(petal_path(0, 0, 0, length, width, -90), fill=vane)]
    for k in range(1, 6):
        y = -length * k / 6.5
        out.append(line(0, y, -width * 0.8, y + length * 0.1, stroke=shaft, stroke_width=0.6, stroke_opacity=0.6))
        out.append(line(0, y, width * 0.8, y + length * 0.1, stroke=shaft, stroke_width=0.6, stroke_opacity=0.6))
    out.append(line(0, 2, 0, -length * 0.92, stroke=shaft, stroke_width=1.0))
    if eye:
        out.append(circle(0, -length * 0.68, width * 0.45, fill=eye[0]))
        out.append(circle(0, -length * 0.68, width * 0.22, fill=eye[1]))
    return out


def lotus(r, fill, edge):
    out = []
    for angle, scale in ((-90, 1.0), (-130, 0.85), (-50, 0.85), (-170, 0.65), (-10, 0.65)):
        out.append(path(petal_path(0, r * 0.35, 0, r * scale * 1.25, r * 0.3, angle), fill=fill, stroke=edge,
                        stroke_width=0.8))
    out.append(path(f"M{n(-r)},{n(r * 0.45)} Q0,{n(r * 0.85)} {n(r)},{n(r * 0.45)}", fill="none", stroke=edge,
                    stroke_width=1.2))
    return out


def sunburst(r, fill, rays=12):
    out = []
    for k in range(rays):
        a = math.radians(k * 360 / rays)
        b1 = a - math.pi / rays * 0.55
        b2 = a + math.pi / rays * 0.55
        out.append(polygon([(math.cos(b1) * r * 0.45, math.sin(b1) * r * 0.45), (math.cos(a) * r, math.sin(a) * r),
                            (math.cos(b2) * r * 0.45, math.sin(b2) * r * 0.45)], fill=fill))
    out.append(circle(0, 0, r * 0.42, fill=fill))
    return out


def swirl(r, colors):
    out = [circle(0, 0, r, fill=colors[0])]
    for k, color in enumerate(colors[1:]):
        rot = k * 360 / (len(colors) - 1)
        d = []
        steps = 18
        for i in range(steps + 1):
            t = i / steps
            a = math.radians(rot + t * 300)
            rr = r * t
            d.append((math.cos(a) * rr, math.sin(a) * rr))
        out.append(polyline(d, fill="none", stroke=color, stroke_width=r * 0.28, stroke_linecap="round"))
    out.append(circle(0, 0, r, fill="none", stroke="#ffffff", stroke_opacity=0.7, stroke_width=1.2))
    return out


def planet(r, body, ring):
    return [
        path(f"M{n(-r * 1.7)},{n(r * 0.15)} A{n(r * 1.7)},{n(r * 0.5)} -15 0 0 {n(r * 1.7)},{n(-r * 0.15)}",
             fill="none", stroke=ring, stroke_width=1.6, transform="rotate(-15)"),
        circle(0, 0, r, fill=body),
        circle(-r * 0.3, -r * 0.3, r * 0.35, fill="#ffffff", fill_opacity=0.25),
        path(f"M{n(-r * 1.7)},{n(r * 0.15)} A{n(r * 1.7)},{n(r * 0.5)} -15 0 1 {n(r * 1.7)},{n(-r * 0.15)}",
             fill="none", stroke=ring, stroke_width=1.6, transform="rotate(-15)"),
    ]


def kaviani_star(r, colors):
    out = []
    pts = star_points(0, 0, r, r * 0.32, 4, rotation=-90)
    for k in range(4):
        tri = [(0, 0), pts[2 * k], pts[(2 * k + 1) % 8]]
        out.append(polygon(tri, fill=colors[k % len(colors)]))
        tri = [(0, 0), pts[(2 * k + 1) % 8], pts[(2 * k + 2) % 8]]
        out.append(polygon(tri, fill=darken(colors[k % len(colors)], 0.25)))
    return out


# Frame band motifs --------------------------------------------------------------------------

def frame_dream(s):
    out = []
    for (x, y), _ in ring_positions(44):
        out.append(at(x, y, [sparkle(5, s["trim"], fill_opacity=0.9)]))
    for (x, y), _ in ring_positions(44, margin=62):
        out.append(circle(x, y, 1.6, fill=s["trim"], fill_opacity=0.7))
    for (x, y), a in ring_corners():
        out.append(at(x, y, [crescent(9, s["trim"])], rotate=a - 30))
    return out


def frame_persian(s):
    out = []
    for i, ((x, y), a) in enumerate(ring_positions(26)):
        if i % 2 == 0:
            out.append(at(x, y, [khatam(0, 0, 7, fill=s["tile"], stroke=s["trim"], stroke_width=0.8),
                                 circle(0, 0, 2.2, fill=s["trim"])]))
        else:
            out.append(at(x, y, [polygon([(0, -5), (4, 0), (0, 5), (-4, 0)], fill=s["tile2"])], rotate=a))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, [khatam(0, 0, 11, fill=s["trim"]), khatam(0, 0, 7, fill=s["tile"]),
                             circle(0, 0, 2.6, fill=s["trim"])]))
    return out


def frame_royal(s):
    out = []
    x0, y0, x1, y1 = RING
    out.append(rect(x0 - 6, y0 - 6, x1 - x0 + 12, y1 - y0 + 12, rx=14, fill="none", stroke=s["trim"],
                    stroke_width=1.2, stroke_opacity=0.8))
    for (x, y), _ in ring_positions(12, margin=30):
        out.append(circle(x, y, 2.3, fill=s["trim"]))
        out.append(circle(x - 0.6, y - 0.7, 0.8, fill="#fff3cf", fill_opacity=0.8))
    for (x, y), a in ring_corners():
        out.append(at(x, y, [circle(0, 0, 12, fill=s["plate"][1], stroke=s["trim"], stroke_width=1.5)]
                      + crown(15, s["trim"])))
    return out


def frame_cosmos(s):
    rng = random.Random(7)
    out = []
    x0, y0, x1, y1 = RING
    for _ in range(150):
        side = rng.randrange(4)
        t = rng.random()
        depth = rng.uniform(-9, 9)
        if side == 0:
            x, y = x0 + t * (x1 - x0), y0 + depth * 0.8
        elif side == 2:
            x, y = x0 + t * (x1 - x0), y1 + depth * 1.3
        elif side == 1:
            x, y = x1 + depth * 0.7, y0 + t * (y1 - y0)
        else:
            x, y = x0 + depth * 0.7, y0 + t * (y1 - y0)
        size = rng.choice([0.7, 0.9, 1.1, 1.4])
        out.append(circle(x, y, size, fill="#ffffff", fill_opacity=round(rng.uniform(0.35, 0.95), 2)))
    for (x, y), _ in ring_positions(120, margin=60):
        out.append(at(x, y, [sparkle(6, s["trim"])]))
    for (x, y), a in ring_corners():
        out.append(at(x, y, planet(6, s["tile"], s["trim"])))
    return out


def frame_candy(s):
    out = []
    x0, y0, x1, y1 = RING
    band = 12.0
    colors = s["stripes"]
    # Stripes are parallelograms laid along each side.
    for (ax, ay, bx, by, horizontal) in ((x0 + 16, y0, x1 - 16, y0, True), (x0 + 16, y1, x1 - 16, y1, True),
                                         (x0, y0 + 16, x0, y1 - 16, False), (x1, y0 + 16, x1, y1 - 16, False)):
        length = (bx - ax) if horizontal else (by - ay)
        k = 0
        t = 0.0
        while t < length - 8:
            w = 8.0
            if horizontal:
                pts = [(ax + t, ay - band / 2), (ax + t + w, ay - band / 2), (ax + t + w - 6, ay + band / 2),
                       (ax + t - 6, ay + band / 2)]
            else:
                pts = [(ax - band / 2, ay + t), (ax - band / 2, ay + t + w), (ax + band / 2, ay + t + w - 6),
                       (ax + band / 2, ay + t - 6)]
            out.append(polygon(pts, fill=colors[k % len(colors)]))
            t += w
            k += 1
        if horizontal:
            out.append(rect(ax - 6, ay - band / 2 - 1, length + 6, band + 2, rx=6, fill="none", stroke="#ffffff",
                            stroke_width=1.4, stroke_opacity=0.8))
        else:
            out.append(rect(ax - band / 2 - 1, ay - 6, band + 2, length + 6, rx=6, fill="none", stroke="#ffffff",
                            stroke_width=1.4, stroke_opacity=0.8))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, swirl(10, ["#fff6fb", "#f47780", "#47cbb0"])))
    return out


def frame_rose(s):
    out = []
    x0, y0, x1, y1 = RING
    for (ax, ay, bx, by) in ((x0 + 20, y0, x1 - 20, y0), (x0 + 20, y1, x1 - 20, y1),
                             (x0, y0 + 20, x0, y1 - 20), (x1, y0 + 20, x1, y1 - 20)):
        pts = []
        steps = 60
        for i in range(steps + 1):
            t = i / steps
            wave = 4.0 * math.sin(t * math.pi * 18)
            if ay == by:
                pts.append((ax + (bx - ax) * t, ay + wave))
            else:
                pts.append((ax + wave, ay + (by - ay) * t))
        out.append(polyline(pts, fill="none", stroke=s["leaf"], stroke_width=1.3, stroke_opacity=0.9))
    for i, ((x, y), a) in enumerate(ring_positions(42, margin=44)):
        if i % 2:
            out.append(at(x, y, [path(petal_path(0, 0, 0, 9, 3.4, -60), fill=s["leaf"]),
                                 path(petal_path(0, 0, 0, 9, 3.4, 120), fill=s["leaf"])], rotate=a))
        else:
            out.append(at(x, y, rose_bloom(6.5, s["petal"], s["heart"])))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, rose_bloom(10, s["petal"], s["heart"], leaf=s["leaf"])))
    return out


def frame_zabol(s):
    out = []
    x0, y0, x1, y1 = RING
    brick = s["tile"]
    for (ax, ay, bx, by) in ((x0 - 6, y0, x1 + 6, y0), (x0 - 6, y1, x1 + 6, y1)):
        for row, oy in enumerate((-6.5, 0.5)):
            x = ax + (row * 9)
            while x < bx - 14:
                out.append(rect(x, ay + oy, 16, 6, rx=1, fill=brick, fill_opacity=0.75))
                x += 18
    for (ax, ay, bx, by) in ((x0, y0 + 14, x0, y1 - 14), (x1, y0 + 14, x1, y1 - 14)):
        for col, ox in enumerate((-6.5, 0.5)):
            y = ay + (col * 9)
            while y < by - 14:
                out.append(rect(ax + ox, y, 6, 16, rx=1, fill=brick, fill_opacity=0.75))
                y += 18
    for (x, y), _ in ring_corners():
        out.append(at(x, y, sunburst(11, s["trim"])))
    return out


def frame_alborz(s):
    out = []
    x0, y0, x1, y1 = RING
    for (ax, ay, bx, by, outward) in ((x0 + 16, y0 + 6, x1 - 16, y0 + 6, -1), (x0 + 16, y1 + 8, x1 - 16, y1 + 8, -1)):
        x = ax
        rng = random.Random(int(ay))
        while x < bx - 10:
            w = rng.uniform(18, 30)
            h = rng.uniform(10, 16) if ay < 400 else rng.uniform(14, 22)
            peak = (x + w / 2, ay - h)
            out.append(polygon([(x, ay), peak, (x + w, ay)], fill=s["tile"]))
            cap = 0.36
            out.append(polygon([(peak[0] - w / 2 * cap, ay - h * (1 - cap)), peak,
                                (peak[0] + w / 2 * cap, ay - h * (1 - cap)),
                                (peak[0] + w * 0.06, ay - h * (1 - cap) + 2)], fill="#ffffff"))
            x += w * 0.72
    for (ax, ay, bx, by) in ((x0, y0 + 30, x0, y1 - 30), (x1, y0 + 30, x1, y1 - 30)):
        y = ay
        while y < by:
            out.append(polygon([(ax, y - 7), (ax + 5, y + 4), (ax - 5, y + 4)], fill=s["tile"], fill_opacity=0.85))
            out.append(rect(ax - 1, y + 4, 2, 3, fill=darken(s["tile"], 0.3)))
            y += 24
    for (x, y), _ in ring_corners():
        out.append(at(x, y, snowflake(10, s["trim"], 1.5)))
    return out


def frame_kavian(s):
    out = []
    colors = s["banner"]
    for i, ((x, y), a) in enumerate(ring_positions(22)):
        out.append(at(x, y, [polygon([(0, -7), (7, 0), (0, 7), (-7, 0)], fill=colors[i % len(colors)],
                                     stroke=s["trim"], stroke_width=0.8)], rotate=a))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, [circle(0, 0, 12, fill=s["plate"][1], stroke=s["trim"], stroke_width=1.3)]
                      + kaviani_star(11, colors)))
    return out


def frame_iraj(s):
    out = []
    x0, y0, x1, y1 = RING
    for (ax, ay, bx, by) in ((x0 + 14, y0, x1 - 14, y0), (x0 + 14, y1, x1 - 14, y1),
                             (x0, y0 + 14, x0, y1 - 14), (x1, y0 + 14, x1, y1 - 14)):
        horizontal = ay == by
        length = (bx - ax) if horizontal else (by - ay)
        count = int(length // 16)
        step = length / count
        for i in range(count):
            t = (ax if horizontal else ay) + i * step
            r = step / 2
            if horizontal:
                d = (f"M{n(t)},{n(ay + 3)} A{n(r)},{n(r)} 0 0 1 {n(t + step)},{n(ay + 3)} "
                     f"M{n(t + r * 0.5)},{n(ay + 3)} A{n(r * 0.5)},{n(r * 0.5)} 0 0 1 {n(t + r * 1.5)},{n(ay + 3)}")
            else:
                d = (f"M{n(ax - 3)},{n(t)} A{n(r)},{n(r)} 0 0 1 {n(ax - 3)},{n(t + step)} "
                     f"M{n(ax - 3)},{n(t + r * 0.5)} A{n(r * 0.5)},{n(r * 0.5)} 0 0 1 {n(ax - 3)},{n(t + r * 1.5)}")
            out.append(path(d, fill="none", stroke=s["trim"], stroke_width=1.2, stroke_opacity=0.85))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, lotus(9, s["tile"], s["trim"])))
    return out


def frame_kiani(s):
    out = []
    x0, y0, x1, y1 = RING
    out.append(rect(x0 - 5, y0 - 5, x1 - x0 + 10, y1 - y0 + 10, rx=12, fill="none", stroke=s["trim"],
                    stroke_width=9, stroke_opacity=0.22))
    for i, ((x, y), a) in enumerate(ring_positions(34)):
        if i % 2:
            out.append(at(x, y, gem(5, s["gems"][i // 2 % len(s["gems"])])))
        else:
            out.append(at(x, y, [polygon([(0, -5), (3, 0), (0, 5), (-3, 0)], fill=s["trim"])], rotate=a))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, [circle(0, 0, 12, fill=s["plate"][1], stroke=s["trim"], stroke_width=1.4)]
                      + crown(15, s["trim"])))
    return out


def frame_simorgh(s):
    out = []
    for i, ((x, y), a) in enumerate(ring_positions(30)):
        out.append(at(x, y, feather(14, 4.5, s["tile"], s["trim"], eye=(s["eye"], s["plate"][1])),
                      rotate=a + (62 if i % 2 else 118)))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, [circle(0, 0, 11, fill=s["plate"][1], stroke=s["trim"], stroke_width=1.3),
                             circle(0, 0, 6, fill=s["eye"]), circle(0, 0, 3, fill=s["tile"])]))
    return out


def frame_walnut(s):
    out = []
    rng = random.Random(3)
    x0, y0, x1, y1 = RING
    for k in range(9):
        off = -9 + k * 2.2
        for (ax, ay, bx, by) in ((x0 - 4, y0 + off, x1 + 4, y0 + off), (x0 - 4, y1 + off * 1.5, x1 + 4, y1 + off * 1.5)):
            pts = [(ax + (bx - ax) * i / 40, ay + 1.2 * math.sin(i * 0.7 + k + rng.random())) for i in range(41)]
            out.append(polyline(pts, fill="none", stroke=s["grain"], stroke_width=0.7, stroke_opacity=0.5))
        for (ax, ay, bx, by) in ((x0 + off * 0.8, y0 + 10, x0 + off * 0.8, y1 - 10), (x1 + off * 0.8, y0 + 10, x1 + off * 0.8, y1 - 10)):
            pts = [(ax + 1.0 * math.sin(i * 0.6 + k + rng.random()), ay + (by - ay) * i / 40) for i in range(41)]
            out.append(polyline(pts, fill="none", stroke=s["grain"], stroke_width=0.7, stroke_opacity=0.5))
    for (x, y), _ in ring_positions(90, margin=50):
        out.append(circle(x, y, 3.2, fill=darken(s["trim"], 0.35)))
        out.append(circle(x - 0.6, y - 0.6, 2.2, fill=lighten(s["trim"], 0.2)))
    for (x, y), _ in ring_corners():
        out.append(at(x, y, [circle(0, 0, 10, fill=darken(s["trim"], 0.3))]
                      + rosette(0, 0, 1.5, 8.5, 2.4, 8, s["trim"]) + [circle(0, 0, 2.2, fill=s["plate"][1])]))
    return out


# Yard medallions, drawn on the dark ground between the four wells (radius up to about 30) ----------

def medallion(motif, s, seat):
    trim = s["trim"]
    if motif == "dream":
        return [circle(0, 0, 22, fill="none", stroke=trim, stroke_width=1, stroke_opacity=0.45),
                at(-3, 0, [crescent(15, trim, fill_opacity=0.85)], rotate=-25),
                at(9, -7, [sparkle(6, trim)])]
    if motif == "persian":
        return [khatam(0, 0, 26, fill=trim, fill_opacity=0.85), khatam(0, 0, 20, fill=s["ground"][0]),
                khatam(0, 0, 14, fill=s["tile"], fill_opacity=0.9)] + rosette(0, 0, 1, 11, 3.4, 8, trim) + \
               [circle(0, 0, 3, fill=seat)]
    if motif == "royal":
        return [circle(0, 0, 24, fill="none", stroke=trim, stroke_width=1.4, stroke_opacity=0.7),
                circle(0, 0, 20, fill="none", stroke=trim, stroke_width=0.6, stroke_dasharray="2 3",
                       stroke_opacity=0.7)] + crown(26, trim) + [circle(0, 5.5, 2.4, fill=seat)]
    if motif == "cosmos":
        return planet(11, seat, trim) + [at(16, -16, [sparkle(5, "#ffffff")]), at(-18, 14, [sparkle(3.5, trim)])]
    if motif == "candy":
        return swirl(21, ["#fff6fb", seat, lighten(seat, 0.55)]) + \
               [rect(-2, 21, 4, 9, rx=1.5, fill="#f8ece0")]
    if motif == "rose":
        return [circle(0, 0, 25, fill="none", stroke=s["leaf"], stroke_width=1, stroke_opacity=0.6)] + \
               rose_bloom(13, s["petal"], s["heart"], leaf=s["leaf"])
    if motif == "zabol":
        return [circle(0, 0, 25, fill="none", stroke=trim, stroke_width=1, stroke_opacity=0.5)] + \
               sunburst(22, trim, 16) + [circle(0, 0, 6, fill=seat)]
    if motif == "alborz":
        return [circle(0, 0, 25, fill="none", stroke=lighten(seat, 0.3), stroke_width=1, stroke_opacity=0.5)] + \
               snowflake(20, "#eef6f6", 2)
    if motif == "kavian":
        return [circle(0, 0, 25, fill="none", stroke=trim, stroke_width=1.2, stroke_opacity=0.7)] + \
               kaviani_star(23, s["banner"]) + [circle(0, 0, 3.5, fill=trim)]
    if motif == "iraj":
        return [circle(0, 0, 25, fill="none", stroke=trim, stroke_width=1, stroke_opacity=0.5)] + \
               lotus(17, lighten(seat, 0.25), trim)
    if motif == "kiani":
        return [circle(0, 0, 25, fill="none", stroke=trim, stroke_width=1.5, stroke_opacity=0.8)] + \
               rosette(0, 0, 12, 25, 3.2, 12, trim, rotation=15) + gem(12, seat)
    if motif == "simorgh":
        out = []
        for k in range(5):
            out.append(at(0, 6, feather(26, 6, s["tile"], s["trim"], eye=(s["eye"], seat)), rotate=-60 + k * 30))
        return out
    if motif == "walnut":
        return [circle(0, 0, 24, fill=darken(trim, 0.45), fill_opacity=0.6),
                circle(0, 0, 24, fill="none", stroke=trim, stroke_width=1.5)] + \
               rosette(0, 0, 3, 20, 5, 8, trim) + rosette(0, 0, 3, 13, 3.5, 8, lighten(trim, 0.25), rotation=22.5) + \
               [circle(0, 0, 4, fill=seat)]
    return []


def emblem(motif, s):
    """The centre emblem over the meeting point of the four homes, radius up to about 24."""
    trim = s["trim"]
    base = [circle(0, 0, 23, fill=s["plate"][1], stroke=trim, stroke_width=2.2),
            circle(0, 0, 19, fill="none", stroke=trim, stroke_width=0.7, stroke_opacity=0.7)]
    if motif == "persian":
        return base + [khatam(0, 0, 16, fill=trim), khatam(0, 0, 11, fill=s["tile"])] + \
               rosette(0, 0, 0.5, 9, 2.6, 8, trim)
    if motif == "royal" or motif == "kiani":
        return base + crown(22, trim)
    if motif == "cosmos":
        return base + sunburst(15, trim, 12) + [circle(0, 0, 5, fill="#fff6dc")]
    if motif == "candy":
        return [circle(0, 0, 23, fill="#ffffff")] + swirl(21, ["#fff6fb", "#f47780", "#47cbb0", "#f4bf58", "#7d9bf5"])
    if motif == "rose":
        return base + rose_bloom(12, s["petal"], s["heart"])
    if motif == "zabol":
        return base + sunburst(16, trim, 16)
    if motif == "alborz":
        return base + snowflake(15, "#ffffff", 1.8)
    if motif == "kavian":
        return base + kaviani_star(17, s["banner"])
    if motif == "iraj":
        return base + lotus(12, s["tile"], trim)
    if motif == "simorgh":
        return base + [circle(0, 0, 11, fill=s["eye"]), circle(0, 0, 6, fill=s["tile"]), circle(0, 0, 2.5, fill=s["plate"][1])]
    if motif == "walnut":
        return base + rosette(0, 0, 2, 16, 4.5, 8, trim) + [circle(0, 0, 4, fill=lighten(trim, 0.3))]
    return base + [at(-2, 0, [crescent(13, trim)], rotate=-25), at(7, -6, [sparkle(5, trim)])]


def yard_texture(motif, s, x, y, w, h, seed, keep_clear=()):
    """A faint pattern over a yard's ground; scattered marks stay off the circles in keep_clear."""
    rng = random.Random(seed)
    out = []

    def clear(px, py, margin=4):
        return all(math.hypot(px - cx, py - cy) > r + margin for cx, cy, r in keep_clear)

    if motif == "cosmos" or motif == "dream":
        for _ in range(44 if motif == "cosmos" else 22):
            px, py = x + rng.uniform(6, w - 6), y + rng.uniform(6, h - 6)
            if clear(px, py):
                out.append(circle(px, py, rng.choice([0.7, 1.0, 1.3]), fill="#ffffff",
                                  fill_opacity=round(rng.uniform(0.25, 0.7), 2)))
    elif motif == "candy":
        colors = ["#f47780", "#47cbb0", "#f4bf58", "#7d9bf5", "#fff6fb"]
        for _ in range(70):
            cx, cy = x + rng.uniform(8, w - 8), y + rng.uniform(8, h - 8)
            if not clear(cx, cy, 6):
                continue
            out.append(rect(cx - 3.5, cy - 1.2, 7, 2.4, rx=1.2, fill=rng.choice(colors),
                            transform=f"rotate({rng.randrange(180)} {n(cx)} {n(cy)})"))
    elif motif == "persian":
        step = w / 6
        for i in range(1, 6):
            out.append(line(x + i * step, y, x, y + i * step, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
            out.append(line(x + i * step, y + h, x + w, y + i * step, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
            out.append(line(x + i * step, y, x + w, y + h - i * step, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
            out.append(line(x, y + i * step, x + w - i * step, y + h, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
        out.append(line(x, y, x + w, y + h, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
        out.append(line(x + w, y, x, y + h, stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.16))
    elif motif == "walnut" or motif == "zabol":
        for k in range(12):
            yy = y + 8 + k * (h - 16) / 11
            pts = [(x + w * i / 24, yy + 2.2 * math.sin(i * 0.55 + k * 1.3 + rng.random())) for i in range(25)]
            out.append(polyline(pts, fill="none", stroke=s["grain"], stroke_width=0.8, stroke_opacity=0.22))
    elif motif == "rose":
        for _ in range(16):
            cx, cy = x + rng.uniform(14, w - 14), y + rng.uniform(14, h - 14)
            if not clear(cx, cy, 6):
                continue
            out.append(at(cx, cy, rosette(0, 0, 0, 5, 2.2, 5, s["petal"], fill_opacity=0.2)))
    elif motif == "kiani" or motif == "royal" or motif == "kavian":
        for i in range(1, 6):
            for j in range(1, 6):
                out.append(polygon([(x + i * w / 6, y + j * h / 6 - 2.5), (x + i * w / 6 + 2.5, y + j * h / 6),
                                    (x + i * w / 6, y + j * h / 6 + 2.5), (x + i * w / 6 - 2.5, y + j * h / 6)],
                                   fill=s["trim"], fill_opacity=0.2))
    elif motif == "iraj" or motif == "simorgh":
        for k in range(7):
            yy = y + 14 + k * (h - 28) / 6
            d = " ".join(f"{'M' if i == 0 else 'L'}{n(x + 6 + i * (w - 12) / 20)},{n(yy + 3 * math.sin(i * math.pi / 2.5))}"
                         for i in range(21))
            out.append(path(d, fill="none", stroke=s["trim"], stroke_width=0.7, stroke_opacity=0.16))
    elif motif == "alborz":
        for k in range(6):
            xx = x + 10 + k * (w - 20) / 5
            out.append(polygon([(xx - 14, y + h - 8), (xx, y + h - 34 - (k % 2) * 10), (xx + 14, y + h - 8)],
                               fill="#ffffff", fill_opacity=0.07))
    return out


def star_glyph(motif, s, cx, cy):
    """The mark of a star square; its middle stays light so a pawn reads on it."""
    fill, edge = s["star"], darken(s["star"], 0.3)
    if motif in ("persian", "iraj", "kavian"):
        out = [khatam(cx, cy, 18, fill=fill, stroke=edge, stroke_width=0.8),
               khatam(cx, cy, 12, fill="none", stroke=s["cell"][0], stroke_width=1.2, stroke_opacity=0.8)]
    elif motif in ("cosmos", "dream"):
        out = [polygon(star_points(cx, cy, 19, 5, 4), fill=fill, stroke=edge, stroke_width=0.7),
               polygon(star_points(cx, cy, 11, 3.5, 4, rotation=-45), fill=fill, fill_opacity=0.7)]
    elif motif in ("rose", "candy"):
        out = rosette(cx, cy, 3, 18, 6.5, 5, fill, stroke=edge, stroke_width=0.7)
    elif motif == "alborz":
        out = [circle(cx, cy, 17, fill="none", stroke=fill, stroke_width=1.2, stroke_opacity=0.6)] + \
              [at(cx, cy, snowflake(15, fill, 2.2))]
    elif motif == "simorgh":
        out = [at(cx, cy, [path(petal_path(0, 0, 4, 19, 5.5, a), fill=fill, stroke=edge, stroke_width=0.6)])
               for a in (-90, -18, 54, 126, 198)]
    elif motif == "zabol":
        out = [at(cx, cy, sunburst(19, fill, 12))]
    elif motif in ("walnut", "kiani", "royal"):
        out = rosette(cx, cy, 4, 19, 4.6, 8, fill, stroke=edge, stroke_width=0.6)
    else:
        out = [polygon(star_points(cx, cy, 17, 7.5, 5), fill=fill, stroke=edge, stroke_width=0.8,
                       stroke_linejoin="round")]
    return out + [circle(cx, cy, 5.5, fill=s["cell"][0], stroke=edge, stroke_width=0.8)]


def yard_corner(motif, s, seat):
    """A small piece for the inner corners of a yard, drawn at the origin pointing into the yard."""
    trim = s["trim"]
    return [path("M0,14 Q0,0 14,0", fill="none", stroke=trim, stroke_width=1.4, stroke_opacity=0.7),
            path("M0,24 Q0,6 6,6 Q6,0 24,0", fill="none", stroke=trim, stroke_width=0.8, stroke_opacity=0.45),
            polygon([(7, 3), (11, 7), (7, 11), (3, 7)], fill=lighten(seat, 0.2), fill_opacity=0.9)]
