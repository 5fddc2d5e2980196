"""Column puzzles: the column-blocks levels (16, 25, 45, 69, 91) and the water-columns levels
(12, 24, 47, 72, 94).

Column blocks: upright columns of slots; the player lifts a column's top block and sets it on
another column whose top block is as large or larger. Block size is drawn as width (wider is
larger) and the block's letter fills its face; the marked goal column shows, beside each slot, the letter it wants (a hollow
ring where the slot must stay empty).

Water columns, in the manner of the classic jug puzzles: jars of different capacities, a pour
moves what fits. The target jar carries an orange line at its target volume and a flag with the
number; every jar shows a mark per unit of capacity and its capacity on a plate beneath.

Each board is proven by the breadth-first search in columns_solver; the written solution is the
search's shortest one.
"""

import rules
import writer
import columns_solver as solver

INK = "#2C3440FF"
WHITE = "#FFFFFFFF"

# Block colour by value: colour-blind-safe palette, and width carries the value as well.
VALUE_COLOURS = {
    1: "#EFD35AFF",  # yellow
    2: "#5FA8D8FF",  # sky
    3: "#2E9B78FF",  # green
    4: "#E39A2DFF",  # orange
    5: "#CF6A3AFF",  # vermilion
    6: "#2F6FAEFF",  # blue
}

# ---- Scene objects ----


