"""The level writer and make_levels: the fit check, compact JSON, the build list, discovery of
generators and the check that catches a hand-edited scene. Run by CTest (levels.writer)."""
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import build_list  # noqa: E402
import writer  # noqa: E402


def piece(name, x, y, **extra):
    obj = {"name": name, "position": [x, y],
           "components": [{"type": "CircleShape", "radius": 2}]}
    obj.update(extra)
    return obj


def board(*children, **extra):
    b = {"name": "Board", "position": list(writer.BOARD_CENTRE), "children": list(children)}
    b.update(extra)
    return b


class BoardBox(unittest.TestCase):
    def test_the_box_is_what_the_smallest_view_leaves_between_hint_and_restart_button(self):
        box = writer.BOARD_BOX
        self.assertAlmostEqual(writer.VIEW_HEIGHT, 88.48, places=2)
        self.assertEqual((box.left, box.right), (-26, 26))
        self.assertAlmostEqual(box.top, 23.89, places=2)
        self.assertAlmostEqual(box.bottom, -32.18, places=2)
        # Inside the view with room to spare on every side.
        self.assertLess(box.top, writer.VIEW_HEIGHT / 2)
        self.assertGreater(box.bottom, -writer.VIEW_HEIGHT / 2)


class FitCheck(unittest.TestCase):
    def refused(self, b):
        with self.assertRaises(writer.LevelError) as caught:
            writer.check_fits(b, "Level9 (Test)")
        return str(caught.exception)

    def test_a_board_inside_the_box_passes(self):
        half = writer.BOARD_BOX.width / 2
        writer.check_fits(board(piece("A", -half + 2, 0), piece("B", half - 2, 0)))

    def test_pieces_past_an_edge_are_refused_naming_the_piece_and_the_box(self):
        cases = [
            ("right", board(piece("A", 0, 0), piece("Far", 25, 0))),
            ("top", board(piece("High", 0, 27))),
            ("bottom", board(piece("Low", 0, -27))),
            # Scaled: a piece well inside by position, but twice its size.
            ("scaled", board(piece("Big", 23, 0, scale=[2, 2]))),
            # Through the board's own scale.
            ("board scale", board(piece("A", 15, 0), scale=[2, 2])),
            # Turned: a long box standing up reaches past the top.
            ("rotated", board({"name": "Bar", "rotation": 90, "components": [
                {"type": "BoxShape", "size": [70, 2]}]})),
            # A picture's stated size counts, not only its hit shape.
            ("sprite", board({"name": "Panel", "components": [
                {"type": "SpriteRenderer", "sprite": "UI/board", "size": [60, 10]}]})),
        ]
        for label, b in cases:
            with self.subTest(label):
                message = self.refused(b)
                self.assertIn("Level9 (Test): the board does not fit the smallest view", message)
                self.assertIn("BOARD_BOX is x -26.00..26.00", message)

    def test_the_message_names_the_worst_piece(self):
        message = self.refused(board(piece("A", 24.5, 0), piece("Far", 30, 0)))
        self.assertIn("/Board/Far (CircleShape) reaches (32.00", message)

    def test_a_board_that_states_no_extent_is_refused(self):
        message = self.refused(board({"name": "Ghost", "components": [{"type": "Dots"}]}))
        self.assertIn("states no extent", message)

    def test_pieces_from_templates_count_with_their_template_contents(self):
        writer.TEMPLATES["WideThing"] = {"object": {"name": "W", "components": [
            {"type": "BoxShape", "size": [20, 2]}]}}
        try:
            writer.check_fits(board({"template": "WideThing", "name": "A", "position": [10, 0]}))
            message = self.refused(board({"template": "WideThing", "name": "A",
                                          "position": [20, 0]}))
            self.assertIn("/Board/A (BoxShape)", message)
        finally:
            del writer.TEMPLATES["WideThing"]


