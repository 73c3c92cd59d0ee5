"""The Ludo board of each skin: one description per skin, one drawing routine for all of them."""

import math

import geometry as G
import ornaments as O
from svg import (circle, darken, document, group, lighten, line, linear, mix, n, path, polygon, radial,
                 radial_user, rect, rounded_rect_path, star_points)

NATURAL_Y = "__NATURAL_Y__"

# One description per skin: frame plate gradient, rim, metal trim, cell gaps, track cells, yard ground,
# star squares and the ornament motif. Yard grounds stay dark and nearly grey so that an app theme's
# board finish can recolour them; track cells stay light so that every pawn reads on them.
SKINS = {
    "dream": dict(motif="dream", plate=("#1f5d58", "#0c2d2b"), rim="#061b1a", trim="#d7b46c",
                  gap="#0f3533", cell=("#fdf7e8", "#ecdfbf"), cell_edge="#b9a06e",
                  ground=("#1b4a46", "#0d2927"), star="#d7b46c", tile="#2d6861"),
    "persian": dict(motif="persian", corner=5,  plate=("#1f6778", "#103a46"), rim="#0a2329", trim="#e2c88c",
                    gap="#143f4b", cell=("#fbf8ee", "#e9e1cc"), cell_edge="#9fb4b0",
                    ground=("#1c4d5a", "#0f2c35"), star="#2a8fa0", tile="#3aa3b2", tile2="#f4efe0"),
    "royal": dict(motif="royal", corner=3, yard_frame="metal",  plate=("#6a2a2c", "#3a1416"), rim="#220a0b", trim="#e6bd72",
                  gap="#3b1c17", cell=("#fbf3df", "#eedfbd"), cell_edge="#c5a468",
                  ground=("#4a2a22", "#2a1712"), star="#c99a45", tile="#614832"),
    "cosmos": dict(motif="cosmos", corner=10,  plate=("#27306b", "#0b0f2e"), rim="#05071a", trim="#c7b5e7",
                   gap="#141a40", cell=("#f4f4fd", "#dfe2f4"), cell_edge="#a7acd6",
                   ground=("#22295c", "#0c1030"), star="#9a86cf", tile="#6f5fb0"),
    "candy": dict(motif="candy", corner=13, yard_frame="dots",  plate=("#f7d7e2", "#eab9ca"), rim="#c98aa1", trim="#ffffff",
                  gap="#e9c3cf", cell=("#fffaf4", "#f8ece0"), cell_edge="#e2b9c4",
                  ground=("#5a3528", "#3a2119"), star="#ef8fb0", tile="#786044",
                  stripes=("#ffffff", "#f47780", "#ffffff", "#47cbb0")),
    "rose": dict(motif="rose", corner=11, yard_frame="dots",  plate=("#6a2a48", "#3a1227"), rim="#210812", trim="#e9b89e",
                 gap="#43182d", cell=("#fff6f3", "#f4e1db"), cell_edge="#d3a79b",
                 ground=("#552440", "#321225"), star="#d98ba0", petal="#e58aa3", heart="#f6d7a8",
                 leaf="#7da07a"),
    "board_zabol": dict(motif="zabol", corner=2,  plate=("#8a5a3c", "#563423"), rim="#2d1a10", trim="#d8af7b",
                        gap="#4a3226", cell=("#f8ecd4", "#ead6b2"), cell_edge="#bf9c6c",
                        ground=("#4e372b", "#2f2019"), star="#c07a45", tile="#b9774c", grain="#d8af7b"),
    "board_alborz": dict(motif="alborz", plate=("#d6e8e8", "#a9c9cc"), rim="#6e9096", trim="#446978",
                         gap="#9cbfc3", cell=("#ffffff", "#eef4f1"), cell_edge="#a8c3c4",
                         ground=("#3e5a65", "#23363e"), star="#5f8a99", tile="#6b8f9c"),
    "board_kavian": dict(motif="kavian", corner=4, yard_frame="metal",  plate=("#4a3659", "#241830"), rim="#140c1b", trim="#e4c274",
                         gap="#2c1f37", cell=("#fbf5e9", "#ece0c8"), cell_edge="#b9a06f",
                         ground=("#3e2d4d", "#21172b"), star="#c8434a",
                         banner=("#c8434a", "#e4c274", "#7b4f9a", "#e9e0cf")),
    "board_iraj": dict(motif="iraj", plate=("#1b5478", "#0c2c45"), rim="#061726", trim="#d9d6a2",
                       gap="#0f3450", cell=("#f6f7ee", "#e3e8da"), cell_edge="#9fb3b6",
                       ground=("#1d4566", "#0c2438"), star="#3e8ea3", tile="#236b81"),
    "board_kiani": dict(motif="kiani", corner=3, yard_frame="metal",  plate=("#3a322c", "#17130f"), rim="#0a0806", trim="#f1d382",
                        gap="#211c19", cell=("#fbf3dc", "#eedfb8"), cell_edge="#c6a860",
                        ground=("#36302b", "#1a1613"), star="#d9a93e", gems=("#d2435b", "#3fae7d", "#4f7fd6")),
    "board_simorgh": dict(motif="simorgh", corner=12,  plate=("#24596a", "#0f2b35"), rim="#071a20", trim="#c2dec4",
                          gap="#123440", cell=("#f3faf6", "#dcebe4"), cell_edge="#9cbfb7",
                          ground=("#1f4a57", "#0e2830"), star="#4fa39a", tile="#5fb7a6", eye="#e9c46a"),
    "board_walnut": dict(motif="walnut", corner=4, yard_frame="metal",  plate=("#6b4429", "#3a2416"), rim="#1f130b", trim="#d8b576",
                         gap="#3a2518", cell=("#f7e9cc", "#e8d2a8"), cell_edge="#b8935d",
                         ground=("#4a3020", "#2b1b11"), star="#a8733d", grain="#c8955a"),
}

