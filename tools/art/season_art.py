#!/usr/bin/env python3
"""Writes the season pictures for Summer, Fall and Winter: each season's completion backdrop
(UI/backdrop_<season>), its menu background (UI/bg_<season>), the scenery along a level's lower
edge (season/scenery_<season>), the emblem beside a level's heading (season/emblem_<season>) and
the completion panel's card with its cap in the season's colours (UI/panel_<season>). Spring keeps
its own pictures (UI/backdrop, UI/bg_spring, UI/panel); only its emblem is written here.

Backdrops, menu backgrounds and scenery share one frame, 7680 x 2880 with the phone's 1080 x 1920
picture in the middle (x 0..1080, y 0..1920 of the view box): drawn at 568.9 x 213.3 world units,
the middle is 80 x 142.2, and the rest carries the sky and the ground on to the edges of wide and
tall windows. Calm colours, no text: the pieces and the menus' words stay the strongest marks.
Run from the repository root: python3 tools/art/season_art.py
"""
import math
import os

ART = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art")
INK = "#2C3440"
FRAME = (7680, 2880, -3300, -480)  # width, height, view box x, view box y
LEFT, RIGHT, BOTTOM = -3300, 4380, 2400


def write(path, width, height, body, view=None):
    full = os.path.join(ART, path + ".svg")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    box = view or f"0 0 {width} {height}"
    with open(full, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="{box}">\n  {body}\n</svg>\n')


def write_frame(path, body):
    w, h, x, y = FRAME
    write(path, w, h, body, f"{x} {y} {w} {h}")


# ---- Shapes ----

def ridge(y, amp, wave, phase, fill):
    """A soft ridge across the whole frame: its crest near `y`, filled down to the bottom."""
    pts = []
    x = LEFT
    while x <= RIGHT:
        t = (x + phase) / wave * 2 * math.pi
        pts.append((x, y + amp * math.sin(t) + amp * 0.4 * math.sin(2.3 * t + 1)))
        x += 120
    d = f"M{LEFT} {BOTTOM} " + " ".join(f"L{px:.0f} {py:.0f}" for px, py in pts)
    return f'<path d="{d} L{RIGHT} {BOTTOM} Z" fill="{fill}"/>'


def sky(stops, gid="sky"):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="0" '
            f'x2="0" y2="1920">{s}</linearGradient></defs>'
            f'<rect x="{LEFT}" y="-480" width="7680" height="2880" fill="url(#{gid})"/>')


def clouds(places, fill="#FFFFFF", opacity=0.55):
    parts = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{130 * s:.0f}" ry="{34 * s:.0f}"/>'
                    f'<ellipse cx="{x + 80 * s:.0f}" cy="{y - 24 * s:.0f}" rx="{84 * s:.0f}" '
                    f'ry="{34 * s:.0f}"/>' for x, y, s in places)
    return f'<g fill="{fill}" fill-opacity="{opacity}">{parts}</g>'


def sun(x, y, r, core, glow):
    return (f'<circle cx="{x}" cy="{y}" r="{r * 2.4:.0f}" fill="{glow}" fill-opacity="0.35"/>'
            f'<circle cx="{x}" cy="{y}" r="{r * 1.6:.0f}" fill="{glow}" fill-opacity="0.45"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{core}"/>')


def leaf(x, y, angle, scale, fill, vein="#FFFFFF", opacity=1):
    return (f'<g transform="translate({x} {y}) rotate({angle}) scale({scale})" '
            f'fill-opacity="{opacity}">'
            f'<path d="M0 -40 C26 -20 26 20 0 40 C-26 20 -26 -20 0 -40 Z" fill="{fill}"/>'
            f'<path d="M0 -30 L0 48" stroke="{vein}" stroke-width="5" stroke-linecap="round" '
            f'stroke-opacity="0.7" fill="none"/></g>')


