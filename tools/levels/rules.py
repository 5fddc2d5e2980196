"""The rule check of the levels: each mechanism names the rule that makes it what it is, and its
solver runs once more with that rule taken away. A level needs its rule when the search without
it finds no solution or only a longer one; for a rule that forbids (a box is only pushed, never
pulled) a shorter one counts too: either way the rule shapes the level. The same searches count
the plausible wrong first moves: the moves open at the start after which no shortest solution
remains.

Not a generator (it defines no levels()); the generators call it and hand the figures to the
writer's Level, and make_levels prints and checks them.
"""

class TooLarge(Exception):
    """The search ran past its budget of states."""


def shortest(start, moves, solved, limit=2_000_000, depth=None):
    """The length of a shortest solution from `start`, or None when there is none (within `depth`
    moves, when given). `moves(state)` yields (move, next state)."""
    if solved(start):
        return 0
    seen = {start}
    frontier = [start]
    length = 0
    while frontier and (depth is None or length < depth):
        length += 1
        nxt = []
        for s in frontier:
            for _, t in moves(s):
                if t in seen:
                    continue
                if solved(t):
                    return length
                seen.add(t)
                nxt.append(t)
        if len(seen) > limit:
            raise TooLarge(f"more than {limit} states")
        frontier = nxt
    return None


def wrong_first(start, moves, solved, best, limit=2_000_000):
    """How many distinct first moves (those that change the board) begin no shortest solution.

    One breadth-first search to the depth of the shortest solution keeps, for every state, the
    states of the layer before that lead to it; walking back from the solved states of the last
    layer marks every state on a shortest solution."""
    if best == 0:
        return 0
    depth = {start: 0}
    before = {start: []}
    layer = [start]
    goals = []
    for d in range(1, best + 1):
        nxt = []
        for s in layer:
            for _, t in moves(s):
                if t not in depth:
                    depth[t] = d
                    before[t] = [s]
                    nxt.append(t)
                elif depth[t] == d:
                    before[t].append(s)
        if len(depth) > limit:
            raise TooLarge(f"more than {limit} states")
        layer = nxt
    goals = [s for s in layer if solved(s)]
    on_path = set(goals)
    stack = list(goals)
    while stack:
        for p in before[stack.pop()]:
            if p not in on_path:
                on_path.add(p)
                stack.append(p)
    firsts = {t for _, t in moves(start) if t != start}
    return sum(1 for t in firsts if t not in on_path)


def needs(moves, without):
    """Whether a level with a shortest solution of `moves` needs its rule, given the shortest
    solution `without` it (None: none)."""
    return without is None or without != moves


def describe(moves, without):
    """The report's cell: yes (no solution without the rule), yes (N moves without it), no."""
    if without is None:
        return "yes: none"
    if without != moves:
        return f"yes: {without}"
    return "no"