def obj(name, position=None, components=None, children=None, tag=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = [round(position[0], 3), round(position[1], 3)]
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def sprite(picture, size, order, colour=WHITE):
    return {"type": "SpriteRenderer", "sprite": picture, "color": colour, "order": order,
            "size": [round(size[0], 3), round(size[1], 3)]}


def box(size):
    return {"type": "BoxShape", "size": [round(size[0], 3), round(size[1], 3)]}


def numeral(name, value, position, height, order):
    """A number drawn in ink from the dots/num digit pictures (100 x 120, ink 93% of the height),
    centred at `position` (local)."""
    digits = str(value)
    width = height * 100 / 120
    step = width * 0.82  # digits stand a little closer than their pictures' width
    x0 = -(len(digits) - 1) * step / 2
    return obj(name, position, [], [
        obj(f"Digit{i + 1}", (x0 + i * step, 0), [sprite(f"dots/num_{d}", (width, height), order,
                                                          INK)])
        for i, d in enumerate(digits)])


def panel(width, height, centre_y, centre_x=0):
    return obj("Panel", (centre_x, centre_y), [sprite("UI/board", (width, height), 0)])


def tap(path):
    return f"tap {path}"


# ---- Column blocks ----

BLOCK_HEIGHT = 4.4  # at scale 1; each board is drawn as large as the board box allows
SLOT_STEP = 5.2
MAX_BOARD_WIDTH = 47
MAX_BOARD_HEIGHT = 44


def block_width(value):
    return 4.4 + 1.3 * value


class BlockLevel:
    def __init__(self, index, difficulty, slots, blocks, start, goal, target, hint=None):
        self.index = index
        self.difficulty = difficulty
        self.hint = hint
        self.board = solver.BlockBoard(slots, blocks, start, [goal], target)
        self.goal = goal


class BlockGeometry:
    """Where a level's columns, slots and blocks stand, in world units."""

    def __init__(self, level):
        b = level.board
        n = len(b.slots)
        widest = max(block_width(v) for v, _ in b.blocks)
        rows = max(b.slots)
        natural_width = n * (widest + 1.4) + (n - 1) * 1.0 + 4.6
        natural_height = rows * SLOT_STEP + 1.6
        self.scale = s = min(1.45, MAX_BOARD_WIDTH / natural_width,
                             MAX_BOARD_HEIGHT / natural_height)
        # Heights scale on their own: a board held narrow by its many columns still gets blocks
        # tall enough for a letter of 7% of the screen's width.
        self.vscale = v = min(1.45, MAX_BOARD_HEIGHT / natural_height)
        self.block_height = BLOCK_HEIGHT * v
        self.slot_step = SLOT_STEP * v
        self.column_width = (widest + 1.4) * s
        self.total = natural_width * s
        left = -self.total / 2 + self.column_width / 2
        self.xs = [left + c * (self.column_width + 1.0 * s) for c in range(n)]
        self.rows = rows
        self.bottom = -rows * self.slot_step / 2 - 4  # a little below the middle
        self.post_height = rows * self.slot_step + 1.6 * v
        self.post_centre = self.bottom + rows * self.slot_step / 2

    def block_width(self, value):
        return block_width(value) * self.scale

    def slot_y(self, count, slot):
        """World y of slot `slot` (0 the top) of a column of `count` slots."""
        return self.bottom + (count - 1 - slot) * self.slot_step + self.slot_step / 2


def block_board(level):
    b = level.board
    g = BlockGeometry(level)
    s = g.scale
    lift_size = (7.0 * s, 5.0 * s)
    lift_up = (0, round(g.post_height / 2 - 3.0 * s, 3))  # hidden behind the post's top
    lift_down = (0, round(g.post_height / 2 + 1.9 * s, 3))  # a tab above it
    # A goal slot's letter as large as the slot's height and the room beside the goal column
    # allow, up to an ink of about 7% of the screen's width (0.78 of the picture): the tags grow
    # with the heights, not with the narrower width scale, and stand just outside the column.
    # Where the goal column stands too near the right edge for that, the whole board moves left
    # into the room its panel leaves on that side.
    half = writer.BOARD_BOX.width / 2 - 0.1
    wanted = min(5.1, 0.8 * g.slot_step)
    room = half - (g.xs[level.goal] + g.column_width / 2 + 0.8)
    shift = round(min(max(0.0, wanted * 1.33 - room), max(0.0, half - (g.total / 2 + 1.5))), 3)
    tag_letter = round(min(wanted, (room + shift) / 1.33), 3)
    tag_size = (round(tag_letter * 1.33, 3), round(tag_letter * 1.07, 3))

    def tag(letter):
        at = (round(g.column_width / 2 + tag_size[0] / 2, 3), 0)
        if letter == solver.EMPTY:
            return obj("Tag", at, [sprite("columns/tag_empty", tag_size, 3)])
        return obj("Tag", at, [sprite("columns/tag", tag_size, 3)], [
            obj("Letter", (round(0.1 * tag_size[0], 3), 0),
                [sprite(f"columns/letter_{letter}", (tag_letter, tag_letter), 4)])])

    def column(c):
        count = b.slots[c]
        children = [obj("Lift", lift_up, [sprite("columns/lift", lift_size, 1)])]
        for slot in range(count):
            marks = [tag(b.target[slot])] if c == level.goal else []
            y = g.slot_y(count, slot) - g.post_centre
            children.append(obj(f"Slot{slot + 1}", (0, y), [
                sprite("columns/slot", (g.column_width - 0.6 * s, g.block_height + 0.4 * s), 3),
                {"type": "ColumnCheckPoint"},
            ], marks))
        return obj(f"Column{c + 1}", (g.xs[c], g.post_centre), [
            sprite("columns/post", (g.column_width, g.post_height), 2),
            box((g.column_width, g.post_height + 1)),
            {"type": "ColumnControl", "background": "Lift", "upPos": list(lift_up),
             "downPos": list(lift_down)},
        ], children)

    blocks = []
    narrowest = min(g.block_width(v) for v, _ in b.blocks)
    letter = round(min(0.95 * g.block_height, 0.95 * narrowest), 3)
    for c, stack in enumerate(b.start):
        for height, i in enumerate(stack):
            value, name = b.blocks[i]
            slot = b.slots[c] - 1 - height
            blocks.append((i, obj(f"Block{i + 1}", (g.xs[c], g.slot_y(b.slots[c], slot)), [
                sprite(f"columns/block_{value}", (g.block_width(value), g.block_height), 5,
                       VALUE_COLOURS[value]),
                {"type": "ColumnBlock", "blockValue": value, "blockName": name},
            ], [
                # The letter fills the block's face; the block's size reads from its width.
                obj("Letter", (0, 0), [sprite(f"columns/letter_{name}", (letter, letter), 6)]),
            ], tag="Block")))
    blocks.sort(key=lambda pair: pair[0])
    top = g.bottom + g.rows * g.slot_step + 0.8 * s
    # The panel reaches past the goal column's tags, on both sides so the board stays centred.
    tags_right = g.xs[level.goal] + g.column_width / 2 + tag_size[0] + 0.8
    width = max(g.total + 3, 2 * abs(tags_right))
    panel_x = 0
    if shift:
        # A moved board's panel reaches from its left margin to the tags, not past them.
        width = tags_right + g.total / 2 + 1.5
        panel_x = round(tags_right - width / 2, 3)
    children = [panel(width, top - g.bottom + 5 * s + 3, (top + g.bottom) / 2 + 1.2 * s, panel_x)]
    columns = [column(c) for c in range(len(b.slots))]
    # The goal column sits under the string's reader, the others beside it.
    children.append(obj("Goal", None, [{"type": "ColumnCheckPoints", "targetString": b.target}],
                        [columns[level.goal]]))
    children += [col for c, col in enumerate(columns) if c != level.goal]
    children += [o for _, o in blocks]
    return obj("Board", (-shift, 0), [{"type": "ColumnController"}], children)


def column_path(level, c):
    if c == level.goal:
        return f"/Board/Goal/Column{c + 1}"
    return f"/Board/Column{c + 1}"


BLOCK_LEVELS = [
    # Spring: three short columns, a three-letter word, one block in the way.
    BlockLevel(16, 3, [3, 3, 3], [(1, "S"), (2, "U"), (3, "N")], [[2], [1, 0], []], 2, "SUN",
               hint="Tap two columns in turn to move a block.\n"
                    "Spell the word; none sits on a smaller one."),
    # Two blocks of one size (A and I) may take each other's places.
    BlockLevel(25, 4, [4, 4, 4], [(1, "R"), (2, "A"), (2, "I"), (3, "N")], [[], [3, 1], [2, 0]], 2,
               "RAIN"),
    # A large stranger (K) has to be parked out of the way.
    BlockLevel(45, 6, [4, 4, 4, 4], [(1, "W"), (2, "A"), (3, "V"), (3, "E"), (4, "K")],
               [[], [], [3], [4, 2, 1, 0]], 3, "WAVE"),
    BlockLevel(69, 7, [5, 5, 5, 5],
               [(1, "M"), (2, "A"), (2, "P"), (3, "L"), (4, "E"), (4, "O")],
               [[2, 0], [], [3], [5, 4, 1]], 3, "MAPLE"),
    # Winter: three tall columns, so every block must be walked round the other two.
    BlockLevel(91, 9, [5, 5, 5],
               [(1, "F"), (2, "R"), (2, "O"), (3, "S"), (4, "T"), (2, "N")],
               [[5, 0], [4, 2], [3, 1]], 2, "FROST"),
]

# ---- Water columns ----

UNIT = 3.2  # height of one water unit; the template's picture is this tall
UNIT_WIDTH = 7.6
GLASS_WIDTH = 9.4
GLASS_FOOT = 0.6  # glass below the bottom unit


class WaterLevel:
    def __init__(self, index, difficulty, caps, start, target_jar, target_volume, hint=None):
        self.index = index
        self.difficulty = difficulty
        self.hint = hint
        self.target_jar = target_jar
        self.board = solver.WaterBoard(caps, start, {target_jar: target_volume})
        self.target_volume = target_volume


# The target's flag stands right of its jar, pointing at the line (columns/flag, 200 x 240): its
# numeral (a dots/num digit, ink 93% of its height) stands over 4 world units, 7% of the narrowest
# view's 56, so the gap beside the target jar is widened to hold it.
FLAG = (5.2, 6.8)
FLAG_DIGIT = 4.6
FLAG_GAP = FLAG[0] + 0.6
# The capacity plate under each jar, wide enough for two digits as tall as the flag's.
PLATE = (7.6, 6.0)
PLATE_DIGIT = 4.5


def water_xs(n, target):
    """The jars' centres: even gaps, but the gap right of the target jar holds the flag."""
    gap = 5.1 if n <= 3 else 2.5
    gaps = [max(gap, FLAG_GAP) if c == target else gap for c in range(n - 1)]
    xs = [0.0]
    for g in gaps:
        xs.append(xs[-1] + GLASS_WIDTH + g)
    middle = (xs[0] + xs[-1]) / 2
    return [x - middle for x in xs]


def water_board(level):
    b = level.board
    n = len(b.caps)
    assert level.target_jar < n - 1 and level.target_volume < 10, level.index
    xs = water_xs(n, level.target_jar)
    tallest = max(b.caps) * UNIT
    base = -tallest / 2 - 4  # inner bottom of every glass
    children = []
    total_width = xs[-1] - xs[0] + GLASS_WIDTH + (6 if n <= 3 else 3.6)
    # Down to below the capacity plates, up to above the raised lifts.
    children.append(panel(total_width, tallest + 17.4, base + tallest / 2 - 0.1))
    for c, cap in enumerate(b.caps):
        x = xs[c]
        height = cap * UNIT + GLASS_FOOT + 1.2
        centre = base - GLASS_FOOT + height / 2
        top = base - GLASS_FOOT + height
        jar = obj(f"Jar{c + 1}", (x, centre), [
            sprite(f"columns/glass_{cap}", (GLASS_WIDTH, height), 2),
            box((GLASS_WIDTH + 1, height + 1)),
            {"type": "WaterColumn", "blockTemplate": "WaterUnit", "startVolume": b.start[c],
             "maxVolume": cap, "isTargetObject": c == level.target_jar,
             "targetValue": level.target_volume if c == level.target_jar else 0,
             "startPos": round(base + UNIT / 2, 3), "blockStep": UNIT,
             "blockStartPos": round(base + UNIT / 2, 3), "background": f"../Lift{c + 1}",
             "upPos": [round(x, 3), round(top - 3.2, 3)],
             "downPos": [round(x, 3), round(top + 1.9, 3)]},
        ])
        lift = obj(f"Lift{c + 1}", (x, top - 3.2), [sprite("columns/lift", (7.0, 5.0), 1)])
        ticks = obj(f"Marks{c + 1}", (x, 0), [], [
            obj(f"Tick{k}", (-GLASS_WIDTH / 2 + 0.9, base + k * UNIT),
                [sprite("columns/tick", (1.8 if k % 5 else 2.8, 0.45), 4)])
            for k in range(1, cap + 1)])
        plate = obj(f"Plate{c + 1}", (x, base - GLASS_FOOT - PLATE[1] / 2 - 0.6),
                    [sprite("columns/plate", PLATE, 2)],
                    [numeral("Capacity", cap, (0, 0.1), PLATE_DIGIT, 3)])
        children += [lift, jar, ticks, plate]
        if c == level.target_jar:
            line_y = base + level.target_volume * UNIT
            children.append(obj("TargetLine", (x, line_y),
                                [sprite("columns/target", (GLASS_WIDTH + 1.4, 1.2), 5)]))
            flag_x = x + GLASS_WIDTH / 2 + 0.1 + FLAG[0] / 2
            children.append(obj("TargetFlag", (flag_x, line_y),
                                [sprite("columns/flag", FLAG, 5)],
                                [numeral("Target", level.target_volume, (0.39, 0), FLAG_DIGIT, 6)]))
    return obj("Board", (0, 0), [{"type": "WaterColumns"}], children)


WATER_LEVELS = [
    # Spring: pour what fits, twice.
    WaterLevel(12, 2, [4, 3, 2], [4, 0, 0], 1, 1,
               hint="Tap a jar, then another, to pour in what fits.\n"
                    "Fill the marked jar to its orange line."),
    WaterLevel(24, 4, [7, 5, 2], [7, 0, 0], 1, 4),
    # The classic: share eight between the jars of eight, five and three.
    WaterLevel(47, 6, [8, 5, 3], [8, 0, 0], 0, 4),
    # Fall and Winter: a fourth jar, so more first pours lead nowhere short.
    WaterLevel(72, 7, [11, 10, 6, 5], [11, 0, 0, 0], 2, 3),
    WaterLevel(94, 9, [12, 10, 7, 5], [12, 0, 0, 0], 0, 6),
]

# ---- The rule check ----

# The rule that makes each mechanism what it is: its solver runs once more without it.
RULES = {"ColumnBlocks": "a block rests only on a block as large or larger",
         "WaterColumns": "a pour that does not fit stops when its jar is full"}


def _without(level):
    """The shortest solution with the mechanism's rule taken away, or None."""
    b = level.board
    if isinstance(b, solver.WaterBoard):
        def moves(state):
            for move, nxt in b.moves_from(state):
                if nxt[move[0]] == 0:  # only pours that empty their jar
                    yield move, nxt
        return rules.shortest(b.start, moves, b.is_goal)

    def moves(state):
        for a_ in range(len(state)):
            for c in range(len(state)):
                if a_ != c and state[a_] and len(state[c]) < b.slots[c]:
                    nxt = list(state)
                    nxt[c] = state[c] + (state[a_][-1],)
                    nxt[a_] = state[a_][:-1]
                    yield (a_, c), tuple(nxt)
    return rules.shortest(b.start, moves, lambda s: b.read(s) == b.target)


def _measures(level, best):
    b = level.board
    goal = b.is_goal if isinstance(b, solver.WaterBoard) else (lambda s: b.read(s) == b.target)
    mechanism = "WaterColumns" if isinstance(b, solver.WaterBoard) else "ColumnBlocks"
    return dict(rule=RULES[mechanism], without=_without(level),
                wrong_first=rules.wrong_first(b.start, b.moves_from, goal, best),
                note=NOTES.get(level.index, ""))


# Why a level is an exception to the curve or the rule check.
NOTES = {
    47: "every first pour is right (two pours open); the measuring is longer",
}


# ---- The generator ----


def _solve(level):
    moves, _ = level.board.solve()
    if moves is None:
        raise ValueError(f"Level{level.index}: no solution")
    if not moves:
        raise ValueError(f"Level{level.index}: solved at the start")
    return moves


def block_level(level):
    moves = _solve(level)
    solution = []
    for a, b in moves:
        solution += [tap(column_path(level, a)), tap(column_path(level, b))]
    return writer.Level(
        index=level.index, mechanism="ColumnBlocks", board=block_board(level),
        restart="ColumnCheckPoints.Restart", restart_target="/Board/Goal", hint=level.hint,
        solution=solution, moves=len(moves), open_moves=level.board.open_moves(),
        pieces=len(level.board.blocks), difficulty=level.difficulty,
        **_measures(level, len(moves)))


def water_level(level):
    moves = _solve(level)
    solution = []
    for a, b in moves:
        solution += [tap(f"/Board/Jar{a + 1}"), tap(f"/Board/Jar{b + 1}")]
    # The check runs half a second after the last pour's count.
    solution.append("wait 0.5")
    return writer.Level(
        index=level.index, mechanism="WaterColumns", board=water_board(level),
        restart="WaterColumns.RestartGame", restart_target="/Board", hint=level.hint,
        solution=solution, moves=len(moves), open_moves=level.board.open_moves(),
        pieces=len(level.board.caps), difficulty=level.difficulty,
        **_measures(level, len(moves)))


def levels():
    for level in BLOCK_LEVELS:
        yield block_level(level)
    for level in WATER_LEVELS:
        yield water_level(level)


def _shape(level):
    """A board up to the order of its columns and the names of its blocks: two levels with one
    shape are the same puzzle."""
    b = level.board
    if isinstance(b, solver.WaterBoard):
        jars = sorted((cap, vol, b.targets.get(c)) for c, (cap, vol) in
                      enumerate(zip(b.caps, b.start)))
        return ("water", tuple(jars))
    columns = sorted((b.slots[c], tuple(b.blocks[i][0] for i in stack), c in b.goal)
                     for c, stack in enumerate(b.start))
    return ("blocks", tuple(columns), len(b.target))


def check():
    """No two boards are the same (the curve of each mechanism is make_levels' check)."""
    errors = []
    seen = {}
    for level in BLOCK_LEVELS + WATER_LEVELS:
        shape = _shape(level)
        if shape in seen:
            errors.append(f"Level{level.index}: the same board as Level{seen[shape]}")
        seen.setdefault(shape, level.index)
    return errors
