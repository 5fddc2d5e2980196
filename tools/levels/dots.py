#!/usr/bin/env python3
"""The dots levels, from their board drawings.

Each board is drawn as rows of text, 'o' a dot and '.' a gap. Every dot switches itself and the
dots beside it (left, right, above, below), the one rule of all dots levels, so what the first
levels teach holds in the later ones, which grow to a ladder and five-wide boards with long
solutions. The shortest solution comes from dots_solver: a breadth-first search for small boards,
its linear-algebra search for large ones. Written by tools/levels/make_levels.py (`make levels`).
"""
import dots_solver
import writer

# The rule of the mechanism, for the rule check: without it a tap switches its own dot only, and
# every board takes one tap a dot.
RULE = "a tap switches the dot's neighbours too"

# level: (board rows, difficulty 1 to 10)
LEVELS = {
    1: (["o"], 1),
    2: (["oooo"], 1),
    3: (["ooo",
         ".o.",
         ".o."], 2),
    4: (["ooo",
         ".o.",
         "ooo"], 3),
    5: (["oooo",
         "oooo",
         "o.o."], 3),
    # The later levels: boards whose shortest solutions leave many dots untapped, so that more
    # first taps lead nowhere short: 12 dots in 7 taps, then five-wide boards of 18 and 23 dots.
    23: (["ooo.",
          "o.oo",
          "ooo.",
          "oo.o"], 4),
    48: (["ooooo",
          "ooooo",
          "ooo.o",
          "o.ooo"], 6),
    96: (["ooooo",
          "ooooo",
          "ooooo",
          "oooo.",
          "o.ooo"], 9),
}

# Why a level is an exception to the curve or the rule check.
NOTES = {}

# World units. A dot is 10 across (its picture is 200 px square), its knob 4.5 (90 px) and seated
# 2.25 above or below the dot's centre; four dots and the panel's margin span 52, the board box.
DOT = 10
SPACING = 12
PANEL_MARGIN = 4
# Boards five dots wide stand closer and draw their dots smaller (scaled as whole pieces, so the
# knob's points stay the same in the dot's own frame), to span the same 52.
WIDE_SPACING = 9.6
KNOB = 4.5
KNOB_OFF, KNOB_ON = [0, -2.25], [0, 2.25]
# The knob's glide speed (per second, the eased approach): it settles in about a quarter of a
# second (95 % of the way), quick enough that a solved board shows lit before the panel comes.
KNOB_SPEED = 12
DOT_COLOR = "#2F6FAEFF"
# The first levels say what the board cannot show: the goal, then the rule of the switch sets.
HINTS = {
    1: "Tap the dot to switch it on.",
    2: "A tap switches a dot and its neighbours.\nSwitch every dot on.",
}


def cells(rows):
    return [(r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "o"]


def templates():
    """A dot without its switch set: the picture, the hit circle and the knob."""
    yield "DotPiece", {"object": {
        "name": "Dot",
        "components": [
            {"type": "SpriteRenderer", "sprite": "dots/dot", "color": DOT_COLOR, "order": 2,
             "size": [DOT, DOT]},
            {"type": "CircleShape", "radius": DOT / 2}],
        "children": [{"name": "Knob", "position": KNOB_OFF, "components": [
            {"type": "SpriteRenderer", "sprite": "dots/fill", "order": 3, "size": [KNOB, KNOB]}]}]}}


def board(rows):
    dots = cells(rows)
    names = {cell: f"Dot{i + 1}" for i, cell in enumerate(dots)}
    height, width = len(rows), max(len(r) for r in rows)
    spacing = SPACING if width <= 4 else WIDE_SPACING
    scale = spacing / SPACING
    children = [{
        "name": "Panel",
        "components": [{"type": "SpriteRenderer", "sprite": "UI/board", "order": 0,
                        "size": [width * spacing + PANEL_MARGIN,
                                 height * spacing + PANEL_MARGIN]}]}]
    for (r, c), name in names.items():
        x = (c - (width - 1) / 2) * spacing
        y = ((height - 1) / 2 - r) * spacing
        switch = [names[n] for n in [(r, c), (r, c - 1), (r, c + 1), (r - 1, c), (r + 1, c)]
                  if n in names]
        piece = {"template": "DotPiece", "name": name, "position": [x, y]}
        if scale != 1:
            piece["scale"] = [scale, scale]
        children.append(dict(piece, **{
            "components": [
                {"type": "Dot", "dots": ["../" + s for s in switch], "background": "Knob",
                 "targetUp": KNOB_OFF, "targetDown": KNOB_ON, "timer": KNOB_SPEED}]}))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "Dots"}], "children": children}


# Above this many dots the state-by-state search is too slow for every test run.
SEARCH_LIMIT = 16


def _solved(b):
    paths, masks = dots_solver.read_board({"objects": [b]})
    solve = dots_solver.solve if len(masks) <= SEARCH_LIMIT else dots_solver.solve_linear
    return paths, masks, solve(masks)


def wrong_first(masks, best):
    """Taps that begin no shortest solution: the taps commute, so a tap is wrong when no
    shortest solution taps that dot."""
    return sum(1 for m in set(masks)
               if m and len(dots_solver.solve_linear(masks, m) or masks) != best - 1)


def levels():
    for index, (rows, difficulty) in LEVELS.items():
        b = board(rows)
        paths, masks, taps = _solved(b)
        if taps is None:
            raise writer.LevelError(f"Level{index}: unsolvable board")
        alone = [1 << i for i in range(len(masks))]
        yield writer.Level(
            index=index, mechanism="Dots", board=b, restart="Dots.Restart",
            hint=HINTS.get(index),
            solution=dots_solver.solution_lines(paths, taps),
            moves=len(taps),
            open_moves=len({m for m in masks if m}),  # taps that change the board
            pieces=len(paths),
            difficulty=difficulty, rule=RULE,
            without=len(dots_solver.solve_linear(alone)), wrong_first=wrong_first(masks, len(taps)),
            note=NOTES.get(index, ""))


def check():
    """Each level's written solution turns every dot on, in the fewest taps; and each level has
    more dots, a longer shortest solution and more taps open at the start than the one before."""
    errors = []
    previous = None
    for level in sorted(levels(), key=lambda lv: lv.index):
        paths, masks, best = _solved(level.board)
        solved, taps = dots_solver.check_solution(paths, masks, level.solution)
        if not solved:
            errors.append(f"{level.name}: its solution does not turn every dot on")
        elif taps != len(best):
            errors.append(f"{level.name}: its solution takes {taps} taps, the shortest {len(best)}")
        if previous:
            for what in ("pieces", "moves", "open_moves"):
                if getattr(level, what) <= getattr(previous, what):
                    errors.append(f"{level.name}: {what} {getattr(level, what)}, no more than "
                                  f"{previous.name}'s {getattr(previous, what)}")
        previous = level
    return errors
