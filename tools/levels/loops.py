"""The loop puzzles' levels: loops (7, 13, 33, 68, 89), arrow loops (27, 37, 59, 87) and match
loops (11, 20, 44, 74). Each board is built here, solved by loops_solver's breadth-first search,
and written with that shortest solution.

Loops: a ring shows its own sign in its window and, on a badge at its lower right, the sign of the
loop that must follow (four arrows: any loop may). A lit ring holds its bead in the socket at the
top; a dark one rests it at the bottom, as the dots do.
Arrow loops: round tiles, each with an arrow; the next tile lies anywhere along the arrow. An
arrow's nextName lists the names of every tile on that ray, so the game's plain-text match lets
any of them follow.
Match loops: rings whose signs pair up; one press where two rings overlap reaches both.
"""
import writer
import loops_solver as solver

# The rule that makes each mechanism what it is, for the rule check: its solver runs once more
# with the rule taken away.
RULES = {
    "Loops": "a lit loop may be tapped again when the chain asks for it",
    "ArrowLoops": "any tile along an arrow's ray may follow it",
    "MatchLoops": "a press reaches every ring under it, lit ones too",
}
# Why a level is an exception to the curve, and why a level does not need its rule.
NOTES = {
    74: "fewer wrong first presses than 44: its overlaps pair the rings for the player, the "
        "odd Star and the pairs that must close first are the puzzle",
}
RULE_NOTES = {
    13: "grows the chain with a loop no badge shows; the re-tap is taught at 68",
    33: "grows the chain with an any-next badge and an open end; the re-tap is taught at 68",
    20: "teaches the odd ring (the third Star); overlapping rings come at 44",
}


def _measured(kind, mechanism, index, pieces, solution, extra=()):
    without, wrong = solver.rule_check(kind, pieces, len(solution), extra_points=extra)
    return dict(rule=RULES[mechanism], without=without, wrong_first=wrong,
                note=NOTES.get(index, ""), rule_note=RULE_NOTES.get(index, ""))

# Every sign has its own outline; colours repeat only between very different shapes. The rings
# take light colours so that the ink signs read on all of them.
SIGN_COLOURS = {
    "Sun": "#F3DE7EFF", "Moon": "#8EC1E6FF", "Star": "#EDB35EFF", "Leaf": "#86CDB0FF",
    "Drop": "#B9DCF2FF", "Heart": "#E89A78FF", "Bolt": "#C9A3C0FF", "Flower": "#E8B4D0FF",
    "Square": "#B9DCF2FF", "Triangle": "#86CDB0FF", "Diamond": "#EDB35EFF", "Ring": "#8EC1E6FF",
}
INK = "#2C3440FF"

# A ring's art and, as fractions of its size, where its socket and rest spot lie above and below
# its middle and how wide its sign and its bead are drawn. The match rings keep the narrow window,
# so their overlaps stay as they are; a loop's ring has a wider window and a thinner band with its
# socket out on the rim, so its sign is drawn a third larger: the leaf, the sign with the least
# ink, stands 0.65 of its picture, so on a 10-unit loop every sign stands over 3.9 units, 7% of
# the narrowest view's 56. The loops levels therefore draw their loops 10 units across or more.
RING = {"art": "loops/ring", "socket": 0.38, "sign": 0.46, "bead": 0.26}
LOOP_RING = {"art": "loops/ring_wide", "socket": 0.42, "sign": 0.62, "bead": 0.24}


def _sprite(sprite, size, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "order": order, "size": [size, size]}
    if color:
        c["color"] = color
    return c


def _r(v):
    return round(v, 3)


def _board(children, extent):
    """The board: a paper panel of the given half extent behind the pieces."""
    w, h = extent
    panel = {"name": "Panel", "components": [
        {"type": "SpriteRenderer", "sprite": "UI/board", "order": 0, "size": [_r(2 * w), _r(2 * h)]}]}
    return [panel] + children


def _ring(name, sign, at, radius, component, order=2, art=RING):
    """A ring with its sign and bead; `component` is the piece component without its background."""
    size = 2 * radius
    up, down = [0, _r(-art["socket"] * size)], [0, _r(art["socket"] * size)]
    component = dict(component, background="Bead", upPos=up, downPos=down)
    colour = SIGN_COLOURS[sign]
    return {
        "name": name, "position": [_r(at[0]), _r(at[1])],
        "components": [_sprite(art["art"], _r(size), order, colour),
                       {"type": "CircleShape", "radius": _r(radius)}, component],
        "children": [
            {"name": "Sign", "components": [
                _sprite("loops/sym_" + sign.lower(), _r(art["sign"] * size), order + 1, INK)]},
            {"name": "Bead", "position": up, "components": [
                _sprite("loops/bead", _r(art["bead"] * size), order + 2)]},
        ],
    }


