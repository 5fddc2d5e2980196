"""The pictures' tooling: the hint rule, the reading of a solution into moves, and the check that
every level's pictures are there and fresh. Run by CTest (pictures.tools)."""
import hashlib
import json
import os
import struct
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "pictures"))
import check_pictures  # noqa: E402
import steps  # noqa: E402


def write_png(path, width, height):
    """A blank grey picture of the given size."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"\x80" * width for _ in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0,
                                                                   0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Moves(unittest.TestCase):
    def test_what_counts_as_one_move(self):
        cases = [
            # solution, (kind, end, count) of each move
            (["tap /Board/Dot1"], [("tap", 1, 1)]),
            (["tap /B/C1", "tap /B/C1", "tap /B/C1", "tap /B/C2", "tap /B/C1"],
             [("tap", 3, 3), ("tap", 4, 1), ("tap", 5, 1)]),
            (["swipe up", "wait 0.2", "swipe left from /Board/U"],
             [("swipe", 2, 1), ("swipe", 3, 1)]),
            (["press /B/D1", "move /B/D2", "move 3 4", "release", "tap-at 1 2"],
             [("drag", 2, 1), ("drag", 4, 1), ("tap", 5, 1)]),
            (["turn /Board/Dial -45.0", "wait 0.2", "turn /Board/Dial 90", "wait 0.5"],
             [("turn", 2, 1), ("turn", 4, 1)]),
            (["press /B/D1", "release"], [("tap", 2, 1)]),
            (["axis 1 0", "axis 0 0", "axis 0 -1"], [("swipe", 2, 1), ("swipe", 3, 1)]),
        ]
        for solution, want in cases:
            with self.subTest(solution=solution):
                got = [(m.kind, m.end, m.count) for m in steps.moves(solution)]
                self.assertEqual(got, want)

    def test_a_drag_keeps_its_stops_and_a_swipe_its_source(self):
        drag, = [m for m in steps.moves(["press /B/D1", "move 3 4", "release"])]
        self.assertEqual(drag.stops, ["/B/D1", (3.0, 4.0)])
        swipe, = steps.moves(["swipe down from /Board/U"])
        self.assertEqual((swipe.direction, swipe.source), ("down", "/Board/U"))

    def test_a_solution_without_a_move_is_refused(self):
        with self.assertRaises(steps.SolutionError):
            steps.moves(["wait 1"])

    def test_a_hint_shows_about_a_third_at_least_one_at_most_four(self):
        for total, shown in [(1, 1), (2, 1), (5, 1), (6, 2), (9, 3), (12, 4), (69, 4)]:
            self.assertEqual(steps.hint_count(total), shown, total)


class Freshness(unittest.TestCase):
    def setUp(self):
        self.fixture()

    def fixture(self):
        """Two built levels with fresh pictures, in a folder of their own."""
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.root = folder.name
        for sub in ("assets/scenes", "assets/art/BG_S_HINT"):
            os.makedirs(os.path.join(self.root, sub))
        # Level 2 not built yet: its place holds null and it needs no pictures.
        with open(os.path.join(self.root, "assets", "build.json"), "w") as f:
            json.dump({"scenes": ["Start", "Level1", None, "Level3"]}, f)
        levels = {}
        for n in (1, 3):
            content = json.dumps({"objects": [], "solution": [f"tap /Board/Dot{n}"]}).encode()
            with open(self.scene(n), "wb") as f:
                f.write(content)
            levels[str(n)] = {"scene": "sha256:" + hashlib.sha256(content).hexdigest()}
            for kind in ("HINT", "SOLUTION"):
                write_png(self.picture(n, kind), 780, 840)
        with open(os.path.join(self.folder(), "manifest.json"), "w") as f:
            json.dump({"levels": levels}, f)

    def folder(self):
        return os.path.join(self.root, "assets", "art", "BG_S_HINT")

    def scene(self, n):
        return os.path.join(self.root, "assets", "scenes", f"Level{n}.json")

    def picture(self, n, kind):
        return os.path.join(self.folder(), f"{n}_{kind}.png")

    def test_every_way_a_picture_goes_wrong(self):
        def edit_scene():
            with open(self.scene(3), "a") as f:
                f.write(" ")

        cases = [
            ("nothing wrong", lambda: None, []),
            ("a missing hint", lambda: os.remove(self.picture(1, "HINT")),
             ["Level1: no 1_HINT.png"]),
            ("a level changed after its pictures", edit_scene,
             ["Level3: its pictures were not made from its scene as it stands"]),
            ("a picture of another size", lambda: write_png(self.picture(3, "SOLUTION"), 780, 841),
             ["Level3: 3_SOLUTION.png is 780x841, not 780x840"]),
        ]
        for name, spoil, want in cases:
            with self.subTest(name):
                self.fixture()
                spoil()
                self.assertEqual(check_pictures.problems(self.root), want)

    def test_the_budget_counts_every_picture(self):
        total = sum(os.path.getsize(os.path.join(self.folder(), f))
                    for f in os.listdir(self.folder()) if f.endswith(".png"))
        self.assertEqual(check_pictures.problems(self.root, budget=total), [])
        self.assertEqual(check_pictures.problems(self.root, budget=total - 1),
                         [f"the pictures take {total} bytes, over the budget of {total - 1}"])

    def test_a_missing_manifest_is_one_problem(self):
        os.remove(os.path.join(self.folder(), "manifest.json"))
        found = check_pictures.problems(self.root)
        self.assertEqual(len(found), 1)
        self.assertIn("no readable manifest.json", found[0])


if __name__ == "__main__":
    unittest.main()
