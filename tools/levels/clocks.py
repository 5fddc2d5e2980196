"""The clock puzzles' levels: clocks, turn clocks, the day clock, the rotate clock and the loop
clock, each board drawn from a short description and proven by clocks_solver's search.

Board units are world units (the view is 56 across). Angles in the descriptions are clockwise
hour angles as the player reads a clock (0 at twelve, 90 at three); the scene stores rotations as
the engine's counter-clockwise z.
"""
import math

import clocks_solver as solver
import writer

INK = "#2C3440FF"
PALETTE = ["#2F6FAEFF", "#CF6A3AFF", "#2E9B78FF", "#E39A2DFF", "#8E5BB5FF", "#5FA8D8FF"]
HAND_SIZE = (120 / 196, 400 / 196)  # the hand picture's size per unit of hand length
PICTURES = {"A": "pic_sun", "K": "pic_moon", "C": "pic_star", "E": "pic_leaf", "G": "pic_drop",
            "I": "pic_block"}
STEP_OF = {4: "Four", 5: "Five", 6: "Six", 8: "Eight", 9: "Nine", 12: "Twelve"}


def z_of(clockwise):
    return round((360 - clockwise) % 360, 3)


def r3(v):
    return round(v, 3)


def sprite(picture, size, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": "clocks/" + picture, "order": order,
         "size": [r3(size[0]), r3(size[1])]}
    if color:
        c["color"] = color
    return c


def obj(name, position=(0, 0), components=(), children=(), rotation=0, active=True):
    o = {"name": name, "position": [r3(position[0]), r3(position[1])]}
    if rotation:
        o["rotation"] = r3(rotation)
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def solved_tab(radius):
    """The tab that slides out below a face once the level is solved: (object, upPos, downPos)."""
    up, down = [0, r3(-radius + 2.4)], [0, r3(-radius - 1.4)]
    return obj("Tab", up, [sprite("solved", (5, 3), 0)]), up, down


def face(name, at, radius, picture="face", mark=None, mark_color=None):
    tab, up, down = solved_tab(radius)
    children = [tab]
    if mark is not None:
        children.append(obj("Mark", rotation=mark,
                            components=[sprite("mark", (2 * radius, 2 * radius), 2, mark_color)]))
    return obj(name, at, [sprite(picture, (2 * radius, 2 * radius), 1)], children), up, down


def rod(a, b, name):
    dx, dy = b[0] - a[0], b[1] - a[1]
    return obj(name, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2),
               [sprite("rod", (math.hypot(dx, dy), 1.6), 0)],
               rotation=math.degrees(math.atan2(dy, dx)) % 360)


def board(components, children):
    return {"name": "Board", "position": list(writer.BOARD_CENTRE), "components": components,
            "children": children}


# ---- Clocks ----

# Each hand: pivot, start hour angle, target hour angle; every hand turns a quarter clockwise per
# tap (the face's long quarter marks show the step). A hand is drawn inside its face and its
# shape is the whole face, so a press anywhere on a face turns its hand; where faces overlap (both
# rims drawn over the discs, the lens darker), one press turns every hand whose face holds it.
CLOCKS = {
    6: dict(radius=13, hands=[((0, 0), 0, 180)], difficulty=1,
            hint="Tap the clock to turn its hand. Point it at its mark."),
    9: dict(radius=11, hands=[((-8.5, 0), 0, 270), ((8.5, 0), 0, 90)], difficulty=2,
            hint="Where two clocks overlap, one tap turns both hands."),
    17: dict(radius=9, hands=[((-14, 0), 90, 180), ((0, 0), 270, 0), ((14, 0), 180, 90)],
             difficulty=3, hint=None),
    32: dict(radius=9, hands=[((-7, 7), 270, 180), ((7, 7), 0, 270), ((-7, -7), 90, 0),
                              ((7, -7), 90, 90)], difficulty=4, hint=None),
    62: dict(radius=9, hands=[((-14.5, 7.25), 90, 0), ((0, 7.25), 270, 90),
                              ((14.5, 7.25), 180, 90), ((-14.5, -7.25), 270, 180),
                              ((0, -7.25), 270, 90), ((14.5, -7.25), 0, 270)],
             difficulty=6, hint=None),
    # Eight clocks round an empty middle: every shortest solution turns pairs.
    81: dict(radius=8.5, hands=[((-13.5, 13.5), 90, 270), ((0, 13.5), 90, 180),
                                ((13.5, 13.5), 270, 180), ((-13.5, 0), 180, 90),
                                ((13.5, 0), 90, 270), ((-13.5, -13.5), 270, 180),
                                ((0, -13.5), 270, 180), ((13.5, -13.5), 270, 0)],
             difficulty=8, hint=None),
}
CLOCK_STEP = 90
HAND_REACH = 0.78  # a hand's length, in face radii: inside its face


