"""The block levels: slide blocks, go-slide blocks, pusher blocks and box push, from their board
drawings, and the player pusher's scene outside the hundred.

Slide, go-slide and pusher boards are n x n cells centred on the world origin (the blocks' bound is
the same on both axes, measured from the origin). A drawing's rows, top first:
    A..Z  a block with that letter (its name)     +  a blank block (slide: a filler)
    #     slide: a fixed stone (a "Block" that never moves); go-slide, pusher: a barrier
    .     an empty cell
and the check points come in rows of their own, a lowercase letter where a point wants that
letter; the points are read in the order of the target word.

Box-push boards, on a lattice of PITCH world units:
    #  wall   P  pusher   B  box   .  target   *  box on a target   +  pusher on a target
    (space) floor        -  nothing (outside the room)

Every level's shortest solution comes from blocks_solver's breadth-first search.
"""
import blocks_solver as S
import rules
import writer

# The rule that makes each mechanism what it is, for the rule check: its solver runs once more
# with the rule taken away.
RULES = {
    "SlideBlocks": "the blank blocks slide too",
    "GoSlideBlocks": "a block looks past the blocks ahead of it to the barrier",
    "PusherBlocks": "blocks do not stop one another: one swiped into a stopped block merges",
    "BoxPush": "a box is pushed, never pulled",
}

INK = "#2C3440FF"
WORD_BLOCK = "#EFD35AFF"    # yellow: the blocks whose letters are read
BLANK_BLOCK = "#D8D2C4FF"   # paper grey: blanks that only get in the way
PUSHER_BLOCK = "#5FA8D8FF"  # sky: pusher blocks
POINT = "#2E9B78FF"         # green: check points and targets
POINT_LETTER = "#2C34405C"  # the wanted letter, faint until a block covers it
CELL = "#FFFFFF8C"
SELECTED = "#2F6FAEFF"      # blue: the block the arrow keys move

# n: (cell pitch, world units). The panel adds PANEL_MARGIN around the cells.
PITCH_FOR = {3: 12, 4: 10, 5: 9, 6: 7, 7: 6.5}
PANEL_MARGIN = 2
BLOCK_FILL = 0.84   # a block's side, in cells
LETTER_FILL = 0.56
# The smallest letter box on a block, in world units: its ink (0.83 of the box) stands about 7% of
# a phone's width. On the 6 and 7 cell boards it fills more of the block than LETTER_FILL.
LETTER_MIN = 4.85
# A check point's tag and its letter, in world units: the letter's ink (0.83 of its box) stands
# about 7% of a phone's width; even on the smallest board (7 cells at 6.5) the tag's rim reaches
# no more than the ends of the letters of the blocks around its corner, which draw above it.
TAG = 6.0
TAG_LETTER = 4.8

HINTS = {
    8: "Press a block and swipe to slide it.\nSpell the word on the green squares.",
    29: "Every block slides with each swipe.\nBarriers stop them.",
    53: "Every block slides with each swipe.\nBlocks stopped together stay joined.",
    14: "Swipe to walk and push the box\nonto the green ring.",
}

# ---- slide blocks (6): 3 to 5 cells a side ----
SLIDE = {
    8: dict(difficulty=1, word="UP",
            rows=["U..",
                  "..P",
                  "..."],
            points=["...",
                    ".up",
                    "..."]),
    18: dict(difficulty=3, word="SUN",
             rows=["..+",
                   "UNS",
                   "..+"],
             points=["...",
                     "...",
                     "sun"]),
    34: dict(difficulty=4, word="LEAF",
             rule_note="the blanks only crowd the board: the letters' own way round the stones "
                       "is the puzzle; 18 taught moving a blank",
             rows=["++.+",
                   "..F.",
                   ".E##",
                   ".LA+"],
             points=["....",
                     "leaf",
                     "....",
                     "...."]),
    49: dict(difficulty=6, word="SKY",
             note="a smaller board than 34 that is packed: fewer pieces and first moves, a "
                  "longer solution",
             rows=["Y+S",
                   ".++",
                   "+.K"],
             points=["...",
                     "sky",
                     "..."]),
    73: dict(difficulty=7, word="FOG",
             note="a full board: only two blocks can move at the start, both of them right",
             rows=["G+.",
                   "+++",
                   "O+F"],
             points=["...",
                     "fog",
                     "..."]),
    95: dict(difficulty=9, word="FROST",
             rows=["T+F",
                   ".S+",
                   "+RO"],
             points=["fro",
                     "..s",
                     "..t"]),
}

