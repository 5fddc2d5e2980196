"""The none-dots levels: some dots already count as on though they look off; the clue tiles say which.

A board is drawn as rows of text: 'o' a dot that starts off, 'x' a dot that starts counting as on
(it looks off like the others), '#' a clue tile, '.' a gap. Each clue tile shows how many of the
dots touching it (the eight cells around) already count as on. Every board's clues leave exactly
one such set (none_dots_solver checks it), so a player can reason out which dots to tap: each dot
that starts off, once.
"""
import dot_parts as parts
import none_dots_solver as solver
import writer

SPACING = 10
BODY = 8.6
COLOR = parts.SKY

# level: (rows, difficulty, hint)
LEVELS = {
    28: (["#o#",
          "oox"], 3, "Some dots are on but look off. A number counts them around it."),
    38: (["#ooo",
          "xo#o",
          "x#xo"], 4, None),
    50: (["ooox",
          "o##o",
          "oxo#",
          "x#xo"], 5, None),
    82: (["ooo##",
          "#oxxx",
          "o#ooo",
          "xxo#o"], 7, None),
}


PIECE = parts.piece_template("NoneDotPiece", "dots/none_dot", (BODY, BODY), COLOR,
                             parts.circle(BODY / 2), BODY)


def templates():
    yield PIECE


def board(rows):
    dots, on, clues = solver.read(rows)
    values = solver.clue_values(rows)
    height, width = len(rows), max(len(line) for line in rows)
    off_point, on_point = parts.knob_points(BODY)
    names = {d: f"Dot{i + 1}" for i, d in enumerate(dots)}
    children = [parts.panel((width - 1) * SPACING + BODY, (height - 1) * SPACING + BODY, pad=1.5)]
    for i, c in enumerate(clues):
        children.append({
            "name": f"Clue{i + 1}",
            "position": parts.grid_position(c[0], c[1], height, width, SPACING, SPACING),
            "components": [parts.sprite("dots/clue", (BODY, BODY), order=2)],
            "children": [parts.number(values[c], (0, 0), BODY * 0.55, color=parts.INK)]})
    for d in dots:
        children.append(parts.piece(
            "NoneDotPiece", names[d],
            parts.grid_position(d[0], d[1], height, width, SPACING, SPACING),
            [{"type": "NoneDot", "isActive": d in on, "background": "Knob",
              "upPos": off_point, "downPos": on_point}]))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "NoneDots"}], "children": children}, names


# The rule that makes the mechanism what it is, for the rule check: without it every dot starts
# off and takes its tap.
RULE = "some dots already count as on: the clue tiles tell which"


def levels():
    for index, (rows, difficulty, hint) in LEVELS.items():
        b, names = board(rows)
        taps = solver.solve(rows)
        dots, _, _ = solver.read(rows)
        # The board lights 0.8 s after the solving tap and reports 0.4 s later.
        yield writer.Level(
            index=index, mechanism="NoneDots", board=b, restart="NoneDots.Restart", hint=hint,
            solution=[f"tap /Board/{names[d]}" for d in taps] + ["wait 1.2"],
            moves=len(taps), open_moves=len(dots), pieces=len(dots), difficulty=difficulty,
            rule=RULE, without=len(dots), wrong_first=len(dots) - len(taps))


def check():
    errors = []
    for index, (rows, _, _) in LEVELS.items():
        sets = solver.consistent_sets(rows)
        if len(sets) != 1:
            errors.append(f"Level{index}: the clues leave {len(sets)} sets of lit dots, not one")
        if solver.solve(rows) is None:
            errors.append(f"Level{index}: unsolvable")
    return errors
