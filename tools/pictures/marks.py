"""The hint's marks as SVG, in the picture's pixels: a numbered ring for a tap, an arrow for a swipe
or a leg of a drag, an arc for a turn. Strokes of one palette colour (the one the board uses least,
see `pick_colour`) on a paper halo, so that they read on the paper board, on tinted pieces and on
dark ink alike; numbers in paper on badges of the same colour."""
import math

PAPER, INK = "#F5F2EB", "#2C3440"
# The game's palette, in the order a hint prefers them.
COLOURS = ["#CF6A3A", "#2F6FAE", "#2E9B78", INK]
STROKE, HALO = 8, 16          # px: the mark's line and the paper under it
BADGE, FONT = 24, 32          # px: badge radius, number size
HEAD = 32                     # px: an arrowhead's length


def pick_colour(pixels):
    """The palette colour fewest of `pixels` ((r, g, b) samples of the board) come near."""
    def rgb(h):
        return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))

    def near(c, p):
        return (c[0] - p[0]) ** 2 + (c[1] - p[1]) ** 2 + (c[2] - p[2]) ** 2 < 75 ** 2

    counts = [sum(1 for p in pixels if near(rgb(c), p)) for c in COLOURS]
    return COLOURS[counts.index(min(counts))]


def _f(v):
    return f"{v:.1f}"


def _line(points, closed=False):
    d = "M " + " L ".join(f"{_f(x)} {_f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def _stroked(d, colour):
    """A path drawn as a halo, then the line over it."""
    return (f'<path d="{d}" fill="none" stroke="{PAPER}" stroke-width="{HALO}" '
            f'stroke-linecap="round" stroke-linejoin="round" stroke-opacity="0.9"/>\n'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{STROKE}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def _head(tip, direction, colour):
    """A filled arrowhead whose point is `tip`, pointing along the unit `direction`."""
    dx, dy = direction
    back = (tip[0] - dx * HEAD, tip[1] - dy * HEAD)
    side = (-dy * HEAD * 0.6, dx * HEAD * 0.6)
    pts = [tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])]
    d = _line(pts, closed=True)
    return (f'<path d="{d}" fill="{colour}" stroke="{PAPER}" stroke-width="4" '
            f'stroke-linejoin="round"/>\n')


def badge(centre, number, colour):
    x, y = centre
    return (f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{BADGE}" fill="{colour}" stroke="{PAPER}" '
            f'stroke-width="4"/>\n'
            f'<text x="{_f(x)}" y="{_f(y + FONT * 0.36)}" text-anchor="middle" '
            f'font-family="DejaVu Sans" font-weight="bold" font-size="{FONT}" '
            f'fill="{PAPER}">{number}</text>\n')


def label(at, text):
    """A small ink label with a paper edge: a tap count ("×3") on or under its piece."""
    x, y = at
    return (f'<text x="{_f(x)}" y="{_f(y)}" text-anchor="middle" font-family="DejaVu Sans" '
            f'font-weight="bold" font-size="30" fill="{INK}" stroke="{PAPER}" stroke-width="7" '
            f'paint-order="stroke" stroke-linejoin="round">{text}</text>\n')


def ring(centre, radius, colour):
    """A ring round a piece, its corners (as `frame`'s) for the badges and the place for a tap
    count, under the ring."""
    x, y = centre
    corners = [(x + radius * math.cos(math.radians(a)), y + radius * math.sin(math.radians(a)))
               for a in (-45, -135, 135, 45)]
    return (f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(radius)}" fill="none" stroke="{PAPER}" '
            f'stroke-width="{HALO}" stroke-opacity="0.9"/>\n'
            f'<circle cx="{_f(x)}" cy="{_f(y)}" r="{_f(radius)}" fill="none" '
            f'stroke="{colour}" stroke-width="{STROKE}"/>\n'), corners, (x, y + radius + 30)


def frame(centre, width, height, turn, colour):
    """A rounded frame round a box-shaped piece turned `turn` degrees clockwise on screen; its
    corners as (x, y) for the badges, upper right first, then anticlockwise; and the place for a
    tap count."""
    cx, cy = centre
    x, y = cx - width / 2, cy - height / 2
    r = min(width, height) / 4
    spin = f' transform="rotate({_f(turn)} {_f(cx)} {_f(cy)})"' if abs(turn) > 0.01 else ""
    svg = "".join(
        f'<rect x="{_f(x)}" y="{_f(y)}" width="{_f(width)}" height="{_f(height)}" rx="{_f(r)}" '
        f'fill="none" stroke="{stroke}" stroke-width="{w}"{extra}{spin}/>\n'
        for stroke, w, extra in ((PAPER, HALO, ' stroke-opacity="0.9"'), (colour, STROKE, "")))
    inset = r * (1 - math.sqrt(0.5))  # the rounded corner's own middle
    t = math.radians(turn)
    corners = []
    for sx, sy in ((1, -1), (-1, -1), (-1, 1), (1, 1)):
        dx, dy = sx * (width / 2 - inset), sy * (height / 2 - inset)
        corners.append((cx + dx * math.cos(t) - dy * math.sin(t),
                        cy + dx * math.sin(t) + dy * math.cos(t)))
    # Turned, the frame's own upper right may lie anywhere: start from the one on screen.
    first = max(range(4), key=lambda i: corners[i][0] - corners[i][1])
    # A tap count sits inside the frame, on its lowest edge: on the piece it counts.
    count_at = (cx, max(y for _, y in corners) - 8)
    return svg, corners[first:] + corners[:first], count_at


def arrow(tail, tip, colour):
    """A straight arrow; its head ends at `tip`."""
    dx, dy = tip[0] - tail[0], tip[1] - tail[1]
    n = math.hypot(dx, dy) or 1
    u = (dx / n, dy / n)
    shaft_end = (tip[0] - u[0] * HEAD * 0.8, tip[1] - u[1] * HEAD * 0.8)
    return _stroked(_line([tail, shaft_end]), colour) + _head(tip, u, colour)


def arc(centre, radius, start, sweep, colour):
    """An arc round `centre` from the screen angle `start` (radians, clockwise from the right, as
    y grows downwards) through `sweep` radians (positive clockwise on screen), with its head at
    the end. Returns the SVG and the arc's start point (for the badge)."""
    cx, cy = centre
    points = []
    steps = max(8, int(abs(sweep) / math.radians(5)))
    # The head takes the last stretch of the arc: stop the line short of the tip.
    cut = min(abs(sweep) * 0.5, HEAD * 0.8 / radius) * (1 if sweep > 0 else -1)
    for i in range(steps + 1):
        a = start + (sweep - cut) * i / steps
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    end = start + sweep
    tip = (cx + radius * math.cos(end), cy + radius * math.sin(end))
    sign = 1 if sweep > 0 else -1
    tangent = (-math.sin(end) * sign, math.cos(end) * sign)
    # Aim the head from the line's end to the tip so that the two meet.
    last = points[-1]
    dx, dy = tip[0] - last[0], tip[1] - last[1]
    n = math.hypot(dx, dy)
    direction = (dx / n, dy / n) if n > 1e-6 else tangent
    return _stroked(_line(points), colour) + _head(tip, direction, colour), points[0]


def document(width, height, base, offset, body):
    """The picture: the game's frame `base` (a file beside the SVG) shifted by `offset` so that the
    board box fills the picture, the marks over it."""
    ox, oy = offset
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
            f'<image x="{-ox}" y="{-oy}" width="{base[1]}" height="{base[2]}" '
            f'xlink:href="{base[0]}" image-rendering="optimizeSpeed"/>\n'
            f'{body}</svg>\n')
