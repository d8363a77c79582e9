"""main.cpp's text as the aids read it: tokens, statements, loops and the
lines that the sort's analysis looks for."""

import unittest

from aids import Failure
from aids.source import Source, lexed

SORT = """\
int main()
{
    bool czyKolejnyPrzebieg = true;
    std::cout << "B\\xA4"
                 "BELKOWE"
              << std::endl; // "a comment's quote
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (int licznik = 0; licznik <= 4; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
            }
        }
    }
    for (int licznik = 0; licznik <= 5; licznik++)
        std::cout << licznik;
    std::cin.get();
    return 0;
}""".split(
    "\n"
)


class Lexer(unittest.TestCase):
    def test_tokens(self):
        cases = [
            (
                '"C:\\\\" << x; // y',
                ["string", "space", "punct", "punct", "space", "word", "punct", "space", "comment"],
            ),
            ('"a\\"b" c', ["string", "space", "word"]),
            ("'\\'' x", ["string", "space", "word"]),
            ('a // "b', ["word", "space", "comment"]),
            ('"no end', ["string"]),
            ("  #include <x> // y", ["directive"]),
            (
                "x = 0x1F + 2'000;",
                ["word", "space", "punct", "space", "number", "space", "punct", "space", "number", "punct"],
            ),
        ]
        for text, kinds in cases:
            with self.subTest(text=text):
                self.assertEqual([t.kind for t in lexed(text)[0]], kinds)

    def test_a_block_comment_goes_on_over_lines(self):
        lines = lexed('a /* "x\ny */ b')
        self.assertEqual([(t.kind, t.text) for t in lines[0]], [("word", "a"), ("space", " "), ("comment", '/* "x')])
        self.assertEqual([(t.kind, t.text) for t in lines[1]], [("comment", "y */"), ("space", " "), ("word", "b")])

    def test_the_tokens_give_back_the_text(self):
        text = "\n".join(SORT)
        self.assertEqual("\n".join("".join(t.text for t in line) for line in lexed(text)), text)


class Statements(unittest.TestCase):
    def test_statement_spans(self):
        cases = [
            (SORT, 4, (4, 6), "a string continued on the next lines"),
            (SORT, 5, (4, 6), "the middle line of it"),
            (SORT, 6, (4, 6), "its last line, with a quote in its comment"),
            (SORT, 7, (7, 7), "a line that opens a block"),
            (SORT, 15, (15, 16), "a for loop without braces"),
            (['std::cout << "C:\\\\" << std::endl; // x', "int y = 0;"], 1, (1, 1), "an escaped backslash"),
            (['std::cout << "C:\\\\" << std::endl; // x', "int y = 0;"], 2, (2, 2), "the statement after it"),
            (['int a = 1; // "quoted', "int b = 2;"], 2, (2, 2), "a comment holding a quote"),
            (["int a = 1; /* x;", "   y */ int b", "  = 2;"], 2, (2, 3), "code after a block comment"),
            (['f("x;"', ");"], 1, (1, 2), "a semicolon inside a string"),
        ]
        for lines, line, span, what in cases:
            with self.subTest(what):
                self.assertEqual(Source(lines).statement(line), span)

    def test_code_leaves_out_comments_and_keeps_strings(self):
        source = Source(SORT)
        self.assertEqual(source.code(6), "<< std::endl;")
        self.assertEqual(source.code(4), 'std::cout << "B\\xA4"')
        self.assertEqual(source.text(4, 6), 'std::cout << "B\\xA4" "BELKOWE" << std::endl;')

    def test_blocks(self):
        source = Source(SORT)
        for line, lines, what in [
            (7, range(7, 15), "the while loop, to its closing brace"),
            (9, range(9, 14), "a for loop with braces"),
            (10, range(10, 13), "the if"),
            (15, range(15, 17), "a for loop whose body is one statement"),
        ]:
            with self.subTest(what):
                self.assertEqual(source.block(line), lines)

    def test_what_a_statement_does(self):
        source = Source(
            SORT
            + [
                "int pomocnicza;",
                "int kopia[3];",
                "int druga = 1, trzecia;",
                "pomocnicza = tablica[licznik];",
                "kopia[0] += 2;",
                "pomocnicza == 3;",
                'std::cout << "Zawarto\\x98\\x86 " << tablica[licznik] << " " << licznik;',
                "std::cout << f(licznik);",
                "tablica[tablica[0]] = tablica[licznik + 1];",
            ]
        )
        cases = [
            (source.for_parts(9), ("int licznik = 0", "licznik <= 4", "licznik++"), "a for loop's three parts"),
            (source.for_parts(10), None, "no for"),
            (source.uninitialised(20, "pomocnicza"), True, "a scalar declared with no value"),
            (source.uninitialised(21, "kopia"), True, "an array declared with no value"),
            (source.uninitialised(22, "druga"), False, "a value given"),
            (source.uninitialised(22, "trzecia"), True, "the second of two, with none"),
            (source.uninitialised(3, "czyKolejnyPrzebieg"), False, "main.cpp's flag"),
            (source.assigns(23, "pomocnicza"), True, "an assignment"),
            (source.assigns(24, "kopia"), True, "a compound assignment to a cell"),
            (source.assigns(25, "pomocnicza"), False, "a comparison"),
            (source.assigns(23, "tablica"), False, "a variable read"),
            (
                source.literal_output(26, {"tablica": [5, 6], "licznik": 1}),
                "Zawartość 6 1",
                "strings in code page 852, a cell and a variable",
            ),
            (source.literal_output(4, {}), "BĄBELKOWE", "the text before std::endl"),
            (source.literal_output(27, {"licznik": 1}), None, "a call"),
            (
                source.indexes(28),
                [("tablica", "tablica[0]"), ("tablica", "0"), ("tablica", "licznik+1")],
                "each index, nested too",
            ),
        ]
        for got, wanted, what in cases:
            with self.subTest(what):
                self.assertEqual(got, wanted)

    def test_kinds_of_statement(self):
        source = Source(SORT + ['std::cout << "std::cin.get()";', "czyKolejnyPrzebieg == true;"])
        cases = [
            (source.while_test, 7, True),
            (source.while_test, 8, False),
            (source.sets_flag, 8, True),
            (source.sets_flag, 3, False),
            (source.sets_flag, 21, False),
            (source.reads_input, 17, True),
            (source.reads_input, 20, False),
            (source.writes_output, 5, True),
            (source.writes_output, 17, False),
            (source.returns, 18, True),
        ]
        for check, line, wanted in cases:
            with self.subTest(check=check.__name__, line=line):
                self.assertEqual(check(line), wanted)

    def test_the_comparison(self):
        self.assertEqual(Source(SORT).comparison(), 10)
        cases = [
            ([line for line in SORT if "if (" not in line], "0 lines"),
            (SORT + ["if (tablica[0] < 3) {"], "2 lines"),
        ]
        for lines, said in cases:
            with self.subTest(said):
                with self.assertRaisesRegex(Failure, said):
                    Source(lines).comparison()


if __name__ == "__main__":
    unittest.main()
