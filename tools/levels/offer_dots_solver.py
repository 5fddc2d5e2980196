"""Shortest solutions of offer-dots boards: a model of the rules and a breadth-first search.

A board is a list of dots, each a pair of contents (short strings). The first tap of a chain takes
any dot and makes its joined pair the active content; a later tap is accepted when one of the
tapped dot's contents occurs in the active content (a substring test: an empty content matches
anything), lit dots included, and the tapped dot's pair becomes the active content. Any other tap
switches every dot off, so a shortest solution never makes one. The search runs over (lit dots,
chain head).
"""
from collections import deque

import rules


def accepts(active, dot):
    return dot[0] in active or dot[1] in active


def solve(dots):
    """The shortest tap sequence (dot indices) that switches every dot on, or None."""
    goal = (1 << len(dots)) - 1
    start = (0, "")
    came = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        lit, active = state
        if lit == goal:
            taps = []
            while came[state] is not None:
                state, i = came[state]
                taps.append(i)
            return taps[::-1]
        for i, dot in enumerate(dots):
            if active and not accepts(active, dot):
                continue  # a reset: back to the start, never shorter
            nxt = (lit | 1 << i, dot[0] + dot[1])
            if nxt not in came:
                came[nxt] = (state, i)
                queue.append(nxt)
    return None


def rule_check(dots, best):
    """(shortest without the lit-dot re-tap or None, wrong first taps)."""
    goal = (1 << len(dots)) - 1

    def moves_of(retap):
        def moves(state):
            lit, active = state
            for i, dot in enumerate(dots):
                if (active and not accepts(active, dot)) or (not retap and lit >> i & 1):
                    yield i, (0, "")
                else:
                    yield i, (lit | 1 << i, dot[0] + dot[1])
        return moves

    def solved(state):
        return state[0] == goal

    start = (0, "")
    return (rules.shortest(start, moves_of(False), solved),
            rules.wrong_first(start, moves_of(True), solved, best))


def wrong_taps_at(dots, active):
    """How many dots would reset the board with this active content."""
    return sum(1 for d in dots if active and not accepts(active, d))
