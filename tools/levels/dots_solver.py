#!/usr/bin/env python3
"""Shortest solutions of dots levels.

Reads a level scene (assets/scenes/LevelN.json), finds every object with a Dot component and its
switch set, and searches breadth-first over the board's on/off states from all off to all on. A tap
flips every dot of the tapped dot's set, in order, so a dot listed twice is unchanged by it.

    tools/levels/dots_solver.py assets/scenes/Level3.json          # prints the shortest taps
    tools/levels/dots_solver.py --check assets/scenes/Level*.json  # each own solution is shortest

Standard library only.
"""
import argparse
import json
import sys
from collections import deque

import writer


def _walk(objects, parent_path, out):
    for o in objects:
        o = writer.expand(o)  # a template include as the loader builds it
        path = parent_path + "/" + o["name"]
        for c in o.get("components", []):
            if c.get("type") == "Dot":
                out[path] = c.get("dots", [])
        _walk(o.get("children", []), path, out)


def _resolve(owner, ref):
    if ref.startswith("/"):
        parts, base = ref[1:].split("/"), []
    else:
        parts, base = ref.split("/"), owner[1:].split("/")
    for p in parts:
        if p in ("", "."):
            continue
        if p == "..":
            if not base:
                raise ValueError(f"{owner}: path {ref!r} climbs above the scene root")
            base.pop()
        else:
            base.append(p)
    return "/" + "/".join(base)


def read_board(scene):
    """The dots of a scene as (paths, masks): masks[i] is the set of dots a tap on dot i flips."""
    found = {}
    _walk(scene.get("objects", []), "", found)
    paths = list(found)
    index = {p: i for i, p in enumerate(paths)}
    masks = []
    for p in paths:
        m = 0
        for ref in found[p]:
            target = _resolve(p, ref)
            if target not in index:
                raise ValueError(f"{p}: {ref!r} names no dot")
            m ^= 1 << index[target]  # listed twice: flipped twice
        masks.append(m)
    return paths, masks


def solve(masks, start=0):
    """A shortest tap sequence (dot indices) from `start` to all on, or None when there is none."""
    goal = (1 << len(masks)) - 1
    came = {start: None}
    queue = deque([start])
    while queue:
        s = queue.popleft()
        if s == goal:
            taps = []
            while came[s] is not None:
                s, i = came[s]
                taps.append(i)
            return taps[::-1]
        for i, m in enumerate(masks):
            t = s ^ m
            if t not in came:
                came[t] = (s, i)
                queue.append(t)
    return None


def solve_linear(masks, start=0):
    """A shortest tap sequence for boards too large to search state by state.

    Taps commute (each flips its set) and a dot tapped twice changes nothing, so a shortest
    solution taps each dot of some set once: the set is a solution of the linear system over
    GF(2) "the sets of the tapped dots add up to every dot". Gaussian elimination finds one; adding
    every combination of the null space's basis gives all of them, and the smallest is shortest.
    """
    n = len(masks)
    goal = ((1 << n) - 1) ^ start
    # One equation per dot j: the taps whose sets hold j must number odd.
    rows = [[sum(1 << i for i in range(n) if masks[i] >> j & 1), goal >> j & 1] for j in range(n)]
    pivots, r = [], 0
    for col in range(n):
        p = next((i for i in range(r, n) if rows[i][0] >> col & 1), None)
        if p is None:
            continue
        rows[r], rows[p] = rows[p], rows[r]
        for i in range(n):
            if i != r and rows[i][0] >> col & 1:
                rows[i][0] ^= rows[r][0]
                rows[i][1] ^= rows[r][1]
        pivots.append(col)
        r += 1
    if any(row[0] == 0 and row[1] for row in rows):
        return None
    free = [c for c in range(n) if c not in pivots]
    best = None
    for choice in range(1 << len(free)):
        x = sum(1 << f for k, f in enumerate(free) if choice >> k & 1)
        for i, col in enumerate(pivots):
            v = rows[i][1] ^ (bin(rows[i][0] & x).count("1") & 1)
            if v:
                x |= 1 << col
        if best is None or bin(x).count("1") < bin(best).count("1"):
            best = x
    return [i for i in range(n) if best >> i & 1]


def solution_lines(paths, taps):
    return ["tap " + paths[i] for i in taps]


def check_solution(paths, masks, lines):
    """Whether the play-script taps turn every dot on, and how many taps they take."""
    index = {p: i for i, p in enumerate(paths)}
    state, taps = 0, 0
    for line in lines:
        words = line.split()
        if words and words[0] == "tap" and len(words) == 2 and words[1] in index:
            state ^= masks[index[words[1]]]
            taps += 1
    return state == (1 << len(masks)) - 1, taps


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="+")
    ap.add_argument("--check", action="store_true",
                    help="check each level's own solution solves it in the fewest taps")
    args = ap.parse_args()
    bad = 0
    for file in args.levels:
        with open(file, encoding="utf-8") as f:
            scene = json.load(f)
        paths, masks = read_board(scene)
        best = solve(masks)
        if not paths:
            print(f"{file}: no dots")
            continue
        if best is None:
            print(f"{file}: {len(paths)} dots, unsolvable")
            bad += 1
            continue
        if args.check:
            solved, taps = check_solution(paths, masks, scene.get("solution", []))
            ok = solved and taps == len(best)
            print(f"{file}: {len(paths)} dots, shortest {len(best)}, own solution "
                  f"{'solves' if solved else 'does not solve'} in {taps} taps"
                  f"{'' if ok else '  <-- not a shortest solution'}")
            bad += not ok
        else:
            print(f"{file}: {len(paths)} dots, shortest {len(best)}")
            for line in solution_lines(paths, best):
                print("  " + line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())

