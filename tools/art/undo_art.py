#!/usr/bin/env python3
"""Writes the undo button's icon (assets/art/UI/icon_undo.svg): an arrow that leaves to the left
and turns back under itself, drawn like the restart icon beside it, white on a thin dark edge so
that it reads on the coloured round button and on white alike.

Run from the repository root: python3 tools/art/undo_art.py
"""
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#2C3440"
SIZE = 128

# The shaft: from the arrowhead's base along the top, round a half turn, back along the bottom.
SHAFT = "M44 50 L78 50 A27 27 0 0 1 78 104 L50 104"
HEAD = "M16 50 L48 26 L48 74 Z"


def icon():
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
            f'viewBox="0 0 {SIZE} {SIZE}">\n'
            "  <!-- white on a thin dark edge, so it reads on a coloured button and on white alike -->\n"
            '  <g fill="none" stroke-linecap="round" stroke-linejoin="round">\n'
            f'    <path d="{SHAFT}" stroke="{INK}" stroke-opacity="0.35" stroke-width="21"/>\n'
            f'    <path d="{SHAFT}" stroke="#FFFFFF" stroke-width="15"/>\n'
            "  </g>\n"
            f'  <path d="{HEAD}" fill="#FFFFFF" stroke="{INK}" stroke-opacity="0.35" '
            'stroke-width="3" stroke-linejoin="round"/>\n'
            "</svg>\n")


def main():
    path = os.path.join(ART, "UI", "icon_undo.svg")
    with open(path, "w") as f:
        f.write(icon())


if __name__ == "__main__":
    main()
