#!/usr/bin/env python3
"""Writes the packaged vector art of the game from one description per item.

    tools/boardgen/boardgen.py [assets folder]

Outputs (under assets/): portrait-boards.json (the Ludo board of every board skin),
board-<id>.svg for the six classic skins, pawn-0..3.svg, avatar-0..3.svg and stories.json.
The outputs are committed; run this again after changing a description.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import boards  # noqa: E402
import figures  # noqa: E402
import stories  # noqa: E402

CLASSIC = ["dream", "persian", "royal", "cosmos", "candy", "rose"]


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    os.makedirs(folder, exist_ok=True)
    sources = {skin: boards.board_svg(skin) for skin in boards.ORDER}
    write(folder, "portrait-boards.json", json.dumps(sources, indent=1, ensure_ascii=False) + "\n")
    for skin in CLASSIC:
        write(folder, f"board-{skin}.svg", boards.resolved(sources[skin]) + "\n")
    for color in range(4):
        write(folder, f"pawn-{color}.svg", figures.pawn_svg(color) + "\n")
        write(folder, f"avatar-{color}.svg", figures.avatar_svg(color) + "\n")
    write(folder, "stories.json", json.dumps(stories.catalogue(), indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
