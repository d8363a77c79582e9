"""The model of a run: passes, comparisons and exchanges read off the
steps of a recording, on the saved recording of the built-in run and on
small recordings written out here."""

import json
import os
import unittest

from aids import Failure
from aids.run import Run

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A sort of two numbers, laid out as main.cpp lays out its sort.
LINES = """\
int main()
{
    bool czyKolejnyPrzebieg = true;
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (int licznik = 0; licznik <= 0; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
                czyKolejnyPrzebieg = true;
            }
        }
    }
    return 0;
}""".split(
    "\n"
)


def recording(steps, lines=LINES, stopped=None):
    """A recording of the steps, each (line, tablica, licznik, flag) and
    maybe a dict of other variables: a variable given as None is in scope
    with no value yet, but for licznik, which is out of scope then."""
    return {
        "source": "main.cpp",
        "lines": lines,
        "steps": [
            {
                "line": line,
                "variables": {
                    "czyKolejnyPrzebieg": flag,
                    "tablica": tablica,
                    **({} if licznik is None else {"licznik": licznik}),
                    **(others[0] if others else {}),
                },
                "written": 0,
            }
            for line, tablica, licznik, flag, *others in steps
        ],
        "output": "",
        "status": None if stopped else 0,
        "stopped": stopped,
    }


def one_pass(tablica, after=None):
    """The steps of one pass over two numbers from the while loop's test;
    after, where given, is tablica once exchanged."""
    steps = [(4, tablica, None, True), (5, tablica, None, True), (6, tablica, None, False), (7, tablica, 0, False)]
    if after is not None:
        steps += [(8, tablica, 0, False), (9, after, 0, False), (6, after, 0, True)]
    else:
        steps += [(6, tablica, 0, False)]
    return steps + [(4, after or tablica, None, after is not None)]


ORDERED = one_pass([1, 2]) + [(13, [1, 2], None, False)]
EXCHANGED = one_pass([2, 1], [1, 2])[:-1] + one_pass([1, 2]) + [(13, [1, 2], None, False)]


class BuiltIn(unittest.TestCase):
    def setUp(self):
        with open(os.path.join(ROOT, "tests", "recording.json"), encoding="utf-8") as file:
            self.run = Run(json.load(file))

    def test_work(self):
        run = self.run
        self.assertEqual(run.totals(), (3, 15, 6))
        self.assertEqual([len(p.comparisons) for p in run.passes], [5, 5, 5])
        self.assertEqual([p.exchanges for p in run.passes], [4, 2, 0])
        self.assertEqual(run.first, [99, -23, 34, 2, 121, 98])
        self.assertEqual(run.last, [-23, 2, 34, 98, 99, 121])
        self.assertEqual(run.counts(len(run.steps) - 1), (3, 15, 6))
        self.assertEqual(run.counts(0), (0, 0, 0))

    def test_every_comparison_is_of_neighbours_and_exchanges_them_when_out_of_order(self):
        for c in self.run.comparisons:
            with self.subTest(comparison=c.number):
                self.assertEqual(self.run.steps[c.step]["licznik"], c.left)
                self.assertEqual(c.exchanged, c.values[0] > c.values[1])
                if c.exchanged:
                    self.assertGreater(c.done, c.step)
                    self.assertEqual(self.run.steps[c.done]["tablica"], c.after)
                    self.assertIs(self.run.exchange_done_at(c.done), c)
                self.assertIs(self.run.comparison_at(c.step), c)
                self.assertIs(self.run.pair_at(c.step), c)

    def test_passes_begin_at_the_while_test_and_end_past_their_last_pair(self):
        for p in self.run.passes:
            with self.subTest(p=p.number):
                test = self.run.steps[p.begins - 1]
                self.assertTrue(self.run.source.while_test(test["line"]))
                self.assertTrue(test["czyKolejnyPrzebieg"])
                self.assertLess(p.begins, p.comparisons[0].step)
                self.assertNotEqual(self.run.steps[p.ends]["licznik"], 4)
                self.assertIs(self.run.pass_ending_at(p.ends), p)


