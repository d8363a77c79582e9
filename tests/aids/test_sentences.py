"""The page's sentences: each kind of event gives a sentence that names the
numbers it is about, and a step's sentence tells its events in order; the
brief that the live region says does the same in fewer words, without the
step's number or the code."""

import re
import unittest

from aids import polish
from aids.page import sentences

EVENTS = [
    {"event": "answer", "comparison": 7, "values": [-23, 99], "met": False, "exchange": False},
    {"event": "answer", "comparison": 8, "values": [99, -23], "met": True, "exchange": True},
    {"event": "initialised", "values": [99, -23, 34, 2, 121, 98]},
    {"event": "exchanged", "positions": [3, 4], "values": [98, 121]},
    {"event": "cells", "cells": [[0, -23]], "twice": [-23], "times": {"-23": 2}, "waiting": [[99, "pomocnicza"]]},
    {"event": "cells", "cells": [[1, 133], [2, 7]], "twice": [], "times": {}, "waiting": [[34, None]]},
    {"event": "finished", "cell": [1, 99], "positions": [0, 1], "values": [-23, 99]},
    {"event": "created", "name": "pomocnicza", "value": 99},
    {"event": "assigned", "name": "kopia", "value": [3, 1, 2], "again": False},
    {"event": "assigned", "name": "pomocnicza", "value": 34, "again": True},
    {"event": "gone", "name": "pomocnicza"},
    {"event": "fault", "kind": "lost", "text": "liczba 99 zniknęła z tablicy, a -23 jest w niej dwa razy"},
    {"event": "stopped", "line": 29, "totals": [81, 403, 6]},
    {"event": "flag", "value": True, "again": False, "created": False},
    {"event": "flag", "value": False, "again": True, "created": False},
    {"event": "loop-ended", "value": 5, "test": "5 <= 4"},
    {"event": "incremented", "value": 4},
    {"event": "declared", "value": 0},
    {"event": "output", "lines": ["one 1"]},
    {"event": "output", "lines": ["one 1", "two 2", "three 3"]},
    {"event": "while", "flag": True, "pass": 2},
    {"event": "while", "flag": False},
    {"event": "no-input"},
    {"event": "buffered"},
    {"event": "returned", "status": 1},
    {"event": "pass-ended", "pass": 2, "exchanges": 2, "flag": False, "finished": 2, "size": 6},
    {"event": "pass-ended", "pass": 1, "exchanges": 4, "flag": True, "finished": 1, "size": 6},
    {"event": "end", "line": 51, "status": 0, "totals": [3, 15, 6]},
    {"event": "compare", "comparison": 12, "line": 29, "positions": [1, 2], "values": [2, 34]},
    {"event": "exchange", "line": 30, "positions": [0, 1], "values": [99, -23]},
    {"event": "wait", "line": 46},
    {"event": "continues", "line": 15},
    {"event": "statement", "line": 14, "lines": [14, 16], "code": 'std::cout << "x" << std::endl;', "part": False},
    {"event": "statement", "line": 15, "lines": [14, 16], "code": 'std::cout << "x" << std::endl;', "part": True},
    {"event": "for", "line": 28, "begins": True, "do": "std::int32_t licznik = 0", "test": "licznik <= 4"},
    {"event": "for", "line": 28, "begins": False, "do": "licznik++", "test": "licznik <= 4"},
    {"event": "pass-ended", "pass": 3, "exchanges": 0, "flag": False, "finished": 6, "size": 6, "values": [1, 2, 3]},
    {"event": "buffered", "text": "Zawartość tablicy: "},
    {"event": "flag", "value": True, "again": False, "created": True},
]


def numbers(value):
    """Every whole number in an event's fields, bools left out."""
    if isinstance(value, bool):
        return []
    if isinstance(value, int):
        return [value]
    if isinstance(value, (list, tuple)):
        return [n for v in value for n in numbers(v)]
    if isinstance(value, dict):
        # How many times a number is there is said in words.
        # How many times a number is there, and how many cells are in their
        # places, are said in words.
        # A pass with no exchange is told without a number.
        skipped = ("event", "times", "finished", "size") + (("exchanges",) if value.get("exchanges") == 0 else ())
        return [n for k, v in value.items() if k not in skipped for n in numbers(v)]
    return []


