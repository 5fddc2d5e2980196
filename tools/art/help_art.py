#!/usr/bin/env python3
"""Writes the pictures of the help panel and of the ad interlude (assets/art/help/*.svg).

The front end's rasteriser reads paths, basic shapes, gradients, strokes and opacity only (no
transforms, text or <use>), so every turned mark is computed here. Icons are white on a thin dark
edge, like the chrome's, so they read on a coloured row and on white alike. The three looks of a
help row differ by shape as well as colour: passive rows are flat and grey with a lock, active rows
are raised and blue with a play mark, used rows are pale green with a tick.

    python3 tools/art/help_art.py      # rewrites assets/art/help/
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "help")
INK, PAPER = "#2C3440", "#F5F2EB"
EDGE = 'stroke="#2C3440" stroke-opacity="0.35"'


def svg(w, h, body, note, slice_=None):
    data = f' data-slice="{slice_}"' if slice_ else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg"{data} width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n{body}</svg>\n')


def white_stroke(d, width=14):
    """A white line on a slightly wider dark edge."""
    return (f'  <path d="{d}" fill="none" {EDGE} stroke-width="{width + 6}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'  <path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def white_fill(d):
    return f'  <path d="{d}" fill="#FFFFFF" {EDGE} stroke-width="3" stroke-linejoin="round"/>\n'


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def icons():
    yield "icon_help", svg(128, 128, (
        white_stroke("M44 46 C44 30 54 22 66 22 C80 22 88 32 88 44 C88 58 66 60 66 78", 16) +
        f'  <circle cx="66" cy="104" r="11" fill="#FFFFFF" {EDGE} stroke-width="3"/>\n'),
        "a question mark: the help panel")
    # A bulb: the hint.
    yield "icon_hint", svg(128, 128, (
        white_fill("M64 14 C88 14 102 32 102 50 C102 66 90 74 86 86 L42 86 C38 74 26 66 26 50 "
                   "C26 32 40 14 64 14 Z") +
        white_stroke("M46 100 L82 100 M52 114 L76 114", 10)),
        "a bulb: the hint")
    # A framed board with a tick: the solution.
    yield "icon_solution", svg(128, 128, (
        white_stroke("M22 22 L106 22 L106 106 L22 106 Z", 10) +
        white_stroke("M40 66 L58 84 L90 44", 14)),
        "a board with a tick: the solution")
    yield "icon_skip", svg(128, 128, (
        white_fill("M20 24 L64 64 L20 104 Z") + white_fill("M62 24 L106 64 L62 104 Z")),
        "two chevrons: skip the level")
    yield "icon_video", svg(128, 128, (
        white_stroke("M16 28 L112 28 L112 100 L16 100 Z", 10) + white_fill("M52 44 L84 64 L52 84 Z")),
        "a screen with a play mark: a short video")
    yield "icon_lock", svg(128, 128, (
        white_stroke("M40 58 L40 42 C40 26 52 18 64 18 C76 18 88 26 88 42 L88 58", 12) +
        white_fill("M28 58 L100 58 L100 112 L28 112 Z")),
        "a lock: not yet")
    yield "icon_tick", svg(128, 128, white_stroke("M24 68 L52 96 L104 36", 18), "a tick: bought")
    yield "icon_close", svg(128, 128, white_stroke("M34 34 L94 94 M94 34 L34 94", 16),
                            "a cross: close")
    yield "icon_back", svg(128, 128, white_stroke("M78 24 L38 64 L78 104", 18), "back")


def rows():
    """The three looks of a help row, 720 x 180, stretched at their round ends."""
    w, h, r = 720, 180, 70
    yield "row_active", svg(w, h, (
        '  <defs><linearGradient id="face" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0" stop-color="#4D8BC8"/><stop offset="1" stop-color="#2F6FAE"/>'
        '</linearGradient></defs>\n'
        f'  <rect x="8" y="22" width="{w - 16}" height="{h - 30}" rx="{r}" fill="#000000" '
        'fill-opacity="0.10"/>\n'
        f'  <rect x="8" y="16" width="{w - 16}" height="{h - 28}" rx="{r}" fill="#1F4F82"/>\n'
        f'  <rect x="8" y="6" width="{w - 16}" height="{h - 28}" rx="{r}" fill="url(#face)"/>\n'
        f'  <rect x="60" y="16" width="{w - 120}" height="40" rx="20" fill="#FFFFFF" '
        'fill-opacity="0.14"/>\n'), "ready: raised and blue", slice_=80)
    yield "row_passive", svg(w, h, (
        f'  <rect x="8" y="14" width="{w - 16}" height="{h - 28}" rx="{r}" fill="#D9D6CF"/>\n'
        f'  <rect x="14" y="20" width="{w - 28}" height="{h - 40}" rx="{r - 6}" fill="none" '
        'stroke="#9A968E" stroke-width="4" stroke-dasharray="18 12"/>\n'),
        "not yet: flat, grey, a dashed edge", slice_=80)
    yield "row_used", svg(w, h, (
        f'  <rect x="8" y="20" width="{w - 16}" height="{h - 30}" rx="{r}" fill="#000000" '
        'fill-opacity="0.08"/>\n'
        f'  <rect x="8" y="10" width="{w - 16}" height="{h - 28}" rx="{r}" fill="#2E9B78"/>\n'
        f'  <rect x="60" y="20" width="{w - 120}" height="36" rx="18" fill="#FFFFFF" '
        'fill-opacity="0.16"/>\n'), "bought: green", slice_=80)


SKIES = {  # top, bottom of the sky; three hills from far to near; the sun or moon
    "spring": ("#CFE6F2", "#F3F1E6", ("#D5E9D8", "#BEDDC6", "#A8D2B5"), "#F6E7A8"),
    "summer": ("#9ED0EE", "#F4EBC8", ("#E8D98C", "#D9C66A", "#C7B24E"), "#FFE27A"),
    "fall": ("#F2D2B0", "#F6E9DA", ("#E7B98A", "#D89A66", "#C27B4B"), "#F4C07A"),
    "winter": ("#C9D6E6", "#EEF2F6", ("#E6EDF3", "#D6E1EA", "#C4D3E0"), "#F2F4F8"),
}


def scenery():
    """One calm landscape per season, 1500 x 2600: it covers the view at any shape the window
    allows (3:4 to 9:21), the hills along the bottom."""
    w, h = 1500, 2600
    for season, (top, bottom, hills, sun) in SKIES.items():
        body = (
            '  <defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient></defs>\n'
            f'  <rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>\n'
            f'  <circle cx="1010" cy="700" r="150" fill="{sun}" fill-opacity="0.9"/>\n'
            f'  <circle cx="1010" cy="700" r="210" fill="{sun}" fill-opacity="0.25"/>\n')
        for k, colour in enumerate(hills):
            y = 1800 + 190 * k
            body += (f'  <path d="M0 {y} C 300 {y - 90} 600 {y - 60} 880 {y} '
                     f'S 1300 {y + 40} 1500 {y - 30} V {h} H 0 Z" fill="{colour}"/>\n')
        yield f"scene_{season}", svg(w, h, body, f"{season}: sky, sun and hills for the interlude")


def drifters():
    """What falls through each season's interlude, drawn upright; the game turns it as it falls."""
    petal = "M40 6 C62 22 62 58 40 74 C18 58 18 22 40 6 Z"
    yield "drift_spring", svg(80, 80, f'  <path d="{petal}" fill="#F3CAD6" stroke="#D98FA6" '
                                      'stroke-width="3"/>\n', "a blossom petal")
    yield "drift_summer", svg(80, 80, (
        '  <circle cx="40" cy="40" r="18" fill="#FFE27A" stroke="#E0B83A" stroke-width="3"/>\n' +
        "".join(f'  <path d="M{polar(40, 40, 24, a)[0]:.1f} {polar(40, 40, 24, a)[1]:.1f} '
                f'L{polar(40, 40, 34, a)[0]:.1f} {polar(40, 40, 34, a)[1]:.1f}" stroke="#E0B83A" '
                'stroke-width="5" stroke-linecap="round"/>\n' for a in range(0, 360, 45))),
        "a little sun")
    leaf = "M40 4 C66 20 70 52 40 76 C10 52 14 20 40 4 Z"
    yield "drift_fall", svg(80, 80, (
        f'  <path d="{leaf}" fill="#E39A2D" stroke="#B8741C" stroke-width="3"/>\n'
        '  <path d="M40 10 L40 72" stroke="#B8741C" stroke-width="3" stroke-linecap="round"/>\n'),
        "a leaf")
    arms = "".join(
        f'  <path d="M40 40 L{polar(40, 40, 32, a)[0]:.1f} {polar(40, 40, 32, a)[1]:.1f}" '
        'stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>\n' for a in range(0, 360, 60))
    yield "drift_winter", svg(80, 80, (
        arms.replace('stroke="#FFFFFF" stroke-width="6"', 'stroke="#8FA7C0" stroke-width="10"') +
        arms), "a snowflake")


def panels():
    """The banner's strip: a quiet band with room for a 320 x 50 banner."""
    yield "banner_strip", svg(1080, 150, (
        '  <rect x="0" y="0" width="1080" height="150" fill="#2C3440" fill-opacity="0.85"/>\n'
        '  <rect x="60" y="20" width="960" height="110" rx="16" fill="#F5F2EB"/>\n'),
        "the banner strip along the bottom of the view")


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (icons, rows, scenery, drifters, panels):
        for name, text in make():
            with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
