"""Models of the block puzzles' rules on a grid of cells, and a breadth-first search over their
boards for a shortest solution.

Cells are (column, row), row 0 at the top. Each model mirrors what the game's components do:

- slide blocks: the pressed block moves one cell unless a block (or a fixed stone, also tagged
  "Block") stands there or it is on the board's edge; one block per move;
- go-slide blocks: every block moves on each swipe; a barrier beside a block stops it, and a block
  looks past the blocks ahead of it (one pass over the blocks in their listed order), so a row
  pressed against a barrier keeps its shape. A move is taken only when it comes out the same in
  both component orders and leaves no two blocks in one cell;
- pusher blocks: every block moves on each swipe unless a barrier stands beside it or it is on the
  edge; blocks do not stop one another and may merge;
- box push: the pusher moves one cell; a box ahead moves one cell unless a barrier or another box
  stands behind it.
The solved test of the first three reads, at each check point, the name of the first listed block
standing there, and compares the string with the target.
"""
from collections import deque

DIRS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}
ORDER = ["left", "right", "up", "down"]


class Grid:
    """An n x n board of cells (the bound is the same on both axes), with barriers."""

    def __init__(self, n, barriers=()):
        self.n = n
        self.barriers = frozenset(barriers)
        self._steps = {}

    def pusher_steps(self, d):
        """{cell: where a pusher block there stands after a swipe d}: a barrier beside it or the
        bound keeps it in place. Built once per direction; the search asks for it at every
        state."""
        table = self._steps.get(d)
        if table is None:
            table = {}
            for x in range(self.n):
                for y in range(self.n):
                    c = (x, y)
                    to = step(c, d)
                    table[c] = c if to in self.barriers or self.on_edge(c, d) else to
            self._steps[d] = table
        return table

    def on_edge(self, cell, d):
        """The block stands on the bound on the side it moves to."""
        x, y = cell
        dx, dy = DIRS[d]
        return (dx < 0 and x == 0) or (dx > 0 and x == self.n - 1) or \
               (dy < 0 and y == 0) or (dy > 0 and y == self.n - 1)


def step(cell, d):
    return (cell[0] + DIRS[d][0], cell[1] + DIRS[d][1])


def names_on(points, blocks, names):
    """The name string: for each point, the first listed block there, or "-X"."""
    out = []
    for p in points:
        name = "-X"
        for i, b in enumerate(blocks):
            if b == p:
                name = names[i]
                break
        out.append(name)
    return "".join(out)


# ---- slide blocks ----
# A slide state keeps the blocks the target names in the target's order, then the other blocks'
# cells sorted: those are alike to the solved test, so their order is no part of the state. A move
# is (the moved block's cell, direction).

def slide_moves(grid, stones, keys, state):
    occupied = set(state) | set(stones)
    for i, cell in enumerate(state):
        for d in ORDER:
            if grid.on_edge(cell, d):
                continue
            to = step(cell, d)
            if to in occupied:
                continue
            rest = state[keys:i] + (to,) + state[i + 1:] if i >= keys else state[keys:]
            head = state[:i] + (to,) + state[i + 1:keys] if i < keys else state[:keys]
            yield (cell, d), head + tuple(sorted(rest))


# ---- go-slide blocks ----

def _look_past_flag(grid, state, i, d, listed, look_past=True):
    """Whether block i's side d is closed: its probe passes the blocks it meets in list order and
    then stands on a barrier (without the look-past, only a barrier right beside it closes it)."""
    probe = step(state[i], d)
    for j in listed:
        if look_past and state[j] == probe:
            probe = step(probe, d)
    return probe in grid.barriers


def go_slide_swipe(grid, state, d, reverse, look_past=True):
    listed = range(len(state))
    before = [_look_past_flag(grid, state, i, d, listed, look_past) for i in listed]
    now = list(state)
    run = reversed(listed) if reverse else listed
    for i in run:
        closed = before[i] or _look_past_flag(grid, tuple(now), i, d, listed, look_past)
        if closed or grid.on_edge(now[i], d):
            continue
        now[i] = step(now[i], d)
    return tuple(now)


