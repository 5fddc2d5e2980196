"""The dot puzzles' solvers: each models its mechanism's rules as the game plays them, so the
shortest solutions written into the levels are right. Run by CTest with the writer's tests."""
import itertools
import os
import random
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import dots_solver  # noqa: E402
import loop_dots_solver  # noqa: E402
import none_dots_solver  # noqa: E402
import offer_dots_solver  # noqa: E402
import rank_dots_solver  # noqa: E402
import snake_dots_solver  # noqa: E402


class SnakePaths(unittest.TestCase):
    def test_a_small_grid_has_every_path_counted(self):
        found = snake_dots_solver.search(["Soo", "ooo"])
        self.assertEqual(found["paths"], 3)
        self.assertTrue(snake_dots_solver.is_solution(["Soo", "ooo"], found["first"]))

    def test_diagonals_gaps_and_lit_dots_are_no_way(self):
        rows = ["So", "oo"]
        self.assertFalse(snake_dots_solver.is_solution(rows, [(0, 0), (1, 1), (0, 1), (1, 0)]))
        self.assertFalse(snake_dots_solver.is_solution(["S.o"], [(0, 0), (0, 2)]))
        self.assertFalse(snake_dots_solver.is_solution(rows, [(0, 0), (0, 1), (0, 0)]))
        self.assertIsNone(snake_dots_solver.search(["oSo", ".o."])["first"])

    def test_two_first_dots_both_start_and_neither_is_entered(self):
        found = snake_dots_solver.search(["SooS"])
        self.assertEqual(found["paths"], 2)  # from either end to the dot beside the other
        self.assertEqual(len(found["first"]), 3)


class LoopChains(unittest.TestCase):
    def test_a_closed_tail_has_one_start(self):
        chain = {"A": "B", "B": "C", "C": "B"}
        self.assertEqual(loop_dots_solver.solve(chain), ["A", "B", "C"])
        self.assertEqual(loop_dots_solver.starts(chain), ["A"])

    def test_a_ring_starts_anywhere_and_two_rings_never_finish(self):
        self.assertEqual(len(loop_dots_solver.starts({"A": "B", "B": "C", "C": "A"})), 3)
        self.assertIsNone(loop_dots_solver.solve({"A": "B", "B": "A", "C": "D", "D": "C"}))


class OfferChains(unittest.TestCase):
    def test_contents_match_as_substrings_of_the_joined_pair(self):
        self.assertTrue(offer_dots_solver.accepts("ABCD", ("BC", "X")))
        self.assertTrue(offer_dots_solver.accepts("AB", ("", "Z")))
        self.assertFalse(offer_dots_solver.accepts("AB", ("C", "D")))

    def test_a_chain_steps_back_onto_lit_dots_when_it_must(self):
        board = [("A", "B"), ("A", "C"), ("A", "D"), ("B", "E"), ("C", "F"), ("D", "D")]
        taps = offer_dots_solver.solve(board)
        self.assertEqual(len(taps), 7)
        self.assertEqual(set(taps), set(range(6)))


class RankPresses(unittest.TestCase):
    def test_presses_count_wrap_and_clear(self):
        board = [(2, 0, []), (1, 1, [0])]
        self.assertEqual(rank_dots_solver.simulate(board, [0, 0, 0]), [0, 0])  # wrapped
        self.assertEqual(rank_dots_solver.simulate(board, [0, 1]), [0, 0])  # out of order
        self.assertEqual(rank_dots_solver.simulate(board, [0, 0, 1]), [2, 1])  # full kept
        self.assertEqual(rank_dots_solver.simulate([(2, 0, [1]), (2, 0, [])], [1, 0]), [1, 0])

    def test_the_shortest_solution_is_the_sum_of_the_numbers(self):
        board = [(3, 0, [1]), (2, 0, [0]), (1, 2, [])]
        presses = rank_dots_solver.solve(board)
        self.assertEqual(len(presses), rank_dots_solver.lower_bound(board))

    def test_a_dot_clearing_itself_never_fills_past_one(self):
        self.assertIsNone(rank_dots_solver.solve([(2, 0, [0])]))
        self.assertIsNotNone(rank_dots_solver.solve([(1, 0, [0])]))


class NoneClues(unittest.TestCase):
    def test_clues_count_the_eight_cells_around(self):
        self.assertEqual(none_dots_solver.clue_values(["#o#", "oox"]), {(0, 0): 0, (0, 2): 1})
        self.assertEqual(none_dots_solver.solve(["#o#", "oox"]), [(0, 1), (1, 0), (1, 1)])

    def test_the_search_agrees_with_trying_every_set(self):
        rng = random.Random(5)
        for _ in range(40):
            rows = ["".join(rng.choice("oox#") for _ in range(4)) for _ in range(3)]
            dots, _, clues = none_dots_solver.read(rows)
            values = none_dots_solver.clue_values(rows)
            every = 0
            for bits in itertools.product((0, 1), repeat=len(dots)):
                on = {d for d, b in zip(dots, bits) if b}
                every += all(sum(d in on for d in none_dots_solver.around(c, dots)) == values[c]
                             for c in clues)
            self.assertEqual(len(none_dots_solver.consistent_sets(rows, limit=10**6)), every)


class DotsLinear(unittest.TestCase):
    def test_the_linear_search_is_as_short_as_the_state_search(self):
        rng = random.Random(3)
        for _ in range(30):
            n = rng.randint(1, 9)
            masks = [rng.randrange(1, 1 << n) | 1 << i for i in range(n)]
            bfs = dots_solver.solve(masks)
            linear = dots_solver.solve_linear(masks)
            self.assertEqual(bfs is None, linear is None)
            if bfs is not None:
                self.assertEqual(len(bfs), len(linear))
                state = 0
                for i in linear:
                    state ^= masks[i]
                self.assertEqual(state, (1 << n) - 1)


if __name__ == "__main__":
    unittest.main()
