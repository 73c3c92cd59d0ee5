"""Small helpers that write SVG text within what QtSvg renders (no filters, masks, clips or patterns)."""

import math


def n(value):
    """A number written short: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = n(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def tag(name, **kw):
    return f"<{name} {attrs(**kw)}/>"


def rect(x, y, w, h, rx=0, **kw):
    return tag("rect", x=float(x), y=float(y), width=float(w), height=float(h),
               rx=float(rx) if rx else None, **kw)


def circle(cx, cy, r, **kw):
    return tag("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)


def line(x1, y1, x2, y2, **kw):
    return tag("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **kw)


def points_text(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def polygon(points, **kw):
    return tag("polygon", points=points_text(points), **kw)


def polyline(points, **kw):
    return tag("polyline", points=points_text(points), **kw)


def path(d, **kw):
    return tag("path", d=d, **kw)


def group(children, **kw):
    head = attrs(**kw)
    return (f"<g {head}>" if head else "<g>") + "".join(children) + "</g>"


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1):
    inner = "".join(stop(o, c) for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}">'
            f"{inner}</linearGradient>")


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    inner = "".join(stop(o, c) for o, c in stops)
    focus = f' fx="{n(fx)}" fy="{n(fy)}"' if fx is not None else ""
    return f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{focus}>{inner}</radialGradient>'


def radial_user(gid, stops, cx, cy, r):
    inner = "".join(stop(o, c) for o, c in stops)
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{n(cx)}" cy="{n(cy)}" '
            f'r="{n(r)}">{inner}</radialGradient>')


def stop(offset, color):
    col, alpha = split_alpha(color)
    extra = f' stop-opacity="{n(alpha)}"' if alpha < 1 else ""
    return f'<stop offset="{n(offset)}" stop-color="{col}"{extra}/>'


def split_alpha(color):
    if isinstance(color, tuple):
        return color
    return color, 1.0


def document(width, height, defs, body, extra_root=""):
    root = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'version="1.2" baseProfile="tiny" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"{extra_root}>')
    return root + "<defs>" + "".join(defs) + "</defs>" + "".join(body) + "</svg>"


# Colour arithmetic of the app: darken multiplies by (1 - k), lighten moves toward white by k.

def rgb(color):
    color = color.lstrip("#")
    return tuple(int(color[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def hex_of(r, g, b):
    clamp = lambda v: max(0, min(255, round(v * 255)))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def darken(color, k):
    r, g, b = rgb(color)
    return hex_of(r * (1 - k), g * (1 - k), b * (1 - k))


def lighten(color, k):
    r, g, b = rgb(color)
    return hex_of(r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k)


def mix(a, b, w):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hex_of(ra + (rb - ra) * w, ga + (gb - ga) * w, ba + (bb - ba) * w)


# Shapes

def star_points(cx, cy, outer, inner, count, rotation=-90.0):
    pts = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180.0 / count)
        pts.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return pts


def regular_points(cx, cy, radius, count, rotation=-90.0):
    return [(cx + radius * math.cos(math.radians(rotation + i * 360.0 / count)),
             cy + radius * math.sin(math.radians(rotation + i * 360.0 / count))) for i in range(count)]


def petal_path(cx, cy, inner, outer, width, angle):
    """A pointed petal from radius `inner` to `outer` along `angle` (degrees), `width` across at its belly."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    mid = (inner + outer) / 2
    p0 = (cx + ux * inner, cy + uy * inner)
    p1 = (cx + ux * outer, cy + uy * outer)
    c1 = (cx + ux * mid + vx * width, cy + uy * mid + vy * width)
    c2 = (cx + ux * mid - vx * width, cy + uy * mid - vy * width)
    return (f"M{n(p0[0])},{n(p0[1])} Q{n(c1[0])},{n(c1[1])} {n(p1[0])},{n(p1[1])} "
            f"Q{n(c2[0])},{n(c2[1])} {n(p0[0])},{n(p0[1])}Z")


def rosette(cx, cy, inner, outer, width, count, fill, rotation=0.0, **kw):
    return [path(petal_path(cx, cy, inner, outer, width, rotation + i * 360.0 / count), fill=fill, **kw)
            for i in range(count)]


def khatam(cx, cy, radius, **kw):
    """An eight-pointed star of two overlapping squares."""
    return polygon(star_points(cx, cy, radius, radius * 0.7654, 8, rotation=-90), **kw)


def rounded_rect_path(x, y, w, h, r):
    return (f"M{n(x + r)},{n(y)} H{n(x + w - r)} Q{n(x + w)},{n(y)} {n(x + w)},{n(y + r)} "
            f"V{n(y + h - r)} Q{n(x + w)},{n(y + h)} {n(x + w - r)},{n(y + h)} H{n(x + r)} "
            f"Q{n(x)},{n(y + h)} {n(x)},{n(y + h - r)} V{n(y + r)} Q{n(x)},{n(y)} {n(x + r)},{n(y)}Z")
