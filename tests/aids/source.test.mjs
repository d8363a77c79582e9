// main.cpp's text as the aids read it: tokens, statements, the functions,
// loops and ifs of the code, the sort's parts whatever their names, what the
// recorder is told of each line, and the pieces the page colours.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { isDeepStrictEqual } from "node:util";
import { cp852, escape } from "../../tools/aids/cp852.mjs";
import { Source, counter, evaluated, lexed, pieces, reading, relation } from "../../tools/aids/source.mjs";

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
      [SORT, 15, [15, 15], "a for loop's header without braces"],
      [SORT, 16, [16, 16], "the one statement of its body"],
      [["for (int i = 0;", "     i < 3; i++)", "    b += i;"], 1, [1, 2], "a header over two lines"],
      [["for (int i = 0;", "     i < 3; i++)", "    b += i;"], 3, [3, 3], "the body under it"],
      [["if (a[i] > a[i + 1])", "    b = 1;"], 1, [1, 1], "an if without braces"],
      [["} else", "    b = 1;"], 1, [1, 1], "an else without braces"],
      [["do", "    b++;", "while (b < 3);"], 1, [1, 1], "a do without braces"],
      [["while (f(a,", "         b))", "    b--;"], 1, [1, 2], "a while's test over two lines"],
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

  it("are found as the loops and ifs they are, braces or none", () => {
    const loops = (lines) =>
      new Source(lines).structure().loops.map((l) => [l.kind, l.line, l.test, l.first, l.last, l.body.first, l.braces]);
    const cases = [
      [
        SORT,
        [
          ["while", 7, 7, 7, 14, 7, true],
          ["for", 9, 9, 9, 13, 9, true],
          ["for", 15, 15, 15, 16, 16, false],
        ],
        "a while with a for in it, and a for with no braces",
      ],
      [
        ["int main()", "{", "    do {", "        x--;", "    } while (x > 0);", "}"],
        [["do-while", 3, 5, 3, 5, 3, true]],
        "a do-while: its test on the while's line",
      ],
      [
        ["int main()", "{", "    while (x)", "        for (;;)", "            if (y) x = 0;", "}"],
        [
          ["while", 3, 3, 3, 5, 4, false],
          ["for", 4, 4, 4, 5, 5, false],
        ],
        "loops in loops, none with braces",
      ],
    ];
    for (const [lines, wanted, what] of cases) {
      same(loops(lines), wanted, what);
    }
  });

  it("are found in the functions that hold them, with their parameters", () => {
    const lines = [
      "void zamien(int &a, int &b)",
      "{",
      "    int c = a;",
      "}",
      "void sortuj(int t[], int n) { for (int i = 0; i < n; i++) {} }",
      "int main()",
      "{",
      "    sortuj(x, 6);",
      "}",
    ];
    const { functions, loops } = new Source(lines).structure();
    same(
      functions.map((f) => [f.name, f.line, f.last, f.params.map((p) => [p.name, p.array, p.reference])]),
      [
        [
          "zamien",
          1,
          4,
          [
            ["a", false, true],
            ["b", false, true],
          ],
        ],
        [
          "sortuj",
          5,
          5,
          [
            ["t", true, false],
            ["n", false, false],
          ],
        ],
        ["main", 6, 9, []],
      ],
      "the functions",
    );
    same(
      loops.map((l) => [l.function, l.line]),
      [["sortuj", 5]],
      "the loop and its function",
    );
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
      ["reads", 17, "get"],
      ["reads", 31, null],
      ["writesOutput", 5, true],
      ["writesOutput", 17, false],
      ["returns", 18, true],
      ["returns", 17, false],
    ];
    for (const [check, line, wanted] of cases) {
      same(source[check](line), wanted, `${check}(${line})`);
    }
  });

  it("read what std::cin >> reads into, in order", () => {
    const cases = [
      ["std::cin >> tablica[licznik];", ["tablica[licznik]"]],
      ["std::cin >> a >> t[i + 1];", ["a", "t[i+1]"]],
      ['std::cout << "cin >> x";', []],
      ["cin >> (a);", ["(a)"]],
    ];
    for (const [code, wanted] of cases) {
      const source = new Source([code]);
      same(
        source.extracted(1).map((tokens) => tokens.map((t) => t.text).join("")),
        wanted,
        code,
      );
      same(source.reads(1), wanted.length ? "numbers" : null, `how ${code} reads`);
    }
  });
});