def named(text):
    return [int(n) for n in re.findall(r"(?<![\w\[-])-?\d+|(?<=\[)\d+", text)]


class Sentences(unittest.TestCase):
    def test_each_event_names_its_numbers_and_texts(self):
        for e in EVENTS:
            with self.subTest(e["event"], event=e):
                said = sentences.said(e)
                self.assertTrue(said.strip(), "it says nothing")
                for n in numbers(e):
                    self.assertIn(n, named(said), f"{n} is not named in {said!r}")
                for text in e.get("lines", []) if e["event"] == "output" else []:
                    self.assertIn(f"„{text}”", said)
                if e["event"] == "statement":
                    self.assertIn(e["code"], said)
                for key in ("test", "do", "text"):
                    if key in e:
                        self.assertIn(e[key], said)

    def test_opposite_events_are_told_apart(self):
        pairs = [
            (EVENTS[0], dict(EVENTS[0], met=True)),
            (EVENTS[13], dict(EVENTS[13], value=False)),
            (EVENTS[13], dict(EVENTS[13], again=True)),
            (EVENTS[20], dict(EVENTS[20], flag=False)),
            (EVENTS[25], dict(EVENTS[25], flag=True)),
            (EVENTS[8], dict(EVENTS[8], again=True)),
            (EVENTS[32], dict(EVENTS[32], part=True)),
            (EVENTS[34], dict(EVENTS[34], begins=False)),
            (EVENTS[1], dict(EVENTS[1], exchange=False)),
            (EVENTS[0], dict(EVENTS[0], finished=True, comparison_right=2)),
            (EVENTS[13], dict(EVENTS[13], created=True)),
            (EVENTS[26], dict(EVENTS[26], finished=4)),
        ]
        for one, other in pairs:
            with self.subTest(one["event"], one=one, other=other):
                self.assertNotEqual(sentences.said(one), sentences.said(other))

    def test_the_forms_that_go_with_a_number(self):
        for n in (0, 1, 2, 5, 12, 22):
            with self.subTest(n=n):
                self.assertIn(
                    polish.made(n),
                    sentences.said(
                        {"event": "pass-ended", "pass": 1, "exchanges": n, "flag": True, "finished": 0, "size": 6}
                    ),
                )
        for finished, size, words in [
            (1, 6, "Ostatnia komórka jest już na swoim miejscu"),
            (2, 6, "Ostatnie 2 komórki są już na swoich miejscach"),
            (5, 6, "Ostatnie 5 komórek jest już na swoich miejscach"),
            (6, 6, "Wszystkie 6 komórek jest już na swoich miejscach"),
            (4, 4, "Wszystkie 4 komórki są już na swoich miejscach"),
        ]:
            with self.subTest(finished=finished, size=size):
                event = {
                    "event": "pass-ended",
                    "pass": 1,
                    "exchanges": 1,
                    "flag": True,
                    "finished": finished,
                    "size": size,
                }
                self.assertIn(words, sentences.said(event))
        said = sentences.said({"event": "end", "line": 5, "status": 0, "totals": [1, 22, 14]})
        for form in (polish.passes(1), polish.comparisons(22), polish.exchanges(14)):
            self.assertIn(form, said)

    def test_a_step_tells_what_ran_then_the_pass_then_what_runs_now(self):
        facts = {
            "past": {"line": 29, "events": [EVENTS[1], EVENTS[16]]},
            "ended": EVENTS[26],
            "faults": [EVENTS[11]],
            "now": EVENTS[29],
        }
        note = sentences.note(3, 9, facts)
        parts = [sentences.said(e) for e in (EVENTS[1], EVENTS[16], EVENTS[26], EVENTS[11], EVENTS[29])]
        at = [note.find(part) for part in parts]
        self.assertNotIn(-1, at, note)
        self.assertEqual(at, sorted(at), note)
        self.assertTrue(note.startswith("Krok 3 z 9."), note)
        self.assertIn(29, named(note[: at[0]]))

    def test_a_step_with_no_event_names_the_line_that_ran(self):
        said = sentences.note(
            2, 9, {"past": {"line": 17, "events": []}, "ended": None, "faults": [], "now": EVENTS[30]}
        )
        self.assertIn(17, named(said.split(sentences.said(EVENTS[30]))[0]))
        first = sentences.note(1, 9, {"past": None, "ended": None, "faults": [], "now": EVENTS[30]})
        self.assertNotEqual(first.split(sentences.said(EVENTS[30]))[0], said.split(sentences.said(EVENTS[30]))[0])


