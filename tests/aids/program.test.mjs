// The page's own run of a program: what the parser refuses and the syntax
// errors it finds, each with its exact line, the text it takes at all, and
// what the run does where C++ says what must happen. That the steps are
// gdb's is held by tests/agreement-check.mjs, against real recordings.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { MAX_STEPS, MAX_TEXT, runProgram } from "../../tools/aids/machine.mjs";

// A program whose main holds body, from line 4, column 5; and one that
// includes <cstdint> too, its body from line 5.
const main = (body) => `#include <cstdint>\n${inMain(body)}`;
const inMain = (body) => `#include <iostream>\nint main()\n{\n    ${body}\n    return 0;\n}\n`;
const ELSEWHERE =
  "na stronie; taki program nagrać można tylko narzędziem tools/page ze źródeł projektu, na Linuksie z gdb";

function refusal(text) {
  try {
    runProgram(text);
  } catch (failure) {
    assert.equal(failure.name, "Failure", `${failure.name} instead of the one-line Failure: ${failure.message}`);
    return failure.message;
  }
  return "(nothing: the program ran)";
}

describe("what the page does not run, refused in one line", () => {
  const table = [
    [inMain("std::vector<int> v;"), `wiersz 4, kolumna 5: std::vector nie jest obsługiwany ${ELSEWHERE}`],
    [inMain("double x = 1;"), `wiersz 4, kolumna 5: typ double nie jest obsługiwany ${ELSEWHERE}`],
    [inMain("int *p;"), `wiersz 4, kolumna 9: wskaźnik nie jest obsługiwany ${ELSEWHERE}`],
    [inMain("int x = 1; int &r = x;"), `wiersz 4, kolumna 20: zmienna referencja nie jest obsługiwana ${ELSEWHERE}`],
    [inMain("switch (1) {}"), `wiersz 4, kolumna 5: instrukcja switch nie jest obsługiwana ${ELSEWHERE}`],
    [
      inMain("int t[65];"),
      `wiersz 4, kolumna 9: tablica o 65 komórkach (najwyżej 64) nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [inMain("std::string s;"), `wiersz 4, kolumna 5: std::string nie jest obsługiwany ${ELSEWHERE}`],
    [
      "int f(int t[]) { return t[0]; }\nint main() { int t[3] = {1, 2, 3}; return f(t + 1); }",
      `wiersz 2, kolumna 45: tablica t bez indeksu, jak wskaźnik, nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [inMain("int a = 5; a.size();"), `wiersz 4, kolumna 18: a.size nie jest obsługiwane ${ELSEWHERE}`],
    [
      inMain('std::cout << "ą";'),
      `wiersz 4, kolumna 18: znak spoza ASCII w napisie (zapisz go jako \\x i bajt strony kodowej 852) nie jest ${ELSEWHERE}`,
    ],
    [
      "#include <vector>\nint main() { return 0; }",
      `wiersz 1, kolumna 1: nagłówek <vector> nie jest obsługiwany ${ELSEWHERE}`,
    ],
    [
      '#include "moje.h"\nint main() { return 0; }',
      `wiersz 1, kolumna 1: nagłówek "moje.h" nie jest obsługiwany ${ELSEWHERE}`,
    ],
    [
      "#define N 5\nint main() { return 0; }",
      `wiersz 1, kolumna 1: dyrektywa #define N 5 nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [
      "int x;\nint main() { return 0; }",
      `wiersz 1, kolumna 5: zmienna globalna (inna niż stała) nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [
      "int f() { return 1; }\nconst int n = f();\nint main() { return n; }",
      `wiersz 2, kolumna 11: stała globalna, której wartość nie jest liczbą, nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [
      "int main(int argc) { return argc; }",
      `wiersz 1, kolumna 5: main inna niż int main() nie jest obsługiwana ${ELSEWHERE}`,
    ],
    [
      "using std::cout;\nint main() { return 0; }",
      `wiersz 1, kolumna 1: using inne niż using namespace std; nie jest obsługiwane ${ELSEWHERE}`,
    ],
  ];
  for (const [text, message] of table) {
    it(
      text.split("\n").find((line) => line.startsWith("    ") || line.startsWith("#") || line.startsWith("int")),
      () => {
        assert.equal(refusal(text), message);
      },
    );
  }
});

describe("syntax errors, told as a compiler tells them", () => {
  const table = [
    [inMain("int a = 1\n    a = 2;"), "wiersz 4, kolumna 14: oczekiwano „;” przed „a”"],
    [inMain("while (true) { break }"), "wiersz 4, kolumna 25: oczekiwano „;” przed „}”"],
    [inMain("x = 1;"), "wiersz 4, kolumna 5: nazwa „x” nie została zadeklarowana w tym zakresie"],
    [
      inMain("cout << 1;"),
      "wiersz 4, kolumna 5: nazwa „cout” nie została zadeklarowana w tym zakresie; czy chodziło o std::cout?",
    ],
    [inMain('std::cout << "abc;'), 'wiersz 4, kolumna 18: brakuje zamykającego znaku "'],
    [inMain("int t[3] = {1, 2, 3, 4};"), "wiersz 4, kolumna 16: za dużo wartości dla tablicy t[3]"],
    [inMain("const int n;"), "wiersz 4, kolumna 15: stała „n” musi mieć wartość początkową"],
    [inMain("int a = 1; 5 = a;"), "wiersz 4, kolumna 18: po lewej stronie „=” musi stać zmienna"],
    [inMain("const int n = 2; n++;"), "wiersz 4, kolumna 23: nie można zmienić stałej „n”"],
    [inMain("std::cin >> 5;"), "wiersz 4, kolumna 14: po prawej stronie „>>” musi stać zmienna"],
    [inMain("break;"), "wiersz 4, kolumna 5: instrukcja break poza pętlą"],
    [inMain("return;"), "wiersz 4, kolumna 5: return bez wartości w funkcji, która ją zwraca"],
    [inMain("int a = 1; int a = 2;"), "wiersz 4, kolumna 20: ponowna deklaracja „a”"],
    [inMain("int a = (1 + 2;"), "wiersz 4, kolumna 19: oczekiwano „)” przed „;”"],
    [inMain("int a = 099;"), "wiersz 4, kolumna 13: niepoprawna liczba „099”"],
    ["int main() {\n", "wiersz 1, kolumna 13: oczekiwano „}” przed końcem pliku"],
    ["int main() { return 0; }\nint main() { return 1; }", "wiersz 2, kolumna 5: funkcja „main” jest już zdefiniowana"],
    ["void f() {}\nint main() { f(1); return 0; }", "wiersz 2, kolumna 14: za dużo argumentów w wywołaniu funkcji „f”"],
    [
      "int f(int a) { return a; }\nint main() { return f(); }",
      "wiersz 2, kolumna 21: za mało argumentów w wywołaniu funkcji „f”",
    ],
    ["int suma() { return 0; }", "w programie nie ma funkcji int main()"],
  ];
  for (const [text, message] of table) {
    it(message, () => {
      assert.equal(refusal(text), message);
    });
  }
});

describe("the text it takes: text, of at most 64 KB", () => {
  const table = [
    [
      "a NUL byte",
      "int main() { return 0; }\0",
      "to nie jest plik tekstowy: są w nim znaki sterujące albo bajty, które nie są tekstem",
    ],
    [
      "bytes that are no UTF-8",
      new Uint8Array([0x69, 0x6e, 0x74, 0xff, 0xfe]),
      "to nie jest plik tekstowy: jego bajty nie są tekstem w UTF-8",
    ],
    [
      "a replacement character",
      "int main() { return 0; } // \ufffd",
      "to nie jest plik tekstowy: są w nim znaki sterujące albo bajty, które nie są tekstem",
    ],
    [
      "over 64 KB",
      inMain("") + `// ${"x".repeat(MAX_TEXT)}`,
      `tekst ma ${inMain("").length + 3 + MAX_TEXT} bajtów, a strona przyjmuje najwyżej 65536 (64 KB)`,
    ],
    [
      "a file over 64 KB",
      new Uint8Array(MAX_TEXT + 1).fill(32),
      `plik ma ${MAX_TEXT + 1} bajtów, a strona przyjmuje najwyżej 65536 (64 KB)`,
    ],
    ["no text at all", 42, "program musi być tekstem"],
  ];
  for (const [what, text, message] of table) {
    it(what, () => {
      assert.equal(refusal(text), message);
    });
  }
  it("takes a file's bytes in UTF-8, and Windows line ends", () => {
    const bytes = new TextEncoder().encode("int main()\r\n{\r\n    return 3;\r\n}\r\n");
    const { recording } = runProgram(bytes);
    assert.deepEqual([recording.lines, recording.status], [["int main()", "{", "    return 3;", "}"], 3]);
  });
  it("never runs the text as JavaScript", () => {
    const text = inMain('std::cout << "\\"); globalThis.ran = 1; //";') + "// ); globalThis.ran = 2;\n";
    const { recording } = runProgram(text);
    assert.equal(globalThis.ran, undefined, "a part of the program ran as JavaScript");
    assert.equal(recording.output, '"); globalThis.ran = 1; //');
    for (const module of ["program.mjs", "machine.mjs"]) {
      const code = readFileSync(new URL(`../../tools/aids/${module}`, import.meta.url), "utf8");
      assert.doesNotMatch(code, /\beval\s*\(|\bFunction\s*\(/, `${module} can run text as code`);
    }
  });
});

// Runs of small programs, each what C++ and the C++ library say must come
// of it with g++ on x86-64 Linux.
describe("runs", () => {
  const table = [
    [
      "unsigned wraps around",
      inMain("unsigned u = 0;\n    u--;\n    std::cout << u;"),
      "",
      { output: "4294967295", status: 0 },
    ],
    [
      "short takes the low 16 bits",
      inMain("short s = 32767;\n    s = s + 1;\n    std::cout << s;"),
      "",
      { output: "-32768" },
    ],
    [
      "long is 64 bits",
      inMain("long l = 2147483647;\n    l = l + 1;\n    std::cout << l;"),
      "",
      { output: "2147483648" },
    ],
    ["int8_t writes a character", main("std::int8_t c = 65;\n    std::cout << c << (c + 1);"), "", { output: "A66" }],
    ["unsigned beats int in a comparison", inMain("unsigned u = 1;\n    std::cout << (-1 > u);"), "", { output: "1" }],
    ["division truncates", inMain("std::cout << -7 / 2 << ' ' << -7 % 2;"), "", { output: "-3 -1" }],
    [
      "a \\x escape is one byte of code page 852",
      inMain('std::cout << "\\xA4\\x86" << std::endl;'),
      "",
      { output: "Ąć\n" },
    ],
    [
      "numbers read, then the line's end",
      inMain("int a;\n    int b;\n    std::cin >> a >> b;\n    std::cout << a - b << std::cin.get();"),
      "12 5\n",
      { output: "710" },
    ],
    [
      "a read at the input's end leaves the variable as it was",
      inMain("int a = 7;\n    std::cin >> a;\n    std::cout << a;"),
      "",
      { output: "7" },
    ],
    [
      "a read that finds no number gives 0 and stops the reads after it",
      inMain("int a = 7;\n    int b = 1;\n    std::cin >> a >> b;\n    std::cout << a << b;"),
      "x 5",
      { output: "01" },
    ],
    ["main's status is its low byte", "int main()\n{\n    return -1;\n}\n", "", { status: 255 }],
    [
      "an endless loop stops at the most steps",
      inMain("int i = 0;\n    while (true) {\n        i = 1;\n        i = 2;\n    }"),
      "",
      { stopped: { why: "limit", steps: MAX_STEPS }, status: null },
    ],
    [
      "an index outside the array, before the statement",
      inMain("int t[3] = {1, 2, 3};\n    int i = 3;\n    t[i] = 0;"),
      "",
      { stopped: { why: "outside", line: 6, name: "t", index: 3, size: 3 } },
    ],
    [
      "a value read before it has one",
      inMain("int a;\n    int b = a + 1;\n    std::cout << b;"),
      "",
      { stopped: { why: "unset", line: 5, name: "a" } },
    ],
    [
      "a cell read before it has one",
      inMain("int t[3];\n    t[0] = 1;\n    int b = t[0] + t[2];\n    std::cout << b;"),
      "",
      { stopped: { why: "unset", line: 6, name: "t[2]" } },
    ],
    [
      "signed overflow",
      inMain("int a = 2147483647;\n    a++;"),
      "",
      { stopped: { why: "overflow", line: 5, type: "int" } },
    ],
    [
      "division by zero",
      inMain("int a = 0;\n    int b = 5 % a;\n    std::cout << b;"),
      "",
      { stopped: { why: "zero", line: 5 } },
    ],
    [
      "a shift by the type's bits",
      inMain("int a = 1;\n    int n = 32;\n    a = a << n;"),
      "",
      { stopped: { why: "shift", line: 6, type: "int" } },
    ],
  ];
  for (const [what, text, input, expected] of table) {
    it(what, () => {
      const { recording } = runProgram(text, { input });
      const got = Object.fromEntries(Object.keys(expected).map((key) => [key, recording[key]]));
      assert.deepEqual(got, expected);
    });
  }
  it("shows the cells of an array that nothing gave a value as null, from stop to stop", async (t) => {
    for (const [what, body, input, cells] of [
      [
        "one cell set",
        "int t[3];\n    t[1] = 5;\n    std::cout << t[1];",
        "",
        [null, [null, 5, null], [null, 5, null], [null, 5, null]],
      ],
      [
        "an initialiser, which gives every cell a value",
        "int t[3] = {1};\n    t[1] = 5;\n    std::cout << t[1];",
        "",
        [null, [1, 0, 0], [1, 5, 0], [1, 5, 0], [1, 5, 0]],
      ],
      [
        "a read at the input's end, which leaves its cell as it was",
        "int t[3];\n    std::cin >> t[0] >> t[1];\n    std::cout << t[0];",
        "4\n",
        [null, [4, null, null], [4, null, null], [4, null, null]],
      ],
      [
        "an array shown before any cell is set",
        "int a = 1;\n    int t[2];\n    a = 2;\n    t[0] = a;\n    std::cout << t[0];",
        "",
        [null, null, [null, null], [2, null], [2, null], [2, null]],
      ],
    ]) {
      await t.test(what, () => {
        const { recording } = runProgram(inMain(body), { input });
        assert.deepEqual(
          recording.steps.map((step) => step.variables.t),
          cells,
        );
      });
    }
  });
  it("notes that long is 32 bits on 64-bit Windows", () => {
    const { notes } = runProgram(inMain("long a = 1;\n    std::cout << a;"));
    assert.deepEqual(notes, [
      "wiersz 4: long ma tu 64 bity, jak w g++ na 64-bitowym Linuksie, a w 64-bitowym Windowsie tylko 32, więc duże liczby mogą tam wyjść inne",
    ]);
  });
  it("refuses numbers for a program that reads none", () => {
    assert.throws(() => runProgram(inMain("std::cin.get();"), { input: "1 2" }), {
      name: "Failure",
      message:
        "program nie czyta liczb z std::cin (w main.cpp nie ma cin >>), więc nie można mu ich podać: uruchom go bez liczb",
    });
  });
});