describe("the sort in the code", () => {
  // main.cpp's sort, with the lines given in place of lines 7 to 13.
  const program = (...body) => [
    "int main()",
    "{",
    "    bool czyKolejnyPrzebieg = true;",
    "    int tablica[6] = {99, -23, 34, 2, 121, 98};",
    "    for (int k = 0; k <= 5; k++)",
    "        if (tablica[k] < 0) std::cout << k;",
    ...body,
    "    return 0;",
    "}",
  ];
  const SHIPPED = [
    "    while (czyKolejnyPrzebieg) {",
    "        czyKolejnyPrzebieg = false;",
    "        for (int licznik = 0; licznik <= 4; licznik++) {",
    "            if (tablica[licznik] > tablica[licznik + 1]) {",
    "                std::swap(tablica[licznik], tablica[licznik + 1]);",
    "                czyKolejnyPrzebieg = true;",
    "            }",
    "        }",
    "    }",
  ];
  const edited = (from, to) => SHIPPED.map((line) => line.replace(from, to));

  it("is found by what its parts do, whatever their names and shape", () => {
    const cases = [
      // what, the lines, [comparison's line, operator, operands, inner [kind, line], outer [kind, line], flags]
      [
        "as shipped",
        SHIPPED,
        [10, ">", ["tablica[licznik]", "tablica[licznik+1]"], ["for", 9], ["while", 7], ["czyKolejnyPrzebieg"]],
      ],
      [
        "descending",
        edited(">", "<"),
        [10, "<", ["tablica[licznik]", "tablica[licznik+1]"], ["for", 9], ["while", 7], ["czyKolejnyPrzebieg"]],
      ],
      [
        "the operands the other way, >=",
        edited("tablica[licznik] > tablica[licznik + 1]", "tablica[licznik + 1] >= tablica[licznik]"),
        [10, ">=", ["tablica[licznik+1]", "tablica[licznik]"], ["for", 9], ["while", 7], ["czyKolejnyPrzebieg"]],
      ],
      [
        "the flag renamed",
        edited(/czyKolejnyPrzebieg/g, "zmiana"),
        [10, ">", ["tablica[licznik]", "tablica[licznik+1]"], ["for", 9], ["while", 7], ["zmiana"]],
      ],
      [
        "two for loops, no flag",
        [
          "    for (int i = 0; i < 5; i++)",
          "        for (int j = 0; j < 5 - i; j++)",
          "            if ((tablica[j]) > tablica[(j + 1)])",
          "                std::swap(tablica[j], tablica[j + 1]);",
        ],
        [9, ">", ["tablica[j]", "tablica[(j+1)]"], ["for", 8], ["for", 7], []],
      ],
      [
        "a do-while around a while",
        [
          "    do {",
          "        czyKolejnyPrzebieg = false;",
          "        int j = 0;",
          "        while (j < 5) {",
          "            if (tablica[j + 1] < tablica[j]) { std::swap(tablica[j], tablica[j + 1]); czyKolejnyPrzebieg = true; }",
          "            j++;",
          "        }",
          "    } while (czyKolejnyPrzebieg);",
        ],
        [11, "<", ["tablica[j+1]", "tablica[j]"], ["while", 10], ["do-while", 7], ["czyKolejnyPrzebieg"]],
      ],
    ];
    for (const [what, body, wanted] of cases) {
      const sort = new Source(program(...body)).sort();
      assert.ok(!sort.missing, `${what}: no sort found: ${JSON.stringify(sort.missing)}`);
      same(
        [
          sort.comparison.line,
          sort.comparison.operator,
          sort.comparison.operands.map((o) => o.text),
          [sort.inner.kind, sort.inner.line],
          sort.outer && [sort.outer.kind, sort.outer.line],
          sort.flags,
        ],
        wanted,
        what,
      );
      same([sort.array, sort.function], ["tablica", "main"], `${what}: the array and its function`);
    }
  });

  it("says what it lacks where there is none", () => {
    const cases = [
      [
        "no if compares two cells",
        edited("tablica[licznik] > tablica[licznik + 1]", "tablica[licznik] == 3"),
        { what: "comparison", line: 6 },
      ],
      ["two arrays compared", edited("tablica[licznik + 1]) {", "kopia[licznik]) {"), { what: "comparison", line: 6 }],
      ["a comparison joined with &&", edited(") {", " && licznik) {"), { what: "comparison", line: 6 }],
      [
        "no loop around it",
        ["    if (tablica[0] > tablica[1]) std::swap(tablica[0], tablica[1]);"],
        { what: "inner", line: 7 },
      ],
    ];
    for (const [what, body, missing] of cases) {
      same(new Source(program(...body)).sort().missing, missing, what);
    }
  });
});

