"""The offer-dots levels: switch every domino on in one chain, each sharing a shape with the last.

A board is a list of dominoes in reading order, each a pair of contents (a letter per shape: the
shape and its colour are drawn in the dot's two windows). Single letters keep the game's substring
match a plain "shares a shape". Later boards hang dominoes off a group that shares one shape, so
the chain must step back onto lit dots, which the rules allow. offer_dots_solver proves the
shortest solution.
"""
import dot_parts as parts
import offer_dots_solver as solver
import writer

# Each content's picture: a distinct shape in a distinct colour.
SHAPES = {"A": "circle", "B": "triangle", "C": "square", "D": "diamond", "E": "plus", "F": "star"}
# A content's shape fills 93% of its picture, and stands over 4 world units, 7% of the narrowest
# view's 56, in a window of the domino a fifth larger than it was.
BODY = (14.4, 9.6)
DX, DY = 15.6, 11
WINDOW_X = 4.03  # the windows' centres, left and right of the slot
SYMBOL = 4.5
COLOR = "#DCE3EAFF"

# level: (dominoes in reading order, columns, difficulty, hint)
LEVELS = {
    31: (["AB", "CD",
          "BC", "DA"], 2, 3, "Tap dots in a chain: each shares a shape with the one before."),
    43: (["BE", "AB", "DD",
          "AC", "CF", "AD"], 3, 4, "A lit dot may be tapped again to turn the chain back."),
    66: (["EE", "AB", "DD",
          "CF", "CA", "AD",
          "BC", "FF", "BE"], 3, 6, None),
    85: (["DD", "AC", "BF",
          "AA", "EE", "AB",
          "CC", "BE", "FF",
          "AD", "BB"], 3, 7, None),
}


PIECE = parts.piece_template("OfferDotPiece", "dots/offer_dot", BODY, COLOR,
                             {"type": "BoxShape", "size": list(BODY)}, BODY[1])


def templates():
    yield PIECE


def dominoes(design):
    return [(d[0], d[1]) for d in design]


def board(design, columns):
    rows = (len(design) + columns - 1) // columns
    off, on = parts.knob_points(BODY[1])
    columns_used = min(columns, len(design))
    children = [parts.panel((columns_used - 1) * DX + BODY[0], (rows - 1) * DY + BODY[1])]
    for i, (first, second) in enumerate(dominoes(design)):
        row, col = divmod(i, columns)
        # A short last row stands centred.
        in_row = min(columns, len(design) - row * columns)
        x = (col - (in_row - 1) / 2) * DX
        y = ((rows - 1) / 2 - row) * DY
        children.append(parts.piece(
            "OfferDotPiece", f"Dot{i + 1}", [parts.r(x), parts.r(y)],
            [{"type": "OfferDot", "firstContent": first, "secondContent": second,
              "background": "Knob", "upPos": off, "downPos": on}],
            [{"name": "First", "position": [-WINDOW_X, 0], "components": [
                parts.sprite(f"dots/sym_{SHAPES[first]}", (SYMBOL, SYMBOL), order=3)]},
             {"name": "Second", "position": [WINDOW_X, 0], "components": [
                 parts.sprite(f"dots/sym_{SHAPES[second]}", (SYMBOL, SYMBOL), order=3)]}]))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "OfferDots"}], "children": children}


# The rule that makes the mechanism what it is, for the rule check: without it a lit dot refuses
# the chain.
RULE = "a lit dot takes the chain again"


def levels():
    for index, (design, columns, difficulty, hint) in LEVELS.items():
        taps = solver.solve(dominoes(design))
        if taps is None:
            raise SystemExit(f"Level{index}: no chain switches every dot on")
        without, wrong = solver.rule_check(dominoes(design), len(taps))
        yield writer.Level(
            index=index, mechanism="OfferDots", board=board(design, columns),
            restart="OfferDots.Restart", hint=hint,
            solution=[f"tap /Board/Dot{i + 1}" for i in taps],
            moves=len(taps), open_moves=len(design), pieces=len(design), difficulty=difficulty,
            rule=RULE, without=without, wrong_first=wrong)


def check():
    errors = []
    for index, (design, _, _, _) in LEVELS.items():
        if any(len(d) != 2 or d[0] not in SHAPES or d[1] not in SHAPES for d in design):
            errors.append(f"Level{index}: every domino holds two known shapes")
        elif solver.solve(dominoes(design)) is None:
            errors.append(f"Level{index}: no chain switches every dot on")
    return errors
