"""Paths of snake-dots boards: a model of the rules and a depth-first search.

A board is drawn as rows of text: 'S' a first dot (on from the start), 'o' a dot, '.' a gap. The
path starts at a first dot; each dot it enters is a grid neighbour (left, right, above, below) of
the dot entered last and is not on yet. A level is solved when every dot is on, so every solution
enters the same number of dots: the search proves there is one, counts them (the fewer, the harder)
and counts the dead ends a player can walk into.
"""


def cells(rows):
    """{(row, col): char} of the dots of a drawn board."""
    return {(y, x): ch for y, line in enumerate(rows) for x, ch in enumerate(line) if ch in "So"}


def neighbours(board, cell):
    y, x = cell
    return [n for n in ((y, x - 1), (y, x + 1), (y - 1, x), (y + 1, x)) if n in board]


def search(rows, cap=1000, budget=2_000_000):
    """{"paths": complete paths found (at most `cap`), "first": one of them as a list of cells,
    "dead": dead ends met, "complete": False when the budget of visited states ran out}."""
    board = cells(rows)
    firsts = [c for c, ch in board.items() if ch == "S"]
    lit = set(firsts)
    out = {"paths": 0, "first": None, "dead": 0, "complete": True}
    visited = 0
    path = []

    def walk(head):
        nonlocal visited
        visited += 1
        if visited > budget:
            out["complete"] = False
            return
        if len(lit) == len(board):
            out["paths"] += 1
            if out["first"] is None:
                out["first"] = list(path)
            return
        moved = False
        for n in neighbours(board, head):
            if n in lit or out["paths"] >= cap:
                continue
            moved = True
            lit.add(n)
            path.append(n)
            walk(n)
            path.pop()
            lit.discard(n)
        if not moved:
            out["dead"] += 1

    # At the start the neighbours of every first dot may be entered; after that only the head's.
    for f in firsts:
        path[:] = [f]
        walk(f)
    return out


def starts(rows, budget=2_000_000):
    """The first dots from which a path through every dot begins (the other first dots are on
    from the start as well, so the path never enters them)."""
    board = cells(rows)
    firsts = [c for c, ch in board.items() if ch == "S"]
    good = []
    for f in firsts:
        lit, visited = set(firsts), 0

        def walk(head):
            nonlocal visited
            visited += 1
            if len(lit) == len(board):
                return True
            if visited > budget:
                return False
            for n in neighbours(board, head):
                if n not in lit:
                    lit.add(n)
                    if walk(n):
                        return True
                    lit.discard(n)
            return False

        if walk(f):
            good.append(f)
    return good


def is_solution(rows, path):
    """Whether `path` (cells, starting at a first dot) is a legal walk that lights every dot."""
    board = cells(rows)
    if not path or board.get(path[0]) != "S":
        return False
    lit = {c for c, ch in board.items() if ch == "S"}
    for a, b in zip(path, path[1:]):
        if b not in neighbours(board, a) or b in lit:
            return False
        lit.add(b)
    return len(lit) == len(board)
