#!/usr/bin/env python3
"""Writes the pictures of keyboard play (assets/art/UI/): the focus ring round a board piece, the
frame round a chrome button, the key cap of the controls card and its pointer icon.

The front end's rasteriser reads paths, basic shapes, gradients, strokes and opacity only. The
ring and the frame are white on a dark edge, so the renderer's tint gives them their colour (yellow
while they point, vermilion while they hold the pointer down) and the edge keeps them readable on
any board. The frame and the key cap stretch by their border (data-slice), like the chrome's
buttons; the ring is drawn at the piece's size and keeps its shape.

    python3 tools/art/keys_art.py      # rewrites the four pictures
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "UI")
INK, PAPER = "#2C3440", "#F5F2EB"


def svg(w, h, body, note, slice_=None):
    data = f' data-slice="{slice_}"' if slice_ else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg"{data} width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n{body}</svg>\n')


def ring():
    # A round band with four short notches at the quarters, so it reads as a pointer's ring and
    # not as a piece of the board.
    body = (f'  <circle cx="100" cy="100" r="88" fill="none" stroke="{INK}" '
            f'stroke-opacity="0.8" stroke-width="17"/>\n'
            f'  <circle cx="100" cy="100" r="88" fill="none" stroke="#FFFFFF" '
            f'stroke-width="10"/>\n')
    for deg in (0, 90, 180, 270):
        a = math.radians(deg)
        x1, y1 = 100 + 74 * math.sin(a), 100 - 74 * math.cos(a)
        x2, y2 = 100 + 98 * math.sin(a), 100 - 98 * math.cos(a)
        d = f"M{x1:.1f} {y1:.1f} L{x2:.1f} {y2:.1f}"
        body += (f'  <path d="{d}" stroke="{INK}" stroke-opacity="0.8" stroke-width="14" '
                 f'stroke-linecap="round"/>\n'
                 f'  <path d="{d}" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>\n')
    return svg(200, 200, body, "focus ring: white on a dark edge, tinted by the game")


def frame():
    body = (f'  <rect x="10" y="10" width="180" height="180" rx="56" fill="none" stroke="{INK}" '
            f'stroke-opacity="0.8" stroke-width="16"/>\n'
            f'  <rect x="10" y="10" width="180" height="180" rx="56" fill="none" '
            f'stroke="#FFFFFF" stroke-width="9"/>\n')
    return svg(200, 200, body, "focus frame round a button: white on a dark edge, tinted", 70)


def keycap():
    # A raised cap: a darker lip below a paper face, a thin ink edge round both.
    body = (f'  <rect x="4" y="8" width="112" height="108" rx="22" fill="#B9B2A5" '
            f'stroke="{INK}" stroke-opacity="0.55" stroke-width="4"/>\n'
            f'  <rect x="8" y="4" width="104" height="96" rx="20" fill="{PAPER}"/>\n'
            f'  <rect x="8" y="4" width="104" height="96" rx="20" fill="none" stroke="#FFFFFF" '
            f'stroke-opacity="0.9" stroke-width="3"/>\n')
    return svg(120, 120, body, "key cap of the controls card; the key's name is its text", 40)


def pointer():
    # The arrow of a mouse pointer over a finger's round touch mark.
    arrow = "M30 14 L30 78 L45 64 L56 88 L67 83 L56 59 L76 59 Z"
    body = (f'  <circle cx="30" cy="16" r="13" fill="none" stroke="{INK}" stroke-opacity="0.45" '
            f'stroke-width="5"/>\n'
            f'  <path d="{arrow}" fill="#FFFFFF" stroke="{INK}" stroke-width="5" '
            f'stroke-linejoin="round"/>\n')
    return svg(96, 96, body, "pointer icon of the controls card")


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in (("focus_ring", ring()), ("focus_frame", frame()), ("keycap", keycap()),
                       ("icon_pointer", pointer())):
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