# ---- go-slide blocks (4): walled rooms first, then open boards whose edge stops the blocks ----
GO_SLIDE = {
    29: dict(difficulty=3, word="GO",
             rows=["######",
                   "#....#",
                   "#...##",
                   "#...O#",
                   "#G#..#",
                   "######"],
             points=["......",
                     "......",
                     "......",
                     "...g..",
                     "...o..",
                     "......"]),
    40: dict(difficulty=5, word="SEA",
             rows=["######",
                   "#..SE#",
                   "#A...#",
                   "#.#..#",
                   "#.#..#",
                   "######"],
             points=["......",
                     "......",
                     "..sea.",
                     "......",
                     "......",
                     "......"]),
    # An open board: its edge stops a block, but a block behind one does not look past it to the
    # edge (only to barriers) and would pile onto it, so only barriers keep a row's shape.
    64: dict(difficulty=7, word="WIND",
             rows=["...N..",
                   "..#...",
                   "..I.W#",
                   "......",
                   ".....D",
                   "...#.."],
             points=["w.....",
                     "i.....",
                     "n.....",
                     "d.....",
                     "......",
                     "......"]),
    93: dict(difficulty=9, word="MIST",
             rows=[".....I",
                   ".....#",
                   "#.....",
                   ".....M",
                   "...#S.",
                   "#..T.."],
             points=["..mist",
                     "......",
                     "......",
                     "......",
                     "......",
                     "......"]),
}

# ---- pusher blocks (4): blocks stopped together join; the later boards are open, the edge
# stopping blocks as barriers do ----
PUSHER = {
    53: dict(difficulty=5, word="HI",
             rows=["######",
                   "#IH#.#",
                   "#....#",
                   "#....#",
                   "#..###",
                   "######"],
             points=["......",
                     "......",
                     ".h....",
                     ".i....",
                     "......",
                     "......"]),
    # An open board: the edge stops the blocks as a barrier does. Pressed together against the
    # edge, A and K would merge, so the word is built away from it.
    60: dict(difficulty=6, word="OAK",
             rows=["....O",
                   ".....",
                   ".....",
                   ".#AK.",
                   "...#."],
             points=[".oak.",
                     ".....",
                     ".....",
                     ".....",
                     "....."]),
    75: dict(difficulty=8, word="COLD",
             rows=["#...C.",
                   "#.D...",
                   "#....L",
                   "..O#..",
                   "......",
                   "......"],
             points=["......",
                     ".c....",
                     ".o....",
                     ".l....",
                     ".d....",
                     "......"]),
    88: dict(difficulty=9, word="SNOW",
             rows=["#######",
                   "##.##.#",
                   "#S.#NO#",
                   "#.....#",
                   "#....##",
                   "#...W.#",
                   "#######"],
             points=[".......",
                     "..s....",
                     "..n....",
                     "..o....",
                     "..w....",
                     ".......",
                     "......."]),
}

# ---- box push (6) ----
BOX = {
    14: dict(difficulty=2,
             rows=["######",
                   "#P   #",
                   "# B  #",
                   "#  . #",
                   "######"]),
    22: dict(difficulty=3,
             rows=["#######",
                   "#.  BP#",
                   "# B  .#",
                   "#  # ##",
                   "#  ####",
                   "##   ##",
                   "#######"]),
    39: dict(difficulty=5,
             rows=["#######",
                   "# ##  #",
                   "#   BP#",
                   "####. #",
                   "# B B.#",
                   "#.    #",
                   "#### ##",
                   "#######"]),
    57: dict(difficulty=6,
             note="both first steps open begin a shortest solution; what follows is longer "
                  "than 39's",
             rows=["#######",
                   "##  .##",
                   "##B  .#",
                   "# BB ##",
                   "#     #",
                   "##P   #",
                   "#####.#",
                   "#######"]),
    79: dict(difficulty=8,
             rows=["#######",
                   "## . .#",
                   "##  # #",
                   "##B B #",
                   "# BP###",
                   "#   ###",
                   "###. ##",
                   "#######"]),
    98: dict(difficulty=9,
             note="two first steps open, one of them wrong; the longest push of the game",
             rows=["#######",
                   "#. P ##",
                   "##.#B##",
                   "##B#  #",
                   "##    #",
                   "##  B##",
                   "#.    #",
                   "#######"]),
}


