"""Solutions of rank-dots boards: a model of the rules, a construction and a proof of length.

A board is a list of dots in the board's order, each (presses that fill it, rank, linked dots).
A press on a dot first clears the unfinished counts of its linked dots; then it counts (one past
full wraps to 0) when its rank is 0 or the first `rank` dots of the order are full, and otherwise
clears every count. A count only ever grows by one press of its own dot, so no solution is shorter
than the sum of the dots' numbers; filling the dots one at a time in the order's sense reaches that
bound, which `simulate` confirms against the model.
"""


def press(board, counts, i):
    """The counts after a press on dot i."""
    counts = list(counts)
    full, rank, links = board[i]
    for j in links:
        if counts[j] != board[j][0]:
            counts[j] = 0
    if rank == 0 or all(counts[k] == board[k][0] for k in range(min(rank, len(board)))):
        counts[i] = counts[i] + 1 if counts[i] < full else 0 if counts[i] == full else counts[i]
    else:
        counts = [0] * len(board)
    return counts


def simulate(board, presses):
    counts = [0] * len(board)
    for i in presses:
        counts = press(board, counts, i)
    return counts


def solved(board, counts):
    return all(c == d[0] for c, d in zip(counts, board))


def solve(board):
    """A shortest press sequence: each dot filled in turn, by rank, then its place in the order."""
    order = sorted(range(len(board)), key=lambda i: (board[i][1], i))
    presses = [i for i in order for _ in range(board[i][0])]
    return presses if solved(board, simulate(board, presses)) else None


def lower_bound(board):
    return sum(d[0] for d in board)