class CompactJson(unittest.TestCase):
    def test_short_arrays_and_small_objects_stay_on_one_line_and_nothing_changes(self):
        scene = {"objects": [{"name": "Board", "position": [0, -4.14], "children": [
            {"name": f"Dot{i}", "position": [i * 12.0, 0.0], "components": [
                {"type": "Dot", "dots": [f"../Dot{j}" for j in range(1, 6)],
                 "background": "Knob", "targetUp": [0, -2.25], "targetDown": [0, 2.25]}]}
            for i in range(3)]}], "solution": [f"tap /Board/Dot{i}" for i in range(12)]}
        text = writer.dumps(scene)
        self.assertEqual(json.loads(text), json.loads(json.dumps(scene)))
        self.assertIn('"position": [12, 0]', text)  # whole floats written as integers
        self.assertTrue(all(len(line) <= writer.LINE for line in text.splitlines()), text)
        self.assertLess(len(text.splitlines()), 40)
        self.assertEqual(writer.dumps(scene), text)  # the same every time


class BuildList(unittest.TestCase):
    def test_levels_keep_their_index_with_gaps_between_and_extra_scenes_after(self):
        levels = [writer.Level(index=i, mechanism="Dots", board={}, restart="", solution=["x"],
                               moves=1, open_moves=1, pieces=1, difficulty=1) for i in (1, 2, 7)]
        text = writer.build_list_text(levels, "Start", ["MainScene", "Levels"])
        scenes = json.loads(text)["scenes"]
        self.assertEqual(len(scenes), 103)
        self.assertEqual(scenes[0], "Start")
        self.assertEqual([scenes[1], scenes[2], scenes[7]], ["Level1", "Level2", "Level7"])
        self.assertEqual(scenes.count(None), 97)
        self.assertEqual(scenes[101:], ["MainScene", "Levels"])

    def test_seasons_follow_the_index(self):
        def season(i):
            return writer.Level(index=i, mechanism="", board={}, restart="", solution=[],
                                moves=0, open_moves=0, pieces=0, difficulty=1).season
        self.assertEqual([season(i) for i in (1, 25, 26, 50, 51, 76, 100)],
                         ["Spring", "Spring", "Summer", "Summer", "Fall", "Winter", "Winter"])


EXTRA_GENERATOR = '''
import writer

def levels():
    yield writer.Level(index=INDEX, mechanism="Test", restart="Test.Restart", hint="Tap A.",
                       rule="a tap lights A", solution=["tap /Board/A"], moves=1, open_moves=1,
                       pieces=1, difficulty=3,
                       board={"name": "Board", "children": [{"name": "A", "components": [
                           {"type": "CircleShape", "radius": 3}]}]})

def check():
    return CHECK
'''


