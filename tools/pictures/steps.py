"""A solution read as the moves a player makes, and how many of them a hint shows.

A move is what a hint draws as one numbered mark: a run of taps on one thing (a ring, "x3" for
three taps), a swipe (an arrow), one leg of a drag (an arrow from one stop to the next), a turn (an
arc). Waits belong to the move before them; lines that draw nothing (keys, axes let go) too.
"""
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

Point = Tuple[float, float]


@dataclass
class Move:
    kind: str                      # "tap", "swipe", "drag" or "turn"
    end: int                       # solution lines up to and including this move
    target: Optional[str] = None   # tap, turn: the object's path ("/Board/Dot1"); None for a point
    point: Optional[Point] = None  # tap at a world point
    count: int = 1                 # tap: taps in the run
    direction: Optional[str] = None  # swipe: left, right, up or down
    source: Optional[str] = None   # swipe: the object it starts on, when the line names one
    stops: List[object] = field(default_factory=list)  # drag: [from, to], each a path or a point
    degrees: float = 0.0           # turn: clockwise positive


class SolutionError(ValueError):
    pass


def _where(args):
    """A path, or a world point from two numbers."""
    if len(args) == 1:
        return args[0]
    if len(args) == 2:
        return (float(args[0]), float(args[1]))
    raise SolutionError(f"expected a path or X Y, got {' '.join(args)!r}")


def moves(solution):
    out: List[Move] = []
    held = None       # the drag's last stop while the pointer is down
    held_from = None  # where the pointer went down, for a press let go without a move
    for i, line in enumerate(solution):
        words = line.split()
        if not words:
            continue
        verb, args = words[0], words[1:]
        last = out[-1] if out else None
        if verb in ("tap", "click", "tap-at"):
            where = args[0] if verb != "tap-at" else (float(args[0]), float(args[1]))
            same = last is not None and last.kind == "tap" and (
                last.target == where if isinstance(where, str) else last.point == where)
            if same:
                last.count += 1
                last.end = i + 1
            elif isinstance(where, str):
                out.append(Move("tap", i + 1, target=where))
            else:
                out.append(Move("tap", i + 1, point=where))
        elif verb == "swipe":
            source = args[2] if len(args) == 3 and args[1] == "from" else None
            out.append(Move("swipe", i + 1, direction=args[0], source=source))
        elif verb == "axis" and len(args) == 2 and (float(args[0]) or float(args[1])):
            h, v = float(args[0]), float(args[1])
            direction = ("right" if h > 0 else "left") if abs(h) >= abs(v) else \
                ("up" if v > 0 else "down")
            out.append(Move("swipe", i + 1, direction=direction))
        elif verb == "press":
            held = held_from = _where(args)
        elif verb == "move":
            to = _where(args)
            if held is None:
                raise SolutionError(f"line {i + 1}: a move with no press before it")
            out.append(Move("drag", i + 1, stops=[held, to]))
            held = to
        elif verb == "release":
            if held_from is not None and held == held_from:  # a press let go in place: a tap
                out.append(Move("tap", i + 1, target=held if isinstance(held, str) else None,
                                point=held if not isinstance(held, str) else None))
            elif last is not None:
                last.end = i + 1
            held = held_from = None
        elif verb == "turn":
            out.append(Move("turn", i + 1, target=args[0], degrees=float(args[1])))
        elif last is not None:  # wait, frames, key, axis 0 0: part of the move before
            last.end = i + 1
    if not out:
        raise SolutionError("the solution makes no move")
    # A solution that ends on a wait or a release: the last move owns every line.
    out[-1].end = len(solution)
    return out


def hint_count(total):
    """Moves a hint shows: about the first third, at least one, at most four."""
    return max(1, min(4, total // 3))