def _rows(counts, dx, dy):
    """Centres of pieces laid in rows of the given counts, each row centred."""
    out = []
    top = (len(counts) - 1) * dy / 2
    for r, n in enumerate(counts):
        for i in range(n):
            out.append(((i - (n - 1) / 2) * dx, top - r * dy))
    return out


def _world(at):
    cx, cy = writer.BOARD_CENTRE
    return (at[0] + cx, at[1] + cy)


# ---- Loops ----

# (level, difficulty, hint, rows of the layout, ring radius, column and row spacing, and the loops
# in board order as (sign, next sign or "" for an open chain)).
LOOP_LEVELS = [
    (7, 1, "Tap a loop, then the loop its badge shows. Light them all.", [2, 1], 6, 24, 19,
     [("Sun", "Moon"), ("Star", "Sun"), ("Moon", "Star")]),
    (13, 2, "A loop that no badge shows can only come first.", [2, 1, 2], 5, 22, 15,
     [("Moon", "Star"), ("Leaf", "Sun"), ("Sun", "Moon"), ("Drop", "Leaf"), ("Star", "Sun")]),
    (33, 4, "Four arrows on a badge: any loop may come next.", [3, 2, 2], 5, 16, 15,
     [("Sun", "Moon"), ("Heart", "Drop"), ("Star", "Sun"), ("Bolt", ""), ("Leaf", "Sun"),
      ("Moon", "Star"), ("Drop", "Bolt")]),
    (68, 6, "A lit loop may be tapped again when the chain asks for it.", [3, 4, 3], 5, 12.2, 15,
     [("Heart", "Star"), ("Sun", "Moon"), ("Drop", "Square"), ("Square", "Leaf"),
      ("Flower", "Heart"), ("Moon", ""), ("Triangle", "Sun"), ("Star", "Flower"),
      ("Bolt", "Sun"), ("Leaf", "Heart")]),
    # Every branch runs into the Sun's open end, and two of them join on the Leaf: the shortest
    # way through re-taps the lit Leaf, Ring, Star and Sun to bring the last branch home.
    (89, 9, None, [3, 3, 3, 3], 5, 16, 13.2,
     [("Bolt", "Square"), ("Moon", "Leaf"), ("Triangle", "Drop"), ("Leaf", "Ring"),
      ("Heart", "Leaf"), ("Sun", ""), ("Drop", "Heart"), ("Ring", "Star"), ("Flower", "Moon"),
      ("Diamond", "Drop"), ("Square", "Flower"), ("Star", "Sun")]),
]


# The next-badge's sign, world units, whatever the ring's size: a sign's ink is about 80% of its
# picture, so it stands over 4 units, 7% of the narrowest view's 56.
BADGE_SIGN = 5.2
BADGE = 6.4


def _badge_at(radius):
    """The next-badge's centre, right of and below the ring's, clear of its sign and its bead."""
    size = 2 * radius
    return [_r(0.45 * size), _r(-0.482 * size)]


def _loop_piece(sign, nxt, at, radius):
    ring = _ring("Lp_" + sign, sign, at, radius, {"type": "Loop", "nextName": nxt}, art=LOOP_RING)
    # The badge is a small copy of the next ring: its colour and its sign.
    badge_sign = "any" if nxt == "" else nxt.lower()
    badge_colour = "#FFFFFFFF" if nxt == "" else SIGN_COLOURS[nxt]
    ring["children"].append({
        "name": "Next", "position": _badge_at(radius),
        "components": [_sprite("loops/badge", BADGE, 6, badge_colour)],
        "children": [{"name": "Sign", "components": [
            _sprite("loops/sym_" + badge_sign, BADGE_SIGN, 7, INK)]}]})
    return ring


def _loop_level(index, difficulty, hint, rows, radius, dx, dy, loops):
    centres = _rows(rows, dx, dy)
    assert len(centres) == len(loops), index
    children, pieces = [], []
    for (sign, nxt), at in zip(loops, centres):
        children.append(_loop_piece(sign, nxt, at, radius))
        pieces.append({"path": "/Board/Lp_" + sign, "name": "Lp_" + sign, "next": nxt,
                       "at": _world(at), "radius": radius})
    solution = solver.solve(solver.LOOPS, pieces)
    open_moves, _ = solver.measures(solver.LOOPS, pieces)
    return writer.Level(
        index=index, mechanism="Loops", board=_board_object(
            "Loops", children, centres,  # the badge reaches furthest
            max(radius, -_badge_at(radius)[1] + BADGE / 2)),
        restart="Loops.Restart", hint=hint, solution=solution, moves=len(solution),
        open_moves=open_moves, pieces=len(pieces), difficulty=difficulty,
        **_measured(solver.LOOPS, "Loops", index, pieces, solution))