def clocks_level(index, d):
    radius = d["radius"]
    length = radius * HAND_REACH
    faces, hands, models = [], [], []
    for i, (pivot, start, target) in enumerate(d["hands"]):
        color = PALETTE[i % len(PALETTE)]
        f, up, down = face(f"Face{i + 1}", pivot, radius, picture="face_clear",
                           mark=z_of(target), mark_color=color)
        # The rim and marks above every face's disc, so overlapping faces show both rims.
        f["children"].insert(1, obj("Rim", components=[
            sprite("face_rim", (2 * radius, 2 * radius), 2)]))
        faces.append(f)
        hands.append(obj(f"Hand{i + 1}", pivot, rotation=z_of(start), components=[
            sprite("hand", (length * HAND_SIZE[0], length * HAND_SIZE[1]), 3, color),
            {"type": "CircleShape", "radius": radius},
            {"type": "Clock", "background": f"/Board/Face{i + 1}/Tab", "upPos": up,
             "downPos": down, "angle": [0, 0, -CLOCK_STEP], "targetAngle": [0, 0, target]}]))
        models.append(solver.Face(pivot, radius, z_of(start), -CLOCK_STEP, target))
    path, open_moves, wrong, alone = solver.solve_faces(models)
    if path is None:
        raise SystemExit(f"Level{index}: no solution")
    bx, by = writer.BOARD_CENTRE  # tap points are the board's; the script's are the world's
    lines = []
    for hit, p in path:
        # A face whose centre no other face covers is tapped by name; lenses by their point.
        centre = models[hit[0]].pivot
        alone_at_centre = len(hit) == 1 and all(
            m.margin(centre) < -0.6 for j, m in enumerate(models) if j != hit[0])
        lines.append(f"tap /Board/Hand{hit[0] + 1}" if alone_at_centre
                     else f"tap-at {r3(p[0] + bx)} {r3(p[1] + by)}")
    return dict(board=board([{"type": "Clocks"}], faces + hands), restart="Clocks.Restart",
                solution=lines, moves=len(path), open_moves=open_moves, pieces=len(models),
                wrong_first=wrong, without=alone)


# ---- Turn clocks ----

# Each clock: position, start hour angle, target hour angle (None: agree with the others);
# rods join clocks; a tap turns its clock and every clock joined to it by its own step.
# Each clock: position and target hour angle (None: agree with the others). Rods join clocks; a
# tap turns its clock and every clock joined to it by the level's step, clockwise. The start is
# the target undone by `scramble` (taps by clock number), so every board is solvable; the search
# then finds its shortest solution, often shorter than the scramble.
TURN_CLOCKS = {
    26: dict(radius=6.5, step=90, clocks=[((-15, 0), 0), ((0, 0), 0), ((15, 0), 0)],
             rods=[(0, 1), (1, 2)], scramble=[0, 2, 2], difficulty=3,
             hint="A tap turns its clock and every clock joined to it."),
    35: dict(radius=6.5, step=90, clocks=[((-9, -8), None), ((9, -8), None), ((0, 8), None)],
             rods=[(0, 1), (1, 2)], scramble=[0, 0, 2, 1, 2], difficulty=4,
             hint="Make every hand point the same way."),
    46: dict(radius=5.5, step=90,
             clocks=[((-18, 0), 90), ((-6, 0), 90), ((6, 0), 0), ((18, 0), 180)],
             rods=[(0, 1), (1, 2), (2, 3)], scramble=[0, 1, 1, 3, 2, 3], difficulty=5, hint=None,
             note="every first tap begins a shortest solution: the taps commute, and each "
                  "clock needs turns"),
    70: dict(radius=5.5, step=90,
             clocks=[((0, 13), 0), ((-13, 0), 0), ((0, 0), 90), ((13, 0), 0), ((0, -13), 180)],
             rods=[(0, 2), (1, 2), (2, 3), (2, 4), (0, 1)], scramble=[2, 3, 1, 0, 0, 4, 4],
             difficulty=7, hint=None),
    84: dict(radius=5.5, step=60,
             clocks=[((-13, 9), None), ((0, 9), None), ((13, 9), None), ((-13, -9), None),
                     ((0, -9), None), ((13, -9), None)],
             rods=[(0, 1), (1, 2), (0, 3), (1, 4), (2, 5), (3, 4)],
             scramble=[3, 4, 1, 4, 1, 5, 2, 3, 0, 5, 0, 3], difficulty=9, hint=None),
}


