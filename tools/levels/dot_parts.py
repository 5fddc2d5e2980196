"""Scene parts shared by the dot puzzles' generators: a piece's body, its sliding knob, digits.

Every dot variant is a body picture with the dot's slot and socket (assets/art/dots/*.svg) and a
knob (`dots/fill`) that rests low while the dot is off and sits in the socket while it is on. In the
pictures the socket stands 45/200 of the body's height above its middle and the rest spot as far
below; the knob is 90/200 of the body's height across. Sizes are world units.
"""
import writer

# The palette of assets/art/INDEX.md.
BLUE, SKY, GREEN = "#2F6FAEFF", "#5FA8D8FF", "#2E9B78FF"
YELLOW, ORANGE, VERMILION = "#EFD35AFF", "#E39A2DFF", "#CF6A3AFF"
INK, PAPER, WHITE = "#2C3440FF", "#F5F2EBFF", "#FFFFFFFF"


def r(v):
    """Coordinates rounded so the written scenes stay short and stable."""
    return round(v + 0.0, 3)


def sprite(picture, size, color=None, order=2):
    c = {"type": "SpriteRenderer", "sprite": picture, "order": order, "size": [r(size[0]), r(size[1])]}
    if color:
        c["color"] = color
    return c


def knob_points(height):
    """(off point, on point) of the knob on a body `height` tall."""
    k = 0.225 * height
    return [0, r(-k)], [0, r(k)]


def knob(height, name="Knob", order=4):
    off, _ = knob_points(height)
    d = 0.45 * height
    return {"name": name, "position": off, "components": [sprite("dots/fill", (d, d), order=order)]}


def number(value, at, height, name="Number", order=6, color=None):
    """An object at `at` showing `value` in digit pictures (100 x 120 each), centred."""
    digits = str(value)
    w = height * 100 / 120 * 0.82  # digits stand a little closer than their pictures' width
    children = []
    for i, ch in enumerate(digits):
        x = (i - (len(digits) - 1) / 2) * w
        children.append({"name": f"Digit{i + 1}", "position": [r(x), 0],
                         "components": [sprite(f"dots/num_{ch}", (height * 100 / 120, height),
                                               color=color, order=order)]})
    return {"name": name, "position": [r(at[0]), r(at[1])], "children": children}


def grid_position(row, col, rows, cols, dx, dy, centre=(0, 0)):
    """Centre of a cell of a rows x cols grid whose middle stands at `centre`."""
    return [r(centre[0] + (col - (cols - 1) / 2) * dx), r(centre[1] + ((rows - 1) / 2 - row) * dy)]


def piece_template(name, picture, size, color, shape, knob_height=None):
    """A template of a piece without its component: body picture, hit shape and (when the piece
    has one) the knob, named "Knob". Generators yield it from templates() and include it by name
    (`piece`), adding the piece's own component and any further children."""
    obj = {"name": name, "components": [sprite(picture, size, color, 2), shape]}
    if knob_height:
        obj["children"] = [knob(knob_height)]
    _PIECES[name] = obj
    return name, {"object": obj}


_PIECES = {}


def piece(template, name, position, components, children=()):
    """A piece built on one of the piece templates: an include where the writer writes templates,
    else the template's parts written out in the piece itself."""
    obj = {"template": template, "name": name, "position": position, "components": components}
    if children:
        obj["children"] = list(children)
    if hasattr(writer, "TEMPLATES"):
        return obj
    base = _PIECES[template]
    del obj["template"]
    obj["components"] = base["components"] + obj["components"]
    obj["children"] = base.get("children", []) + obj.get("children", [])
    return obj


def circle(radius):
    return {"type": "CircleShape", "radius": r(radius)}


def panel(width, height, pad=2.0, limit=(52, 56)):
    """The board panel behind the pieces (UI/board, sliced), `pad` beyond their extent on each
    side but never past the board box."""
    w = min(width + 2 * pad, limit[0])
    h = min(height + 2 * pad, limit[1])
    return {"name": "Panel", "components": [sprite("UI/board", (w, h), order=0)]}
