"""A model of the three loop puzzles (loops, arrow loops, match loops) and a breadth-first search
for the shortest tap sequence that lights every piece.

A piece is a dict: "path" (its scene path, for "tap PATH" lines), "name" (its object name), "next"
(its nextName), "at" (world centre) and "radius" (its circle). A press lands on a world point and is
judged by every piece whose circle holds it, in hierarchy order, or in the reverse order when the
game runs its components backwards. The search only takes presses whose outcome is the same in
both orders, so its solution holds in either.

Standard library only.
"""
from collections import deque

import rules

LOOPS, ARROWS, MATCH = "Loops", "ArrowLoops", "MatchLoops"


def chain_name(kind, name):
    """The name a piece's rule compares: a loop drops the first three characters of its name."""
    return name[3:] if kind == LOOPS else name


def judge(kind, pieces, state, i, strict=False):
    """One piece's acceptance rule applied to state (lit mask, chain text); the new state. A wrong
    tap darkens every piece and empties the chain. `strict` takes each mechanism's own rule away
    (the rule check): a lit loop or ring refuses a press, an arrow lets only the nearest tile on
    its ray follow."""
    lit, chain = state
    p = pieces[i]
    me = chain_name(kind, p["name"])
    bit = 1 << i
    if strict and kind in (LOOPS, MATCH) and lit & bit:
        return 0, ""
    if strict and kind == ARROWS:
        if (chain == "" or chain.split()[0] == me) and not lit & bit:
            return lit | bit, p["next"]
        return 0, ""
    if kind == LOOPS:
        if chain == me or chain == "":
            return lit | bit, p["next"]
    elif kind == ARROWS:
        if (chain == "" or me in chain) and not lit & bit:
            return lit | bit, p["next"]
    elif kind == MATCH:
        if chain == "":
            return lit | bit, me
        if chain == me:
            return lit | bit, ""
    else:
        raise ValueError(kind)
    return 0, ""


def hits(pieces, point, margin=1e-6):
    x, y = point
    out = []
    for i, p in enumerate(pieces):
        dx, dy = x - p["at"][0], y - p["at"][1]
        if dx * dx + dy * dy <= (p["radius"] - margin) ** 2:
            out.append(i)
    return out


def press(kind, pieces, state, hit, strict=False):
    for i in hit:
        state = judge(kind, pieces, state, i, strict)
    return state


def actions(pieces, extra_points=()):
    """Candidate presses: every piece's centre ("tap PATH"), then the given world points
    ("tap-at X Y"); each with the pieces it hits."""
    out = []
    for p in pieces:
        out.append(("tap " + p["path"], hits(pieces, p["at"])))
    for x, y in extra_points:
        out.append((f"tap-at {x:g} {y:g}", hits(pieces, (x, y))))
    return [(line, h) for line, h in out if h]


def step(kind, pieces, state, hit, strict=False):
    """The state after a press, or None when the two component orders disagree."""
    forward = press(kind, pieces, state, hit, strict)
    backward = press(kind, pieces, state, list(reversed(hit)), strict)
    return forward if forward == backward else None


def rule_check(kind, pieces, best, start_chain="", extra_points=()):
    """(the shortest solution with the mechanism's rule taken away or None, wrong first presses).
    Match loops lose the overlap presses as well as the re-tap."""
    goal = (1 << len(pieces)) - 1
    start = (0, start_chain)

    def moves_of(strict, acts):
        def moves(s):
            for line, hit in acts:
                t = step(kind, pieces, s, hit, strict)
                if t is not None:
                    yield line, t
        return moves

    def solved(s):
        return s[0] == goal

    acts = actions(pieces, extra_points)
    without = rules.shortest(start, moves_of(True, actions(pieces)), solved)
    return without, rules.wrong_first(start, moves_of(False, acts), solved, best)


def solve(kind, pieces, start_chain="", extra_points=()):
    """Shortest list of play-script lines that lights every piece, or None."""
    acts = actions(pieces, extra_points)
    goal = (1 << len(pieces)) - 1
    start = (0, start_chain)
    prev = {start: None}
    queue = deque([start])
    while queue:
        s = queue.popleft()
        if s[0] == goal:
            lines = []
            while prev[s] is not None:
                s, line = prev[s]
                lines.append(line)
            return lines[::-1]
        for line, hit in acts:
            t = step(kind, pieces, s, hit)
            if t is None or t in prev:
                continue
            prev[t] = (s, line)
            queue.append(t)
    return None


def replay(kind, pieces, lines, start_chain="", extra_points=()):
    """The state after a list of lines (each must be a candidate press)."""
    table = dict(actions(pieces, extra_points))
    s = (0, start_chain)
    for line in lines:
        t = step(kind, pieces, s, table[line])
        if t is None:
            raise ValueError(f"{line}: the two component orders disagree")
        s = t
    return s


def measures(kind, pieces, start_chain="", extra_points=()):
    """(open, traps): presses accepted at the start, and how many of those can no longer reach
    the solve without a wrong tap (a dead end a player may walk into)."""
    acts = actions(pieces, extra_points)
    goal = (1 << len(pieces)) - 1
    start = (0, start_chain)

    def reaches(s):
        seen, queue = {s}, deque([s])
        while queue:
            u = queue.popleft()
            if u[0] == goal:
                return True
            for _, hit in acts:
                v = step(kind, pieces, u, hit)
                if v is None or v in seen or v[0] == 0:
                    continue  # a wrong tap is not a way forward
                seen.add(v)
                queue.append(v)
        return False

    open_moves = traps = 0
    for _, hit in acts:
        t = step(kind, pieces, start, hit)
        if t is None or t[0] == 0:
            continue
        open_moves += 1
        traps += not reaches(t)
    return open_moves, traps


def count_paths(succ, n, limit=2):
    """How many orders tap all n arrows exactly once, each next one among the last one's
    successors (succ[i]: a set of indices); stops counting at `limit`."""
    found = 0
    full = (1 << n) - 1

    def dfs(i, mask):
        nonlocal found
        if mask == full:
            found += 1
            return
        for j in succ[i]:
            if not mask & (1 << j):
                dfs(j, mask | (1 << j))
                if found >= limit:
                    return

    for s in range(n):
        dfs(s, 1 << s)
        if found >= limit:
            break
    return found
