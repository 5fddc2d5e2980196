#!/usr/bin/env python3
"""Writes the menu pictures: number images, level headings, season cards and the switch parts.

Digits are drawn as round-capped strokes (the picture reader takes no text), on a 60 x 100 cell.
Run from the repository root: python3 tools/art/menu_art.py
"""
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#2C3440"

DIGITS = {
    "0": "M30 4 C8 4 4 30 4 50 C4 70 8 96 30 96 C52 96 56 70 56 50 C56 30 52 4 30 4 Z",
    "1": "M14 20 L34 4 L34 96 M14 96 L54 96",
    "2": "M6 24 C8 10 18 4 30 4 C46 4 54 14 54 28 C54 48 30 62 6 96 L56 96",
    "3": "M8 14 C14 7 22 4 30 4 C46 4 52 14 52 26 C52 40 42 48 26 48 C44 48 56 56 56 72 "
         "C56 88 44 96 30 96 C20 96 10 92 5 84",
    "4": "M42 96 L42 4 L4 68 L58 68",
    "5": "M52 4 L14 4 L9 46 C15 41 22 38 30 38 C46 38 56 50 56 66 C56 84 44 96 28 96 "
         "C18 96 10 92 5 86",
    "6": "M50 10 C44 6 38 4 32 4 C14 4 4 24 4 56 C4 80 14 96 30 96 C46 96 56 84 56 68 "
         "C56 52 46 42 32 42 C18 42 6 50 4 60",
    "7": "M4 4 L56 4 L22 96",
    "8": "M30 48 C16 48 8 40 8 27 C8 13 18 4 30 4 C42 4 52 13 52 27 C52 40 44 48 30 48 "
         "C14 48 4 58 4 72 C4 87 16 96 30 96 C44 96 56 87 56 72 C56 58 46 48 30 48 Z",
    "9": "M10 90 C16 94 22 96 28 96 C46 96 56 76 56 44 C56 20 46 4 30 4 C14 4 4 16 4 32 "
         "C4 48 14 58 28 58 C42 58 54 50 56 40",
}
ADVANCE = 76  # one digit cell plus the gap to the next


def digits_group(number, x, y, scale, layers):
    """The number's strokes with their top left at (x, y); layers: (colour, opacity, width)."""
    out = []
    for colour, opacity, width in layers:
        paths = []
        for i, d in enumerate(str(number)):
            tx = x + i * ADVANCE * scale
            paths.append(f'<path transform="translate({tx:g} {y:g}) scale({scale:g})" '
                         f'd="{DIGITS[d]}" stroke-width="{width / scale:g}"/>')
        out.append(f'<g fill="none" stroke="{colour}" stroke-opacity="{opacity}" '
                   f'stroke-linecap="round" stroke-linejoin="round">' + "".join(paths) + "</g>")
    return "".join(out)


def write(path, width, height, body):
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="0 0 {width} {height}">\n  {body}\n</svg>\n')


def number_width(number, scale):
    n = len(str(number))
    return (60 + (n - 1) * ADVANCE) * scale


def nums():
    # One frame for every number, so a button's number rectangle fits any of them unstretched.
    # Ink strokes over a white edge: dark on the white tile of a closed level and on every
    # season's coloured panel (yellow, orange and sky as well as green), in greyscale too.
    for n in range(0, 26):
        scale = 0.72
        w = number_width(n, scale)
        x = (160 - w) / 2
        write(f"NUMS/{n}_63pt", 160, 100,
              digits_group(n, x, 14, scale, [("#FFFFFF", 0.9, 17), (INK, 1, 10)]))


def headings():
    for n in range(1, 26):
        scale = 1.0
        w = number_width(n, scale)
        width = int(w + 60)
        body = (digits_group(n, 30, 16, scale, [(INK, 1, 13)]) +
                f'<path d="M{width / 2 - 26:g} 136 L{width / 2 + 26:g} 136" stroke="{INK}" '
                f'stroke-opacity="0.35" stroke-width="8" stroke-linecap="round"/>')
        write(f"FONT/HEAD_{n}", width, 150, body)


def card(motif):
    # White and light grey only: the card takes its season's tint (grey when locked).
    return (f'<rect x="8" y="14" width="884" height="318" rx="48" fill="#000000" '
            f'fill-opacity="0.12"/>'
            f'<rect x="8" y="6" width="884" height="318" rx="48" fill="#FFFFFF"/>'
            f'<g fill="#E2E2E2" stroke="#E2E2E2">{motif}</g>')