def turn_clocks_level(index, d):
    radius, step = d["radius"], d["step"]
    n = len(d["clocks"])
    links = {i: {i} for i in range(n)}
    for a, b in d["rods"]:
        links[a].add(b)
        links[b].add(a)
    children = [rod(d["clocks"][a][0], d["clocks"][b][0], f"Rod{a + 1}{b + 1}")
                for a, b in d["rods"]]
    faces, hands = [], []
    zs, kinds, targets = [], [], []
    undo = [0] * n
    for t in d["scramble"]:
        for j in links[t]:
            undo[j] += step
    for i, (at, target) in enumerate(d["clocks"]):
        start = ((target or 0) - undo[i]) % 360
        color = PALETTE[i % len(PALETTE)]
        kind = "All" if target is None else "Some"
        tz = 0 if target is None else z_of(target)
        f, up, down = face(f"Face{i + 1}", at, radius, mark=None if target is None else tz,
                           mark_color=color)
        faces.append(f)
        length = radius * 0.78
        hands.append(obj(f"Hand{i + 1}", at, rotation=z_of(start), components=[
            sprite("hand", (length * HAND_SIZE[0], length * HAND_SIZE[1]), 3, color),
            {"type": "CircleShape", "radius": radius},
            {"type": "TurnClock", "background": f"/Board/Face{i + 1}/Tab", "upPos": up,
             "downPos": down, "angle": [0, 0, -step], "targetAngle": [0, 0, tz],
             "turns": [f"/Board/Hand{j + 1}" for j in sorted(links[i])], "GameType": kind}]))
        zs.append(int(z_of(start)))
        kinds.append(kind)
        targets.append(int(tz))
    children += faces + hands
    turns = [sorted(links[i]) for i in range(n)]
    path, open_moves, wrong = solver.solve_turn_clocks(zs, [-step] * n, turns, kinds, targets)
    if path is None:
        raise SystemExit(f"Level{index}: no solution")
    alone, _, _ = solver.solve_turn_clocks(zs, [-step] * n, [[i] for i in range(n)], kinds,
                                           targets)
    lines = [f"tap /Board/Hand{i + 1}" for i in path]
    return dict(board=board([{"type": "TurnClocks"}], children), restart="TurnClocks.Restart",
                solution=lines, moves=len(path), open_moves=open_moves, pieces=n,
                wrong_first=wrong, without=None if alone is None else len(alone))


# ---- Day clock ----

# The hand's start, which is also the first reference hour (the release must come back to it).
# A move is an hour tick the drag passes: the solution is one drag, and its length in hours is
# what a player counts. The face draws the lap windows (the band just before twelve and the band
# around six) and two turns of the hour hand round its centre: a day is two turns.
DAY_CLOCKS = {
    55: dict(start=90, difficulty=5,
             hint="A day is two turns of the hand.\n"
                  "Pass the bands, and let go where you began."),
    # From twelve the hand stands at the edge of the top band: turned back, it is in the band at
    # once, so a day is one turn and an hour that way; turned forward it is the full two turns.
    90: dict(start=0, difficulty=8,
             hint="From twelve, one way round is shorter.",
             note="fewer hours than 55 but harder: the short way round is the puzzle, "
                  "the long way its wrong first move"),
}


