"""Generic pawn and avatar pictures, one per seat colour."""

import geometry as G
from svg import circle, darken, document, group, lighten, linear, path, radial, rosette


def pawn_svg(color):
    seat = G.SEATS[color]
    defs = [
        linear("body", [(0, lighten(seat, 0.45)), (0.45, seat), (1, darken(seat, 0.35))], 0, 0, 1, 0.25),
        radial("head", [(0, lighten(seat, 0.7)), (0.5, lighten(seat, 0.1)), (1, darken(seat, 0.3))],
               cx=0.38, cy=0.34, r=0.62),
        radial("shadow", [(0, ("#000000", 0.42)), (1, ("#000000", 0.0))]),
    ]
    edge = darken(seat, 0.5)
    body = [
        path("M20,110 A44,13 0 0 0 108,110 A44,13 0 0 0 20,110Z", fill="url(#shadow)"),
        path("M28,104 Q28,94 40,92 L88,92 Q100,94 100,104 Q100,112 64,113 Q28,112 28,104Z", fill="url(#body)",
             stroke=edge, stroke_width=2),
        path("M42,92 Q52,78 52,58 L76,58 Q76,78 86,92Z", fill="url(#body)", stroke=edge, stroke_width=2,
             stroke_linejoin="round"),
        path("M40,60 Q40,53 48,52 L80,52 Q88,53 88,60 Q88,65 80,65 L48,65 Q40,65 40,60Z", fill="url(#body)",
             stroke=edge, stroke_width=2),
        circle(64, 34, 21, fill="url(#head)", stroke=edge, stroke_width=2),
        path("M52,26 A14,14 0 0 1 66,18", fill="none", stroke="#ffffff", stroke_width=4, stroke_opacity=0.6,
             stroke_linecap="round"),
        path("M36,100 Q64,106 92,100", fill="none", stroke="#ffffff", stroke_width=2, stroke_opacity=0.35,
             stroke_linecap="round"),
        path("M56,68 Q55,80 49,88", fill="none", stroke="#ffffff", stroke_width=3, stroke_opacity=0.4,
             stroke_linecap="round"),
    ]
    return document(128, 128, defs, body)


# Headwear of the generic traveller, one per seat so that seats are told apart at a glance.
def headwear(kind, cloth, edge):
    if kind == 0:
        return [path("M38,50 Q40,26 64,24 Q88,26 90,50 Q78,44 64,44 Q50,44 38,50Z", fill=cloth, stroke=edge,
                     stroke_width=1.5),
                path("M40,46 Q64,36 88,46", fill="none", stroke=lighten(cloth, 0.35), stroke_width=2.5),
                circle(64, 30, 3.5, fill="#f6d48a", stroke=edge, stroke_width=1)]
    if kind == 1:
        return [path("M34,66 Q30,22 64,18 Q98,22 94,66 Q90,44 64,42 Q38,44 34,66Z", fill=cloth, stroke=edge,
                     stroke_width=1.5),
                path("M64,18 L64,42", stroke=lighten(cloth, 0.3), stroke_width=1.5, fill="none")]
    if kind == 2:
        return [path("M22,46 Q64,34 106,46 Q100,50 88,48 Q88,22 64,22 Q40,22 40,48 Q28,50 22,46Z", fill=cloth,
                     stroke=edge, stroke_width=1.5),
                path("M42,40 Q64,34 86,40", fill="none", stroke="#f6d48a", stroke_width=2.5)]
    return [path("M42,46 L44,24 L54,32 L64,20 L74,32 L84,24 L86,46 Q64,40 42,46Z", fill="#f1cf7a", stroke=edge,
                 stroke_width=1.5),
            circle(64, 34, 3, fill=cloth)]


def avatar_svg(color):
    seat = G.SEATS[color]
    cloth = darken(seat, 0.15)
    edge = darken(seat, 0.6)
    defs = [
        radial("back", [(0, lighten(seat, 0.35)), (1, darken(seat, 0.45))], cx=0.5, cy=0.4, r=0.6),
        linear("rim", [(0, "#f6dea0"), (1, "#a8793c")], 0, 0, 1, 1),
        linear("coat", [(0, lighten(cloth, 0.2)), (1, darken(cloth, 0.3))], 0, 0, 0, 1),
        radial("skin", [(0, "#f7d9b9"), (1, "#d9a57c")], cx=0.45, cy=0.4, r=0.6),
    ]
    body = [
        circle(64, 64, 62, fill="url(#rim)"),
        circle(64, 64, 56, fill="url(#back)"),
    ]
    body += rosette(64, 64, 40, 55, 5, 16, lighten(seat, 0.5), fill_opacity=0.18)
    body += [
        path("M22,100 Q27,82 50,76 L78,76 Q101,82 106,100 A56,56 0 0 1 22,100Z", fill="url(#coat)",
             stroke=edge, stroke_width=1.5),
        path("M50,76 L64,98 L78,76", fill="none", stroke=lighten(seat, 0.5), stroke_width=3, stroke_linejoin="round"),
        path("M56,70 L72,70 L72,80 Q64,86 56,80Z", fill="#e0b08a"),
        circle(64, 52, 20, fill="url(#skin)", stroke="#9a6a48", stroke_width=1.2),
        circle(57, 53, 2, fill="#4a3326"),
        circle(71, 53, 2, fill="#4a3326"),
        path("M58,62 Q64,66 70,62", fill="none", stroke="#8a5a40", stroke_width=1.6, stroke_linecap="round"),
    ]
    body += headwear(color, cloth, edge)
    body.append(circle(64, 64, 56, fill="none", stroke="#fff3d0", stroke_width=1.2, stroke_opacity=0.6))
    return document(128, 128, defs, [group(body)])