describe("expressions", () => {
  it("work out an index as C++ does, from the variables", () => {
    const values = { i: 4, j: -7, n: 6, b: true, gone: null };
    const cases = [
      ["i", 4],
      ["i + 1", 5],
      ["n - 1 - i", 1],
      ["(i + 1) * 2 % 5", 0],
      ["j / 2", -3],
      ["j % 4", -3],
      ["-i + +n", 2],
      ["0x10 + 010 + 1'000", 1024],
      ["i / 0", null],
      ["gone + 1", null],
      ["b", null],
      ["missing", null],
      ["f(i)", null],
      ["i +", null],
    ];
    for (const [text, wanted] of cases) {
      const [tokens] = lexed(text).map((line) => line.filter((t) => t.kind !== "space"));
      same(evaluated(tokens, values), wanted, text);
    }
  });

  it("tell a comparison of two cells from other conditions", () => {
    const cases = [
      ["a[i] > a[i + 1]", ">", ["a[i]", "a[i+1]"]],
      ["a[i + 1] <= a[i]", "<=", ["a[i+1]", "a[i]"]],
      ["(a[j] >= a[j+1])", ">=", ["a[j]", "a[j+1]"]],
      ["a[i] < a[i << 1]", "<", ["a[i]", "a[i<<1]"]],
      ["a[i] > b[i]", null],
      ["a[i] == a[i + 1]", null],
      ["a[i] > a[i + 1] && i", null],
      ["a[i] > 0", null],
      ["a[i] >> 1", null],
    ];
    for (const [text, operator, operands] of cases) {
      const [tokens] = lexed(text).map((line) => line.filter((t) => t.kind !== "space"));
      const found = relation(tokens);
      same(found && [found.operator, found.operands.map((o) => o.text)], operator ? [operator, operands] : null, text);
    }
  });

  it("find a for loop's counter and its step", () => {
    const cases = [
      ["for (int i = 0; i < 5; i++)", { name: "i", by: 1 }],
      ["for (int i = 5; i > 0; --i)", { name: "i", by: -1 }],
      ["for (j = 0; j < n; j += 2)", { name: "j", by: 2 }],
      ["for (k = 9; k >= 0; k = k - 3)", { name: "k", by: -3 }],
      ["for (k = 0; k < 9; k = f(k))", { name: "k", by: null }],
      ["for (int k = 0; k <= 5;)", null],
    ];
    for (const [code, wanted] of cases) {
      const [loop] = new Source(["int main() {", code, "    x++;", "}"]).structure().loops;
      same(counter(loop), wanted, code);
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
