// main.cpp's text as the aids read it: tokens, statements, loops, the lines
// that the sort's analysis looks for, what the recorder is told of each line,
// and the pieces the page colours.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { isDeepStrictEqual } from "node:util";
import { cp852, escape } from "../../tools/aids/cp852.mjs";
import { Failure, Source, lexed, pieces, reading } from "../../tools/aids/source.mjs";

const SORT = `int main()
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
}`.split("\n");

// Lines past the sort, from line 20 on, for what a statement does.
const MORE = [
  "int pomocnicza;",
  "int kopia[3];",
  "int druga = 1, trzecia;",
  "pomocnicza = tablica[licznik];",
  "kopia[0] += 2;",
  "pomocnicza == 3;",
  'std::cout << "Zawarto\\x98\\x86 " << tablica[licznik] << " " << licznik;',
  "std::cout << f(licznik);",
  "tablica[tablica[0]] = tablica[licznik + 1];",
  'std::cout << "\\x100";',
  "czyKolejnyPrzebieg == true;",
  'std::cout << "std::cin.get()";',
  'std::cout << czyKolejnyPrzebieg << " " << tablica[licznik];',
];

// A failure says what it is about and both values, on one line.
function same(got, wanted, what) {
  assert.ok(isDeepStrictEqual(got, wanted), `${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(wanted)}`);
}

const range = (first, last) => Array.from({ length: last - first + 1 }, (_, i) => first + i);

describe("the lexer", () => {
  it("cuts a line into tokens of their kinds", () => {
    const cases = [
      ['"C:\\\\" << x; // y', ["string", "space", "punct", "punct", "space", "word", "punct", "space", "comment"]],
      ['"a\\"b" c', ["string", "space", "word"]],
      ["'\\'' x", ["string", "space", "word"]],
      ['a // "b', ["word", "space", "comment"]],
      ['"no end', ["string"]],
      ["  #include <x> // y", ["directive"]],
      [
        "x = 0x1F + 2'000;",
        ["word", "space", "punct", "space", "number", "space", "punct", "space", "number", "punct"],
      ],
      [
        'std::cout << "http://x";',
        ["word", "punct", "punct", "word", "space", "punct", "punct", "space", "string", "punct"],
      ],
      ["int zółć = 1;", ["word", "space", "word", "space", "punct", "space", "number", "punct"]],
    ];
    for (const [text, kinds] of cases) {
      const lines = lexed(text);
      same(lines.length, 1, `the lines of ${text}`);
      same(
        lines[0].map((t) => t.kind),
        kinds,
        `the kinds of the tokens of ${text}`,
      );
    }
  });

  it("goes on with a block comment over lines", () => {
    const lines = lexed('a /* "x\ny */ b').map((line) => line.map((t) => [t.kind, t.text]));
    same(
      lines,
      [
        [
          ["word", "a"],
          ["space", " "],
          ["comment", '/* "x'],
        ],
        [
          ["comment", "y */"],
          ["space", " "],
          ["word", "b"],
        ],
      ],
      "the tokens of two lines",
    );
  });

  it("gives back the text from the tokens", () => {
    const text = [...SORT, ...MORE].join("\n");
    const back = lexed(text)
      .map((line) => line.map((t) => t.text).join(""))
      .join("\n");
    assert.equal(back, text, "the tokens' texts joined are not the source");
  });
});

