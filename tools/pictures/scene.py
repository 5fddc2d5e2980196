"""A level scene as the pictures need it: its solution, where its objects stand in the world and
how far they reach, and the camera the level's chrome carries."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import writer  # noqa: E402  (the board box and the template expansion the loader follows)

SCENES = os.path.join(ROOT, "assets", "scenes")


def scene_path(level):
    return os.path.join(SCENES, f"Level{level}.json")


def _local(obj):
    """The object's local transform (a, b, c, d, tx, ty): x' = a x + c y + tx,
    y' = b x + d y + ty."""
    p = obj.get("position", [0, 0])
    s = obj.get("scale", [1, 1])
    r = obj.get("rotation", 0)
    if isinstance(r, list):
        r = r[-1]
    t = math.radians(r)
    return (math.cos(t) * s[0], math.sin(t) * s[0], -math.sin(t) * s[1], math.cos(t) * s[1],
            p[0], p[1])


def _compose(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


class Placed:
    """One scene object in world space."""

    def __init__(self, obj, matrix):
        self.obj = obj
        self.matrix = matrix

    @property
    def position(self):
        return (self.matrix[4], self.matrix[5])

    @property
    def up(self):
        """The object's own y axis in the world, unit length."""
        c, d = self.matrix[2], self.matrix[3]
        n = math.hypot(c, d) or 1
        return (c / n, d / n)

    @property
    def scale(self):
        a, b, c, d = self.matrix[:4]
        return min(math.hypot(a, b), math.hypot(c, d))

    def outline(self):
        """The tap target's outline in world units: ("circle", r) or ("box", width, height, centre,
        degrees anticlockwise), the box for a box shape (a tall jar or a hand is no circle)."""
        comps = {c.get("type"): c for c in self.obj.get("components", [])}
        box = comps.get("BoxShape")
        if box and "CircleShape" not in comps:
            a, b, c, d, tx, ty = self.matrix
            w, h = box.get("size", [1, 1])
            ox, oy = box.get("offset", [0, 0])
            return ("box", w * math.hypot(a, b), h * math.hypot(c, d),
                    (a * ox + c * oy + tx, b * ox + d * oy + ty), math.degrees(math.atan2(b, a)))
        return ("circle", self.reach())

    def reach(self):
        """How far the object reaches from its centre, in world units: its shape, else its
        picture, else a finger's width."""
        comps = {c.get("type"): c for c in self.obj.get("components", [])}
        if "CircleShape" in comps:
            return comps["CircleShape"].get("radius", 0.5) * self.scale
        if "BoxShape" in comps:
            return max(comps["BoxShape"].get("size", [1, 1])) / 2 * self.scale
        sprite = comps.get("SpriteRenderer")
        if sprite and sprite.get("size") and sprite["size"] != [0, 0]:
            return max(sprite["size"]) / 2 * self.scale
        return 2.5


class Scene:
    def __init__(self, level):
        self.level = level
        self.path = scene_path(level)
        with open(self.path, "rb") as f:
            self.content = f.read()
        doc = json.loads(self.content)
        self.solution = list(doc.get("solution", []))
        self.objects = doc.get("objects", [])

    def find(self, path):
        """The object at an absolute scene path ("/Board/Dot1"), or None."""
        names = [n for n in path.split("/") if n]
        siblings, matrix, found = self.objects, (1, 0, 0, 1, 0, 0), None
        for name in names:
            found = None
            for child in siblings:
                child = writer.expand(child)
                if child.get("name") == name:
                    found = child
                    break
            if found is None:
                return None
            matrix = _compose(matrix, _local(found))
            siblings = found.get("children", [])
        return Placed(found, matrix) if found is not None else None

    def camera(self):
        """The main camera's world position: the chrome's, where FixedCam sits."""
        for obj in self.objects:
            obj = writer.expand(obj)
            if any(c.get("type") == "FixedCam" for c in obj.get("components", [])):
                p = obj.get("position", [0, 0])
                return (p[0], p[1])
        return (0.0, 0.0)
