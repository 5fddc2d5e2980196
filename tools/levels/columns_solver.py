"""Models of the two column puzzles and breadth-first searches for their shortest solutions.

Column blocks: each column is a stack of slots, top slot first in the scene; a move takes a
column's top block to another column that has a free top slot and whose top block is not smaller
(an empty column takes any block). The board is solved when the goal columns, read top slot first
with "X" for an empty slot, spell the target string.

Water columns: each column holds a number of units up to its capacity; a pour moves everything
from the source into the other column when it fits, otherwise as much as fits. The board is solved
when some target column holds exactly its target volume.

States are tuples, moves are (source, destination) column indices; a solution is the shortest list
of moves from the start, or None when the goal cannot be reached.
"""

from collections import deque

EMPTY = "X"  # what an empty slot reads as


def _bfs(start, is_goal, moves_from):
    """Shortest path of moves from `start` to a state that `is_goal` accepts. Returns
    (moves, reachable_states) with moves None when no goal is reachable."""
    if is_goal(start):
        return [], 1
    parent = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        for move, nxt in moves_from(state):
            if nxt in parent:
                continue
            parent[nxt] = (state, move)
            if is_goal(nxt):
                path = []
                s = nxt
                while parent[s] is not None:
                    s, m = parent[s]
                    path.append(m)
                return path[::-1], len(parent)
            queue.append(nxt)
    return None, len(parent)


# ---- Column blocks ----

class BlockBoard:
    """slots[c]: slot count of column c. blocks: list of (value, name). start[c]: block indices in
    column c from the bottom up. goal: indices of the columns read for the target, in reading
    order. target: the string those columns spell when solved."""

    def __init__(self, slots, blocks, start, goal, target):
        self.slots = list(slots)
        self.blocks = list(blocks)
        self.start = tuple(tuple(c) for c in start)
        self.goal = list(goal)
        self.target = target
        for c, stack in enumerate(self.start):
            if len(stack) > self.slots[c]:
                raise ValueError(f"column {c} holds more blocks than slots")
            for lower, upper in zip(stack, stack[1:]):
                if self.blocks[upper][0] > self.blocks[lower][0]:
                    raise ValueError(f"column {c}: a larger block rests on a smaller one")
        for value, name in self.blocks:
            if not 0 <= value < 10 or name == EMPTY or not name:
                raise ValueError(f"block {name!r} of value {value}: values 0 to 9, names not X")

    def read(self, state):
        out = []
        for c in self.goal:
            stack = state[c]
            for slot in range(self.slots[c]):  # top slot first
                level = self.slots[c] - 1 - slot  # index from the bottom
                out.append(self.blocks[stack[level]][1] if level < len(stack) else EMPTY)
        return "".join(out)

    def can_move(self, state, a, b):
        if a == b or not state[a] or len(state[b]) >= self.slots[b]:
            return False
        moving = self.blocks[state[a][-1]][0]
        return not state[b] or moving <= self.blocks[state[b][-1]][0]

    def moves_from(self, state):
        n = len(state)
        for a in range(n):
            for b in range(n):
                if self.can_move(state, a, b):
                    nxt = list(state)
                    nxt[b] = state[b] + (state[a][-1],)
                    nxt[a] = state[a][:-1]
                    yield (a, b), tuple(nxt)

    def solve(self):
        return _bfs(self.start, lambda s: self.read(s) == self.target, self.moves_from)

    def open_moves(self):
        return sum(1 for _ in self.moves_from(self.start))


# ---- Water columns ----

class WaterBoard:
    """caps[c]: capacity of column c; start[c]: its units at the start; targets: {column: volume}."""

    def __init__(self, caps, start, targets):
        self.caps = list(caps)
        self.start = tuple(start)
        self.targets = dict(targets)
        for c, (cap, vol) in enumerate(zip(self.caps, self.start)):
            if not 0 <= vol <= cap:
                raise ValueError(f"column {c}: {vol} units in a capacity of {cap}")
        for c, v in self.targets.items():
            if not 0 <= v <= self.caps[c]:
                raise ValueError(f"column {c}: target {v} outside its capacity")

    def is_goal(self, state):
        return any(state[c] == v for c, v in self.targets.items())

    def pour(self, state, a, b):
        poured = min(state[a], self.caps[b] - state[b])
        nxt = list(state)
        nxt[a] -= poured
        nxt[b] += poured
        return tuple(nxt)

    def moves_from(self, state):
        n = len(state)
        for a in range(n):
            if state[a] == 0:
                continue  # an empty column cannot be selected
            for b in range(n):
                if b != a:
                    yield (a, b), self.pour(state, a, b)

    def solve(self):
        return _bfs(self.start, self.is_goal, self.moves_from)

    def open_moves(self):
        """Pours at the start that change something."""
        return len({nxt for _, nxt in self.moves_from(self.start) if nxt != self.start})
