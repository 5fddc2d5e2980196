"""The shared level writer: every generator in tools/levels builds its board and hands it here as a
`Level`; the writer adds the level chrome (the LevelChrome template: camera with FixedCam, canvas,
level controller, fader, sounds, heading, completion panel), the hint line and the restart button,
checks that the board fits the smallest view, and writes the scene compactly.

World units: every level's camera shows 56 units across a tall phone (76 across a squat one), and
the window never shows the game wider than 3:4 nor taller than 9:21, so the smallest view is 56
units wide and 56 * 1.58 = 88.5 tall. The interface canvas is a 1080 x 1920 reference screen fitted
into the view, so at that view one canvas unit is 88.5 / 1920 world units. BOARD_BOX is what that
view leaves between the hint line above and the restart button below, less a margin.
"""
import json
import math
import os
import re
from dataclasses import dataclass, field
from typing import List, NamedTuple, Optional

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

SEASONS = ["Spring", "Summer", "Fall", "Winter"]
LEVELS_PER_SEASON = 25
LEVEL_COUNT = 100

# ---- The smallest view, in world units ----
VIEW_WIDTH = 56.0          # FixedCam's tall width (2 x 28)
TALL_RATIO = 1.58          # height / width above which the view is 56 wide
VIEW_HEIGHT = VIEW_WIDTH * TALL_RATIO
REFERENCE = (1080, 1920)   # the canvas's reference resolution
CANVAS_UNIT = min(VIEW_WIDTH / REFERENCE[0], VIEW_HEIGHT / REFERENCE[1])  # world units

# ---- The chrome the writer adds, in canvas units from the screen's centre ----
HINT_Y, HINT_SIZE = 640, (1000, 200)
HINT_FONT, HINT_COLOR = 44, "#4A5568FF"
RESTART_Y, RESTART_SIZE, RESTART_ICON = -800, 160, 110
UNDO_X = -420              # the undo button, left of restart on its row
MARGIN = 1.0               # world units kept clear around the board


class Box(NamedTuple):
    left: float
    bottom: float
    right: float
    top: float

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.top - self.bottom

    @property
    def centre(self):
        return ((self.left + self.right) / 2, (self.bottom + self.top) / 2)


def _board_box():
    top = (HINT_Y - HINT_SIZE[1] / 2) * CANVAS_UNIT - MARGIN
    bottom = (RESTART_Y + RESTART_SIZE / 2) * CANVAS_UNIT + MARGIN
    half = VIEW_WIDTH / 2 - 2 * MARGIN
    return Box(-half, round(bottom, 2), half, round(top, 2))


# About 52 x 56 world units, centred 4 below the middle: (-26, -32.18, 26, 23.89). Views of any
# other shape the window allows are wider, or taller in canvas units, so this box fits them all.
BOARD_BOX = _board_box()
BOARD_CENTRE = (0, round(BOARD_BOX.centre[1], 2))


