"""The snake-dots levels: draw one path from the ringed dot through every dot of a grid.

Each board is drawn as rows of text ('S' a first dot, 'o' a dot, '.' a gap). Dots stand 8.5 world
units apart along the world axes, as the snake dots' neighbour test expects; a track joins every
pair of neighbours so the grid's moves are on the board, and lights while the path runs along it.
The solution drags through the path that snake_dots_solver finds: press on the first dot, a move
onto each next dot, release.
"""
import dot_parts as parts
import snake_dots_solver as solver
import writer

SPACING = 8.5  # the grid's spacing, fixed by the snake dots' neighbour test
BODY = 6.4     # a dot's body across
COLOR = parts.VERMILION

# level: (board rows, difficulty 1 to 10, hint)
LEVELS = {
    15: (["Soo",
          "ooo"], 2, "Drag from the ringed dot through every dot."),
    21: (["oooo",
          "oooo",
          "oS.o"], 3, None),
    41: ([".ooo",
          "oooo",
          "oooo",
          "So.o"], 5, None),
    65: (["ooSoo",
          "ooooo",
          ".oo.o",
          "ooooo",
          ".oooo"], 6, None),
    83: (["oo.ooo",
          "oooo..",
          "o.oooo",
          "oooSoo",
          "oooooo"], 8, None),
    97: (["o.oooo",
          "ooooSo",
          ".oooo.",
          "oooooo",
          "ooooSo",
          "oooooo"], 9, "Two dots are ringed: only one of them starts a path through every dot."),
}


PIECE = parts.piece_template("SnakeDotPiece", "dots/snake_dot", (BODY, BODY), COLOR,
                             parts.circle(BODY / 2), BODY)


def templates():
    yield PIECE


def names(rows):
    return {cell: f"Dot{i + 1}" for i, cell in enumerate(sorted(solver.cells(rows)))}


def board(rows):
    cells = solver.cells(rows)
    name = names(rows)
    height, width = len(rows), max(len(line) for line in rows)

    def at(cell):
        return parts.grid_position(cell[0], cell[1], height, width, SPACING, SPACING)

    children = [parts.panel((width - 1) * SPACING + BODY * 1.2, (height - 1) * SPACING + BODY * 1.2,
                            pad=1.2)]
    # Tracks first, under the dots: one between every pair of neighbours.
    for (y, x) in sorted(cells):
        for n, turn in (((y, x + 1), 0), ((y + 1, x), 90)):
            if n in cells:
                a, b = at((y, x)), at(n)
                children.append({
                    "name": f"Track{name[(y, x)][3:]}_{name[n][3:]}",
                    "position": [parts.r((a[0] + b[0]) / 2), parts.r((a[1] + b[1]) / 2)],
                    "rotation": turn,
                    "components": [parts.sprite("dots/track", (SPACING, 1.8), "#E7C9B8FF", 1),
                                   {"type": "SnakeTrack", "from": f"../{name[(y, x)]}",
                                    "to": f"../{name[n]}"}]})
    off, on = parts.knob_points(BODY)
    for cell in sorted(cells):
        first = cells[cell] == "S"
        mark = [{"name": "FirstMark", "components": [
            parts.sprite("dots/snake_first", (BODY * 1.2, BODY * 1.2), parts.INK, 3)]}]
        children.append(parts.piece(
            "SnakeDotPiece", name[cell], at(cell),
            [{"type": "SnakeDot", "isFirstDot": first, "blueBackground": "Knob",
              "upPos": off, "downPos": on}], mark if first else ()))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "SnakeDots"}], "children": children}


def solution(rows):
    found = solver.search(rows)
    if found["first"] is None:
        raise SystemExit(f"snake dots: no path through {rows}")
    name = names(rows)
    path = found["first"]
    return ([f"press /Board/{name[path[0]]}"] + [f"move /Board/{name[c]}" for c in path[1:]] +
            ["release"]), found


# The rule that makes the mechanism what it is. Every path enters each dot once, so the rule
# shapes the dead ends (the wrong first moves), never the length.
RULE = "the path enters only neighbours that are not on yet"
RULE_NOTE = "every path enters each dot once: the rule makes the dead ends, not the length"


def wrong_first(rows):
    """First steps after which no path runs through every dot."""
    board = solver.cells(rows)
    firsts = [c for c, ch in board.items() if ch == "S"]
    wrong = 0
    for f in firsts:
        for n in solver.neighbours(board, f):
            if board[n] == "S":
                continue
            lit = set(firsts) | {n}

            def walk(head):
                if len(lit) == len(board):
                    return True
                for m in solver.neighbours(board, head):
                    if m not in lit:
                        lit.add(m)
                        if walk(m):
                            return True
                        lit.discard(m)
                return False

            wrong += not walk(n)
    return wrong


def levels():
    for index, (rows, difficulty, hint) in LEVELS.items():
        lines, found = solution(rows)
        cells = solver.cells(rows)
        firsts = [c for c, ch in cells.items() if ch == "S"]
        open_moves = len({n for f in firsts for n in solver.neighbours(cells, f)
                          if cells[n] != "S"})
        yield writer.Level(
            index=index, mechanism="SnakeDots", board=board(rows),
            restart="SnakeDots.RestartGame", hint=hint, solution=lines,
            moves=len(cells) - len(firsts), open_moves=open_moves, pieces=len(cells),
            difficulty=difficulty, rule=RULE, without=len(cells) - len(firsts),
            rule_note=RULE_NOTE, wrong_first=wrong_first(rows))


def check():
    errors = []
    for index, (rows, _, hint) in LEVELS.items():
        found = solver.search(rows)
        if not found["complete"]:
            errors.append(f"Level{index}: the path search ran out of budget")
        if found["first"] is None or not solver.is_solution(rows, found["first"]):
            errors.append(f"Level{index}: no path through every dot")
        firsts = [c for c, ch in solver.cells(rows).items() if ch == "S"]
        good = solver.starts(rows)
        if hint and "either" in hint and len(good) < len(firsts):
            errors.append(f"Level{index}: the hint offers either ringed dot, but only "
                          f"{len(good)} of {len(firsts)} start a path through every dot")
    return errors
