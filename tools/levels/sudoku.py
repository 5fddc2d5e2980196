"""The digit puzzles' levels (10, 19, 36, 56, 76, 86): Latin squares and sudoku from their given
cells, and mine fields from their counts. sudoku_solver proves each has exactly one solution and
gives the fewest taps; the hint line of every level says its rule.

A cell to fill is a white square that starts blank; each tap steps it to the next picture. Given
cells are flat stone squares that a tap does not change. Once solved, every cell takes the palette
colour of its value.
"""
import writer
import sudoku_solver as solver

# The rule that makes the mechanism what it is, for the rule check. Taps step each cell on its
# own, so the rule lives in the reasoning: without it (squares: the blocks, or the columns where
# there are no blocks; fields: the corner neighbours of a count) the givens no longer fix one
# answer, and the level cannot be solved without guessing. The wrong first moves are the cells
# to fill whose value no single look at the givens fixes.
RULE = "the givens fix one answer: each digit once a line and block, each count its flags"
# Why a level is an exception to the curve, and why a level does not need its rule.
NOTES = {}
RULE_NOTES = {}

# The scene's palette, in ColorControl's order; light enough under the ink digits, and never the
# only thing that tells two values apart.
PALETTE = {
    "primaryBlack": "#2C3440FF", "secondaryBlack": "#4A5568FF", "grey": "#D8D3C7FF",
    "blue": "#8EC1E6FF", "green": "#86CDB0FF", "yellow": "#F3DE7EFF", "orange": "#EDB35EFF",
    "opacity": "#FFFFFF80",
}
# The solved colour of each digit, and of grass and flag.
DIGIT_COLOURS = {1: "Blue", 2: "Green", 3: "Yellow", 4: "Orange", 5: "Grey", 6: "Opacity"}
FIELD_COLOURS = {1: "Green", 2: "Orange"}

# (level, difficulty, hint, block (rows, cols) or None, cell size, the solution and the puzzle,
# one string a row, "." a cell to fill).
SQUARES = [
    (10, 2, "Tap a square to count up. Each row and column holds 1, 2 and 3 once.", None, 13,
     ["123", "231", "312"], ["..3", "2..", "312"]),
    (19, 3, "Each row and each column holds 1, 2, 3 and 4 once.", None, 11,
     ["4213", "1342", "2134", "3421"], [".2..", "134.", "2.34", ".42."]),
    (36, 5, "Each row, column and 2-by-2 block holds 1 to 4 once.", (2, 2), 10.5,
     ["4213", "3124", "1432", "2341"], [".2..", "31..", "....", ".3.1"]),
    (86, 9, "Each row, column and 2-by-3 block holds 1 to 6 once.", (2, 3), 7.6,
     ["236451", "415263", "521634", "643512", "162345", "354126"],
     ["2..4..", ".1..6.", "521..4", "64.5.2", ".6....", "...126"]),
]

# (level, difficulty, hint, cell size, the field: "*" a mine, "." safe ground, a digit a count).
FIELDS = [
    (56, 6, "Each number counts the flags around it. Tap once for grass, twice for a flag.", 7.8,
     [".13*5*", "..****", "2***6*", ".*5*.1", ".1.1.0"]),
    (76, 8, "Each number counts the flags around it: grass or flag in every square.", 7.8,
     ["*****", "2..5*", ".112*", "2*3..", "2*5**", "..**3"]),
]

GAP = 0.7          # between cells, world units
BLOCK_GAP = 1.6    # between blocks
# Each block stands on a slab of its own, darker than the board, so the blocks read as boxes and
# not only as a wider gap; the board shows between slabs.
SLAB_MARGIN = 0.45  # beyond the block's outer cells
SLAB = "#B8AC94FF"


def _r(v):
    return round(v, 3)


def _sprite(sprite, size, order):
    return {"type": "SpriteRenderer", "sprite": sprite, "order": order, "size": [_r(size), _r(size)]}


def _offsets(n, size, block):
    """Centres along one axis for n cells, blocks of `block` set apart a little further."""
    out, x = [], 0.0
    for i in range(n):
        if i and block and i % block == 0:
            x += BLOCK_GAP - GAP
        out.append(x)
        x += size + GAP
    mid = (out[0] + out[-1]) / 2
    return [v - mid for v in out]