def season_cards():
    blossoms = "".join(
        f'<g transform="translate({x} {y}) scale({s})">' +
        "".join(f'<circle cx="{cx}" cy="{cy}" r="13" stroke="none"/>'
                for cx, cy in ((0, -16), (15, -5), (9, 13), (-9, 13), (-15, -5))) +
        '<circle cx="0" cy="0" r="7" fill="#FFFFFF" stroke="none"/></g>'
        for x, y, s in ((560, 90, 1.6), (700, 210, 2.2), (820, 90, 1.2), (620, 270, 1.0)))
    write("season/card_spring", 900, 340, card(blossoms))
    rays = "".join(
        f'<path d="M0 -92 L0 -122" transform="translate(720 170) rotate({a})" '
        f'stroke-width="16" stroke-linecap="round" fill="none"/>' for a in range(0, 360, 30))
    write("season/card_summer", 900, 340,
          card(f'<circle cx="720" cy="170" r="72" stroke="none"/>{rays}'))
    leaves = "".join(
        f'<path transform="translate({x} {y}) rotate({a}) scale({s})" '
        f'd="M0 -40 C26 -20 26 20 0 40 C-26 20 -26 -20 0 -40 Z M0 -40 L0 52" '
        f'stroke-width="5" fill-opacity="1"/>'
        for x, y, a, s in ((580, 110, -30, 1.4), (720, 200, 20, 2.0), (840, 100, 60, 1.2),
                           (640, 260, 80, 1.0)))
    write("season/card_fall", 900, 340, card(leaves))
    flakes = "".join(
        f'<g transform="translate({x} {y}) scale({s})" fill="none" stroke-width="9" '
        f'stroke-linecap="round">' +
        "".join(f'<path d="M0 0 L0 -40 M0 -26 L-12 -36 M0 -26 L12 -36" '
                f'transform="rotate({a})"/>' for a in range(0, 360, 60)) + "</g>"
        for x, y, s in ((580, 110, 1.3), (720, 210, 2.0), (840, 100, 1.0)))
    write("season/card_winter", 900, 340, card(flakes))
    write("season/curtain", 900, 340,
          '<rect x="8" y="6" width="884" height="318" rx="48" fill="#FFFFFF"/>')


def tiles():
    # A level tile: a white square with a dashed rim (not solved yet); the status panel that
    # slides over an open one is a plain rounded square (tinted).
    dashes = "".join(
        f'<path d="M{x} 14 L{x + 24} 14 M{x} 246 L{x + 24} 246 M14 {x} L14 {x + 24} '
        f'M246 {x} L246 {x + 24}"/>' for x in range(44, 206, 40))
    write("UI/level_tile", 260, 260,
          '<rect x="4" y="10" width="252" height="248" rx="44" fill="#000000" '
          'fill-opacity="0.10"/><rect x="4" y="4" width="252" height="248" rx="44" '
          f'fill="#FFFFFF"/><g stroke="{INK}" stroke-opacity="0.30" stroke-width="6" '
          f'stroke-linecap="round" fill="none">{dashes}</g>')
    write("UI/level_panel", 260, 260,
          '<rect x="4" y="4" width="252" height="248" rx="44" fill="#FFFFFF"/>')


def icons():
    edge = f'stroke="{INK}" stroke-opacity="0.35"'
    write("UI/icon_home", 128, 128,
          f'<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
          f'<path d="M22 62 L64 24 L106 62 M36 52 L36 102 L92 102 L92 52" {edge} '
          f'stroke-width="22"/>'
          f'<path d="M22 62 L64 24 L106 62 M36 52 L36 102 L92 102 L92 52" stroke="#FFFFFF" '
          f'stroke-width="14"/></g>')
    speaker = "M20 50 L40 50 L66 26 L66 102 L40 78 L20 78 Z"
    write("UI/icon_sound", 128, 128,
          f'<path d="{speaker}" fill="#FFFFFF" {edge} stroke-width="5" stroke-linejoin="round"/>'
          f'<g fill="none" stroke-linecap="round"><path d="M82 46 C92 56 92 72 82 82 '
          f'M94 34 C112 52 112 76 94 94" {edge} stroke-width="16"/><path d="M82 46 C92 56 92 72 '
          f'82 82 M94 34 C112 52 112 76 94 94" stroke="#FFFFFF" stroke-width="10"/></g>')
    write("UI/icon_music", 128, 128,
          f'<g stroke-linecap="round" stroke-linejoin="round">'
          f'<path d="M48 96 L48 28 L104 18 L104 86" fill="none" {edge} stroke-width="20"/>'
          f'<path d="M48 96 L48 28 L104 18 L104 86" fill="none" stroke="#FFFFFF" '
          f'stroke-width="12"/></g>'
          f'<ellipse cx="36" cy="98" rx="18" ry="14" fill="#FFFFFF" {edge} stroke-width="4"/>'
          f'<ellipse cx="92" cy="88" rx="18" ry="14" fill="#FFFFFF" {edge} stroke-width="4"/>')
    # A switch: the knob rests right for on and left for off. On, the left end shows a filled
    # blue disc with a white "I"; off, the knob covers that disc and the right end shows a hollow
    # grey "O". So on and off differ at a glance by a filled mark against an empty one, by the
    # knob's side, and by colour.
    write("UI/switch_track", 240, 120,
          '<rect x="4" y="10" width="232" height="106" rx="53" fill="#000000" '
          'fill-opacity="0.10"/><rect x="4" y="4" width="232" height="106" rx="53" '
          f'fill="#FFFFFF" stroke="{INK}" stroke-opacity="0.25" stroke-width="3"/>'
          '<circle cx="60" cy="57" r="40" fill="#2F6FAE"/>'
          '<path d="M60 38 L60 76" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>'
          f'<circle cx="178" cy="57" r="20" fill="none" stroke="{INK}" stroke-opacity="0.55" '
          'stroke-width="9"/>')
    write("UI/switch_knob", 100, 100,
          '<circle cx="50" cy="54" r="44" fill="#000000" fill-opacity="0.15"/>'
          f'<circle cx="50" cy="50" r="44" fill="#FFFFFF" stroke="{INK}" stroke-opacity="0.4" '
          'stroke-width="5"/>')


