#!/usr/bin/env python3
"""Writes the clock puzzles' pictures (assets/art/clocks/*.svg).

The front end's rasteriser reads paths, basic shapes, gradients, strokes and opacity only (no
transforms, text or <use>), so every turned mark is computed here. Pieces that turn (hands, the
dial's knob) are drawn pointing at twelve with their pivot at the picture's centre; white and greys
take the renderer's tint.

    tools/art/clocks_art.py        # rewrites assets/art/clocks/
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "clocks")
INK, PAPER = "#2C3440", "#F5F2EB"
GREEN, YELLOW, ORANGE, SKY, BLUE, VERMILION = ("#2E9B78", "#EFD35A", "#E39A2D", "#5FA8D8",
                                                "#2F6FAE", "#CF6A3A")


def svg(w, h, body, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note} -->\n{body}</svg>\n')


def polar(cx, cy, r, clockwise_deg):
    a = math.radians(clockwise_deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def marks(cx, cy, r_out, count, long_every, colour, r_long=None, r_short=None, w_long=12,
          w_short=6):
    out = []
    for k in range(count):
        deg = 360 * k / count
        is_long = k % long_every == 0
        r_in = (r_long if is_long else r_short) or r_out - (40 if is_long else 24)
        x1, y1 = polar(cx, cy, r_in, deg)
        x2, y2 = polar(cx, cy, r_out, deg)
        out.append(f'  <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                   f'stroke="{colour}" stroke-width="{w_long if is_long else w_short}" '
                   f'stroke-linecap="round"/>\n')
    return "".join(out)


def face():
    body = ('  <defs><radialGradient id="f" cx="45%" cy="40%" r="70%">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#ECE7DC"/>'
            '</radialGradient></defs>\n'
            '  <circle cx="200" cy="206" r="194" fill="#000000" fill-opacity="0.16"/>\n'
            f'  <circle cx="200" cy="200" r="192" fill="{INK}"/>\n'
            '  <circle cx="200" cy="200" r="180" fill="url(#f)"/>\n'
            + marks(200, 200, 166, 12, 3, INK, r_long=124, r_short=140, w_long=16, w_short=9))
    return svg(400, 400, body, "A clock face with twelve marks, the quarters long; the hand and "
               "its target mark are separate pictures drawn over it at the same size.")


def hand():
    # A narrow picture, pivot at its centre (60, 200), tip at its top edge (196 px out), so the
    # drawn picture reaches no farther than the hand itself.
    shaft = [(46, 214), (50, 70), (70, 70), (74, 214)]
    head = [(60, 4), (94, 86), (26, 86)]
    body = (f'  <polygon points="{pts(shaft)}" fill="#FFFFFF" stroke="#7A7A7A" '
            'stroke-width="5" stroke-linejoin="round"/>\n'
            f'  <polygon points="{pts(head)}" fill="#FFFFFF" stroke="#7A7A7A" stroke-width="5" '
            'stroke-linejoin="round"/>\n'
            '  <circle cx="60" cy="200" r="30" fill="#FFFFFF" stroke="#7A7A7A" '
            'stroke-width="5"/>\n'
            f'  <circle cx="60" cy="200" r="10" fill="{INK}"/>\n')
    return svg(120, 400, body, "A hand pointing at twelve, pivot at the centre, tip at the top "
               "edge (a hand of length L is drawn L * 0.612 by L * 2.04); white, tinted.")


def target_mark():
    # A notch on the rim at twelve: a wedge pointing in, and a band along the rim.
    wedge = [(200, 96), (164, 22), (236, 22)]
    band = []
    for d in range(-18, 19, 2):
        band.append(polar(200, 200, 190, d))
    for d in range(18, -19, -2):
        band.append(polar(200, 200, 172, d))
    body = (f'  <polygon points="{pts(band)}" fill="#FFFFFF"/>\n'
            f'  <polygon points="{pts(wedge)}" fill="#FFFFFF" stroke="{INK}" stroke-width="5" '
            'stroke-linejoin="round"/>\n')
    return svg(400, 400, body, "A hand's target: a wedge on the rim at twelve, turned to the "
                              "target hour; drawn at the face's size and tinted like its hand.")


def solved_tab():
    tick = [(62, 62), (88, 88), (140, 36)]
    body = (f'  <rect x="8" y="4" width="184" height="112" rx="40" fill="{GREEN}" '
            f'stroke="{INK}" stroke-width="6"/>\n'
            f'  <polyline points="{pts(tick)}" fill="none" stroke="#FFFFFF" stroke-width="18" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return svg(200, 120, body, "The solved tab: it rests hidden behind its face and slides out "
                              "below it once the level is solved.")


def rod():
    body = (f'  <rect x="0" y="20" width="400" height="40" rx="20" fill="{INK}" '
            'fill-opacity="0.55"/>\n'
            '  <rect x="0" y="30" width="400" height="10" rx="5" fill="#FFFFFF" '
            'fill-opacity="0.35"/>\n')
    return svg(400, 80, body, "A link between two turn clocks: a tap on either turns both.")


def ring(n):
    out = ['  <circle cx="200" cy="206" r="196" fill="#000000" fill-opacity="0.16"/>\n',
           f'  <circle cx="200" cy="200" r="196" fill="{INK}"/>\n',
           '  <circle cx="200" cy="200" r="184" fill="#E9E3D6"/>\n',
           f'  <circle cx="200" cy="200" r="146" fill="{INK}" fill-opacity="0.25"/>\n']
    for k in range(n):
        deg = 360 * k / n
        x, y = polar(200, 200, 166, deg)
        rad = 15 if k else 19
        colour = VERMILION if k == 0 else INK
        out.append(f'  <circle cx="{x:.1f}" cy="{y:.1f}" r="{rad}" fill="{colour}"/>\n')
    return svg(400, 400, "".join(out), f"The fixed ring of a {n}-position dial: a dot per "
               "position, twelve's larger and vermilion; the knob turns inside it.")


def knob():
    ridges = []
    for k in range(24):
        deg = 360 * k / 24 + 7.5
        x1, y1 = polar(200, 200, 118, deg)
        x2, y2 = polar(200, 200, 134, deg)
        ridges.append(f'  <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                      'stroke="#B5B5B5" stroke-width="6" stroke-linecap="round"/>\n')
    pointer = [(200, 16), (234, 84), (166, 84)]
    body = ('  <defs><radialGradient id="k" cx="42%" cy="38%" r="72%">'
            '<stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#D6D6D6"/>'
            '</radialGradient></defs>\n'
            '  <circle cx="200" cy="206" r="142" fill="#000000" fill-opacity="0.2"/>\n'
            '  <circle cx="200" cy="200" r="140" fill="url(#k)" stroke="#8A8A8A" '
            'stroke-width="5"/>\n' + "".join(ridges) +
            f'  <polygon points="{pts(pointer)}" fill="#FFFFFF" stroke="{INK}" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            f'  <rect x="190" y="84" width="20" height="84" rx="10" fill="{INK}"/>\n'
            f'  <circle cx="200" cy="200" r="30" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="6"/>\n')
    return svg(400, 400, body, "The dial's knob, pointing at twelve: drag it round; its pointer "
                              "reaches into the ring's dots. White, tinted by the renderer.")


def day_face():
    out = ['  <circle cx="200" cy="206" r="194" fill="#000000" fill-opacity="0.16"/>\n',
           f'  <circle cx="200" cy="200" r="192" fill="{INK}"/>\n',
           # day above, night below, the horizon through three and nine
           '  <path d="M 20 200 A 180 180 0 0 1 380 200 Z" fill="#CFE6F5"/>\n',
           '  <path d="M 20 200 A 180 180 0 0 0 380 200 Z" fill="#24345A"/>\n']
    sx, sy = 200, 84
    out.append(f'  <circle cx="{sx}" cy="{sy}" r="30" fill="{YELLOW}" stroke="{ORANGE}" '
               'stroke-width="6"/>\n')
    for k in range(8):
        x1, y1 = polar(sx, sy, 40, 45 * k)
        x2, y2 = polar(sx, sy, 54, 45 * k)
        out.append(f'  <line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                   f'stroke="{ORANGE}" stroke-width="7" stroke-linecap="round"/>\n')
    # the moon at six: a crescent, two arcs
    out.append(f'  <path d="{crescent((192, 296), 32, (210, 286), 27)}" fill="#F5F2EB"/>\n')
    for k, (x, y) in enumerate([(140, 300), (262, 282), (272, 336), (130, 344)]):
        out.append(f'  <circle cx="{x}" cy="{y}" r="{5 if k % 2 else 4}" fill="#F5F2EB"/>\n')
    out.append(marks(200, 200, 170, 12, 3, "#FFFFFF", r_long=134, r_short=148, w_long=14,
                     w_short=8))
    out.append(marks(200, 200, 170, 12, 3, INK, r_long=134, r_short=148, w_long=8, w_short=3))
    return svg(400, 400, "".join(out), "The day clock's face: day above with the sun at twelve, "
               "night below with the moon at six, twelve hour marks.")


def day_hand():
    shaft = [(186, 216), (190, 112), (210, 112), (214, 216)]
    head = [(200, 46), (228, 116), (172, 116)]
    body = (f'  <polygon points="{pts(shaft)}" fill="#FFFFFF" stroke="{INK}" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            f'  <polygon points="{pts(head)}" fill="#FFFFFF" stroke="{INK}" stroke-width="6" '
            'stroke-linejoin="round"/>\n'
            f'  <circle cx="200" cy="200" r="34" fill="#FFFFFF" stroke="{INK}" '
            'stroke-width="6"/>\n'
            f'  <circle cx="200" cy="200" r="12" fill="{INK}"/>\n')
    return svg(400, 400, body, "The day clock's hour hand, pointing at twelve, pivot at the "
                              "centre; tinted by the renderer.")


def crescent(c1, r1, c2, r2):
    """The part of circle 1 outside circle 2, as a path: the two circles' crossing points joined
    by circle 1's long way round and circle 2's short way back."""
    (x1, y1), (x2, y2) = c1, c2
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    mx, my = x1 + a * (x2 - x1) / d, y1 + a * (y2 - y1) / d
    ux, uy = -(y2 - y1) / d, (x2 - x1) / d
    p, q = (mx - h * ux, my - h * uy), (mx + h * ux, my + h * uy)
    top, bottom = (p, q) if p[1] < q[1] else (q, p)
    return (f"M {top[0]:.1f} {top[1]:.1f} A {r1} {r1} 0 1 0 {bottom[0]:.1f} {bottom[1]:.1f} "
            f"A {r2} {r2} 0 0 1 {top[0]:.1f} {top[1]:.1f} Z")


def start_ring():
    body = (f'  <circle cx="110" cy="110" r="100" fill="none" stroke="{VERMILION}" '
            'stroke-width="14"/>\n'
            f'  <polygon points="110,2 92,30 128,30" fill="{VERMILION}"/>\n')
    return svg(220, 220, body, "The ring around the first picture of a chain that has a start.")


def picture(kind):
    bg = ('  <circle cx="100" cy="100" r="92" fill="#FFFFFF" stroke="#D8D2C4" '
          'stroke-width="6"/>\n')
    if kind == "sun":
        rays = "".join(
            f'  <line x1="{polar(100, 100, 46, d)[0]:.1f}" y1="{polar(100, 100, 46, d)[1]:.1f}" '
            f'x2="{polar(100, 100, 70, d)[0]:.1f}" y2="{polar(100, 100, 70, d)[1]:.1f}" '
            f'stroke="{ORANGE}" stroke-width="10" stroke-linecap="round"/>\n'
            for d in range(0, 360, 45))
        art = rays + (f'  <circle cx="100" cy="100" r="34" fill="{YELLOW}" stroke="{ORANGE}" '
                      'stroke-width="6"/>\n')
    elif kind == "moon":
        art = f'  <path d="{crescent((92, 100), 58, (122, 86), 48)}" fill="{BLUE}"/>\n'
    elif kind == "star":
        p = []
        for k in range(10):
            p.append(polar(100, 104, 70 if k % 2 == 0 else 30, 36 * k))
        art = (f'  <polygon points="{pts(p)}" fill="{ORANGE}" stroke="{INK}" stroke-width="5" '
               'stroke-linejoin="round"/>\n')
    elif kind == "leaf":
        art = (f'  <path d="M 46 154 C 40 80 90 40 158 42 C 160 112 118 158 46 154 Z" '
               f'fill="{GREEN}" stroke="{INK}" stroke-width="5"/>\n'
               f'  <path d="M 52 148 C 88 118 116 88 146 56" fill="none" stroke="#FFFFFF" '
               'stroke-width="6" stroke-linecap="round"/>\n')
    elif kind == "drop":
        art = (f'  <path d="M 100 30 C 130 76 150 100 150 124 A 50 50 0 0 1 50 124 '
               f'C 50 100 70 76 100 30 Z" fill="{SKY}" stroke="{INK}" stroke-width="5"/>\n')
    else:  # square block
        art = (f'  <rect x="48" y="48" width="104" height="104" rx="14" fill="{VERMILION}" '
               f'stroke="{INK}" stroke-width="5"/>\n')
    return svg(200, 200, bg + art, f"A loop clock's picture: {kind}, told apart by its shape as "
                                    "well as its colour.")


def card():
    body = ('  <rect x="10" y="18" width="280" height="276" rx="40" fill="#000000" '
            'fill-opacity="0.15"/>\n'
            f'  <rect x="10" y="10" width="280" height="276" rx="40" fill="#FFFFFF" '
            f'stroke="{INK}" stroke-width="6"/>\n')
    return svg(300, 300, body, "The loop clock's picture card, which slides away and back with "
                              "each new picture.")


def arrow():
    shape = [(6, 30), (74, 30), (74, 8), (114, 40), (74, 72), (74, 50), (6, 50)]
    body = (f'  <polygon points="{pts(shape)}" fill="{INK}" fill-opacity="0.7" '
            'stroke-linejoin="round"/>\n')
    return svg(120, 80, body, "An arrow pointing right: the order of a sequence.")


def loop_back():
    # From the right end down, along and up into the left end: the chain closes.
    body = (f'  <path d="M 760 10 L 760 70 A 30 30 0 0 1 730 100 L 70 100 A 30 30 0 0 1 40 70 '
            f'L 40 40" fill="none" stroke="{INK}" stroke-opacity="0.7" stroke-width="16" '
            'stroke-linejoin="round"/>\n'
            f'  <polygon points="12,44 40,6 68,44" fill="{INK}" fill-opacity="0.7"/>\n')
    return svg(800, 120, body, "The return arrow under a closed chain: after the last picture "
                              "comes the first again.")


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {"face": face(), "hand": hand(), "mark": target_mark(), "solved": solved_tab(),
             "rod": rod(), "knob": knob(), "day_face": day_face(), "day_hand": day_hand(),
             "card": card(), "arrow": arrow(), "loop_back": loop_back(), "start": start_ring()}
    for n in (4, 5, 6, 8, 9, 12):
        files[f"ring{n}"] = ring(n)
    for kind in ("sun", "moon", "star", "leaf", "drop", "block"):
        files[f"pic_{kind}"] = picture(kind)
    for name, text in files.items():
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"{len(files)} pictures in {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
