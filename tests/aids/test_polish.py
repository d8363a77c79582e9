"""The Polish helpers: the noun form that goes with a number, and lists."""

import unittest

from aids import polish


class Forms(unittest.TestCase):
    def test_the_form_that_goes_with_a_number(self):
        # 1 takes the singular; 2-4 the few form, but not 12-14; the rest many.
        cases = [
            (0, "zamian"),
            (1, "zamiana"),
            (2, "zamiany"),
            (4, "zamiany"),
            (5, "zamian"),
            (11, "zamian"),
            (12, "zamian"),
            (13, "zamian"),
            (14, "zamian"),
            (21, "zamian"),
            (22, "zamiany"),
            (24, "zamiany"),
            (101, "zamian"),
            (102, "zamiany"),
            (112, "zamian"),
            (114, "zamian"),
            (122, "zamiany"),
        ]
        for n, form in cases:
            with self.subTest(n=n):
                self.assertEqual(polish.counted(n, "zamiana", "zamiany", "zamian"), f"{n} {form}")

    def test_lists(self):
        cases = [(["a"], "a"), (["a", "b"], "a i b"), (["a", "b", "c"], "a, b i c")]
        for texts, said in cases:
            with self.subTest(texts=texts):
                self.assertEqual(polish.listed(texts), said)

    def test_what_a_pass_made(self):
        self.assertEqual(polish.made(0), "bez zamian")
        self.assertEqual(polish.made(3), polish.exchanges(3))


if __name__ == "__main__":
    unittest.main()