@dataclass
class Level:
    index: int                    # build index = level number, 1..100
    mechanism: str                # as LEVELS.md names it
    board: dict                   # the puzzle's root object, named "Board"
    restart: str                  # the operation the restart button calls ("Dots.Restart") ...
    solution: List[str]           # play-script lines that solve the level right after it starts
    moves: int                    # length of the shortest solution, in player moves
    open_moves: int               # distinct useful moves open at the start
    pieces: int                   # pieces on the board
    difficulty: int               # 1..10
    restart_target: str = "/Board"  # ... on this object
    hint: Optional[str] = None    # a line (at most two) under the heading, or None
    extra: list = field(default_factory=list)  # further top-level scene objects
    # Further (operation, target) pairs the restart button calls after `restart`, for boards
    # whose restart is shared by two components.
    restart_also: list = field(default_factory=list)
    # The rule check (rules.py): the rule that makes the mechanism what it is, as its generator
    # names it; the shortest solution with that rule taken away (None: no solution); the wrong
    # first moves; a note that says why a level is an exception to the curve (a drop, its
    # season's band); and a rule note that says why a level does not need the rule.
    rule: str = ""
    without: Optional[int] = None
    wrong_first: int = 0
    note: str = ""
    rule_note: str = ""

    @property
    def name(self):
        return f"Level{self.index}"

    @property
    def season(self):
        return SEASONS[(self.index - 1) // LEVELS_PER_SEASON]


class LevelError(Exception):
    pass


# ---- The scene ----

def restart_button(call, target="/Board", also=()):
    """The chrome's restart button (the RestartButton template) bound to the puzzle's restart,
    then to each further (operation, target) of `also`."""
    calls = [{"target": target, "call": call}] + [{"target": t, "call": c} for c, t in also]
    button = {"type": "Button", "onClick": calls}
    # The R key restarts through the same press actions.
    key = {"type": "KeyShortcut", "key": "R", "onKey": [{"target": ".", "call": "Button.Press"}]}
    return {"template": "RestartButton", "name": "RestartButton", "position": [0, RESTART_Y],
            "components": [button, key]}


def restart_button_template():
    return {"object": {"name": "RestartButton", "components": [
        {"type": "UIRect", "size": [RESTART_SIZE, RESTART_SIZE]},
        {"type": "Image", "sprite": "UI/button_round"}],
        "children": [{"name": "Icon", "components": [
            {"type": "UIRect", "size": [RESTART_ICON, RESTART_ICON]},
            {"type": "Image", "sprite": "UI/icon_restart"}]}]}}


def undo_button_template():
    """The chrome's undo button (LevelChrome includes it beside restart): the level's undo
    history, greyed while there is nothing to undo. U and Ctrl+Z undo, Shift+U and Ctrl+Y redo;
    a plain U yields to Shift+U, which the front end presses with it."""
    def key(name, call, unless=()):
        shortcut = {"type": "KeyShortcut", "key": name,
                    "onKey": [{"target": ".", "call": "UndoHistory." + call}]}
        if unless:
            shortcut["unless"] = list(unless)
        return shortcut
    return {"object": {"name": "UndoButton", "position": [UNDO_X, RESTART_Y], "components": [
        {"type": "UIRect", "size": [RESTART_SIZE, RESTART_SIZE]},
        {"type": "Image", "sprite": "UI/button_round"},
        {"type": "Button", "interactable": False,
         "onClick": [{"target": ".", "call": "UndoHistory.Undo"}]},
        {"type": "UndoHistory", "board": "/Board", "icon": "Icon"},
        key("U", "Undo", unless=["Shift+U"]), key("Ctrl+Z", "Undo"),
        key("Shift+U", "Redo"), key("Ctrl+Y", "Redo")],
        "children": [{"name": "Icon", "components": [
            {"type": "UIRect", "size": [RESTART_ICON, RESTART_ICON]},
            {"type": "Image", "sprite": "UI/icon_undo", "color": [1, 1, 1, 0.4]}]}]}}


def templates():
    """The writer's own templates, written to assets/templates/ like the generators' ones."""
    yield "RestartButton", restart_button_template()
    yield "UndoButton", undo_button_template()


def hint_line(text):
    return {"name": "Hint", "position": [0, HINT_Y], "components": [
        {"type": "UIRect", "size": list(HINT_SIZE)},
        {"type": "Text", "text": text, "fontSize": HINT_FONT, "color": HINT_COLOR}]}


def level_scene(level):
    """The scene dict of a level; raises LevelError when the level is not sound."""
    check_level(level)
    chrome = [restart_button(level.restart, level.restart_target, level.restart_also)]
    if level.hint:
        chrome.append(hint_line(level.hint))
    return {
        "objects": [{"template": "LevelChrome", "name": "Chrome", "children": chrome},
                    level.board] + list(level.extra),
        "solution": list(level.solution),
        "difficulty": level.difficulty,
    }


def check_level(level):
    where = f"{level.name} ({level.mechanism})"
    if not isinstance(level.index, int) or not 1 <= level.index <= LEVEL_COUNT:
        raise LevelError(f"{where}: index {level.index!r} is not a level number 1..{LEVEL_COUNT}")
    if level.board.get("name") != "Board":
        raise LevelError(f"{where}: the board object is named {level.board.get('name')!r}, "
                         "not \"Board\"")
    if not 1 <= level.difficulty <= 10:
        raise LevelError(f"{where}: difficulty {level.difficulty} is not 1..10")
    if not level.solution:
        raise LevelError(f"{where}: no solution")
    if level.hint and level.hint.count("\n") > 1:
        raise LevelError(f"{where}: the hint runs to more than two lines")
    check_fits(level.board, where)


# ---- The fit check ----

def _svg_size(sprite):
    """A picture's own size in world units (100 px a unit), or None when it cannot be read."""
    path = os.path.join(ASSETS, "art", sprite + ".svg")
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(2000)
    except OSError:
        return None
    m = re.search(r"<svg\b[^>]*>", head)
    if not m:
        return None
    w = re.search(r'\swidth="([0-9.]+)', m.group(0))  # not stroke-width
    h = re.search(r'\sheight="([0-9.]+)', m.group(0))
    if not w or not h:
        return None
    return float(w.group(1)) / 100, float(h.group(1)) / 100


def _matrix(obj):
    """The local transform (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty."""
    p = obj.get("position", [0, 0])
    s = obj.get("scale", [1, 1])
    r = obj.get("rotation", 0)
    if isinstance(r, list):
        r = r[-1]
    t = math.radians(r)
    cos, sin = math.cos(t), math.sin(t)
    return (cos * s[0], sin * s[0], -sin * s[1], cos * s[1], p[0], p[1])


def _compose(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


# Templates by name as the generators write them ({"object": {...}}); others are read from
# assets/templates/. make_levels fills this before it asks for any level.
TEMPLATES = {}


def template_object(name):
    doc = TEMPLATES.get(name)
    if doc is None:
        try:
            with open(os.path.join(ASSETS, "templates", name + ".json"), encoding="utf-8") as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            raise LevelError(f"template {name!r} cannot be read: {e}")
    return doc["object"]


def expand(obj, depth=0):
    """An object with its template include (if any) resolved the way the loader builds it: the
    include's placement over the template's, its components and children after the template's."""
    if "template" not in obj:
        return obj
    if depth > 8:
        raise LevelError(f"template {obj['template']!r}: templates nested too deep")
    base = expand(template_object(obj["template"]), depth + 1)
    out = dict(base)
    for key in ("name", "tag", "active", "position", "rotation", "scale"):
        if key in obj:
            out[key] = obj[key]
    out["components"] = base.get("components", []) + obj.get("components", [])
    out["children"] = base.get("children", []) + obj.get("children", [])
    return out


def _extents(obj, path, m, out):
    for comp in obj.get("components", []):
        kind = comp.get("type")
        off = comp.get("offset", [0, 0])
        if kind == "SpriteRenderer":
            size = comp.get("size")
            if not size or size == [0, 0]:
                size = _svg_size(comp.get("sprite", ""))
                if size is None:
                    raise LevelError(f"{path}: SpriteRenderer {comp.get('sprite')!r} states no "
                                     "\"size\" and its picture's size is unknown")
            half = (size[0] / 2, size[1] / 2)
        elif kind == "CircleShape":
            half = (comp.get("radius", 0.5),) * 2
        elif kind == "BoxShape":
            size = comp.get("size", [1, 1])
            half = (size[0] / 2, size[1] / 2)
        else:
            continue
        a, b, c, d, tx, ty = m
        for sx in (-1, 1):
            for sy in (-1, 1):
                x, y = off[0] + sx * half[0], off[1] + sy * half[1]
                out.append((path, kind, a * x + c * y + tx, b * x + d * y + ty))
    for child in obj.get("children", []):
        child = expand(child)
        _extents(child, path + "/" + child.get("name", "?"), _compose(m, _matrix(child)), out)


def board_extent(board):
    """The board's world-space bounding box as a Box, and the corner points it came from."""
    points = []
    board = expand(board)
    _extents(board, "/" + board.get("name", "?"), _matrix(board), points)
    if not points:
        return None, points
    return Box(min(p[2] for p in points), min(p[3] for p in points),
               max(p[2] for p in points), max(p[3] for p in points)), points


def check_fits(board, where="board"):
    extent, points = board_extent(board)
    if extent is None:
        raise LevelError(f"{where}: the board states no extent (give its pieces a SpriteRenderer "
                         "\"size\", a CircleShape radius or a BoxShape size)")
    eps = 1e-6
    box = BOARD_BOX
    outside = [p for p in points if p[2] < box.left - eps or p[2] > box.right + eps
               or p[3] < box.bottom - eps or p[3] > box.top + eps]
    if outside:
        worst = max(outside, key=lambda p: max(box.left - p[2], p[2] - box.right,
                                               box.bottom - p[3], p[3] - box.top))
        raise LevelError(
            f"{where}: the board does not fit the smallest view: it spans x {extent.left:.2f}.."
            f"{extent.right:.2f}, y {extent.bottom:.2f}..{extent.top:.2f} "
            f"({extent.width:.2f} x {extent.height:.2f}); BOARD_BOX is x {box.left:.2f}.."
            f"{box.right:.2f}, y {box.bottom:.2f}..{box.top:.2f} ({box.width:.2f} x "
            f"{box.height:.2f}); {worst[0]} ({worst[1]}) reaches ({worst[2]:.2f}, {worst[3]:.2f})")


# ---- Compact JSON ----

LINE = 100


def _clean(v):
    if isinstance(v, float):
        r = round(v, 4)
        return int(r) if r == int(r) else r
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    return v


def _flat(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _leafy(v):
    """Whether a value is plain data: no list of objects (components, children) inside."""
    if isinstance(v, list):
        return all(not isinstance(x, (dict, list)) for x in v)
    if isinstance(v, dict):
        return all(_leafy(x) for x in v.values())
    return True


def _packed(parts, indent, lead, open_, close):
    """Parts joined with ", ", wrapped at LINE, continued under the first part."""
    lines, line = [], open_
    start = indent + lead
    for i, part in enumerate(parts):
        piece = part + (close if i == len(parts) - 1 else ",")
        if line != open_ and start + len(line) + 1 + len(piece) > LINE:
            lines.append(line)
            line = " " * len(open_) + piece
        else:
            line += ("" if line == open_ else " ") + piece
    lines.append(line)
    return ("\n" + " " * start).join(lines)


def _dump(v, indent, lead=0):
    """`lead`: characters already on the line before the value (its key)."""
    flat = _flat(v)
    if indent + lead + len(flat) <= LINE or not isinstance(v, (dict, list)) or not v:
        return flat
    if _leafy(v):
        # Plain data (a component's fields, a list of names) packs into as few lines as fit.
        if isinstance(v, dict):
            parts = [_flat(k) + ": " + _flat(x) for k, x in v.items()]
            return _packed(parts, indent, lead, "{", "}")
        return _packed([_flat(x) for x in v], indent, lead, "[", "]")
    pad = " " * (indent + 2)
    if isinstance(v, dict):
        items = []
        for k, x in v.items():
            key = _flat(k) + ": "
            items.append(pad + key + _dump(x, indent + 2, len(key)))
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return "[\n" + ",\n".join(pad + _dump(x, indent + 2) for x in v) + "\n" + " " * indent + "]"


def dumps(value):
    """JSON text that keeps what fits on a line on one line: short arrays, small objects."""
    return _dump(_clean(value), 0) + "\n"


# ---- The build list ----

def build_list(levels, start, after):
    """Index 0 the start-up scene, 1..100 the levels (null where none is built), then `after`."""
    places = [None] * LEVEL_COUNT
    for level in levels:
        places[level.index - 1] = level.name
    return {"scenes": [start] + places + list(after)}


def build_list_text(levels, start, after):
    names = build_list(levels, start, after)["scenes"]
    # Ten places a line, so that a level's index can be read off its line.
    rows = [names[:1]] + [names[i:i + 10] for i in range(1, LEVEL_COUNT + 1, 10)]
    rows.append(names[LEVEL_COUNT + 1:])
    text = ",\n".join("  " + ", ".join(json.dumps(n) for n in row) for row in rows if row)
    return '{"scenes": [\n' + text + "\n]}\n"