# What a brief leaves to the sentence on the screen.
UNSAID = {
    "answer": ("comparison",),
    "compare": ("line", "positions"),
    "exchange": ("line", "positions"),
    "end": ("line",),
    "statement": ("lines",),
    "cells": ("twice", "waiting"),
    "finished": ("cell", "positions", "values"),
    "stopped": ("line", "totals"),
    "pass-ended": ("values",),
}


class Briefs(unittest.TestCase):
    def test_each_event_names_its_numbers_and_no_code(self):
        for e in EVENTS:
            with self.subTest(e["event"], event=e):
                said = sentences.shortly(e)
                if e["event"] == "buffered":
                    self.assertIsNone(said, "text still in the buffer changes nothing shown")
                    continue
                self.assertTrue(said and said.strip(), "it says nothing")
                for n in numbers({k: v for k, v in e.items() if k not in UNSAID.get(e["event"], ())}):
                    self.assertIn(n, named(said), f"{n} is not named in {said!r}")
                if e["event"] == "statement":
                    self.assertNotIn(e["code"], said)

    def test_opposite_events_are_told_apart(self):
        for one, other in [
            (EVENTS[0], dict(EVENTS[0], met=True)),
            (EVENTS[13], dict(EVENTS[13], value=False)),
            (EVENTS[13], dict(EVENTS[13], again=True)),
            (EVENTS[20], dict(EVENTS[20], flag=False)),
            (EVENTS[16], EVENTS[17]),
        ]:
            with self.subTest(one["event"], one=one, other=other):
                self.assertNotEqual(sentences.shortly(one), sentences.shortly(other))

    def test_lines_in_the_console_are_counted_in_words_that_agree(self):
        for n, verb in [
            (1, "pojawił"),
            (2, "pojawiły"),
            (4, "pojawiły"),
            (5, "pojawiło"),
            (12, "pojawiło"),
            (22, "pojawiły"),
        ]:
            with self.subTest(n=n):
                said = sentences.shortly({"event": "output", "lines": ["x"] * n})
                self.assertIn(verb + " się", said)
                if n > 1:
                    self.assertIn(polish.counted(n, "napis", "napisy", "napisów"), said)

    def test_a_step_tells_its_events_in_order_in_fewer_words(self):
        for past in (None, {"line": 29, "events": [EVENTS[1], EVENTS[16]]}, {"line": 17, "events": [EVENTS[23]]}):
            facts = {"past": past, "ended": EVENTS[26], "faults": [], "now": EVENTS[29]}
            with self.subTest(past=past):
                brief = sentences.brief(facts)
                told = [
                    e for e in (past or {"events": []})["events"] + [EVENTS[26], EVENTS[29]] if sentences.shortly(e)
                ]
                at = [brief.lower().find(sentences.shortly(e).lower()) for e in told]
                self.assertNotIn(-1, at, brief)
                self.assertEqual(at, sorted(at), brief)
                self.assertLess(len(brief), len(sentences.note(3, 9, facts)))
                self.assertNotRegex(brief, r"\b3\D+9\b|Krok", "it numbers the step")
                self.assertTrue(
                    all(part[:1].isupper() or part[:1] in "-0123456789" for part in re.split(r"(?<=[.?]) ", brief))
                )


if __name__ == "__main__":
    unittest.main()