class MakeLevels(unittest.TestCase):
    """make_levels.py on a copy of the tools and assets, so that the real files stay untouched."""

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="seasons-levels-")
        shutil.copytree(os.path.join(ROOT, "tools", "levels"),
                        os.path.join(self.dir, "tools", "levels"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        shutil.copytree(os.path.join(ROOT, "assets"), os.path.join(self.dir, "assets"))
        # Only the dots generator stays (its levels are the ones these tests touch): the others'
        # solvers would make every run of the tool take seconds, and their places become gaps.
        tools = self.path("tools", "levels")
        for path in glob.glob(os.path.join(tools, "*.py")):
            name = os.path.splitext(os.path.basename(path))[0]
            with open(path, encoding="utf-8") as f:
                generates = "\ndef levels(" in f.read()
            if generates and name != "dots":
                os.remove(path)
        rc, out = self.run_tool()
        self.assertEqual(rc, 0, out)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_tool(self, *args):
        p = subprocess.run([sys.executable, "-B", os.path.join(self.dir, "tools", "levels",
                                                               "make_levels.py"), *args],
                           capture_output=True, text=True)
        return p.returncode, p.stdout + p.stderr

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def make_room(self):
        """Level numbers no generator builds in the scratch copy (which keeps only the dots), so
        that the tests' own generators never meet a real level."""
        with open(self.path("assets", "build.json")) as f:
            scenes = json.load(f)["scenes"]
        free = [i for i in range(1, writer.LEVEL_COUNT + 1) if scenes[i] is None]
        self.assertGreaterEqual(len(free), 2, "no free places left for the test")
        return free

    def add_generator(self, name, index, check="[]"):
        with open(self.path("tools", "levels", name + ".py"), "w") as f:
            f.write(EXTRA_GENERATOR.replace("INDEX", str(index)).replace("CHECK", check))

    def test_the_checked_in_files_are_what_the_generators_write(self):
        rc, out = self.run_tool("--check")
        self.assertEqual(rc, 0, out)

    def test_a_hand_edit_fails_the_check_naming_the_file_and_its_generator(self):
        scene = self.path("assets", "scenes", "Level3.json")
        with open(scene) as f:
            text = f.read()
        written = json.loads(text)["difficulty"]
        with open(scene, "w") as f:
            f.write(text.replace(f'"difficulty": {written}', f'"difficulty": {written + 1}'))
        rc, out = self.run_tool("--check")
        self.assertEqual(rc, 1, out)
        self.assertIn("assets/scenes/Level3.json: differs from what tools/levels/dots.py writes",
                      out)
        self.assertIn(f'+  "difficulty": {written}', out)
        # make levels puts it back, byte for byte.
        self.assertEqual(self.run_tool()[0], 0)
        with open(scene) as f:
            self.assertEqual(f.read(), text)

    def test_a_level_file_no_generator_writes_fails_the_check(self):
        n = self.make_room()[-1]
        shutil.copy(self.path("assets", "scenes", "Level1.json"),
                    self.path("assets", "scenes", f"Level{n}.json"))
        rc, out = self.run_tool("--check")
        self.assertEqual(rc, 1, out)
        self.assertIn(f"assets/scenes/Level{n}.json: no generator writes it", out)

    def test_a_new_generator_is_found_and_its_level_takes_its_place_in_the_build(self):
        # Two places no generator fills: the new level takes one, the other stays a gap. Both
        # are in Spring, whose band holds the test level's difficulty.
        free = self.make_room()
        index, gap = free[1], free[0]
        self.add_generator("testgen", index)
        rc, out = self.run_tool()
        self.assertEqual(rc, 0, out)
        with open(self.path("assets", "build.json")) as f:
            scenes = json.load(f)["scenes"]
        self.assertEqual(scenes[index], f"Level{index}")
        self.assertEqual(scenes[gap], None)
        self.assertEqual(scenes[101:], build_list.AFTER_LEVELS)
        self.assertTrue(os.path.exists(self.path("assets", "scenes", f"Level{index}.json")))
        rc, out = self.run_tool("--report")
        self.assertEqual(rc, 0, out)
        season = writer.SEASONS[(index - 1) // writer.LEVELS_PER_SEASON]
        self.assertRegex(out, rf"\n\s*{index}\s+{season}\s+Test\s+1\s+1\s+1\s+yes: none\s+0\s+3\n")
        self.assertEqual(self.run_tool("--check")[0], 0)

    def test_two_generators_writing_one_level_and_a_failing_solver_check_are_errors(self):
        self.add_generator("testgen", 2, check='["Level2: not shortest"]')
        rc, out = self.run_tool("--check")
        self.assertEqual(rc, 1, out)
        self.assertIn("Level2: written by both", out)
        self.assertIn("testgen.py check: Level2: not shortest", out)

    def test_a_board_that_does_not_fit_stops_make_levels(self):
        n = self.make_room()[0]
        self.add_generator("testgen", n)
        gen = self.path("tools", "levels", "testgen.py")
        with open(gen) as f:
            text = f.read()
        with open(gen, "w") as f:
            f.write(text.replace('"radius": 3', '"radius": 40'))
        rc, out = self.run_tool()
        self.assertEqual(rc, 1, out)
        self.assertIn(f"testgen.py: Level{n} (Test): the board does not fit the smallest view",
                      out)
        self.assertFalse(os.path.exists(self.path("assets", "scenes", f"Level{n}.json")))


if __name__ == "__main__":
    unittest.main()
