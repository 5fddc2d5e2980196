"""None-dots boards: which dots already count as on, read from the clue tiles, and the shortest taps.

A board is drawn as rows of text: 'o' a dot that starts off, 'x' a dot that already counts as on
(it looks off like the others), '#' a clue tile, '.' a gap. A clue tile shows how many of the dots
around it (the eight cells that touch it) already count as on. A board is fair when the clues leave
one possible set of such dots; a tap flips only the tapped dot, so the shortest solution taps each
dot that starts off once, and a breadth-first search over the flips confirms it.
"""
from collections import deque


def read(rows):
    dots = [(y, x) for y, line in enumerate(rows) for x, ch in enumerate(line) if ch in "ox"]
    on = {c for c in dots if rows[c[0]][c[1]] == "x"}
    clues = [(y, x) for y, line in enumerate(rows) for x, ch in enumerate(line) if ch == "#"]
    return dots, on, clues


def around(cell, dots):
    y, x = cell
    return [d for d in dots if d != cell and abs(d[0] - y) <= 1 and abs(d[1] - x) <= 1]


def clue_values(rows):
    dots, on, clues = read(rows)
    return {c: sum(1 for d in around(c, dots) if d in on) for c in clues}


def consistent_sets(rows, limit=2):
    """Up to `limit` sets of on-dots that agree with every clue (fair boards have exactly one).
    A backtracking search, dot by dot, that drops a branch once a clue can no longer be met."""
    dots, _, clues = read(rows)
    values = clue_values(rows)
    watch = {c: around(c, dots) for c in clues}
    place = {d: i for i, d in enumerate(dots)}
    found, on = [], set()

    def fits(upto):
        for c in clues:
            have = sum(1 for d in watch[c] if d in on)
            open_ = sum(1 for d in watch[c] if place[d] >= upto)
            if have > values[c] or have + open_ < values[c]:
                return False
        return True

    def walk(i):
        if len(found) >= limit or not fits(i):
            return
        if i == len(dots):
            found.append(set(on))
            return
        walk(i + 1)
        on.add(dots[i])
        walk(i + 1)
        on.discard(dots[i])

    walk(0)
    return found


def solve(rows):
    """A shortest tap sequence (dot cells) from the starting states to every dot on."""
    dots, on, _ = read(rows)
    start = sum(1 << i for i, d in enumerate(dots) if d in on)
    goal = (1 << len(dots)) - 1
    came = {start: None}
    queue = deque([start])
    while queue:
        s = queue.popleft()
        if s == goal:
            taps = []
            while came[s] is not None:
                s, i = came[s]
                taps.append(dots[i])
            return taps[::-1]
        for i in range(len(dots)):
            t = s ^ 1 << i
            if t not in came:
                came[t] = (s, i)
                queue.append(t)
    return None
