"""Models of the clock puzzles' rules and breadth-first searches for their shortest solutions.

Angles follow the game: z is an object's rotation, counter-clockwise, kept in [0, 360) as whole
degrees; the clockwise reading of z is (360 - z) % 360. Each model mirrors its component's rules:

- clocks: a hand's shape is its face's circle, so a press turns every hand whose face holds it
  (overlapping faces share a press); solved when every hand's clockwise reading is its target.
- turn clocks: a tap on a hand turns each hand of its list by the tapped hand's step; solved when
  every `Some` hand stands at its target z and every `All` hand at the last hand's z.
- day clock: one drag; the lap windows are tracked frame by frame as the play script's `turn`
  moves the pointer (steps of at most 10 degrees).
- rotate clock: each release appends its position letter; solved when the record holds the target.
- loop clock: each release at a chain position visits it in order or restarts the chain.
"""
import math
from collections import deque

import rules

LETTERS = [(0, "A"), (30, "B"), (40, "M"), (45, "T"), (60, "C"), (72, "1"), (80, "N"), (90, "D"),
           (120, "E"), (135, "U"), (144, "2"), (150, "F"), (160, "O"), (180, "G"), (200, "P"),
           (210, "H"), (216, "3"), (225, "V"), (240, "I"), (270, "J"), (280, "R"), (288, "4"),
           (300, "K"), (315, "Y"), (320, "S"), (330, "L")]


def letter(angle):
    for p, l in LETTERS:
        if abs(angle - p) < 1:
            return l
    return ""


def snap(reading, positions):
    s = 360 / positions
    for k in range(1, positions):
        if k * s - s / 2 <= reading < k * s + s / 2:
            return k * s
    return 0.0


def reading(z):
    return 360 - z if z > 0 else 0 - z


def bfs(start, moves, solved, limit=500000):
    """Shortest list of moves from `start`; `moves(state)` yields (move, next state)."""
    if solved(start):
        return []
    back = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        for move, nxt in moves(state):
            if nxt in back:
                continue
            back[nxt] = (state, move)
            if solved(nxt):
                path = []
                while back[nxt] is not None:
                    nxt, m = back[nxt]
                    path.append(m)
                return path[::-1]
            if len(back) > limit:
                raise RuntimeError("state space too large")
            queue.append(nxt)
    return None


def clocks_alone(faces):
    """The taps without the overlap rule (every tap turns one hand): each hand's own count,
    added up; None when a hand's step never reaches its target."""
    total = 0
    for h in faces:
        z, k = h.z, 0
        while abs(reading(z) - h.target) >= 1:
            z, k = (z + h.step) % 360, k + 1
            if k > 360:
                return None
        total += k
    return total


# ---- clocks whose whole face takes the press ----

class Face:
    """A hand whose shape is its face's circle: pivot, radius, start z, step, target reading. The
    circle does not change as the hand turns, so the presses open are the same in every state."""

    def __init__(self, pivot, radius, z, step, target):
        self.pivot, self.radius = pivot, radius
        self.z, self.step, self.target = z % 360, step, target % 360

    def margin(self, p):
        return self.radius - math.hypot(p[0] - self.pivot[0], p[1] - self.pivot[1])


def face_regions(faces, spacing=0.25, clear=0.6):
    """Every set of faces one press can hit, with the point deepest inside its region (at least
    `clear` from every rim, so a finger's slip keeps the same set)."""
    left = min(f.pivot[0] - f.radius for f in faces)
    right = max(f.pivot[0] + f.radius for f in faces)
    bottom = min(f.pivot[1] - f.radius for f in faces)
    top = max(f.pivot[1] + f.radius for f in faces)
    best = {}
    y = bottom
    while y <= top:
        x = left
        while x <= right:
            margins = [f.margin((x, y)) for f in faces]
            hit = tuple(i for i, m in enumerate(margins) if m > 0)
            depth = min(abs(m) for m in margins)
            if hit and (hit not in best or depth > best[hit][0]):
                best[hit] = (depth, (round(x, 3), round(y, 3)))
            x += spacing
        y += spacing
    return {k: v for k, v in best.items() if v[0] >= clear}


def solve_faces(faces):
    """(shortest presses as (hit, point), open presses, wrong first presses, presses without the
    crossing rule)."""
    regions = sorted(face_regions(faces).items())

    def moves(zs):
        for hit, (_, p) in regions:
            nxt = list(zs)
            for j in hit:
                nxt[j] = (nxt[j] + faces[j].step) % 360
            yield (hit, p), tuple(nxt)

    def solved(zs):
        return all(abs(reading(z) - f.target) < 1 for z, f in zip(zs, faces))

    start = tuple(f.z for f in faces)
    path = bfs(start, moves, solved)
    if path is None:
        return None, len(regions), 0, None
    return (path, len(regions), rules.wrong_first(start, moves, solved, len(path)),
            clocks_alone(faces))


