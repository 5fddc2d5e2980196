"""The rank-dots levels: press every dot exactly as often as its number shows, step by step.

A board is drawn as rows of letters (a dot each, '.' a gap) with, per letter, the presses that fill
it (a bold numeral on its cap), its step (a numbered badge: every dot of a step must be full before a
dot of a later step counts) and the dots its press clears while they are unfinished (arrows). The
board's order lists the dots by step; a dot's rank is the number of dots in earlier steps.
rank_dots_solver builds the shortest solution and proves its length.
"""
import math

import dot_parts as parts
import rank_dots_solver as solver
import rules
import writer

SPACING = 16
BODY = 10
CAP = BODY * 0.8
COLOR = parts.ORANGE
# Digit pictures' heights, world units. The digit's ink is 93% of its picture, so both marks stand
# over 4 units, 7% of the narrowest view's 56: the presses big on the cap, the step on its badge.
PRESSES_DIGIT = 5.4
STEP_DIGIT = 4.4
STEP_BADGE = 5.8
STEP_AT = 4.9  # the badge's centre, right and up of the dot's, clear of the presses' numeral

# level: (rows, {dot: (presses, step, linked dots)}, difficulty, hint)
LEVELS = {
    54: (["ABC"], {"A": (1, 1, ""), "B": (3, 1, ""), "C": (2, 1, "")}, 5,
         "Press each dot as many times as its number shows."),
    61: (["ABC",
          "DE."], {"A": (2, 1, ""), "B": (1, 2, ""), "C": (3, 1, ""), "D": (1, 2, ""),
                   "E": (2, 1, "")}, 5, "Fill every dot of badge 1 before a press on a badge 2 counts."),
    78: (["ABC",
          "DEF"], {"A": (2, 2, "B"), "B": (3, 1, "E"), "C": (1, 3, "F"), "D": (3, 2, "A"),
                   "E": (2, 1, "B"), "F": (2, 3, "")}, 7,
         "A press clears the unfilled dots its arrows point to."),
    99: (["ABC",
          "DEF",
          "GHI"], {"A": (3, 2, "B"), "B": (4, 1, "C"), "C": (2, 1, "B"), "D": (5, 3, "G"),
                   "E": (2, 2, "AD"), "F": (3, 1, "I"), "G": (4, 2, "H"), "H": (1, 3, "E"),
                   "I": (6, 3, "F")}, 8, None),
}


PIECE = parts.piece_template("RankDotPiece", "dots/rank_dot", (BODY, BODY), COLOR,
                             parts.circle(BODY / 2))


def templates():
    yield PIECE


def order(plan):
    return sorted(plan, key=lambda d: (plan[d][1], d))


def model(plan):
    """The solver's board: (presses, rank, linked indices) in the board's order."""
    names = order(plan)
    index = {d: i for i, d in enumerate(names)}
    return [(plan[d][0], sum(1 for e in plan if plan[e][1] < plan[d][1]),
             [index[e] for e in plan[d][2]]) for d in names]