class Small(unittest.TestCase):
    def test_runs(self):
        cases = [
            ("a run with no exchange", ORDERED, (1, 1, 0), [0]),
            ("an exchange, then a pass with none", EXCHANGED, (2, 2, 1), [1, 0]),
        ]
        for what, steps, totals, made in cases:
            with self.subTest(what):
                run = Run(recording(steps))
                self.assertEqual(run.totals(), totals)
                self.assertEqual([p.exchanges for p in run.passes], made)
                self.assertEqual(run.counts(len(steps) - 1), totals)

    def test_an_exchange_counts_once_both_cells_hold_their_new_values(self):
        # By hand, through a temporary: first one cell, then the other.
        steps = one_pass([2, 1])[:4]
        steps += [(8, [2, 1], 0, False), (9, [1, 1], 0, False), (10, [1, 2], 0, False), (6, [1, 2], 0, True)]
        steps += one_pass([1, 2]) + [(13, [1, 2], None, False)]
        run = Run(recording(steps))
        self.assertEqual(run.comparisons[0].done, 6)
        self.assertEqual([run.counts(k)[2] for k in (5, 6)], [0, 1])
        self.assertEqual(run.totals(), (2, 2, 1))

    def test_a_pass_with_no_while_test_begins_with_its_first_comparison(self):
        steps = [(6, [1, 2], None, False), (7, [1, 2], 0, False), (6, [1, 2], 0, False), (13, [1, 2], None, False)]
        run = Run(recording(steps))
        self.assertEqual(run.passes[0].begins, 2)
        self.assertEqual([run.counts(k)[0] for k in range(4)], [0, 0, 1, 1])

    def test_faults_of_the_run(self):
        lost = one_pass([2, 1])[:4] + [(8, [2, 1], 0, False), (9, [1, 1], 0, False), (6, [1, 1], 0, True)]
        lost += one_pass([1, 1]) + [(13, [1, 1], None, False)]
        waiting = one_pass([2, 1])[:4] + [
            (8, [2, 1], 0, False, {"pomocnicza": 2}),
            (9, [1, 1], 0, False, {"pomocnicza": 2}),
        ]
        outside = {"why": "outside", "line": 7, "name": "tablica", "index": 2, "size": 2}
        cases = [
            # what, steps, how the recording stopped, the faults (kind, step, facts), the totals
            ("none", EXCHANGED, None, [], (2, 2, 1)),
            (
                "a value lost",
                lost,
                None,
                [("lost", 5, {"missing": [2], "extra": [1], "counts": {1: 2}})],
                (2, 2, 0),
            ),
            (
                "an end out of order",
                one_pass([2, 1]) + [(13, [2, 1], None, False)],
                None,
                [("unsorted", 6, {"left": 0, "values": [2, 1]})],
                (1, 1, 0),
            ),
            (
                "stopped before an index outside",
                one_pass([1, 2])[:5] + [(7, [1, 2], 1, False)],
                outside,
                [("outside", 5, {"line": 7, "name": "tablica", "index": 2, "size": 2})],
                (1, 1, 0),
            ),
            (
                "cut off with the flag never set false",
                [(3, None, None, None)] + [(4, [2, 1], None, True), (6, [2, 1], None, True), (7, [2, 1], 0, True)] * 3,
                {"why": "limit", "steps": 10},
                [
                    (
                        "endless",
                        9,
                        {"steps": 10, "flag": 3, "code": "bool czyKolejnyPrzebieg = true;", "never_false": True},
                    )
                ],
                (2, 2, 0),
            ),
            (
                "cut off in the middle of an exchange by hand",
                waiting,
                {"why": "limit", "steps": 6},
                [("endless", 5, {"steps": 6, "flag": None, "code": None, "never_false": False})],
                (1, 1, 0),
            ),
        ]
        for what, steps, stopped, faults, totals in cases:
            with self.subTest(what):
                run = Run(recording(steps, stopped=stopped))
                self.assertEqual([(f.kind, f.step, f.facts) for f in run.faults], faults)
                self.assertEqual(run.totals(), totals)

    def test_what_keeps_a_view_from_being_made(self):
        cases = [
            (
                "no licznik at the comparison",
                [(7, [1, 2], None, False), (13, [1, 2], None, False)],
                "licznik or tablica is not set",
            ),
            (
                "two comparisons",
                [(3, None, None, None), (13, None, None, True)],
                "2 lines with an 'if' on tablica",
            ),
        ]
        for what, steps, said in cases:
            with self.subTest(what):
                lines = LINES if what != "two comparisons" else LINES[:7] + [LINES[6]] + LINES[7:]
                with self.assertRaisesRegex(Failure, said):
                    Run(recording(steps, lines))


if __name__ == "__main__":
    unittest.main()
