"""Shortest solutions of loop-dots boards: a model of the rules and a breadth-first search.

A board is a dict {dot name: name of the dot it names next}. The first tap of a chain (and the first
after every reset) may fall on any dot; after that only the dot named by the last dot switched on is
accepted, and only while it is off. Anything else switches every dot off, so a shortest solution
never makes a wrong tap: it is a start from which the chain runs through every dot.
"""
from collections import deque


def solve(chain):
    """The shortest tap sequence (dot names) that switches every dot on, or None."""
    dots = sorted(chain)
    bit = {d: 1 << i for i, d in enumerate(dots)}
    goal = (1 << len(dots)) - 1
    start = (0, None)  # (lit dots, expected dot: None while any dot may be tapped)
    came = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        lit, expected = state
        if lit == goal:
            taps = []
            while came[state] is not None:
                state, d = came[state]
                taps.append(d)
            return taps[::-1]
        for d in dots:
            if (expected is not None and d != expected) or lit & bit[d]:
                continue  # a reset: back to the start, never shorter
            nxt = (lit | bit[d], chain[d])
            if nxt not in came:
                came[nxt] = (state, d)
                queue.append(nxt)
    return None


def starts(chain):
    """The dots from which the chain runs through every dot."""
    good = []
    for s in sorted(chain):
        seen, d = [], s
        while d not in seen:
            seen.append(d)
            d = chain[d]
        if len(seen) == len(chain):
            good.append(s)
    return good