ORDER = ["dream", "persian", "royal", "cosmos", "candy", "rose", "board_zabol", "board_alborz",
         "board_kavian", "board_iraj", "board_kiani", "board_simorgh", "board_walnut"]

PLATE = (16.0, 8.0, 768.0, 792.0)
WELL_RADIUS = 28


def defs_for(s):
    out = [
        linear("plate", [(0, s["plate"][0]), (1, s["plate"][1])], 0, 0, 0.35, 1),
        linear("cell", [(0, s["cell"][0]), (1, s["cell"][1])], 0, 0, 0, 1),
        linear("metal", [(0, lighten(s["trim"], 0.35)), (0.5, s["trim"]), (1, darken(s["trim"], 0.3))], 0, 0, 1, 1),
        radial("ground", [(0, s["ground"][0]), (1, s["ground"][1])], r=0.72),
        radial_user("glow", [(0, (lighten(s["plate"][0], 0.35), 0.35)), (1, (s["plate"][0], 0.0))], 400, 300, 520),
        f'<rect id="sq" width="43" height="43" rx="{s.get("corner", 7)}"/>',
        '<path id="shine" d="M8,4.2 H35" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round"/>',
    ]
    for c, seat in enumerate(G.SEATS):
        out.append(linear(f"seat{c}", [(0, lighten(seat, 0.18)), (1, darken(seat, 0.16))], 0, 0, 1, 1))
        out.append(linear(f"col{c}", [(0, lighten(seat, 0.42)), (1, lighten(seat, 0.16))], 0, 0, 0, 1))
        out.append(radial(f"well{c}", [(0, lighten(seat, 0.62)), (0.7, lighten(seat, 0.36)), (1, seat)], r=0.5))
        out.append(radial_user(f"home{c}", [(0, darken(seat, 0.12)), (1, lighten(seat, 0.22))],
                               *G.rotate_point((400, 400), 0), 100))
    return out


def plate(s):
    x, y, w, h = PLATE
    out = [path(rounded_rect_path(x, y, w, h, 28), fill="url(#plate)", stroke=s["rim"], stroke_width=3),
           path(rounded_rect_path(x, y, w, h, 28), fill="url(#glow)"),
           path(rounded_rect_path(x + 4, y + 4, w - 8, h - 8, 24), fill="none", stroke=lighten(s["plate"][0], 0.3),
                stroke_width=1, stroke_opacity=0.45)]
    out += getattr(O, "frame_" + s["motif"])(s)
    out.append(rect(34, 34, 732, 732, rx=9, fill="none", stroke=s["trim"], stroke_width=2.4))
    out.append(rect(37.5, 37.5, 725, 725, rx=7, fill=s["gap"], stroke=darken(s["gap"], 0.35), stroke_width=1))
    return out