def prev_icon():
    # The way back to the level before: UI/icon_next turned round.
    arrow = "M100 64 H32 M60 34 L30 64 L60 94"
    write("UI/icon_prev", 128, 128,
          f'<g fill="none" stroke-linecap="round" stroke-linejoin="round">'
          f'<path d="{arrow}" stroke="{INK}" stroke-opacity="0.35" stroke-width="22"/>'
          f'<path d="{arrow}" stroke="#FFFFFF" stroke-width="16"/></g>')


def outline_button():
    # The answer that loses something: white with a vermilion rim (sliced like UI/button).
    write_sliced("UI/button_outline", 480, 160, 80,
                 '<rect x="6" y="14" width="468" height="140" rx="70" fill="#000000" '
                 'fill-opacity="0.08"/><rect x="6" y="6" width="468" height="140" rx="70" '
                 'fill="#FFFFFF" stroke="#B4472A" stroke-width="8"/>')


def toggles():
    # Sound and music buttons whose picture says the state: on, a filled blue button with the
    # sign in white and its waves or second note; off, a pale button with the sign in grey and a
    # bold slash across it.
    speaker = "M34 62 L54 62 L80 38 L80 122 L54 98 L34 98 Z"
    waves = "M96 60 C106 70 106 90 96 100 M108 48 C126 66 126 94 108 112"
    note = "M62 112 L62 46 L116 36 L116 100"
    heads = ('<ellipse cx="50" cy="114" rx="16" ry="12"/>'
             '<ellipse cx="104" cy="102" rx="16" ry="12"/>')
    on_face = ('<circle cx="80" cy="84" r="74" fill="#1F4F82"/>'
               '<circle cx="80" cy="78" r="74" fill="#2F6FAE"/>')
    off_face = ('<circle cx="80" cy="84" r="74" fill="#000000" fill-opacity="0.10"/>'
                '<circle cx="80" cy="78" r="74" fill="#E4E6EA" stroke="#8A93A0" '
                'stroke-width="5"/>')
    slash = ('<path d="M36 34 L124 122" stroke="#FFFFFF" stroke-width="22" '
             'stroke-linecap="round"/><path d="M36 34 L124 122" stroke="#B4472A" '
             'stroke-width="12" stroke-linecap="round"/>')
    write("UI/toggle_sound_on", 160, 160, on_face +
          f'<path d="{speaker}" fill="#FFFFFF" stroke-linejoin="round"/>'
          f'<path d="{waves}" fill="none" stroke="#FFFFFF" stroke-width="10" '
          'stroke-linecap="round"/>')
    write("UI/toggle_sound_off", 160, 160, off_face +
          f'<path d="{speaker}" fill="#8A93A0" stroke-linejoin="round"/>' + slash)
    write("UI/toggle_music_on", 160, 160, on_face +
          f'<path d="{note}" fill="none" stroke="#FFFFFF" stroke-width="11" '
          f'stroke-linejoin="round" stroke-linecap="round"/><g fill="#FFFFFF">{heads}</g>')
    write("UI/toggle_music_off", 160, 160, off_face +
          f'<path d="{note}" fill="none" stroke="#8A93A0" stroke-width="11" '
          f'stroke-linejoin="round" stroke-linecap="round"/><g fill="#8A93A0">{heads}</g>' + slash)


def write_sliced(path, width, height, border, body):
    full = os.path.join(ART, path + ".svg")
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" data-slice="{border}" width="{width}" '
                f'height="{height}" viewBox="0 0 {width} {height}">\n  {body}\n</svg>\n')


if __name__ == "__main__":
    nums()
    headings()
    season_cards()
    tiles()
    icons()
    prev_icon()
    outline_button()
    toggles()