def _cell_xy(n, pitch, cell):
    x, y = cell
    return [(x - (n - 1) / 2) * pitch, ((n - 1) / 2 - y) * pitch]


def _parse(rows):
    cells = {}
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            cells[(x, y)] = ch
    return cells


def _points(rows, word):
    found = {ch: c for c, ch in _parse(rows).items() if ch.islower()}
    if sorted(found) != sorted(word.lower()):
        raise writer.LevelError(f"check points {sorted(found)} do not spell {word}")
    return [found[ch] for ch in word.lower()]


def _sprite(sprite, size, order, color=None):
    c = {"type": "SpriteRenderer", "sprite": sprite, "order": order, "size": [size, size]}
    if color:
        c["color"] = color
    return c


def _letter_size(pitch):
    return round(max(pitch * LETTER_FILL, LETTER_MIN), 3)


def _letter(ch, size, order, color=INK):
    return {"name": "Letter", "components": [_sprite(f"blocks/letter_{ch}", size, order, color)]}


def _grid_objects(n, pitch):
    side = n * pitch + PANEL_MARGIN
    out = [{"name": "Panel", "components": [
        {"type": "SpriteRenderer", "sprite": "UI/board", "order": 0, "size": [side, side]}]}]
    for y in range(n):
        for x in range(n):
            out.append({"name": f"Cell{y * n + x + 1}", "position": _cell_xy(n, pitch, (x, y)),
                        "components": [_sprite("blocks/cell", pitch * 0.94, 1, CELL)]})
    return out


def _badge(ch, pitch, at):
    """The wanted letter again on a tag above any block, so a covered point still says what it
    wants. The tag keeps one size on every board, large enough to read on a phone, and is centred
    on the point's top-left cell corner, where it covers only the corners of the blocks around it
    (their letters draw above it), a cell apart from any other point's tag. On a large board's
    top row it comes down just far enough to stay in the view."""
    corner = pitch / 2
    top = writer.BOARD_BOX.top - TAG / 2 - 0.05
    y = min(corner, top - at[1])
    return {"name": "Badge", "position": [round(-corner, 3), round(y, 3)],
            "components": [_sprite("blocks/badge", TAG, 7, POINT)],
            "children": [_letter(ch, TAG_LETTER, 8, "#FFFFFFFF")]}


def _check_points(n, pitch, points, word):
    children = []
    for i, (cell, ch) in enumerate(zip(points, word)):
        at = _cell_xy(n, pitch, cell)
        children.append({"name": f"Point{i + 1}", "position": at,
                         "components": [_sprite("blocks/point", pitch, 2, POINT),
                                        {"type": "SlideCheckPoint"}],
                         "children": [_letter(ch, _letter_size(pitch), 3, POINT_LETTER),
                                      _badge(ch, pitch, at)]})
    return {"name": "CheckPoints", "tag": "CheckPointController",
            "components": [{"type": "SlideGameControl", "targetString": word}],
            "children": children}


def _block(name, letter, at, pitch, color, component):
    size = pitch * BLOCK_FILL
    obj = {"name": name, "tag": "Block", "position": at,
           "components": [_sprite("blocks/block", size, 4, color),
                          {"type": "BoxShape", "size": [size, size]}] +
           ([component] if component else [])}
    obj["children"] = []
    if letter:
        # Above the check points' tags (7 and 8): on the small boards a tag's rim reaches the
        # ends of the letters of the blocks around its corner, and must not clip them.
        obj["children"].append(_letter(letter, _letter_size(pitch), 9))
    if component and component.get("selectedMark"):
        # Shown on the block that the arrow keys move (Tab picks the next).
        obj["children"].append({"name": "Selected", "active": False, "components": [
            _sprite("blocks/selected", pitch * 1.02, 6, SELECTED)]})
    if not obj["children"]:
        del obj["children"]
    return obj


def _probe_fields(n, pitch):
    # The probe at one step guards the cell a move enters; its radius is half a cell.
    return {"offset": pitch, "calibreOffset": pitch / 2, "step": pitch,
            "clampRange": (n - 1) / 2 * pitch}


