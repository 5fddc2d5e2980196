"""Models of the clock puzzles' rules and breadth-first searches for their shortest solutions.

Angles follow the game: z is an object's rotation, counter-clockwise, kept in [0, 360) as whole
degrees; the clockwise reading of z is (360 - z) % 360. Each model mirrors its component's rules:

- clocks: a tap turns every hand whose box holds the tap point (hands that cross share a tap);
  solved when every hand's clockwise reading is its target.
- turn clocks: a tap on a hand turns each hand of its list by the tapped hand's step; solved when
  every `Some` hand stands at its target z and every `All` hand at the last hand's z.
- day clock: one drag; the lap windows are tracked frame by frame as the play script's `turn`
  moves the pointer (steps of at most 10 degrees).
- rotate clock: each release appends its position letter; solved when the record holds the target.
- loop clock: each release at a chain position visits it in order or restarts the chain.
"""
import math
from collections import deque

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


def count_states(start, moves):
    seen = {start}
    queue = deque([start])
    while queue:
        for _, nxt in moves(queue.popleft()):
            if nxt not in seen:
                seen.add(nxt)
                queue.append(nxt)
    return len(seen)


# ---- clocks: hands with boxes that may cross ----

class Hand:
    """A hand: pivot (board units), start z, step (z change per tap), target clockwise reading,
    and its tap box in its own frame: x in [-w/2, w/2], y in [back, length]."""

    def __init__(self, pivot, z, step, target, length, width, back):
        self.pivot, self.z, self.step, self.target = pivot, z % 360, step, target % 360
        self.length, self.width, self.back = length, width, back

    def local(self, z, p):
        a = math.radians(z)
        dx, dy = p[0] - self.pivot[0], p[1] - self.pivot[1]
        return dx * math.cos(a) + dy * math.sin(a), -dx * math.sin(a) + dy * math.cos(a)

    def margin(self, z, p):
        """Signed distance inside the box (negative outside)."""
        x, y = self.local(z, p)
        return min(self.width / 2 - abs(x), y - self.back, self.length - y)

    def world(self, z, x, y):
        a = math.radians(z)
        return (self.pivot[0] + x * math.cos(a) - y * math.sin(a),
                self.pivot[1] + x * math.sin(a) + y * math.cos(a))


def tap_regions(hands, zs, spacing=0.25):
    """Every set of hands one tap can hit at these angles, with the tap point that lies deepest
    in its region (farthest from every box edge, inside or out)."""
    best = {}
    for i, h in enumerate(hands):
        n_x = int(h.width / spacing)
        n_y = int((h.length - h.back) / spacing)
        for a in range(n_x + 1):
            for b in range(n_y + 1):
                p = h.world(zs[i], -h.width / 2 + a * h.width / n_x, h.back + b * (h.length - h.back) / n_y)
                hit, depth = [], float("inf")
                for j, o in enumerate(hands):
                    m = o.margin(zs[j], p)
                    if m > 0:
                        hit.append(j)
                    depth = min(depth, abs(m))
                key = tuple(hit)
                if key and (key not in best or depth > best[key][0]):
                    best[key] = (depth, p)
    return {k: v for k, v in best.items() if v[0] >= 0.3}


def solve_clocks(hands):
    cache = {}

    def moves(zs):
        if zs not in cache:
            cache[zs] = tap_regions(hands, zs)
        for hit, (_, p) in sorted(cache[zs].items()):
            nxt = list(zs)
            for j in hit:
                nxt[j] = (nxt[j] + hands[j].step) % 360
            yield (hit, p), tuple(nxt)

    def solved(zs):
        return all(abs(reading(z) - h.target) < 1 for z, h in zip(zs, hands))

    start = tuple(h.z for h in hands)
    path = bfs(start, moves, solved)
    return path, len(list(moves(start)))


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
    return bfs(start, moves, solved), sum(1 for t in turns if t), count_states(start, moves)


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


def solve_day_clock(start_reading, reference):
    """The shortest single drag (in degrees, a multiple of 30) that solves from the start."""
    for size in range(30, 1081, 30):
        for d in (size, -size):
            if day_clock_drag(start_reading, reference, d):
                return d
    return None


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

    return bfs((start, ""), moves, solved), positions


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

    start_state = (start, initial_target, tuple(False for _ in chain), "")
    return bfs(start_state, moves, solved), 6
