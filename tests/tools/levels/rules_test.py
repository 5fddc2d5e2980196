"""The rule check and the curve: the searches that say whether a level needs its mechanism's rule
and how many first moves lead nowhere short, and the checks that hold the levels to one curve."""
import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import make_levels  # noqa: E402
import rules  # noqa: E402
import writer  # noqa: E402

def counter(ops):
    """A counter from 0 up to 8, each move one of `ops` ("+1", "+2", "x2"); "x2" at 0 changes
    nothing, so it is no first move."""
    def moves(n):
        for op in ops:
            t = {"+1": n + 1, "+2": n + 2, "x2": n * 2}[op]
            if t <= 8:
                yield op, t
    return moves


class Searches(unittest.TestCase):
    def test_shortest_and_wrong_first_moves(self):
        # (moves, goal, shortest, wrong first moves)
        cases = [
            (("+1", "+2", "x2"), 6, 3, 0),  # +2 x2 +2, +1 +2 x2: both first moves begin one
            (("+1", "+2", "x2"), 8, 3, 1),  # +2 x2 x2, +2 +2 x2: "+1" begins none
            (("+1",), 4, 4, 0),
            (("+2",), 3, None, 0),          # odd numbers are out of reach
        ]
        for ops, goal, best, wrong in cases:
            with self.subTest(ops=ops, goal=goal):
                got = rules.shortest(0, counter(ops), lambda n: n == goal)
                self.assertEqual(got, best)
                if best is not None:
                    self.assertEqual(rules.wrong_first(0, counter(ops), lambda n: n == goal,
                                                       best), wrong)

    def test_a_search_past_its_budget_says_so(self):
        def endless(n):
            yield "+1", n + 1
            yield "+2", n + 2
        with self.assertRaises(rules.TooLarge):
            rules.shortest(0, endless, lambda n: False, limit=50)

    def test_a_rule_is_needed_when_without_it_the_length_changes_or_no_solution_is_left(self):
        cases = [(5, None, True, "yes: none"), (5, 8, True, "yes: 8"), (5, 3, True, "yes: 3"),
                 (5, 5, False, "no")]
        for moves, without, needed, cell in cases:
            with self.subTest(moves=moves, without=without):
                self.assertEqual(rules.needs(moves, without), needed)
                self.assertEqual(rules.describe(moves, without), cell)


def level(index, mechanism="Test", **fields):
    base = dict(index=index, mechanism=mechanism, board={"name": "Board"}, restart="T.Restart",
                solution=["tap /Board/A"], moves=3, open_moves=2, pieces=2, difficulty=3,
                rule="a rule", without=None, wrong_first=1, hint=None)
    base.update(fields)
    return writer.Level(**base)


class Curve(unittest.TestCase):
    def errors(self, *levels):
        return make_levels.curve_errors(list(levels))

    def test_a_sound_curve_passes(self):
        self.assertEqual(self.errors(level(2, hint="Tap."), level(5, moves=4, pieces=3,
                                                                  wrong_first=2)), [])

    def test_each_fault_is_named_and_a_note_excuses_it(self):
        first = level(2, hint="Tap.")
        # (the second level's fields, words the error holds, the note that excuses it)
        cases = [
            (dict(without=3), "without its rule", dict(rule_note="why not")),
            (dict(moves=2), "moves 2, below Level2's 3", dict(note="why")),
            (dict(pieces=1), "pieces 1", dict(note="why")),
            (dict(wrong_first=0), "wrong_first 0", dict(note="why")),
            (dict(difficulty=2), "difficulty 2, below", dict(note="why")),
            (dict(difficulty=5), "outside Spring's 1 to 4", dict(note="why")),
        ]
        for fields, words, excuse in cases:
            with self.subTest(fields=fields):
                errors = self.errors(first, level(5, **fields))
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(words, errors[0])
                self.assertEqual(self.errors(first, level(5, **fields, **excuse)), [])

    def test_a_mechanism_starts_with_a_hint_and_every_level_names_its_rule(self):
        errors = self.errors(level(2, rule=""))
        self.assertEqual(len(errors), 2, errors)
        self.assertIn("names no rule", errors[0])
        self.assertIn("carries no hint", errors[1])

    def test_the_finale_stands_above_every_other_winter_level(self):
        finale = level(100, hint="Last.", difficulty=9)
        errors = self.errors(level(80, "Other", hint="Go.", difficulty=9), finale)
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("Level100: the finale, difficulty 9, is not above Level80's 9", errors[0])
        self.assertEqual(self.errors(level(80, "Other", hint="Go.", difficulty=8), finale), [])


if __name__ == "__main__":
    unittest.main()
