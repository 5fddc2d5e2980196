"""A model of the digit puzzles: the logic that fixes every cell's target (a Latin square or sudoku
from its given cells, a mine field from its counts), proven to have exactly one solution, and the
shortest taps that reach it.

Cells are independent: a tap steps one cell along its own cycle (0, 1, ..., max, 0 for plain
cells; 1, ..., max, 1 for mine-field cells), so a breadth-first search of one cell's cycle gives its
fewest taps and the board's shortest solution is their sum, in any order.

Standard library only.
"""
from collections import deque


def count_latin(grid, n, box=None, limit=2):
    """How many ways (up to `limit`) to fill the zeros of an n x n grid so that every row, column
    and, with box = (rows, cols), every block holds 1..n once. Returns (count, first solution)."""
    g = [row[:] for row in grid]
    found = [0, None]

    def ok(r, c, v):
        if any(g[r][k] == v for k in range(n)) or any(g[k][c] == v for k in range(n)):
            return False
        if box:
            br, bc = r - r % box[0], c - c % box[1]
            for i in range(br, br + box[0]):
                for j in range(bc, bc + box[1]):
                    if g[i][j] == v:
                        return False
        return True

    def empties():
        best = None
        for r in range(n):
            for c in range(n):
                if g[r][c] == 0:
                    opts = [v for v in range(1, n + 1) if ok(r, c, v)]
                    if best is None or len(opts) < len(best[2]):
                        best = (r, c, opts)
        return best

    def go():
        e = empties()
        if e is None:
            found[0] += 1
            if found[1] is None:
                found[1] = [row[:] for row in g]
            return
        r, c, opts = e
        for v in opts:
            g[r][c] = v
            go()
            g[r][c] = 0
            if found[0] >= limit:
                return

    go()
    return found[0], found[1]


def neighbours(r, c, rows, cols):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 0 <= r + dr < rows and 0 <= c + dc < cols:
                yield r + dr, c + dc


def count_mines(clues, rows, cols, limit=2):
    """clues: {(r, c): count} on cells that hold no mine. Every other cell is a mine or not; each
    count is the number of mines among its eight neighbours. Returns (count, first solution as a set
    of mine cells), counting up to `limit`."""
    unknown = [(r, c) for r in range(rows) for c in range(cols) if (r, c) not in clues]
    mines = set()
    found = [0, None]

    def consistent(upto):
        decided = set(unknown[:upto])
        for (r, c), k in clues.items():
            near = list(neighbours(r, c, rows, cols))
            have = sum(1 for p in near if p in mines)
            open_ = sum(1 for p in near if p not in decided and p not in clues)
            if have > k or have + open_ < k:
                return False
        return True

    def go(i):
        if not consistent(i):
            return
        if i == len(unknown):
            found[0] += 1
            if found[1] is None:
                found[1] = set(mines)
            return
        for mine in (False, True):
            if mine:
                mines.add(unknown[i])
            go(i + 1)
            mines.discard(unknown[i])
            if found[0] >= limit:
                return

    go(0)
    return found[0], found[1]


def cell_taps(start, target, maximum, mine_field=False):
    """Fewest taps that take one cell from `start` to `target`, by breadth-first search of its
    cycle; None if it cannot get there."""
    def after(v):
        v = v + 1 if v < maximum else (0 if v == maximum else v)
        return 1 if mine_field and v == 0 else v  # a mine cell shows 0 as 1

    seen = {start: 0}
    queue = deque([start])
    while queue:
        v = queue.popleft()
        if v == target:
            return seen[v]
        w = after(v)
        if w not in seen:
            seen[w] = seen[v] + 1
            queue.append(w)
    return None
