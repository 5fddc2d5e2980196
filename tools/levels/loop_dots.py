"""The loop-dots levels: follow a hidden chain in which every dot shows the next one.

A board is drawn as rows of letters (a dot each, '.' a gap); its chain is the order of the letters
from the start, with the dot the last one names (the chain closes onto a lit dot, so only the start
of its tail runs through every dot) and, per dot of the chain, the clue its correct tap shows:
'o' the next dot opens, 'b' it blinks, 'c' the board closes then shows the lit dots and the next,
'a' the board opens then keeps only those. loop_dots_solver proves the shortest solution.
"""
import dot_parts as parts
import loop_dots_solver as solver
import writer

SPACING = 13
BODY = 10
COLOR = parts.GREEN
CLUES = {"o": "openNext", "b": "openCloseNext", "c": "allCloseOpenNext", "a": "allOpenOpenNext"}

# level: (rows, chain from its start, the dot the last one names, clues along the chain,
#         difficulty, hint)
LEVELS = {
    51: (["AB",
          "CD"], "ADBC", "A", "oooo", 5, "A lit dot shows the next one. Tap them in turn."),
    58: (["ABC",
          "DEF"], "EAFCDB", "C", "obobob", 5,
         "Some dots only blink the next one. No clue at all? Start elsewhere."),
    67: (["ABC",
          "D.E",
          "FGH"], "GBEHADCF", "A", "bcobcobc", 6,
         "When the board closes, watch which dots open again."),
    80: (["ABC",
          "DEF",
          "GHI"], "HCDIAFBGE", "A", "abcaobcab", 7,
         "When every dot opens, watch which stay open."),
    # The finale: sixteen dots, every kind of clue, and a chain that closes onto its middle.
    100: (["ABCD",
           "EFGH",
           "IJKL",
           "MNOP"], "JDGAOKEMBLPHCNIF", "K", "bcabcacbaboacbca", 10, None),
}


PIECE = parts.piece_template("LoopDotPiece", "dots/loop_dot", (BODY, BODY), COLOR,
                             parts.circle(BODY / 2), BODY)


def templates():
    yield PIECE


def chain_of(order, back):
    return {d: (order[i + 1] if i + 1 < len(order) else back) for i, d in enumerate(order)}


def board(rows, order, back, clues):
    chain = chain_of(order, back)
    clue = dict(zip(order, clues))
    height, width = len(rows), max(len(line) for line in rows)
    off, on = parts.knob_points(BODY)
    children = [parts.panel((width - 1) * SPACING + BODY, (height - 1) * SPACING + BODY)]
    for y, line in enumerate(rows):
        for x, d in enumerate(line):
            if d == ".":
                continue
            children.append(parts.piece(
                "LoopDotPiece", "Dot" + d,
                parts.grid_position(y, x, height, width, SPACING, SPACING),
                [{"type": "LoopDot", "nextDotName": "Dot" + chain[d],
                  "DotFunctions": CLUES[clue[d]], "blueBackground": "Knob",
                  "upPos": off, "downPos": on}]))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "LoopDots"}], "children": children}


# The rule that makes the mechanism what it is. Every solution taps each dot once, so the rule
# decides where a chain may start (the wrong first moves), never the length.
RULE = "after the first tap only the dot named next is taken"
RULE_NOTE = "every solution taps each dot once: the rule picks the start, not the length"


def levels():
    for index, (rows, order, back, clues, difficulty, hint) in LEVELS.items():
        taps = solver.solve(chain_of(order, back))
        if taps is None:
            raise SystemExit(f"Level{index}: no chain runs through every dot")
        yield writer.Level(
            index=index, mechanism="LoopDots", board=board(rows, order, back, clues),
            restart="LoopDots.Restart", hint=hint, solution=[f"tap /Board/Dot{d}" for d in taps],
            moves=len(taps), open_moves=len(order), pieces=len(order), difficulty=difficulty,
            rule=RULE, without=len(taps), rule_note=RULE_NOTE,
            wrong_first=len(order) - len(solver.starts(chain_of(order, back))))


def check():
    errors = []
    for index, (rows, order, back, clues, _, _) in LEVELS.items():
        letters = sorted(ch for line in rows for ch in line if ch != ".")
        if sorted(order) != letters or len(set(order)) != len(order) or len(clues) != len(order):
            errors.append(f"Level{index}: the chain must list every dot once, with a clue each")
            continue
        taps = solver.solve(chain_of(order, back))
        if taps is None or len(taps) != len(order):
            errors.append(f"Level{index}: no chain runs through every dot")
        elif back != order[0] and solver.starts(chain_of(order, back)) != [order[0]]:
            errors.append(f"Level{index}: a closed tail must have one start")
    return errors