def _cell(name, at, size, target, maximum, nums, colour, mine_field):
    return {
        "name": name, "position": [_r(at[0]), _r(at[1])],
        "components": [
            {"type": "BoxShape", "size": [_r(size), _r(size)]},
            {"type": "Sudoku", "nums": nums, "numShow": "Num", "numBackground": "Bg",
             "maxNumber": maximum, "targetNumber": target, "UiColors": colour,
             "GameType": "MineField" if mine_field else "Sudoku",
             # Hidden, a picture waits a little above its place and drops in when shown.
             "upPos": [0, _r(0.2 * size)], "downPos": [0, 0]}],
        "children": [
            {"name": "Bg", "components": [_sprite("numbers/cell", size, 2)]},
            {"name": "Num", "position": [0, _r(0.2 * size)], "components": [
                {"type": "SpriteRenderer", "sprite": "", "order": 4,
                 "size": [_r(0.72 * size), _r(0.72 * size)]}]},
        ],
    }


def _given(name, at, size, digit):
    return {
        "name": name, "position": [_r(at[0]), _r(at[1])],
        "components": [_sprite("numbers/given", size, 2),
                       {"type": "ColorPicker", "UiColors": "Grey"}],
        "children": [{"name": "Num", "components": [
            _sprite(f"numbers/d{digit}", 0.72 * size, 4)]}],
    }


