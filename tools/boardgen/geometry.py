"""Board space of the Ludo board: the 15 x 15 grid of 48-unit cells from (40, 40).

Kept in step with the rule set so that every drawn square lies where pawns stand.
"""

import math

ORIGIN = 40
CELL = 48
SIZE = 800
CENTER = (400.0, 400.0)

SEATS = ["#f47780", "#47cbb0", "#f4bf58", "#7d9bf5"]
SAFE = [0, 8, 13, 21, 26, 34, 39, 47]
STARTS = [0, 13, 26, 39]
STARS = [8, 21, 34, 47]

QUARTER = [(6, 13), (6, 12), (6, 11), (6, 10), (6, 9), (5, 8), (4, 8), (3, 8), (2, 8), (1, 8),
           (0, 8), (0, 7), (0, 6)]
YARD_CORNERS = [(0, 9), (0, 0), (9, 0), (9, 9)]
HOME_SPOTS = [(6.6, 7.9), (6.1, 6.6), (7.4, 6.1), (7.9, 7.4)]


def turn(cell, quarters):
    """A grid cell turned a quarter turn clockwise (as seen on screen) about (7, 7), `quarters` times."""
    c, r = cell
    for _ in range(quarters % 4):
        c, r = 14 - r, c
    return (c, r)


TRACK = [turn(QUARTER[i % 13], i // 13) for i in range(52)]


def home_column(color):
    return [turn((7, 13 - k), color) for k in range(5)]


def cell_origin(cell):
    return (ORIGIN + cell[0] * CELL, ORIGIN + cell[1] * CELL)


def cell_center(cell):
    return (ORIGIN + (cell[0] + 0.5) * CELL, ORIGIN + (cell[1] + 0.5) * CELL)


def grid_point(gx, gy):
    return (ORIGIN + (gx + 0.5) * CELL, ORIGIN + (gy + 0.5) * CELL)


def yard_point(color, pawn):
    ox, oy = YARD_CORNERS[color]
    return grid_point(ox + 1.5 + 2 * (pawn % 2), oy + 1.5 + 2 * (pawn // 2))


def yard_rect(color):
    ox, oy = YARD_CORNERS[color]
    x, y = cell_origin((ox, oy))
    return (x, y, 6 * CELL, 6 * CELL)


def point(color, progress, pawn=0):
    """Where a pawn of a colour stands at a progress (-1 yard, 0..50 track, 51..55 column, 56 home)."""
    if progress < 0:
        return yard_point(color, pawn)
    if progress <= 50:
        return cell_center(TRACK[(13 * color + progress) % 52])
    if progress <= 55:
        return cell_center(home_column(color)[progress - 51])
    hx, hy = HOME_SPOTS[color]
    return grid_point(hx + 0.25 * (pawn % 2), hy + 0.22 * (pawn // 2))


def rotate_point(p, quarters):
    """A board point turned `quarters` quarter turns clockwise about the board centre."""
    x, y = p[0] - CENTER[0], p[1] - CENTER[1]
    for _ in range(quarters % 4):
        x, y = -y, x
    return (x + CENTER[0], y + CENTER[1])


def travel_angle(square):
    """Heading of travel leaving a track square, in degrees (0 = right, 90 = down)."""
    a = cell_center(TRACK[square])
    b = cell_center(TRACK[(square + 1) % 52])
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))


def self_check():
    assert TRACK[0] == (6, 13) and TRACK[13] == (1, 6) and TRACK[26] == (8, 1) and TRACK[39] == (13, 8)
    assert TRACK[50] == (7, 14) and TRACK[51] == (6, 14)
    assert point(0, -1, 0) == (136, 568) and point(0, -1, 3) == (232, 664)
    assert point(1, 0) == (112, 352) and point(2, 0) == (448, 112) and point(3, 0) == (688, 448)
    assert home_column(1)[0] == (1, 7) and home_column(2)[0] == (7, 1) and home_column(3)[0] == (13, 7)
    assert len(set(TRACK)) == 52
    columns = {c for color in range(4) for c in home_column(color)}
    assert len(columns) == 20 and not columns & set(TRACK)


self_check()