def _board_object(controller, children, centres, reach, margin=2.5):
    """The board object; `reach` is how far a piece's art reaches from its centre."""
    xs = [abs(x) for x, _ in centres]
    ys = [abs(y) for _, y in centres]
    half_w = min(max(xs) + reach + margin, writer.BOARD_BOX.width / 2 - 0.1)
    half_h = min(max(ys) + reach + margin, writer.BOARD_BOX.height / 2 - 0.1)
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": controller}],
            "children": _board(children, (half_w, half_h))}


# ---- Arrow loops ----

def _ray(r, c, d, rows, cols):
    out = []
    rr, cc = r + d[1], c + d[0]
    while 0 <= rr < rows and 0 <= cc < cols:
        out.append((rr, cc))
        rr, cc = rr + d[1], cc + d[0]
    return out


def _tile_name(r, c):
    return f"R{r + 1}C{c + 1}"


# Directions as (columns right, rows down); a grid given as one string per row, a letter a tile:
# U D L R up, down, left, right; Q E Z X up-left, up-right, down-left, down-right.
DIRS = {"U": (0, -1), "D": (0, 1), "L": (-1, 0), "R": (1, 0),
        "Q": (-1, -1), "E": (1, -1), "Z": (-1, 1), "X": (1, 1)}
# Rotation that turns the up-pointing art to each direction (degrees, counter-clockwise).
TURN = {"U": 0, "Q": 45, "L": 90, "Z": 135, "D": 180, "X": 225, "R": 270, "E": 315}
TILE_COLOURS = ["#F3DE7EFF", "#8EC1E6FF", "#86CDB0FF", "#EDB35EFF"]

ARROW_LEVELS = [
    (27, 3, "Tap an arrow, then a tile it points at. Light every tile.", ["DRD", "RUU"], 12, 15),
    (37, 4, "Tapping a lit tile breaks the chain.", ["RDD", "RDD", "UUL"], 12, 14.5),
    (59, 7, "Arrows point across corners too.", ["RDDD", "XQLD", "REUZ", "URRQ"], 10, 12),
    (87, 9, None, ["RDLDZ", "RQLUD", "XQXLZ", "RLEQL"], 8.6, 9.6),
]


def _arrow_level(index, difficulty, hint, grid, size, step):
    rows, cols = len(grid), len(grid[0])
    children, pieces, centres = [], [], []
    for r in range(rows):
        for c in range(cols):
            letter = grid[r][c]
            d = DIRS[letter]
            at = ((c - (cols - 1) / 2) * step, ((rows - 1) / 2 - r) * step)
            name = _tile_name(r, c)
            nxt = " ".join(_tile_name(*x) for x in _ray(r, c, d, rows, cols))
            up, down = [0, _r(-0.25 * size)], [0, _r(0.07 * size)]
            children.append({
                "name": name, "position": [_r(at[0]), _r(at[1])], "rotation": TURN[letter],
                "components": [
                    _sprite("loops/arrow", _r(size), 2, TILE_COLOURS[(r + c) % 2]),
                    {"type": "CircleShape", "radius": _r(size / 2)},
                    {"type": "ArrowLoop", "background": "Bead", "upPos": up, "downPos": down,
                     "nextName": nxt}],
                "children": [{"name": "Bead", "position": up, "components": [
                    _sprite("loops/bead", _r(0.3 * size), 4)]}]})
            pieces.append({"path": "/Board/" + name, "name": name, "next": nxt,
                           "at": _world(at), "radius": size / 2})
            centres.append(at)
    solution = solver.solve(solver.ARROWS, pieces)
    open_moves, _ = solver.measures(solver.ARROWS, pieces)
    return writer.Level(
        index=index, mechanism="ArrowLoops",
        board=_board_object("ArrowLoops", children, centres, size / 2),
        restart="ArrowLoops.Restart", hint=hint, solution=solution, moves=len(solution),
        open_moves=open_moves, pieces=len(pieces), difficulty=difficulty,
        **_measured(solver.ARROWS, "ArrowLoops", index, pieces, solution))


def arrow_successors(grid):
    rows, cols = len(grid), len(grid[0])
    index = {(r, c): r * cols + c for r in range(rows) for c in range(cols)}
    return [{index[x] for x in _ray(r, c, DIRS[grid[r][c]], rows, cols)}
            for r in range(rows) for c in range(cols)]


# ---- Match loops ----