def _slabs(xs, ys, size, block):
    """A slab under every block; its shape tells the game which cells share the block."""
    out = []
    for bi in range(len(ys) // block[0]):
        for bj in range(len(xs) // block[1]):
            bx = xs[bj * block[1]:(bj + 1) * block[1]]
            by = ys[bi * block[0]:(bi + 1) * block[0]]
            w = bx[-1] - bx[0] + size + 2 * SLAB_MARGIN
            h = by[0] - by[-1] + size + 2 * SLAB_MARGIN
            out.append({"name": f"Block{bi + 1}{bj + 1}",
                        "position": [_r((bx[0] + bx[-1]) / 2), _r((by[0] + by[-1]) / 2)],
                        "components": [
                            {"type": "SpriteRenderer", "sprite": "UI/board", "order": 1,
                             "color": SLAB, "size": [_r(w), _r(h)]},
                            {"type": "BoxShape", "size": [_r(w), _r(h)]},
                            {"type": "SudokuBox"}]})
    return out


def _board(children, half):
    cx, cy = writer.BOARD_CENTRE
    panel = {"name": "Panel", "components": [
        {"type": "SpriteRenderer", "sprite": "UI/board", "order": 0,
         "size": [_r(2 * half[0]), _r(2 * half[1])]}]}
    palette = dict({"type": "ColorControl"}, **PALETTE)
    return {"name": "Board", "position": [cx, cy],
            "components": [{"type": "SudokuControl"}, palette],
            "children": [panel] + children}


def _square_measures(block, answer, puzzle):
    n = len(answer)
    grid = _grid(puzzle)
    if block:
        weaker, _ = solver.count_latin(grid, n, None)
    else:
        weaker = _count_rows_only(grid, n)
    open_cells = 0
    for r in range(n):
        for c in range(n):
            if grid[r][c]:
                continue
            seen = set(grid[r]) | {grid[k][c] for k in range(n)}
            if block:
                br, bc = r - r % block[0], c - c % block[1]
                seen |= {grid[i][j] for i in range(br, br + block[0])
                         for j in range(bc, bc + block[1])}
            open_cells += len(set(range(1, n + 1)) - seen) > 1
    return (None if weaker != 1 else 0), open_cells


def _count_rows_only(grid, n):
    """Ways to fill the blanks when only the rows must hold each digit once (up to 2)."""
    ways = 1
    for row in grid:
        blanks = row.count(0)
        ways *= max(1, _factorial(blanks))
    return min(ways, 2)


def _factorial(k):
    out = 1
    for i in range(2, k + 1):
        out *= i
    return out


def _field_measures(field):
    rows, cols = len(field), len(field[0])
    clues = {(r, c): int(field[r][c]) for r in range(rows) for c in range(cols)
             if field[r][c].isdigit()}
    # Without the corner neighbours a count reads its four side cells only.
    mines = {(r, c) for r in range(rows) for c in range(cols) if field[r][c] == "*"}
    sides = {p: sum(1 for q in ((p[0] - 1, p[1]), (p[0] + 1, p[1]), (p[0], p[1] - 1),
                                (p[0], p[1] + 1)) if q in mines) for p in clues}
    weaker_fits = sides == clues
    decided = set()
    for (r, c), k in clues.items():
        near = [p for p in solver.neighbours(r, c, rows, cols) if p not in clues]
        if k == 0 or k == len(near):
            decided |= set(near)
    unknown = rows * cols - len(clues)
    return (0 if weaker_fits else None), unknown - len(decided)


def _level(index, difficulty, hint, rows, cells, size, block, make, measures=(None, 0)):
    """Lays out a grid; make(r, c, name, at) gives a cell or a given and its taps (None: given)."""
    n_rows, n_cols = rows
    xs = _offsets(n_cols, size, block[1] if block else 0)
    ys = [-y for y in _offsets(n_rows, size, block[0] if block else 0)]
    children, solution, tappable = [], [], 0
    if block:
        children += _slabs(xs, ys, size, block)
    for r in range(n_rows):
        for c in range(n_cols):
            obj, taps = make(r, c, (xs[c], ys[r]))
            children.append(obj)
            if taps is not None:
                tappable += 1
                solution += ["tap /Board/" + obj["name"]] * taps
    margin = 2.0
    half = (min(xs[-1] + size / 2 + margin, writer.BOARD_BOX.width / 2 - 0.1),
            min(ys[0] + size / 2 + margin, writer.BOARD_BOX.height / 2 - 0.1))
    return writer.Level(
        index=index, mechanism="Sudoku", board=_board(children, half),
        restart="SudokuControl.ResetLevel", hint=hint, solution=solution, moves=len(solution),
        open_moves=tappable, pieces=tappable, difficulty=difficulty, rule=RULE,
        without=None if measures[0] is None else len(solution), wrong_first=measures[1],
        note=NOTES.get(index, ""), rule_note=RULE_NOTES.get(index, ""))


def _square_level(index, difficulty, hint, block, size, answer, puzzle):
    n = len(answer)
    digits = [f"numbers/d{k}" for k in range(1, n + 1)]

    def make(r, c, at):
        v = int(answer[r][c])
        if puzzle[r][c] != ".":
            return _given(f"G{r + 1}{c + 1}", at, size, v), None
        cell = _cell(f"C{r + 1}{c + 1}", at, size, v, n, digits, DIGIT_COLOURS[v], False)
        return cell, solver.cell_taps(0, v, n)

    return _level(index, difficulty, hint, (n, n), None, size, block, make,
                  _square_measures(block, answer, puzzle))


def _field_level(index, difficulty, hint, size, field):
    rows, cols = len(field), len(field[0])
    pictures = ["numbers/grass", "numbers/mine"]

    def make(r, c, at):
        mark = field[r][c]
        if mark.isdigit():
            return _given(f"G{r + 1}{c + 1}", at, size, int(mark)), None
        target = 2 if mark == "*" else 1
        cell = _cell(f"C{r + 1}{c + 1}", at, size, target, 2, pictures, FIELD_COLOURS[target],
                     True)
        return cell, solver.cell_taps(0, target, 2, mine_field=True)

    return _level(index, difficulty, hint, (rows, cols), None, size, None, make,
                  _field_measures(field))


def levels():
    for plan in SQUARES:
        yield _square_level(*plan)
    for plan in FIELDS:
        yield _field_level(*plan)


def _grid(rows):
    return [[0 if ch == "." else int(ch) for ch in row] for row in rows]


def check():
    """Every square has one way to fill it, the written answer; every field's counts fit its mines
    and allow no other placing."""
    errors = []
    for index, _, _, block, _, answer, puzzle in SQUARES:
        n = len(answer)
        count, first = solver.count_latin(_grid(puzzle), n, block)
        if count != 1 or first != _grid(answer):
            errors.append(f"Level{index}: {count} ways to fill the square, or not the answer")
        for r in range(n):
            for c in range(n):
                if puzzle[r][c] not in (".", answer[r][c]):
                    errors.append(f"Level{index}: given {r + 1},{c + 1} is not the answer's")
    for index, _, _, _, field in FIELDS:
        rows, cols = len(field), len(field[0])
        mines = {(r, c) for r in range(rows) for c in range(cols) if field[r][c] == "*"}
        clues = {(r, c): int(field[r][c]) for r in range(rows) for c in range(cols)
                 if field[r][c].isdigit()}
        for (r, c), k in clues.items():
            if sum(1 for p in solver.neighbours(r, c, rows, cols) if p in mines) != k:
                errors.append(f"Level{index}: the count at {r + 1},{c + 1} is not {k}")
        count, found = solver.count_mines(clues, rows, cols)
        if count != 1 or found != mines:
            errors.append(f"Level{index}: {count} ways to place the mines")
    return errors