def day_clock_level(index, d):
    radius = 14
    f, up, down = face("Face", (0, 0), radius, picture="day_face")
    hand = obj("Hand", rotation=z_of(d["start"]), components=[
        sprite("day_hand", (2 * radius, 2 * radius), 3, PALETTE[1]),
        {"type": "CircleShape", "radius": radius},
        {"type": "DayClock", "background": "/Board/Face/Tab", "upPos": up, "downPos": down,
         "targetAngle": d["start"]}])
    ways = solver.day_clock_ways(d["start"], d["start"])
    if not ways:
        raise SystemExit(f"Level{index}: no solution")
    sign = min(ways, key=lambda k: (ways[k], -k))
    turn = sign * ways[sign]
    best = solver.hours(turn)
    whole = solver.solve_day_clock(d["start"], d["start"], solver.whole_turns)
    return dict(board=board([], [f, hand]), restart="DayClock.Restart",
                restart_target="/Board/Hand", solution=[f"turn /Board/Hand {turn}"], moves=best,
                open_moves=2, pieces=1,
                wrong_first=sum(1 for k in ways if solver.hours(ways[k]) > best),
                without=None if whole is None else solver.hours(whole))


# ---- Rotate clock ----

def sequence_row(items, y, size, row_width, most_gap):
    """x positions of a centred row and the arrows between its items. The gaps, and the arrows
    in them, are as wide as the row allows up to most_gap: an arrow 4.5 wide stands about 7% of
    the screen's width."""
    gap = min(most_gap, (row_width - len(items) * size) / (len(items) - 1))
    width = len(items) * size + (len(items) - 1) * gap
    xs = [-width / 2 + size / 2 + k * (size + gap) for k in range(len(items))]
    long = min(4.5, gap - 0.9)
    arrow = (r3(long), r3(long * 2 / 3))
    arrows = [obj(f"Arrow{k + 1}", (r3((xs[k] + xs[k + 1]) / 2), y), [sprite("arrow", arrow, 1)])
              for k in range(len(items) - 1)]
    return xs, arrows


# One drag reaches any position, so a shortest record never holds a wrong letter: the substring
# rule forgives wrong releases but no shortest solution uses it.
ROTATE_NOTE = "one drag reaches any position: the substring rule only forgives wrong releases"

# The code is drawn as turns, not as positions: each card shows which way to turn the dial and by
# how many clicks from where the last release left it, so the positions must be worked out in
# turn (a click is one of the ring's marks). Each turn: clicks, clockwise positive.
ROTATE_CLOCKS = {
    30: dict(positions=4, start=0, turns=[1, 1], difficulty=3,
             hint="Turn the dial as each card says,\nthat way and that many clicks; let go."),
    42: dict(positions=6, start=0, turns=[2, -1, 3, -2], difficulty=4, hint=None,
             rule_note=ROTATE_NOTE),
    71: dict(positions=8, start=90, turns=[-3, 2, 4, -1, -3, 2], difficulty=6, hint=None,
             rule_note=ROTATE_NOTE),
    92: dict(positions=9, start=0, turns=[4, -2, 3, 3, -4, 2, -1, 3], difficulty=8, hint=None,
             rule_note=ROTATE_NOTE),
}
CARD, CARD_GAP = 8.0, 0.8


def step_card(name, at, clicks):
    """A card with the turn's direction and its count of clicks."""
    picture = "turn_cw" if clicks > 0 else "turn_ccw"
    # The count's ink stands about 7% of the screen's width (0.93 of its picture's height); the
    # ring is drawn wider around it.
    digit = obj("Clicks", components=[{
        "type": "SpriteRenderer", "sprite": f"dots/num_{abs(clicks)}", "order": 3,
        "size": [3.6, 4.3], "color": INK}])
    return obj(name, at, [sprite("card", (CARD, CARD), 1)],
               [obj("Turn", components=[sprite(picture, (CARD * 0.94, CARD * 0.94), 2)]), digit])