describe("statements", () => {
  it("span the lines that they are written over", () => {
    const url = ['std::cout << "http://x";', "int y = 0;"];
    const cases = [
      [SORT, 4, [4, 6], "a string continued on the next lines"],
      [SORT, 5, [4, 6], "the middle line of it"],
      [SORT, 6, [4, 6], "its last line, with a quote in its comment"],
      [SORT, 7, [7, 7], "a line that opens a block"],
      [SORT, 15, [15, 16], "a for loop without braces"],
      [['std::cout << "C:\\\\" << std::endl; // x', "int y = 0;"], 1, [1, 1], "an escaped backslash"],
      [['std::cout << "C:\\\\" << std::endl; // x', "int y = 0;"], 2, [2, 2], "the statement after it"],
      [['int a = 1; // "quoted', "int b = 2;"], 2, [2, 2], "a comment holding a quote"],
      [["int a = 1; /* x;", "   y */ int b", "  = 2;"], 2, [2, 3], "code after a block comment"],
      [['f("x;"', ");"], 1, [1, 2], "a semicolon inside a string"],
      [url, 1, [1, 1], "a string holding //"],
      [url, 2, [2, 2], "the statement after a string holding //"],
    ];
    for (const [lines, line, span, what] of cases) {
      same(new Source(lines).statement(line), span, `${what}: line ${line}`);
    }
  });

  it("have code without comments, strings kept", () => {
    const source = new Source(SORT);
    const cases = [
      [source.code(6), "<< std::endl;", "the code of line 6"],
      [source.code(4), 'std::cout << "B\\xA4"', "the code of line 4"],
      [source.text(4, 6), 'std::cout << "B\\xA4" "BELKOWE" << std::endl;', "the text of lines 4 to 6"],
      [new Source(['std::cout << "http://x"; // y']).code(1), 'std::cout << "http://x";', "a string holding //"],
    ];
    for (const [got, wanted, what] of cases) {
      same(got, wanted, what);
    }
  });

  it("open blocks to their ends", () => {
    const source = new Source(SORT);
    const cases = [
      [7, range(7, 14), "the while loop, to its closing brace"],
      [9, range(9, 13), "a for loop with braces"],
      [10, range(10, 12), "the if"],
      [15, range(15, 16), "a for loop whose body is one statement"],
    ];
    for (const [line, lines, what] of cases) {
      same(source.block(line), lines, what);
    }
  });

  it("are read for what they do", () => {
    const source = new Source([...SORT, ...MORE]);
    const cases = [
      [source.forParts(9), ["int licznik = 0", "licznik <= 4", "licznik++"], "a for loop's three parts"],
      [source.forParts(10), null, "no for"],
      [source.uninitialised(20, "pomocnicza"), true, "a scalar declared with no value"],
      [source.uninitialised(21, "kopia"), true, "an array declared with no value"],
      [source.uninitialised(22, "druga"), false, "a value given"],
      [source.uninitialised(22, "trzecia"), true, "the second of two, with none"],
      [source.uninitialised(3, "czyKolejnyPrzebieg"), false, "main.cpp's flag"],
      [source.assigns(23, "pomocnicza"), true, "an assignment"],
      [source.assigns(24, "kopia"), true, "a compound assignment to a cell"],
      [source.assigns(25, "pomocnicza"), false, "a comparison"],
      [source.assigns(23, "tablica"), false, "a variable read"],
      [
        source.literalOutput(26, { tablica: [5, 6], licznik: 1 }),
        "Zawartość 6 1",
        "strings in code page 852, a cell and a variable",
      ],
      [source.literalOutput(4, {}), "BĄBELKOWE", "the text before std::endl"],
      [source.literalOutput(27, { licznik: 1 }), null, "a call"],
      [source.literalOutput(29, {}), null, "an escape with no byte"],
      [
        source.literalOutput(32, { czyKolejnyPrzebieg: false, tablica: [5, 6], licznik: 2 }),
        null,
        "a cell outside the array",
      ],
      [
        source.literalOutput(32, { czyKolejnyPrzebieg: true, tablica: [5, 6], licznik: 1 }),
        "1 6",
        "a bool, written as std::cout writes it",
      ],
      [
        source.indexes(28),
        [
          ["tablica", "tablica[0]"],
          ["tablica", "0"],
          ["tablica", "licznik+1"],
        ],
        "each index, nested too",
      ],
    ];
    for (const [got, wanted, what] of cases) {
      same(got, wanted, what);
    }
  });

  it("are told apart by kind", () => {
    const source = new Source([...SORT, ...MORE]);
    const cases = [
      ["whileTest", 7, true],
      ["whileTest", 8, false],
      ["setsFlag", 8, true],
      ["setsFlag", 3, false],
      ["setsFlag", 30, false],
      ["readsInput", 17, true],
      ["readsInput", 31, false],
      ["writesOutput", 5, true],
      ["writesOutput", 17, false],
      ["returns", 18, true],
      ["returns", 17, false],
    ];
    for (const [check, line, wanted] of cases) {
      same(source[check](line), wanted, `${check}(${line})`);
    }
  });

  it("hold one comparison, else a view cannot be made", () => {
    same(new Source(SORT).comparison(), 10, "the comparison's line");
    const cases = [
      [SORT.filter((line) => !line.includes("if (")), "0 lines"],
      [[...SORT, "if (tablica[0] < 3) {"], "2 lines"],
    ];
    for (const [lines, said] of cases) {
      assert.throws(
        () => new Source(lines).comparison(),
        (error) => error instanceof Failure && error.message.includes(said),
        `no Failure saying "${said}"`,
      );
    }
  });
});