def board(rows, plan):
    height, width = len(rows), max(len(line) for line in rows)
    at = {d: parts.grid_position(y, x, height, width, SPACING, SPACING)
          for y, line in enumerate(rows) for x, d in enumerate(line) if d != "."}
    steps = len({s for _, s, _ in plan.values()})
    names = order(plan)
    rank = {d: m[1] for d, m in zip(names, model(plan))}
    # The step badges reach past the dots: the panel reaches round them on both sides.
    reach = 2 * max(STEP_AT + STEP_BADGE / 2 - BODY / 2, 0) if steps > 1 else 0
    children = [parts.panel((width - 1) * SPACING + BODY + 1.6 + reach,
                            (height - 1) * SPACING + BODY + 1.6 + reach)]
    # Arrows under the dots, from a dot to each dot its press clears.
    for d in names:
        for e in plan[d][2]:
            (ax, ay), (bx, by) = at[d], at[e]
            length = math.hypot(bx - ax, by - ay) - BODY + 1  # tucked under both dots
            children.append({
                "name": f"Link{d}{e}", "position": [parts.r((ax + bx) / 2), parts.r((ay + by) / 2)],
                "rotation": parts.r(math.degrees(math.atan2(by - ay, bx - ax)) % 360),
                "components": [parts.sprite("dots/link", (length, 1.8), parts.VERMILION, 1)]})
    for d in names:
        presses, step, links = plan[d]
        dot_children = [{"name": "Cap", "components": [parts.sprite("dots/rank_cap", (CAP, CAP),
                                                                    order=3)],
                         "children": [parts.number(presses, (0, 0), PRESSES_DIGIT, name="Presses",
                                                   order=4, color=parts.INK)]}]
        if steps > 1:
            dot_children.append({"name": "Step", "position": [STEP_AT, STEP_AT], "components": [
                parts.sprite("dots/badge", (STEP_BADGE, STEP_BADGE), order=5)], "children": [
                parts.number(step, (0, 0), STEP_DIGIT, color=parts.INK)]})
        children.append(parts.piece(
            "RankDotPiece", f"Dot{d}", at[d],
            [{"type": "RankDot", "maxNumber": presses, "rank": rank[d],
              "otherDots": [f"../Dot{e}" for e in links], "background": "Cap"}],
            dot_children))
    return {"name": "Board", "position": list(writer.BOARD_CENTRE),
            "components": [{"type": "RankDots", "dots": [f"Dot{d}" for d in names]}],
            "children": children}


# The rule that makes the mechanism what it is. A count grows only by its own dot's press, so no
# rule changes the length (the sum of the dots' numbers): the rule decides which presses count.
RULE = "a dot counts only once the dots ranked before it are full"
RULE_NOTE = "every solution presses each dot its number of times: the rule picks the order"


def wrong_first(b, best):
    """First presses that begin no shortest solution (a search over the counts), the presses
    that count nothing at the start (a dot whose rank is not open yet) included."""
    def moves(counts):
        for i in range(len(b)):
            yield i, tuple(solver.press(b, counts, i))

    def done(counts):
        return solver.solved(b, counts)

    start = tuple([0] * len(b))
    idle = sum(1 for _, t in moves(start) if t == start)
    try:
        return idle + rules.wrong_first(start, moves, done, best, limit=300_000)
    except rules.TooLarge:
        # Too many counts to search: the presses that do not count at the start.
        return idle + sum(1 for i in range(len(b)) if solver.press(b, list(start), i)[i] == 0)


def levels():
    for index, (rows, plan, difficulty, hint) in LEVELS.items():
        presses = solver.solve(model(plan))
        if presses is None:
            raise SystemExit(f"Level{index}: filling the dots in order does not solve it")
        names = order(plan)
        yield writer.Level(
            index=index, mechanism="RankDots", board=board(rows, plan),
            restart="RankDots.Restart", hint=hint,
            solution=[f"tap /Board/Dot{names[i]}" for i in presses],
            moves=len(presses), open_moves=sum(1 for d in plan.values() if d[1] == 1),
            pieces=len(plan), difficulty=difficulty, rule=RULE, without=len(presses),
            rule_note=RULE_NOTE, wrong_first=wrong_first(model(plan), len(presses)))


def check():
    errors = []
    for index, (rows, plan, _, _) in LEVELS.items():
        b = model(plan)
        presses = solver.solve(b)
        if presses is None or len(presses) != solver.lower_bound(b):
            errors.append(f"Level{index}: no solution of the shortest length")
        if any(not 1 <= d[0] <= 6 for d in plan.values()):
            errors.append(f"Level{index}: presses are shown as one digit, 1 to 6")
        if any(r > len(b) for _, r, _ in b):
            errors.append(f"Level{index}: a rank past the end of the order")
    return errors