def rotate_clock_level(index, d):
    n, radius, color = d["positions"], 12, PALETTE[0]
    step = 360 / n
    angles, at = [], d["start"]
    for clicks in d["turns"]:
        at = (at + clicks * step) % 360
        angles.append(at)
    target = "".join(solver.letter(a) for a in angles)
    # Up to five cards a row, rows read top first.
    per_row = 5
    cards = []
    for k, clicks in enumerate(d["turns"]):
        row, col = divmod(k, per_row)
        count = min(per_row, len(d["turns"]) - row * per_row)
        x = (col - (count - 1) / 2) * (CARD + CARD_GAP)
        cards.append(step_card(f"Step{k + 1}", (x, 19 - row * (CARD + CARD_GAP)), clicks))
    row = obj("Sequence", (0, 0), [], cards)
    tab, up, down = solved_tab(radius)
    tab["position"] = [0, r3(-8 + up[1])]
    up, down = [0, r3(-8 + up[1])], [0, r3(-8 + down[1])]
    ring = obj("Ring", (0, -8), [sprite(f"ring{n}", (2 * radius, 2 * radius), 1)])
    dial = obj("Dial", (0, -8), rotation=z_of(d["start"]), components=[
        sprite("knob", (2 * radius, 2 * radius), 2, color),
        {"type": "CircleShape", "radius": radius},
        {"type": "RotateObject", "Step": STEP_OF[n], "targetAngle": d["start"]},
        {"type": "RotateClock", "background": "/Board/Tab", "upPos": up, "downPos": down,
         "TargetString": target}])
    path, open_moves, wrong, exact = solver.solve_rotate_clock(n, d["start"], target)
    if path is None or len(path) != len(d["turns"]):
        raise SystemExit(f"Level{index}: the cards are not a shortest solution")
    # The solution turns as the cards say, the long way round where a card says so.
    lines = []
    for clicks in d["turns"]:
        lines += [f"turn /Board/Dial {r3(clicks * step)}", "wait 0.2"]
    return dict(board=board([], [row, tab, ring, dial]), restart="RotateClock.Restart",
                restart_target="/Board/Dial", solution=lines, moves=len(path),
                open_moves=open_moves, pieces=1 + len(d["turns"]), wrong_first=wrong,
                without=exact)


# ---- Loop clock ----

LOOP_CLOCKS = {
    52: dict(chain=["A", "E", "G"], loop=True, difficulty=5,
             hint="Turn the dial to show the pictures in the arrows' order."),
    63: dict(chain=["G", "A", "K", "E"], loop=False, difficulty=6,
             rule_note="a chain with a start: there is no loop to begin anywhere on",
             hint="This chain has a start: begin at the first picture."),
    77: dict(chain=["A", "G", "C", "I", "E"], loop=True, difficulty=7, hint=None,
             rule_note="one drag reaches any picture: beginning the loop where the dial stands "
                       "saves no release",
             note="one wrong first release: the loop may begin at four of its five pictures"),
}
LOOP_START = 60  # the dial starts at C, the picture the panel shows after a restart