def yard(s, color):
    x, y, w, h = G.yard_rect(color)
    seat = G.SEATS[color]
    if s.get("yard_frame") == "metal":
        out = [rect(x + 3, y + 3, w - 6, h - 6, rx=14, fill="url(#metal)", stroke=darken(s["trim"], 0.5),
                    stroke_width=1.2),
               rect(x + 9, y + 9, w - 18, h - 18, rx=12, fill=f"url(#seat{color})", stroke=darken(s["trim"], 0.4),
                    stroke_width=1)]
    else:
        out = [rect(x + 3, y + 3, w - 6, h - 6, rx=16, fill=f"url(#seat{color})", stroke=darken(seat, 0.4),
                    stroke_width=1.2),
               rect(x + 7, y + 7, w - 14, h - 14, rx=13, fill="none", stroke="#ffffff", stroke_width=1.1,
                    stroke_opacity=0.5)]
    out += [
           rect(x + 19, y + 19, w - 38, h - 38, rx=11, fill="url(#ground)", stroke=darken(seat, 0.45),
                stroke_width=1.6)]
    if s.get("yard_frame") == "dots":
        for k in range(12):
            t = 20 + k * (w - 40) / 11
            for px, py in ((x + t, y + 11), (x + t, y + h - 11), (x + 11, y + t), (x + w - 11, y + t)):
                out.append(circle(px, py, 2.4, fill="#ffffff", fill_opacity=0.85))
    cx, cy = x + w / 2, y + h / 2
    clear = [G.yard_point(color, pawn) + (WELL_RADIUS + 3,) for pawn in range(4)] + [(cx, cy, 27)]
    out += O.yard_texture(s["motif"], s, x + 19, y + 19, w - 38, h - 38, seed=color * 31 + len(s["motif"]),
                          keep_clear=clear)
    out.append(rect(x + 27, y + 27, w - 54, h - 54, rx=7, fill="none", stroke=lighten(seat, 0.2), stroke_width=1.2,
                    stroke_opacity=0.55))
    for corner in range(4):
        ox = x + 31 if corner in (0, 3) else x + w - 31
        oy = y + 31 if corner in (0, 1) else y + h - 31
        out.append(group(O.yard_corner(s["motif"], s, seat),
                         transform=f"translate({n(ox)} {n(oy)}) rotate({corner * 90})"))
    ring = G.CELL * math.sqrt(2)
    out.append(round_group(cx, cy, [
        circle(0, 0, ring, fill="none", stroke=s["trim"], stroke_width=1.2, stroke_opacity=0.32),
        circle(0, 0, ring + 5, fill="none", stroke=s["trim"], stroke_width=0.6, stroke_opacity=0.22)]
        + [circle(math.cos(math.radians(a)) * ring, math.sin(math.radians(a)) * ring, 2.2, fill=s["trim"],
                  fill_opacity=0.55) for a in (0, 90, 180, 270)]))
    out.append(round_group(cx, cy, O.medallion(s["motif"], s, seat)))
    for pawn in range(4):
        out.append(well(color, pawn))
    return out


def round_group(cx, cy, children):
    """A group that keeps its children round when the board is stretched sideways."""
    return group(children, transform=f"translate({n(cx)} {n(cy)}) scale(1 {NATURAL_Y})")


def well(color, pawn):
    px, py = G.yard_point(color, pawn)
    seat = G.SEATS[color]
    inner = [
        circle(0, 0, WELL_RADIUS, fill="none", stroke=darken(seat, 0.5), stroke_width=3.2),
        circle(0, 0, WELL_RADIUS - 1.5, fill="none", stroke=lighten(seat, 0.5), stroke_width=1.2, stroke_opacity=0.9),
        circle(0, 0, 19, fill="none", stroke=darken(seat, 0.25), stroke_width=1.2, stroke_opacity=0.55),
        path(f"M-17,-12 A21,21 0 0 1 12,-17", fill="none", stroke="#ffffff", stroke_width=2.2, stroke_opacity=0.55,
             stroke_linecap="round"),
    ]
    # The well's fill circle comes first in its group, r first: the lookup raises its opacity.
    return (f'<g data-home-anchor="{color}-{pawn}" transform="translate({n(px)} {n(py)}) scale(1 {NATURAL_Y})">'
            f'<circle r="{WELL_RADIUS}" fill="url(#well{color})" fill-opacity=".16"/>' + "".join(inner) + "</g>")