# (level, difficulty, hint, radius, pieces as (sign, x, y) on the board).
MATCH_LEVELS = [
    (11, 1, "Tap two loops with the same sign, one right after the other.", 5.5,
     [("Sun", -10, 9), ("Moon", 10, 9), ("Moon", -10, -9), ("Sun", 10, -9)]),
    (20, 3, "The third loop of a sign can pair with itself.", 5,
     [("Star", -15, 15), ("Leaf", 0, 15), ("Drop", 15, 15), ("Drop", -15, 0), ("Star", 15, 0),
      ("Leaf", -8, -15), ("Star", 8, -15)]),
    (44, 5, "Where two loops overlap, one tap reaches both.", 5,
     [("Heart", -11.25, 17), ("Heart", -3.75, 17), ("Moon", 11, 17),
      ("Leaf", -16.5, 0), ("Drop", -5.5, 0), ("Moon", 5.5, 0), ("Leaf", 16.5, 0),
      ("Drop", -11, -17), ("Sun", 3.75, -17), ("Sun", 11.25, -17)]),
    (74, 7, "Close an open pair before you start the next one.", 4.8,
     [("Star", -15.6, 15), ("Star", -8.4, 15), ("Bolt", 3, 15), ("Heart", 15, 15),
      ("Drop", -15, 0), ("Moon", -3.6, 0), ("Moon", 3.6, 0), ("Star", 15, 0),
      ("Bolt", -15, -15), ("Drop", -4.5, -15), ("Heart", 6, -15), ("Heart", 13.2, -15)]),
]


def _match_level(index, difficulty, hint, radius, layout):
    children, pieces, centres = [], [], []
    for i, (sign, x, y) in enumerate(layout):
        slot = f"P{i + 1}"
        ring = _ring(sign, sign, (0, 0), radius, {"type": "MatchLoop"})
        children.append({"name": slot, "position": [_r(x), _r(y)], "children": [ring]})
        pieces.append({"path": f"/Board/{slot}/{sign}", "name": sign, "next": "",
                       "at": _world((x, y)), "radius": radius})
        centres.append((x, y))
    # Presses where two rings of one sign overlap: midway between their centres.
    extra = []
    for i in range(len(pieces)):
        for j in range(i + 1, len(pieces)):
            a, b = pieces[i], pieces[j]
            dx, dy = b["at"][0] - a["at"][0], b["at"][1] - a["at"][1]
            if a["name"] == b["name"] and dx * dx + dy * dy < (2 * radius) ** 2:
                extra.append((_r((a["at"][0] + b["at"][0]) / 2), _r((a["at"][1] + b["at"][1]) / 2)))
    solution = solver.solve(solver.MATCH, pieces, extra_points=extra)
    open_moves, _ = solver.measures(solver.MATCH, pieces, extra_points=extra)
    return writer.Level(
        index=index, mechanism="MatchLoops",
        board=_board_object("MatchLoops", children, centres, radius),
        restart="MatchLoops.Restart", hint=hint, solution=solution, moves=len(solution),
        open_moves=open_moves, pieces=len(pieces), difficulty=difficulty,
        **_measured(solver.MATCH, "MatchLoops", index, pieces, solution, extra))


def levels():
    for plan in LOOP_LEVELS:
        yield _loop_level(*plan)
    for plan in ARROW_LEVELS:
        yield _arrow_level(*plan)
    for plan in MATCH_LEVELS:
        yield _match_level(*plan)


def _mixed_overlaps(pieces):
    """Pairs of pieces of different names whose circles overlap. A press on both is judged in
    the game's component order, which the board does not show: with the first one's pair open,
    one order lights both and the other darkens the board."""
    out = []
    for i, a in enumerate(pieces):
        for b in pieces[i + 1:]:
            dx, dy = a[1][0] - b[1][0], a[1][1] - b[1][1]
            if a[0] != b[0] and dx * dx + dy * dy < (a[2] + b[2]) ** 2:
                out.append((a[0], b[0]))
    return out


def _placed_pieces():
    """(level, [(name, centre, radius)]) for every board."""
    for index, _, _, rows, radius, dx, dy, loops in LOOP_LEVELS:
        yield index, [("Lp_" + sign, at, radius) for (sign, _), at in zip(loops, _rows(rows, dx, dy))]
    for index, _, _, grid, size, step in ARROW_LEVELS:
        rows, cols = len(grid), len(grid[0])
        yield index, [(_tile_name(r, c), ((c - (cols - 1) / 2) * step, ((rows - 1) / 2 - r) * step),
                       size / 2) for r in range(rows) for c in range(cols)]
    for index, _, _, radius, layout in MATCH_LEVELS:
        yield index, [(sign, (x, y), radius) for sign, x, y in layout]


def check():
    """Every arrow board has exactly one order that lights it, and only pieces of one name
    overlap."""
    errors = []
    for index, pieces in _placed_pieces():
        for a, b in _mixed_overlaps(pieces):
            errors.append(f"Level{index}: {a} and {b} overlap; a press on both depends on the "
                          "order the game judges them in")
    for index, _, _, grid, _, _ in ARROW_LEVELS:
        n = solver.count_paths(arrow_successors(grid), len(grid) * len(grid[0]))
        if n != 1:
            errors.append(f"Level{index}: {n} orders light the arrows, not exactly one")
    return errors