def flake(x, y, scale, stroke, opacity=1, width=9):
    arms = "".join(f'<path d="M0 0 L0 -40 M0 -26 L-12 -36 M0 -26 L12 -36" '
                   f'transform="rotate({a})"/>' for a in range(0, 360, 60))
    return (f'<g transform="translate({x} {y}) scale({scale})" fill="none" stroke="{stroke}" '
            f'stroke-opacity="{opacity}" stroke-width="{width}" stroke-linecap="round">{arms}</g>')


def tree(x, y, scale, crown, trunk="#8A5A3C"):
    """A round-crowned autumn tree standing at (x, y)."""
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'<path d="M-8 0 L-6 -90 L6 -90 L8 0 Z" fill="{trunk}"/>'
            f'<circle cx="0" cy="-130" r="62" fill="{crown}"/>'
            f'<circle cx="-40" cy="-100" r="40" fill="{crown}"/>'
            f'<circle cx="42" cy="-104" r="44" fill="{crown}"/></g>')


def pine(x, y, scale, body, snow="#FFFFFF"):
    """A snow-capped pine standing at (x, y)."""
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'<rect x="-8" y="-20" width="16" height="20" fill="#6B5A4E"/>'
            f'<path d="M0 -200 L60 -90 L30 -90 L80 -20 L-80 -20 L-30 -90 L-60 -90 Z" '
            f'fill="{body}"/>'
            f'<path d="M0 -200 L30 -145 L10 -135 L-8 -150 L-30 -145 Z" fill="{snow}"/>'
            f'<path d="M-52 -72 L-30 -90 L-14 -80 L4 -92 L30 -90 L50 -72 L20 -78 L0 -70 '
            f'L-22 -78 Z" '
            f'fill="{snow}" fill-opacity="0.9"/></g>')


def wheat(x, y, scale, colour):
    grains = "".join(f'<ellipse cx="{s * 7}" cy="{-60 - i * 14}" rx="6" ry="11" '
                     f'transform="rotate({s * 25} {s * 7} {-60 - i * 14})"/>'
                     for i in range(4) for s in (-1, 1))
    return (f'<g transform="translate({x} {y}) scale({scale})" fill="{colour}">'
            f'<path d="M0 0 L0 -110" stroke="{colour}" stroke-width="5" fill="none"/>'
            f'{grains}</g>')


# ---- The three seasons' scenes ----
# Each returns (sky and far layers, ground layers, motifs on the ground, motifs in the air).

def summer(menu):
    back = sky([(0, "#F7DFA0" if not menu else "#F9E8B8"), (0.55, "#FBF0D6"), (1, "#F7EFDC")])
    back += clouds([(240, 300, 1), (700, 700, 1.1), (-1500, 420, 1), (2300, 260, 1),
                    (-2700, 820, 0.9), (3600, 640, 1)], opacity=0.6)
    if not menu:
        back += sun(800, 380, 120, "#FFE58A", "#FFF1BE")
    else:
        back += sun(860, 260, 90, "#FCE7A0", "#FFF4CF")
    ground = (ridge(1470, 40, 1500, 0, "#F1DFA6") + ridge(1630, 34, 1100, 400, "#EACD7E") +
              ridge(1790, 26, 1700, 900, "#E0BC62"))
    field = "".join(wheat(x, y, s, "#C99A3A") for x, y, s in
                    ((120, 1720, 1.0), (170, 1740, 0.8), (880, 1700, 0.9), (940, 1730, 1.1),
                     (520, 1850, 1.2), (-900, 1760, 1.0), (2100, 1750, 1.0), (3000, 1720, 0.9)))
    return back + ground + field