def _inner(cells, n):
    """The barriers that are puzzle pieces: in a walled room the cells off its outer ring (the
    room's walls are none), on an open board every one."""
    ring = {(x, y) for x in range(n) for y in range(n) if x in (0, n - 1) or y in (0, n - 1)}
    if not ring <= set(cells):
        return list(cells)
    return [(x, y) for x, y in cells if 0 < x < n - 1 and 0 < y < n - 1]


def _open_moves(moves):
    return len(list(moves))


# ---- the three check-point mechanisms ----

def _word_board(index, plan, kind):
    rows, word = plan["rows"], plan["word"]
    n = len(rows)
    if any(len(r) != n for r in rows) or n not in PITCH_FOR:
        raise writer.LevelError(f"Level{index}: the board must be square, 3 to 7 cells")
    pitch = PITCH_FOR[n]
    cells = _parse(rows)
    points = _points(plan["points"], word)
    blocks, names, letters, stones, barriers = [], [], [], [], []
    blanks = 0
    for cell in sorted(cells, key=lambda c: (c[1], c[0])):
        ch = cells[cell]
        if ch.isupper():
            blocks.append(cell)
            names.append(ch)
            letters.append(ch)
        elif ch == "+":
            blanks += 1
            blocks.append(cell)
            names.append(f"Blank{blanks}")
            letters.append(None)
        elif ch == "#":
            (stones if kind == "slide" else barriers).append(cell)
    if len(set(word)) != len(word) or sorted(set(word)) != sorted(c for c in letters if c):
        raise writer.LevelError(f"Level{index}: the lettered blocks must spell {word} once each")
    if kind != "slide" and blanks:
        raise writer.LevelError(f"Level{index}: only slide boards have blank blocks")
    if kind == "pusher" and n % 2 and (n // 2, n // 2) in barriers:
        # A pusher block's probes stand on the origin in its first frame.
        raise writer.LevelError(f"Level{index}: no barrier on the centre cell of a pusher board")

    grid = S.Grid(n, barriers)
    if kind == "slide":
        path, _ = S.solve_slide(grid, frozenset(stones), blocks, names, points, word)
        start_moves = _open_moves(S.slide_moves(grid, stones, 0, tuple(blocks)))
    elif kind == "go":
        path, _ = S.solve_go_slide(grid, blocks, names, points, word)
        start_moves = _open_moves(S.go_slide_moves(grid, tuple(blocks)))
    else:
        path, _ = S.solve_pusher(grid, blocks, names, points, word)
        start_moves = _open_moves(S.pusher_moves(grid, tuple(blocks)))
    if not path:
        raise writer.LevelError(f"Level{index}: no solution")
    without, wrong = _rule_check(kind, grid, stones, blocks, names, points, word, len(path))

    probe = _probe_fields(n, pitch)
    children = _grid_objects(n, pitch)
    children.append(_check_points(n, pitch, points, word))
    for cell, name, letter in zip(blocks, names, letters):
        color = WORD_BLOCK if letter else BLANK_BLOCK
        if kind == "slide":
            comp = dict({"type": "SlideBlock", "swipeBlock": "/Board"}, **probe,
                        selectedMark="Selected")
        elif kind == "go":
            comp = dict({"type": "GoSlideBlock", "swipeBlock": "/Board"}, **probe)
        else:
            comp = dict({"type": "PusherSlideBlock", "swipeBlock": "/Board"}, **probe)
            color = PUSHER_BLOCK
        children.append(_block(name, letter, _cell_xy(n, pitch, cell), pitch, color, comp))
    for i, cell in enumerate(stones):
        # A stone is tagged "Block" so that slide blocks stop at it; nothing moves it.
        children.append({"name": f"Stone{i + 1}", "tag": "Block",
                         "position": _cell_xy(n, pitch, cell),
                         "components": [_sprite("blocks/barrier", pitch * 0.9, 4)]})
    for i, cell in enumerate(barriers):
        children.append({"name": f"Barrier{i + 1}", "tag": "Barrier",
                         "position": _cell_xy(n, pitch, cell),
                         "components": [_sprite("blocks/barrier", pitch * 0.9, 4)]})

    controller, restart = {
        "slide": ("SlideBlocks", "SlideBlocks.ResetPosition"),
        "go": ("GoSlideBlocks", "GoSlideBlocks.Restart"),
        "pusher": ("PusherSlideBlocks", "PusherSlideBlocks.Restart"),
    }[kind]
    board = {"name": "Board", "components": [{"type": "SwipeBlock"}, {"type": controller}],
             "children": children}

    if kind == "slide":
        # Replay the moves to name the block each one presses (blanks are alike to the search).
        where = dict(zip(blocks, names))
        solution = []
        for cell, d in path:
            name = where.pop(cell)
            where[S.step(cell, d)] = name
            solution.append(f"swipe {d} from /Board/{name}")
    else:
        solution = [f"swipe {d}" for d in path]
    mechanism = {"slide": "SlideBlocks", "go": "GoSlideBlocks", "pusher": "PusherBlocks"}[kind]
    return writer.Level(index=index, mechanism=mechanism, board=board, restart=restart,
                        hint=HINTS.get(index), solution=solution, moves=len(path),
                        open_moves=start_moves,
                        pieces=len(blocks) + len(stones) + len(_inner(barriers, n)),
                        difficulty=plan["difficulty"], rule=RULES[mechanism], without=without,
                        wrong_first=wrong, note=plan.get("note", ""),
                        rule_note=plan.get("rule_note", ""))


def _rule_check(kind, grid, stones, blocks, names, points, word, best):
    """(shortest without the mechanism's rule or None, wrong first moves)."""
    if kind == "slide":
        keys = len(word)
        keyed = tuple(blocks[names.index(ch)] for ch in word)
        others = tuple(sorted(b for b, nm in zip(blocks, names) if nm not in word))
        goal = tuple(points)

        def solved(s):
            return s[:keys] == goal

        start = keyed + others
        wrong = rules.wrong_first(start, lambda s: S.slide_moves(grid, stones, keys, s), solved,
                                  best)
        # Without the rule the blanks stand like stones.
        fixed = frozenset(stones) | frozenset(others)
        return rules.shortest(keyed, lambda s: S.slide_moves(grid, fixed, keys, s),
                              solved), wrong
    start = tuple(blocks)

    def solved(s):
        return S.names_on(points, s, names) == word

    if kind == "go":
        with_rule = lambda s: S.go_slide_moves(grid, s)  # noqa: E731
        without = lambda s: S.go_slide_moves(grid, s, look_past=False)  # noqa: E731
    else:
        # Without the rule blocks stop one another, as go-slide blocks do.
        with_rule = lambda s: S.pusher_moves(grid, s)  # noqa: E731
        without = lambda s: S.go_slide_moves(grid, s)  # noqa: E731
    return rules.shortest(start, without, solved), rules.wrong_first(start, with_rule, solved,
                                                                     best)


# ---- box push ----

PITCH = 7
BOX_FILL = 0.9
BOX_BOARD_Y = -4  # whole units, so every lattice point is exact


def _box_level(index, plan):
    rows = plan["rows"]
    width = max(len(r) for r in rows)
    height = len(rows)
    walls, targets, boxes, floor = set(), set(), [], []
    pusher = None
    for (x, y), ch in _parse(rows).items():
        if ch == "#":
            walls.add((x, y))
        if ch in " .*+PB":
            floor.append((x, y))
        if ch in ".*+":
            targets.add((x, y))
        if ch in "B*":
            boxes.append((x, y))
        if ch in "P+":
            pusher = (x, y)
    if pusher is None or not boxes or len(boxes) != len(targets):
        raise writer.LevelError(f"Level{index}: one pusher, and as many boxes as targets")
    if all(b in targets for b in boxes):
        raise writer.LevelError(f"Level{index}: starts solved")
    if S.box_dead_start(walls, boxes, targets):
        raise writer.LevelError(f"Level{index}: a box starts in a corner off its target")
    path, _ = S.solve_box(walls, pusher, boxes, targets)
    if not path:
        raise writer.LevelError(f"Level{index}: no solution")

    def at(cell):
        x, y = cell
        return [(x - (width - 1) / 2) * PITCH, ((height - 1) / 2 - y) * PITCH]

    size = PITCH * BOX_FILL
    children = []
    for i, cell in enumerate(sorted(floor, key=lambda c: (c[1], c[0]))):
        children.append({"name": f"Floor{i + 1}", "position": at(cell),
                         "components": [_sprite("blocks/cell", PITCH * 0.96, 0, "#FFFFFFD9")]})
    for i, cell in enumerate(sorted(targets, key=lambda c: (c[1], c[0]))):
        children.append({"name": f"Target{i + 1}", "tag": "CheckPoint", "position": at(cell),
                         "components": [_sprite("blocks/target", PITCH, 1, POINT)]})
    for i, cell in enumerate(sorted(walls, key=lambda c: (c[1], c[0]))):
        children.append({"name": f"Wall{i + 1}", "tag": "Barrier", "position": at(cell),
                         "components": [_sprite("blocks/barrier", size, 2)]})
    for i, cell in enumerate(sorted(boxes, key=lambda c: (c[1], c[0]))):
        children.append({"name": f"Box{i + 1}", "tag": "Block", "position": at(cell),
                         "components": [_sprite("blocks/box", size * 0.92, 3),
                                        {"type": "BoxShape", "size": [size, size]},
                                        {"type": "Box"}]})
    children.append({"name": "Pusher", "position": at(pusher),
                     "components": [_sprite("blocks/pusher", size, 4),
                                    {"type": "BoxShape", "size": [size, size]},
                                    {"type": "BoxPush"}]})
    board = {"name": "Board", "position": [0, BOX_BOARD_Y],
             "components": [{"type": "SwipeBlock"},
                            {"type": "PushController", "swipeBlock": "/Board",
                             "boxPush": "/Board/Pusher", "targetValue": PITCH}],
             "children": children}
    start = (pusher, tuple(sorted(boxes)))
    open_moves = _open_moves(S.box_moves(walls, start))
    goal = frozenset(targets)

    def solved(s):
        return set(s[1]) <= goal

    without = rules.shortest(start, lambda s: S.box_moves(walls, s, pulls=True), solved)
    wrong = rules.wrong_first(start, lambda s: S.box_moves(walls, s), solved, len(path))
    return writer.Level(index=index, mechanism="BoxPush", board=board,
                        restart="PushController.RestartPos", hint=HINTS.get(index),
                        solution=[f"swipe {d}" for d in path], moves=len(path),
                        open_moves=open_moves, pieces=len(boxes) + 1,
                        difficulty=plan["difficulty"], rule=RULES["BoxPush"], without=without,
                        wrong_first=wrong, note=plan.get("note", ""),
                        rule_note=plan.get("rule_note", ""))


# ---- the player pusher: a scene of its own after the menus, played with the arrow keys ----

PLAYER_PUSHER = "PlayerPusher"
PUSH_STEP = 6   # world units; whole, so every piece stands exactly on the lattice
PUSH_BOARD_Y = -4
PUSH_ROOM = ["#######",
             "#  x  #",
             "# BB  #",
             "#   # #",
             "# P B #",
             "#x  B #",
             "#  x x#",
             "#######"]
CROSS = "#CF6A3AFF"
# A slate floor under the white blocks (the cross test keeps them white off a cross): a block must
# stand out from the floor it slides on, in greyscale too.
PUSH_FLOOR = "#7F93A8FF"


def player_pusher_scene():
    rows = PUSH_ROOM
    width, height = len(rows[0]), len(rows)

    def at(cell):
        x, y = cell
        return [int((x - (width - 1) / 2) * PUSH_STEP), ((height - 1) / 2 - y) * PUSH_STEP]

    cells = sorted(_parse(rows).items(), key=lambda kv: (kv[0][1], kv[0][0]))
    size = PUSH_STEP * BOX_FILL
    children = []
    for i, (cell, ch) in enumerate(c for c in cells if c[1] != "#"):
        children.append({"name": f"Floor{i + 1}", "position": at(cell),
                         "components": [_sprite("blocks/cell", PUSH_STEP * 0.96, 0, PUSH_FLOOR)]})
    crosses = [c for c, ch in cells if ch == "x"]
    for i, cell in enumerate(crosses):
        children.append({"name": f"Cross{i + 1}", "tag": "Cross", "position": at(cell),
                         "components": [_sprite("blocks/cross", size * 0.8, 1, CROSS)]})
    for i, cell in enumerate(c for c, ch in cells if ch == "#"):
        children.append({"name": f"Wall{i + 1}", "tag": "Barrier", "position": at(cell),
                         "components": [_sprite("blocks/barrier", size, 2)]})
    # White blocks: the cross test colours a block red on a cross and white off it.
    for i, cell in enumerate(c for c, ch in cells if ch == "B"):
        children.append({"name": f"Block{i + 1}", "tag": "Block", "position": at(cell),
                         "components": [_sprite("blocks/block", size, 3),
                                        {"type": "PushSlideBlock"}]})
    player = next(c for c, ch in cells if ch == "P")
    children.append({"name": "Player", "position": at(player),
                     "components": [_sprite("blocks/pusher", size, 4), {"type": "Player"}]})
    board = {"name": "Board", "position": [0, PUSH_BOARD_Y],
             "components": [{"type": "PusherControl", "m_Player": "/Board/Player",
                             "stepValue": PUSH_STEP}, {"type": "SwipeBlock"}],
             "children": children}
    writer.check_fits(board, PLAYER_PUSHER)
    menu = {"name": "MenuButton", "position": [-420, 820], "components": [
        {"type": "UIRect", "size": [140, 140]},
        {"type": "Image", "sprite": "UI/button_round"},
        {"type": "Button", "onClick": [
            {"target": "..", "call": "SceneFader.FadeTo", "arg": "MainScene"},
            {"target": "../Audio", "call": "AudioManager.Play", "arg": "ButtonClick"}]},
        {"type": "KeyShortcut", "key": "back", "onKey": [{"target": ".", "call": "Button.Press"}]}],
        "children": [{"name": "Icon", "components": [
            {"type": "UIRect", "size": [96, 96]}, {"type": "Image", "sprite": "UI/icon_home"}]}]}
    heading = {"name": "Heading", "position": [0, 820], "components": [
        {"type": "UIRect", "size": [900, 140]},
        {"type": "Text", "text": "Pusher", "fontSize": 80, "bold": True, "color": INK}]}
    chrome = {"name": "Chrome", "tag": "MainCamera",
              "components": [{"type": "Camera"}, {"type": "FixedCam"},
                             {"type": "Canvas", "referenceResolution": [1080, 1920]},
                             {"type": "SceneFader"}],
              "children": [{"template": "Sounds"}, heading, menu,
                           writer.hint_line("Swipe, or arrow keys: walk and push.\n"
                                            "A block on a cross turns red.")]}
    return {"objects": [chrome, board]}


def scenes():
    yield PLAYER_PUSHER, player_pusher_scene()


def levels():
    for index, plan in SLIDE.items():
        yield _word_board(index, plan, "slide")
    for index, plan in GO_SLIDE.items():
        yield _word_board(index, plan, "go")
    for index, plan in PUSHER.items():
        yield _word_board(index, plan, "pusher")
    for index, plan in BOX.items():
        yield _box_level(index, plan)


def _one_order(grid, reverse):
    """Go-slide swipes as the game plays them in one component order."""
    def moves(s):
        for d in S.ORDER:
            a = S.go_slide_swipe(grid, s, d, reverse)
            if a != s:
                yield d, a
    return moves


def order_errors(index, plan):
    """A go-slide board whose shortest solution in one component order is shorter than the one
    that holds in both: "shortest" would then not be what the game plays."""
    rows, word = plan["rows"], plan["word"]
    cells = _parse(rows)
    points = _points(plan["points"], word)
    ordered = sorted(cells, key=lambda c: (c[1], c[0]))
    blocks = [c for c in ordered if cells[c].isupper()]
    names = [cells[c] for c in blocks]
    grid = S.Grid(len(rows), [c for c in ordered if cells[c] == "#"])

    def solved(s):
        return S.names_on(points, s, names) == word

    start = tuple(blocks)
    both = rules.shortest(start, lambda s: S.go_slide_moves(grid, s), solved)
    each = [rules.shortest(start, _one_order(grid, r), solved) for r in (False, True)]
    if each != [both, both]:
        return [f"Level{index}: shortest {both} in both orders, but {each[0]} forward and "
                f"{each[1]} in reverse"]
    return []


def check():
    """Each family's difficulty rises with its level number, and every go-slide board's shortest
    solution is the same in each component order."""
    errors = []
    for index, plan in GO_SLIDE.items():
        errors += order_errors(index, plan)
    for family in (SLIDE, GO_SLIDE, PUSHER, BOX):
        ordered = [family[i]["difficulty"] for i in sorted(family)]
        if ordered != sorted(ordered):
            errors.append(f"difficulties do not rise: {sorted(family)} -> {ordered}")
    return errors