def loop_clock_level(index, d):
    chain, radius = d["chain"], 10
    # A chain with a start has room for the wider gaps that keep its first arrow clear of the
    # start's ring.
    xs, arrows = sequence_row(chain, 21, 7, 49, 5.4 if d["loop"] else 6.4)
    row_children = [obj(f"Show{k + 1}", (x, 21), [sprite(PICTURES[l], (7, 7), 1)])
                    for k, (x, l) in enumerate(zip(xs, chain))] + arrows
    if d["loop"]:
        width = xs[-1] - xs[0]
        row_children.append(obj("Back", (0, 16.6), [sprite("loop_back", (width, 2.4), 1)]))
    else:
        row_children.append(obj("First", (xs[0], 21), [sprite("start", (8.6, 8.6), 2)]))
    row = obj("Chain", (0, 0), [], row_children)
    dial_at = (-9, -6)
    tab, up, down = solved_tab(radius)
    up, down = [dial_at[0], r3(dial_at[1] + up[1])], [dial_at[0], r3(dial_at[1] + down[1])]
    tab["position"] = up
    ring = obj("Ring", dial_at, [sprite("ring6", (2 * radius + 2, 2 * radius + 2), 1)])
    dial = obj("Dial", dial_at, rotation=z_of(LOOP_START), components=[
        sprite("knob", (2 * radius + 2, 2 * radius + 2), 2, PALETTE[0]),
        {"type": "CircleShape", "radius": radius},
        {"type": "RotateObject", "Step": "Six", "targetAngle": LOOP_START},
        {"type": "LoopClock", "background": "/Board/Tab", "upPos": up, "downPos": down}])
    nexts = {chain[k]: chain[(k + 1) % len(chain)] if d["loop"] or k + 1 < len(chain) else "-"
             for k in range(len(chain))}
    steps = [obj(f"Step{l}", dial_at, [{"type": "LoopClockStep", "currentStep": l,
                                        "nextStep": nexts[l]}]) for l in chain]
    order = ["A", "K", "C", "E", "G", "I"]  # step1 .. step6 of the panel
    pictures = [obj(f"Picture{k + 1}", components=[sprite(PICTURES[l], (9, 9), 5)],
                    active=(l == "C")) for k, l in enumerate(order)]
    card = obj("Card", (0, 0), [sprite("card", (12, 12), 4)], pictures)
    panel = obj("Panel", (15, -6), [
        {"type": "LoopClockStepImages", "upPos": [0, -30], "downPos": [0, 0],
         "stepBackground": "Card",
         **{f"step{k + 1}": f"Card/Picture{k + 1}" for k in range(6)}}], [card])
    path, open_moves, wrong, first_only = solver.solve_loop_clock(
        LOOP_START, [(l, nexts[l]) for l in chain])
    if path is None:
        raise SystemExit(f"Level{index}: no solution")
    lines, at = [], LOOP_START
    for a in path:
        lines += [f"turn /Board/Dial {r3(solver.dial_turn(at, a))}", "wait 0.2"]
        at = a
    return dict(board=board([], [row, tab, ring, dial] + steps + [panel]),
                restart="LoopClock.ResetLevel", restart_target="/Board/Dial",
                extra_restart=("LoopClockStepImages.Reseted", "/Board/Panel"),
                solution=lines, moves=len(path), open_moves=open_moves, pieces=1 + len(chain),
                wrong_first=wrong, without=first_only)


# The rule that makes each mechanism what it is, for the rule check: its solver runs once more
# with the rule taken away.
RULES = {
    "Clocks": "overlapping faces share a tap, turning every hand whose face holds it",
    "TurnClocks": "a tap turns every clock joined to its own",
    "DayClock": "the lap windows: just before twelve, around six, before twelve again",
    "RotateClock": "the record need only contain the target",
    "LoopClock": "a looped chain may begin at any of its pictures",
}

MECHANISMS = [("Clocks", CLOCKS, clocks_level), ("TurnClocks", TURN_CLOCKS, turn_clocks_level),
              ("DayClock", DAY_CLOCKS, day_clock_level),
              ("RotateClock", ROTATE_CLOCKS, rotate_clock_level),
              ("LoopClock", LOOP_CLOCKS, loop_clock_level)]


def built():
    for mechanism, table, build in MECHANISMS:
        for index, d in sorted(table.items()):
            yield index, mechanism, d, build(index, d)


def levels():
    for index, mechanism, d, b in built():
        yield writer.Level(index=index, mechanism=mechanism, board=b["board"],
                           restart=b["restart"], restart_target=b.get("restart_target", "/Board"),
                           hint=d.get("hint"), solution=b["solution"], moves=b["moves"],
                           open_moves=b["open_moves"], pieces=b["pieces"],
                           difficulty=d["difficulty"],
                           restart_also=[b["extra_restart"]] if "extra_restart" in b else [],
                           rule=RULES[mechanism], without=b["without"],
                           wrong_first=b["wrong_first"], note=d.get("note", ""),
                           rule_note=d.get("rule_note", ""))


def check():
    """Every board starts unsolved (the curve is make_levels' check)."""
    return [f"Level{index}: solved at the start" for index, _, _, b in built()
            if not b["solution"]]