describe("what the recorder is told", () => {
  it("gives each line its indexes, the name assigned to and the names with no value", () => {
    const told = reading([...SORT, ...MORE]);
    same(told.length, SORT.length + MORE.length, "not one answer for each line");
    const cases = [
      [3, [], null, [], "a declaration with a value"],
      [8, [], "czyKolejnyPrzebieg", [], "an assignment to the flag"],
      [
        11,
        [
          ["tablica", "licznik"],
          ["tablica", "licznik+1"],
        ],
        null,
        [],
        "a call with two cells",
      ],
      [5, [], null, [], "the middle of a statement over three lines"],
      [21, [["kopia", "3"]], null, ["kopia"], "an array declared with no value"],
      [22, [], null, ["trzecia"], "two declared, one with no value"],
      [23, [["tablica", "licznik"]], "pomocnicza", [], "an assignment from a cell"],
      [24, [["kopia", "0"]], "kopia", [], "a compound assignment to a cell"],
      [25, [], null, [], "a comparison"],
      [30, [], null, [], "a comparison of the flag"],
      [31, [], null, [], "a string that looks like code"],
    ];
    for (const [line, indexes, assigns, uninitialised, what] of cases) {
      same(told[line - 1], { line, indexes, assigns, uninitialised }, `${what}, line ${line}`);
    }
  });
});

describe("code page 852", () => {
  it("has the Polish letters at their bytes and ASCII below 0x80", () => {
    const cases = [
      [0xa4, "Ą"],
      [0xa5, "ą"],
      [0x98, "ś"],
      [0x86, "ć"],
      [0xe4, "ń"],
      [0x9d, "Ł"],
      [0xbd, "Ż"],
      [0xff, "\u00a0"],
      [0x41, "A"],
      [0x0a, "\n"],
    ];
    for (const [byte, character] of cases) {
      same(cp852(byte), character, `byte 0x${byte.toString(16)}`);
    }
    const upper = Array.from({ length: 128 }, (_, i) => cp852(0x80 + i));
    same(new Set(upper).size, 128, "the count of different characters in the upper half");
    assert.ok(
      upper.every((c) => c.length === 1 && c.charCodeAt(0) >= 0xa0),
      "a byte over 0x7F is not one character past ASCII",
    );
  });

  it("gives an escape its byte, and none over 0xFF", () => {
    const cases = [
      ["A4", { byte: 0xa4, character: "Ą" }],
      ["0a4", { byte: 0xa4, character: "Ą" }],
      ["41", { byte: 0x41, character: "A" }],
      ["FF", { byte: 0xff, character: "\u00a0" }],
      ["100", null],
      ["1A4", null],
      ["", null],
    ];
    for (const [digits, wanted] of cases) {
      same(escape(digits), wanted, `\\x${digits}`);
    }
  });
});

describe("the colours of a line", () => {
  it("cut it into keywords, numbers, comments, directives, strings and escapes", () => {
    const cases = [
      ["#include <iostream>", [["directive", "#include <iostream>"]]],
      [
        "    int a = 10; // x",
        ["    ", ["keyword", "int"], " a = ", ["number", "10"], "; ", ["comment", "// x"]],
        "plain text joined between the rest",
      ],
      [
        'std::cout << "B\\xA4" "c\\x98\\x86";',
        [
          "std::cout << ",
          ["string", '"B'],
          ["escape", "\\xA4", "Ą"],
          ["string", '"'],
          " ",
          ["string", '"c'],
          ["escape", "\\x98", "ś"],
          ["escape", "\\x86", "ć"],
          ["string", '"'],
          ";",
        ],
      ],
      ['"\\\\x41"', [["string", '"\\\\x41"']], "an escaped backslash starts no escape"],
      [
        '"\\x07\\x100"',
        [
          ["string", '"'],
          ["escape", "\\x07"],
          ["escape", "\\x100"],
          ["string", '"'],
        ],
      ],
      ['f("http://x");', ["f(", ["string", '"http://x"'], ");"]],
    ];
    for (const [text, wanted, what = text] of cases) {
      same(pieces(lexed(text)[0]), wanted, what);
    }
  });
});