def square(cell, fill, stroke, width=0.9):
    x, y = G.cell_origin(cell)
    return f'<use xlink:href="#sq" x="{n(x + 2.5)}" y="{n(y + 2.5)}" fill="{fill}" stroke="{stroke}" stroke-width="{n(width)}"/>'


def chevron(cx, cy, angle, size, fill, opacity=1.0):
    pts = [(-size * 0.5, -size * 0.55), (size * 0.35, 0), (-size * 0.5, size * 0.55), (-size * 0.22, 0)]
    return polygon(pts, fill=fill, fill_opacity=opacity if opacity < 1 else None,
                   transform=f"translate({n(cx)} {n(cy)}) rotate({n(angle)})")


def track(s):
    out = []
    for index, cell in enumerate(G.TRACK):
        if index in G.STARTS:
            color = G.STARTS.index(index)
            out.append(square(cell, f"url(#seat{color})", darken(G.SEATS[color], 0.4), 1.2))
        else:
            out.append(square(cell, "url(#cell)", s["cell_edge"]))
            ox, oy = G.cell_origin(cell)
            out.append(f'<use xlink:href="#shine" x="{n(ox + 2.5)}" y="{n(oy + 2.5)}" opacity="0.75"/>')
    for color in range(4):
        start = G.TRACK[G.STARTS[color]]
        cx, cy = G.cell_center(start)
        heading = G.travel_angle(G.STARTS[color])
        out.append(circle(cx, cy, 14, fill="none", stroke="#ffffff", stroke_width=2.6, stroke_opacity=0.92))
        out.append(chevron(cx + 8 * math.cos(math.radians(heading)), cy + 8 * math.sin(math.radians(heading)),
                           heading, 12, "#ffffff", 0.95))
    for index in G.STARS:
        cx, cy = G.cell_center(G.TRACK[index])
        out += O.star_glyph(s["motif"], s, cx, cy)
    for color in range(4):
        entry = G.TRACK[(13 * color + 50) % 52]
        cx, cy = G.cell_center(entry)
        a = math.degrees(math.atan2(400 - cy, 400 - cx))
        out.append(chevron(cx, cy, a, 16, G.SEATS[color]))
    return out


def home_columns(s):
    out = []
    for color in range(4):
        seat = G.SEATS[color]
        for k, cell in enumerate(G.home_column(color)):
            out.append(square(cell, f"url(#col{color})", darken(seat, 0.3), 1.1))
            cx, cy = G.cell_center(cell)
            a = math.degrees(math.atan2(400 - cy, 400 - cx))
            out.append(chevron(cx, cy, a, 11, "#ffffff", 0.55))
    return out


def centre(s):
    out = [rect(328, 328, 144, 144, fill=s["gap"])]
    corners = [(328, 472), (328, 328), (472, 328), (472, 472)]
    for color in range(4):
        a = corners[color]
        b = corners[(color + 1) % 4]
        # Colour 0's home lies below the centre, the others follow a quarter turn each.
        tri = [G.rotate_point(p, color) for p in ((330.5, 469.5), (469.5, 469.5), (400, 400))]
        out.append(polygon(tri, fill=f"url(#seat{color})", stroke=darken(G.SEATS[color], 0.35), stroke_width=1))
        inner = [G.rotate_point(p, color) for p in ((352, 463), (448, 463), (400, 415))]
        out.append(polygon(inner, fill="#ffffff", fill_opacity=0.14))
    for p in ((328, 328), (472, 328), (472, 472), (328, 472)):
        out.append(line(p[0], p[1], 400, 400, stroke=s["trim"], stroke_width=1.4, stroke_opacity=0.9))
    out.append(rect(328, 328, 144, 144, fill="none", stroke=s["trim"], stroke_width=2))
    out.append(round_group(400, 400, O.emblem(s["motif"], s)))
    return out


def board_svg(skin):
    s = SKINS[skin]
    body = plate(s)
    for color in range(4):
        body += yard(s, color)
    body += track(s)
    body += home_columns(s)
    body += centre(s)
    return document(G.SIZE, G.SIZE, defs_for(s), body, extra_root=' data-collection-home-wells="1"')


def resolved(source, aspect=1.0):
    """A board source as the app shows it at an aspect: placeholder filled, wells opaque."""
    return source.replace(NATURAL_Y, n(aspect)).replace('fill-opacity=".16"', 'fill-opacity=".82"')