# ---- turn clocks ----

def solve_turn_clocks(zs, steps, turns, kinds, targets):
    """kinds: "Some" or "All" per hand; the last hand is the reference of the All hands."""
    n = len(zs)

    def moves(state):
        for i in range(n):
            if not turns[i]:
                continue
            nxt = list(state)
            for j in turns[i]:
                nxt[j] = (nxt[j] + steps[i]) % 360
            yield i, tuple(nxt)

    def solved(state):
        ref = state[-1]
        return all((state[i] == targets[i]) if kinds[i] == "Some" else (state[i] == ref)
                   for i in range(n))

    start = tuple(z % 360 for z in zs)
    path = bfs(start, moves, solved)
    wrong = rules.wrong_first(start, moves, solved, len(path)) if path else 0
    return path, sum(1 for t in turns if t), wrong


# ---- day clock ----

def day_clock_drag(start_reading, reference, degrees):
    """Whether one drag of `degrees` (clockwise +) from the hand at `start_reading`, moved as the
    play script's turn moves it, solves the level against `reference`."""
    first = half = second = False
    steps = max(1, math.ceil(abs(degrees) / 10 - 1e-9))
    r = start_reading
    for i in range(1, steps + 1):
        r = (start_reading + degrees * i / steps) % 360
        near_top = abs(r - 360) < 20
        first = first or near_top
        half = half or (first and abs(r - 180) < 20)
        second = second or (near_top and half)
    hour = snap(r, 12)
    return second and abs(hour - reference) < 20


def solve_day_clock(start_reading, reference, laps=day_clock_drag):
    """The shortest single drag (in degrees, clockwise +, a multiple of 10) that solves from the
    start, or None; `laps` judges a drag."""
    for size in range(10, 1081, 10):
        for d in (size, -size):
            if laps(start_reading, reference, d):
                return d
    return None


def whole_turns(start_reading, reference, degrees):
    """The day clock without its lap windows: a day counted as two whole turns of the drag."""
    return abs(degrees) >= 720 and abs(snap((start_reading + degrees) % 360, 12) - reference) < 20


def day_clock_ways(start_reading, reference):
    """The shortest solving drag each way round: {+1: clockwise degrees, -1: counter-clockwise}."""
    ways = {}
    for size in range(10, 1081, 10):
        for sign in (1, -1):
            if sign not in ways and day_clock_drag(start_reading, reference, sign * size):
                ways[sign] = size
    return ways


def hours(degrees):
    """A drag measured as the player hears it: the hour ticks it passes (one every 30 degrees)."""
    return math.ceil(abs(degrees) / 30 - 1e-9)


# ---- rotate clock and loop clock: releases at dial positions ----

def dial_turn(current, target):
    """The signed turn (clockwise +) from one position to another, the short way; 0 is a tap."""
    d = (target - current) % 360
    return d - 360 if d > 180 else d


def solve_rotate_clock(positions, start, target):
    angles = [360 * k / positions for k in range(positions)]

    def moves(state):
        at, record = state
        for a in angles:
            rec = (record + letter(a))[-len(target):]
            # Only the part of the record that can still start the target matters.
            while rec and not target.startswith(rec) and target not in rec:
                rec = rec[1:]
            yield a, (a, rec)

    def solved(state):
        return target in state[1]

    def exact(state):
        """Without the substring rule: a wrong release spoils the record for good."""
        for a, (b, rec) in moves(state):
            if target.startswith(state[1] + letter(b)):
                yield a, (b, rec)

    start_state = (start, "")
    path = bfs(start_state, moves, solved)
    wrong = rules.wrong_first(start_state, moves, solved, len(path)) if path else 0
    return path, positions, wrong, rules.shortest(start_state, exact, solved)


def solve_loop_clock(start, chain, initial_target=""):
    """chain: list of (letter, next letter) in the scene's step order; a six-position dial."""
    angles = [60.0 * k for k in range(6)]

    def moves(state):
        at, target, visited, current = state
        for a in angles:
            cur = letter(a) or current
            tgt, vis = target, list(visited)
            for i, (step, nxt) in enumerate(chain):
                if step != cur:
                    continue
                if tgt == step or tgt == "":
                    vis[i] = True
                    tgt = nxt
                else:
                    vis = [False] * len(chain)
                    tgt = nxt
            yield a, (a, tgt, tuple(vis), cur)

    def solved(state):
        return all(state[2])

    def in_order(state):
        """Without the loop: the chain counts only from its first picture."""
        for a, nxt in moves(state):
            if any(nxt[2]) and not nxt[2][0]:
                continue
            yield a, nxt

    start_state = (start, initial_target, tuple(False for _ in chain), "")
    path = bfs(start_state, moves, solved)
    wrong = rules.wrong_first(start_state, moves, solved, len(path)) if path else 0
    return path, 6, wrong, rules.shortest(start_state, in_order, solved)