def go_slide_moves(grid, state, look_past=True):
    for d in ORDER:
        a = go_slide_swipe(grid, state, d, False, look_past)
        if a == state or a != go_slide_swipe(grid, state, d, True, look_past):
            continue
        if len(set(a)) < len(a):
            continue  # blocks sharing a cell: the orders may part them differently later
        yield d, a


# ---- pusher blocks ----

def pusher_swipe(grid, state, d):
    ahead = grid.pusher_steps(d)
    return tuple(ahead[c] for c in state)


def pusher_moves(grid, state):
    for d in ORDER:
        a = pusher_swipe(grid, state, d)
        if a != state:
            yield d, a


# ---- box push ----

def box_moves(walls, state, pulls=False):
    """`pulls`: the rule taken away, so a box behind the pusher may follow it as it steps."""
    pusher, boxes = state
    for d in ORDER:
        to = step(pusher, d)
        if to in walls:
            continue
        back = (2 * pusher[0] - to[0], 2 * pusher[1] - to[1])
        if pulls and to not in boxes and back in boxes:
            yield d + " pulling", (to, tuple(sorted(pusher if b == back else b for b in boxes)))
        if to in boxes:
            beyond = step(to, d)
            if beyond in walls or beyond in boxes:
                continue
            nb = tuple(sorted(beyond if b == to else b for b in boxes))
            yield d, (to, nb)
        else:
            yield d, (to, boxes)


# ---- the search ----

def bfs(start, moves, solved, limit=3_000_000):
    """A shortest list of moves from `start` to a solved state, or None; also the number of
    states seen."""
    if solved(start):
        return [], 1
    parent = {start: None}
    queue = deque([start])
    while queue:
        s = queue.popleft()
        for move, t in moves(s):
            if t in parent:
                continue
            parent[t] = (s, move)
            if solved(t):
                path = []
                while parent[t] is not None:
                    t, m = parent[t]
                    path.append(m)
                return path[::-1], len(parent)
            if len(parent) >= limit:
                return None, len(parent)
            queue.append(t)
    return None, len(parent)


def reachable(start, moves, limit=3_000_000):
    seen = {start}
    queue = deque([start])
    while queue and len(seen) < limit:
        s = queue.popleft()
        for _, t in moves(s):
            if t not in seen:
                seen.add(t)
                queue.append(t)
    return seen


def solve_slide(grid, stones, blocks, names, points, target):
    """Each letter of `target` names one block (the word has no letter twice); the other blocks
    are fillers. Moves come back as (cell, direction)."""
    keyed = [blocks[names.index(ch)] for ch in target]
    others = sorted(b for b, nm in zip(blocks, names) if nm not in target)
    goal = tuple(points)
    keys = len(target)
    return bfs(tuple(keyed) + tuple(others), lambda s: slide_moves(grid, stones, keys, s),
               lambda s: s[:keys] == goal)


def solve_go_slide(grid, blocks, names, points, target):
    return bfs(tuple(blocks), lambda s: go_slide_moves(grid, s),
               lambda s: names_on(points, s, names) == target)


def solve_pusher(grid, blocks, names, points, target):
    return bfs(tuple(blocks), lambda s: pusher_moves(grid, s),
               lambda s: names_on(points, s, names) == target)


def solve_box(walls, pusher, boxes, targets):
    goal = frozenset(targets)
    start = (pusher, tuple(sorted(boxes)))
    return bfs(start, lambda s: box_moves(walls, s), lambda s: set(s[1]) <= goal)


def box_dead_start(walls, boxes, targets):
    """A box off every target in a corner of walls can never move again."""
    for b in boxes:
        if b in targets:
            continue
        x, y = b
        horiz = (x - 1, y) in walls or (x + 1, y) in walls
        vert = (x, y - 1) in walls or (x, y + 1) in walls
        if horiz and vert:
            return True
    return False