def fall(menu):
    back = sky([(0, "#F2CDA6" if not menu else "#F5DBBE"), (0.6, "#F8E9D8"), (1, "#F6EDE2")])
    back += clouds([(260, 320, 1), (760, 620, 1), (-1400, 380, 1), (2200, 300, 1.1),
                    (3500, 560, 1)], fill="#FFF7EE", opacity=0.6)
    if not menu:
        back += sun(760, 420, 100, "#F9C98A", "#FCE0BC")
    ground = (ridge(1480, 36, 1400, 200, "#EFC9A0") + ridge(1640, 30, 1000, 700, "#E5AE78") +
              ridge(1790, 24, 1600, 100, "#D9945A"))
    trees = "".join(tree(x, y, s, c) for x, y, s, c in
                    ((130, 1600, 1.1, "#E39A2D"), (950, 1580, 1.3, "#CF6A3A"),
                     (-700, 1560, 1.2, "#E39A2D"), (1900, 1590, 1.1, "#CF6A3A"),
                     (2800, 1570, 1.3, "#E39A2D"), (-2100, 1580, 1.0, "#CF6A3A")))
    leaves = "".join(leaf(x, y, a, s, c, opacity=0.9) for x, y, a, s, c in
                     ((300, 1840, -30, 0.8, "#CF6A3A"), (640, 1760, 50, 0.7, "#E39A2D"),
                      (820, 1880, 10, 0.9, "#B85A30"), (420, 1700, 80, 0.6, "#E39A2D")))
    air = "".join(leaf(x, y, a, s, c, opacity=0.55) for x, y, a, s, c in
                  ((200, 900, 30, 0.6, "#E39A2D"), (880, 1100, -40, 0.5, "#CF6A3A"),
                   (560, 1250, 70, 0.45, "#E39A2D")))
    return back + ground + trees + leaves + air


def winter(menu):
    back = sky([(0, "#C8DCEC" if not menu else "#D6E5F0"), (0.6, "#E9F1F6"), (1, "#F1F5F8")])
    back += clouds([(240, 300, 1), (700, 700, 1.1), (-1500, 420, 1), (2300, 260, 1),
                    (3600, 640, 1)], fill="#FFFFFF", opacity=0.7)
    if not menu:
        back += sun(800, 380, 90, "#FFFFFF", "#F4F8FB")
    ground = (ridge(1470, 40, 1500, 300, "#EAF1F7") + ridge(1630, 34, 1100, 0, "#F8FBFD") +
              ridge(1790, 26, 1700, 600, "#FFFFFF"))
    shade = ridge(1800, 24, 1700, 600, "#DCE8F1")
    snow = ridge(1810, 26, 1700, 600, "#FFFFFF")
    pines = "".join(pine(x, y, s, c) for x, y, s, c in
                    ((110, 1640, 1.0, "#3F7E78"), (200, 1660, 0.75, "#4F8F88"),
                     (960, 1620, 1.2, "#3F7E78"), (-800, 1620, 1.1, "#3F7E78"),
                     (2000, 1640, 1.0, "#4F8F88"), (2900, 1620, 1.2, "#3F7E78")))
    air = "".join(flake(x, y, s, "#FFFFFF", 0.9) for x, y, s in
                  ((180, 560, 0.9), (900, 880, 0.7), (420, 1180, 0.6), (760, 240, 0.6),
                   (-1200, 700, 0.8), (2400, 900, 0.8)))
    return back + ground + pines + shade + snow + air


SCENES = {"summer": summer, "fall": fall, "winter": winter}


# ---- A level's scenery: the season along the lower edge and a few marks in the top corners ----
# Everything above y 1580 of the phone's picture stays clear (the chrome's buttons stand above it on
# every screen shape), and the marks at the top sit over the heading row's outer corners, above it.

def scenery(season):
    # The narrowest view shows x 162..918 of the phone's picture, so the marks keep inside it.
    if season == "summer":
        low = (ridge(1640, 22, 1500, 0, "#F3E2AE") + ridge(1760, 18, 1100, 400, "#EDD58F") +
               "".join(wheat(x, y, s, "#CFA548") for x, y, s in
                       ((200, 1840, 0.9), (240, 1860, 0.7), (850, 1830, 0.9), (890, 1855, 0.7),
                        (540, 1900, 0.8))))
        top = sun(830, 200, 56, "#F8DE86", "#FBEBBE")
    elif season == "fall":
        low = (ridge(1650, 20, 1400, 200, "#F0D2B2") + ridge(1770, 16, 1000, 700, "#E9BC90") +
               tree(220, 1800, 0.55, "#E39A2D") + tree(870, 1790, 0.6, "#CF6A3A") +
               "".join(leaf(x, y, a, s, c, opacity=0.85) for x, y, a, s, c in
                       ((330, 1860, -30, 0.5, "#CF6A3A"), (760, 1880, 50, 0.45, "#E39A2D"),
                        (560, 1905, -60, 0.45, "#E39A2D"))))
        top = "".join(leaf(x, y, a, s, c, opacity=0.7) for x, y, a, s, c in
                      ((250, 200, 30, 0.55, "#E39A2D"), (840, 230, -40, 0.5, "#CF6A3A"),
                       (780, 150, 60, 0.4, "#E39A2D")))
    else:
        low = (ridge(1645, 22, 1500, 300, "#D3E2EE") + ridge(1655, 22, 1500, 300, "#FFFFFF") +
               ridge(1775, 18, 1100, 0, "#E4EDF4") + ridge(1785, 18, 1100, 0, "#FFFFFF") +
               "".join(pine(x, y, s, "#5E978F") for x, y, s in
                       ((210, 1820, 0.6), (270, 1835, 0.45), (870, 1815, 0.6))))
        top = "".join(flake(x, y, s, "#8DB8D8", 0.85, 8) for x, y, s in
                      ((240, 190, 0.7), (840, 220, 0.6), (780, 130, 0.45)))
    return low + top


# ---- Emblems: the season's sign beside a level's heading, in its colour with an ink edge ----

def emblems():
    edge = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    petals = "".join(f'<circle cx="{60 + 24 * math.sin(math.radians(a)):.1f}" '
                     f'cy="{60 - 24 * math.cos(math.radians(a)):.1f}" r="19" fill="#F3CAD6" '
                     f'{edge}/>' for a in range(0, 360, 72))
    write("season/emblem_spring", 120, 120,
          petals + f'<circle cx="60" cy="60" r="13" fill="#EFD35A" {edge}/>')
    rays = "".join(f'<path d="M60 8 L60 22" transform="rotate({a} 60 60)"/>'
                   for a in range(0, 360, 45))
    write("season/emblem_summer", 120, 120,
          f'<g stroke="{INK}" stroke-width="13" stroke-linecap="round">{rays}</g>'
          f'<g stroke="#EFD35A" stroke-width="6" stroke-linecap="round">{rays}</g>'
          f'<circle cx="60" cy="60" r="28" fill="#EFD35A" {edge}/>')
    write("season/emblem_fall", 120, 120,
          f'<g transform="translate(60 58) rotate(35) scale(1.25)">'
          f'<path d="M0 -40 C26 -20 26 20 0 40 C-26 20 -26 -20 0 -40 Z" fill="#E39A2D" '
          f'stroke="{INK}" stroke-width="4"/>'
          f'<path d="M0 -28 L0 46" stroke="{INK}" stroke-width="4" stroke-linecap="round"/></g>')
    write("season/emblem_winter", 120, 120,
          flake(60, 60, 1.25, INK, 1, 14) + flake(60, 60, 1.25, "#5FA8D8", 1, 7))


# ---- The completion panel's card: UI/panel with its cap and rule in the season's colours ----

PANEL_CAPS = {"summer": ("#FBF0C6", "#C99A1E"), "fall": ("#F9E2CC", "#D9792E"),
              "winter": ("#DCEBF6", "#3F87BF")}


def panels():
    with open(os.path.join(ART, "UI", "panel.svg"), encoding="utf-8") as f:
        spring = f.read()
    assert "#D8EEE4" in spring and "#2E9B78" in spring, "UI/panel's cap colours have changed"
    for name, (cap, rule) in PANEL_CAPS.items():
        text = spring.replace("#D8EEE4", cap).replace("#2E9B78", rule)
        text = text.replace("a pale green cap with a green rule", f"the {name} cap and rule")
        with open(os.path.join(ART, "UI", f"panel_{name}.svg"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    for name, scene in SCENES.items():
        write_frame(f"UI/backdrop_{name}", scene(menu=False))
        write_frame(f"UI/bg_{name}", scene(menu=True))
        write_frame(f"season/scenery_{name}", scenery(name))
    emblems()
    panels()
