// The words: the forms that go with a number and lists; each kind of event
// gives a sentence that names the numbers it is about, by the learner's own
// names; every claim that a sentence makes of two numbers is true, whatever
// the operator; a pass's end gives its cause before its effect; the brief
// says the same in fewer words; a fault, a question and a run are told with
// the numbers and lines they are about, a fault as long as the run goes on.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  ABSENT,
  PAGE,
  about,
  ask,
  brief,
  counted,
  fault,
  faults,
  linesOut,
  listed,
  made,
  missed,
  note,
  reason,
  said,
  shortly,
} from "../../tools/aids/words.mjs";
import { claims, holds } from "./faulty.mjs";
import { readFileSync } from "node:fs";
import { runProgram } from "../../tools/aids/machine.mjs";
import { Run } from "../../tools/aids/model.mjs";
import { prepared, stepsOf } from "../../tools/aids/page/runs.mjs";
import { madeHere } from "../../tools/aids/words.mjs";

// The sort's roles as main.cpp has them, and as a learner who renamed
// everything has them.
const ROLES = {
  array: { name: "tablica", function: "main" },
  comparison: { line: 29, operator: ">" },
  inner: { line: 28, kind: "for" },
  outer: { line: 26, kind: "while" },
  flag: { name: "czyKolejnyPrzebieg" },
  order: "ascending",
};
const RENAMED = {
  ...ROLES,
  array: { name: "liczby", function: "main" },
  flag: { name: "zamieniono" },
  order: "descending",
};
const NESTED = { ...ROLES, outer: { line: 25, kind: "for" }, flag: null };

const operands = (a, b, i = 0, j = i + 1) => [
  { index: i, value: a },
  { index: j, value: b },
];

const lost = {
  kind: "lost",
  step: 24,
  facts: {
    missing: [99],
    extra: [-23],
    counts: { "-23": 2 },
    line: 30,
    code: "tablica[licznik] = tablica[licznik + 1];",
    cell: 0,
    value: -23,
    replaced: 99,
  },
};

const answered = {
  event: "answer",
  comparison: 8,
  operator: ">",
  operands: operands(99, -23),
  held: true,
  exchange: true,
  written: [],
};
const notMet = { ...answered, comparison: 7, operands: operands(-23, 99), held: false, exchange: false };
const flagSet = { event: "flag", name: "czyKolejnyPrzebieg", value: true, again: false, created: false };
const incremented = { event: "incremented", name: "licznik", value: 4 };
const passBegins = {
  event: "loop-test",
  kind: "while",
  line: 26,
  held: true,
  flag: { name: "czyKolejnyPrzebieg", value: true },
  pass: 2,
};
const flagTrue = { name: "czyKolejnyPrzebieg", value: true };
const flagFalse = { name: "czyKolejnyPrzebieg", value: false };
const passEnded = {
  event: "pass-ended",
  pass: 1,
  exchanges: 4,
  flag: flagTrue,
  finished: 1,
  size: 6,
  sorted: false,
  order: "ascending",
  values: [-23, 34, 2, 99, 98, 121],
};
const passLast = { ...passEnded, pass: 3, exchanges: 0, flag: flagFalse, finished: 6, sorted: true };
const warned = { event: "fault", fault: lost };
const compare = {
  event: "compare",
  comparison: 12,
  line: 29,
  operator: ">",
  operands: operands(2, 34, 1),
  positions: [1, 2],
  values: [2, 34],
};
const exchange = { event: "exchange", line: 30, positions: [0, 1], values: [99, -23] };
const wait = { event: "wait", line: 46 };
const buffered = { event: "buffered" };
const statement = {
  event: "statement",
  line: 14,
  lines: [14, 16],
  code: 'std::cout << "x" << std::endl;',
  part: false,
};
const forBegins = { event: "for", line: 28, begins: true, do: "std::int32_t licznik = 0", test: "licznik <= 4" };
const assigned = { event: "assigned", name: "kopia", value: [3, 1, 2], again: false };

const EVENTS = [
  notMet,
  answered,
  { ...answered, operator: "<", operands: operands(-23, 99, 1, 0) },
  { ...answered, held: true, exchange: false, written: [[0, -23]] },
  { ...answered, operator: ">=", operands: operands(3, 3, 0, 2), exchange: false },
  { event: "initialised", values: [99, -23, 34, 2, 121, 98] },
  { event: "exchanged", positions: [3, 4], values: [98, 121] },
  {
    event: "cells",
    cells: [[0, -23, { index: 1 }]],
    twice: [-23],
    times: { "-23": 2 },
    waiting: [[99, "pomocnicza"]],
  },
  {
    event: "cells",
    cells: [
      [1, 133, null],
      [2, 7, { name: "pomocnicza" }],
    ],
    twice: [],
    times: {},
    waiting: [[34, null]],
  },
  { event: "finished", cell: [1, 99, { name: "pomocnicza" }], positions: [0, 1], values: [-23, 99] },
  { event: "created", name: "pomocnicza", value: 99 },
  assigned,
  { event: "assigned", name: "pomocnicza", value: 34, again: true },
  { event: "gone", name: "pomocnicza" },
  warned,
  { event: "stopped", line: 29, totals: [81, 403, 6] },
  flagSet,
  { ...flagSet, value: false, again: true },
  { ...flagSet, created: true },
  { event: "loop-ended", kind: "for", line: 28, name: "licznik", value: 5, test: "5 <= 4", gone: true },
  { event: "loop-ended", kind: "for", line: 28 },
  { event: "loop-ended", kind: "do-while", line: 34 },
  incremented,
  { event: "declared", name: "licznik", value: 0 },
  { event: "output", lines: ["one 1"] },
  { event: "output", lines: ["one 1", "two 2", "three 3"] },
  { event: "input", line: 10, values: [5] },
  { event: "input", line: 10, values: [5, -7, 12] },
  passBegins,
  { ...passBegins, held: false, flag: flagFalse, pass: undefined },
  { event: "loop-test", kind: "for", line: 25, held: true, flag: null, pass: 3 },
  { event: "no-input" },
  buffered,
  { event: "buffered", text: "Zawartość tablicy: " },
  { event: "buffered", text: "x", first: true },
  { event: "returned", status: 1 },
  passLast,
  passEnded,
  { ...passEnded, pass: 2, exchanges: 2, finished: 6, sorted: true, values: [-23, 2, 34, 98, 99, 121] },
  { event: "end", line: 51, status: 0, totals: [3, 15, 6], checks: "output" },
  compare,
  { ...compare, operator: "<=", operands: operands(34, 2, 2, 1) },
  exchange,
  wait,
  { event: "continues", line: 15 },
  statement,
  { ...statement, line: 15, part: true },
  forBegins,
  { event: "for", line: 28, begins: false, do: "licznik++", test: "licznik <= 4" },
];

// The keys whose numbers a sentence leaves unsaid, by kind: how many times a
// number is there and how many cells are in place are said in words; a
// fault's step is told by the step that it is found at; an answer names the
// numbers compared, not their cells; a pass's numbers are listed only where
// they are all in place.
const UNNAMED = {
  answer: ["index"],
  cells: ["times"],
  fault: ["step", "counts"],
  "pass-ended": ["finished", "size", "values"],
  "loop-test": ["line"],
  "loop-ended": ["line"],
  input: ["line"],
};

// Every whole number in an event's fields, bools left out.
function numbers(value, skipped = []) {
  if (typeof value === "number") {
    return [value];
  }
  if (Array.isArray(value)) {
    return value.flatMap((v) => numbers(v, skipped));
  }
  if (value !== null && typeof value === "object") {
    // A pass with no exchange is said in words.
    const left = Object.entries(value).filter(([key]) => !skipped.includes(key) && key !== "event");
    return left.filter(([key, v]) => !(key === "exchanges" && v === 0)).flatMap(([, v]) => numbers(v, skipped));
  }
  return [];
}

// The numbers a text names: none inside a word, and cells' indexes.
function named(text) {
  return [...text.matchAll(/(?<![\p{L}\p{N}_[-])-?\d+|(?<=\[)\d+/gu)].map((found) => Number(found[0]));
}

function kind(e) {
  return `${e.event} ${JSON.stringify(e)}`;
}

test("a number takes the form that goes with it", async (t) => {
  // 1 takes the singular; 2-4 the few form, but not 12-14; the rest many.
  const cases = [
    [0, "zamian"],
    [1, "zamiana"],
    [2, "zamiany"],
    [4, "zamiany"],
    [5, "zamian"],
    [11, "zamian"],
    [12, "zamian"],
    [14, "zamian"],
    [21, "zamian"],
    [22, "zamiany"],
    [24, "zamiany"],
    [102, "zamiany"],
    [112, "zamian"],
    [122, "zamiany"],
  ];
  for (const [n, form] of cases) {
    await t.test(String(n), () => {
      const got = counted(n, "zamiana", "zamiany", "zamian");
      assert.equal(got, `${n} ${form}`, `${n} is said as "${got}", not "${n} ${form}"`);
    });
  }
});

test("a list joins its last with i", async (t) => {
  const cases = [
    [["a"], "a"],
    [["a", "b"], "a i b"],
    [["a", "b", "c"], "a, b i c"],
    [["7", "8", "9", "10"], "7, 8, 9 i 10"],
  ];
  for (const [texts, want] of cases) {
    await t.test(texts.join(" "), () => {
      assert.equal(listed(texts), want, `${JSON.stringify(texts)} is listed as "${listed(texts)}"`);
    });
  }
});

test("a pass made its exchanges, or none", async (t) => {
  for (const [n, want] of [
    [0, "bez zamian"],
    [1, "1 zamiana"],
    [3, "3 zamiany"],
    [12, "12 zamian"],
  ]) {
    await t.test(String(n), () => assert.equal(made(n), want, `${n} exchanges are told as "${made(n)}"`));
  }
});

test("each event's sentence and brief name its numbers and texts, and the brief no code", async (t) => {
  for (const e of EVENTS) {
    await t.test(kind(e), () => {
      const sentence = said(e, ROLES);
      assert.ok(sentence.trim(), "it says nothing");
      for (const n of numbers(e, UNNAMED[e.event])) {
        assert.ok(named(sentence).includes(n), `${n} is not named in "${sentence}"`);
      }
      for (const text of e.event === "output" ? e.lines : []) {
        assert.ok(sentence.includes(`„${text}”`), `„${text}” is not quoted in "${sentence}"`);
      }
      for (const key of ["code", "test", "do", "text"]) {
        if (e[key] !== undefined) {
          assert.ok(sentence.includes(e[key]), `${key} "${e[key]}" is not in "${sentence}"`);
        }
      }
      const told = shortly(e, ROLES);
      if (e.event === "buffered") {
        assert.equal(told, null, "text still in the buffer changes nothing shown, yet the brief tells it");
        return;
      }
      assert.ok(told && told.trim(), "the brief says nothing");
      if (e.code !== undefined) {
        assert.ok(!told.includes(e.code), `the code is quoted in "${told}"`);
      }
    });
  }
});

// The pairs of numbers each operator is told of: the first less, equal and
// greater.
const PAIRS = [
  [99, -23],
  [-23, 99],
  [3, 3],
  [-5, -5],
];

test("a comparison is asked as written and answered with true arithmetic, for every operator", async (t) => {
  for (const operator of [">", "<", ">=", "<="]) {
    for (const [a, b] of PAIRS) {
      // The code's first operand is the higher cell half the time.
      for (const [i, j] of [
        [0, 1],
        [4, 3],
      ]) {
        await t.test(`${a} ${operator} ${b}, cells ${i} and ${j}`, () => {
          const held = holds(operator, a, b);
          const pair = operands(a, b, i, j);
          const now = { ...compare, operator, operands: pair, positions: [Math.min(i, j), Math.max(i, j)] };
          const asked = said(now, ROLES);
          const written = `czy tablica[${i}] ${operator} tablica[${j}], czyli czy ${a} ${operator} ${b}?`;
          assert.ok(asked.endsWith(written), `"${asked}" does not ask "${written}"`);
          const word = { ">": "większe od", "<": "mniejsze od", ">=": "większe lub równe", "<=": "mniejsze lub równe" };
          const spoken = `czy ${a} jest ${word[operator]} ${b}?`;
          assert.ok(
            shortly(now, ROLES).endsWith(spoken),
            `the brief "${shortly(now, ROLES)}" does not ask "${spoken}"`,
          );
          const then = { ...answered, operator, operands: pair, held, exchange: held && a !== b };
          for (const told of [said(then, ROLES), shortly(then, ROLES)]) {
            const made = claims(told);
            assert.ok(made.length > 0, `"${told}" says nothing of ${a} and ${b}`);
            for (const [claim, right] of made) {
              assert.ok(right, `"${claim}" is false, in "${told}"`);
            }
          }
          const verdict = said(then, ROLES);
          assert.ok(
            verdict.includes(held ? "warunek jest spełniony" : "warunek nie jest spełniony"),
            `"${verdict}" does not say that the condition ${held ? "held" : "did not hold"}`,
          );
          const [, right] = claims(verdict)[0];
          assert.ok(right, `the first claim of "${verdict}" is false`);
          // Greater or less is said in the operator's own word, where it holds.
          if (held && a !== b) {
            const own = operator[0] === ">" ? "większe" : "mniejsze";
            assert.ok(verdict.includes(`${a} jest ${own} od ${b}`), `"${verdict}" does not say ${a} is ${own}`);
          }
        });
      }
    }
  }
});

test("numbers away from the array during an exchange are told together", () => {
  const e = {
    event: "cells",
    cells: [[0, 5, null]],
    twice: [5],
    times: { 5: 2 },
    waiting: [
      [2, null],
      [3, null],
      [7, "kopia"],
    ],
  };
  const told = said(e, ROLES);
  const words =
    "do tablica[0] wpisano 5: 5 jest teraz w tablicy dwa razy, a 7 czeka w zmiennej kopia i liczb 2 i 3 nie ma";
  assert.ok(told.startsWith(words), `"${told}" does not begin "${words}"`);
});

test("a condition that held without an exchange is told as that, with the cells written", async (t) => {
  for (const [what, e, words, not] of [
    [
      "one cell written",
      { ...answered, exchange: false, written: [[0, -23]] },
      ["warunek jest spełniony", "nie zamienią się miejscami", "do tablica[0] zostanie wpisana liczba -23"],
      ["i liczby zamienią się"],
    ],
    [
      "two cells written",
      {
        ...answered,
        exchange: false,
        written: [
          [2, 5],
          [3, 8],
        ],
      },
      ["nie zamienią się miejscami", "5 do tablica[2] i 8 do tablica[3]"],
      ["i liczby zamienią się"],
    ],
    [
      "equal numbers, nothing written",
      { ...answered, operator: ">=", operands: operands(3, 3), exchange: false },
      ["3 jest równe 3", "warunek jest spełniony", "nic się nie zmieni", "obie liczby są równe"],
      ["większe od 3", "zamienią się miejscami"],
    ],
  ]) {
    await t.test(what, () => {
      const told = said(e, ROLES);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
});

// Events about the sort's array, flag and counter, by the names of a learner
// who renamed them all: liczby, zamieniono and i.
const OWN = [
  [{ ...compare, array: "liczby" }, "liczby[1] > liczby[2]"],
  [{ ...answered, exchange: false, written: [[0, -23]], array: "liczby" }, "do liczby[0]"],
  [{ event: "exchanged", positions: [3, 4], values: [98, 121], array: "liczby" }, "liczby[4] = 121"],
  [{ event: "exchange", line: 30, positions: [0, 1], values: [99, -23], array: "liczby" }, "liczby[1]"],
  [
    {
      event: "cells",
      cells: [[0, -23, { index: 1 }]],
      twice: [-23],
      times: { "-23": 2 },
      waiting: [],
      array: "liczby",
    },
    "do liczby[0] wpisano -23 (liczbę z liczby[1])",
  ],
  [
    { event: "finished", cell: [1, 99, { name: "t" }], positions: [0, 1], values: [-23, 99], array: "liczby" },
    "do liczby[1] wpisano 99 (liczbę ze zmiennej t)",
  ],
  [{ event: "initialised", values: [1, 2], array: "liczby" }, "zmienną liczby"],
  [{ ...flagSet, name: "zamieniono" }, "zamieniono na true"],
  [{ event: "incremented", name: "i", value: 4 }, "zmienna i"],
  [{ event: "declared", name: "i", value: 0 }, "zmienną i"],
  [{ event: "loop-ended", kind: "for", line: 28, name: "i", value: 5, test: "5 <= 4", gone: true }, "zmienna i"],
  [{ ...passBegins, flag: { name: "zamieniono", value: true } }, "zamieniono ma wartość true"],
  [{ ...passEnded, flag: { name: "zamieniono", value: true } }, "zamieniono ma wartość true"],
];

test("the array, the flag and the counter are told by the learner's own names", async (t) => {
  for (const [e, own] of OWN) {
    await t.test(kind(e), () => {
      // The array's name from the run's roles where the event has none.
      const bare = Object.fromEntries(Object.entries(e).filter(([key]) => key !== "array"));
      for (const told of [said(e, RENAMED), said(bare, RENAMED), shortly(e, RENAMED)]) {
        for (const literal of ["tablica[", "licznik", "czyKolejnyPrzebieg"]) {
          assert.ok(!told.includes(literal), `"${literal}" is in "${told}"`);
        }
      }
      const told = said(bare, RENAMED);
      assert.ok(told.includes(own), `"${own}" is not in "${told}"`);
      assert.equal(said(e, RENAMED), said(e, ROLES), "the run's array name is told in place of the event's own");
    });
  }
  for (const [what, q] of [
    ["an exchange question", { kind: "exchange", answer: true, positions: [0, 1], ...answered }],
    ["a question on another pass", { kind: "another-pass", answer: true, exchanges: 2, flag: passBegins.flag }],
  ]) {
    await t.test(what, () => {
      const flagged = q.flag ? { ...q, flag: { name: "zamieniono", value: true } } : q;
      for (const told of [ask(flagged, RENAMED), reason(flagged, RENAMED)]) {
        for (const literal of ["tablica[", "czyKolejnyPrzebieg"]) {
          assert.ok(!told.includes(literal), `"${literal}" is in "${told}"`);
        }
      }
    });
  }
});

test("a pass's end gives the cause before the effect, and against it only where it is", async (t) => {
  for (const [n, value, next] of [
    [4, true, true],
    [0, false, false],
    [1, true, true],
    [0, true, true],
    [3, false, false],
  ]) {
    await t.test(`${n} exchanges, the flag ${value}`, () => {
      const e = { ...passEnded, exchanges: n, flag: { name: "czyKolejnyPrzebieg", value }, next, finished: 0 };
      const told = said(e, ROLES);
      const were = n ? `${n === 1 ? "Była" : "Były"} w nim ${counted(n, "zamiana", "zamiany", "zamian")}` : null;
      const cause = were ?? "Nie było w nim żadnej zamiany";
      assert.ok(told.includes(`Koniec przebiegu nr ${e.pass}. ${cause}`), `"${told}" does not begin with its cause`);
      const joined = next === n > 0 ? ", więc czyKolejnyPrzebieg" : ", a mimo to czyKolejnyPrzebieg";
      assert.ok(told.includes(`${cause}${joined} ma wartość ${value}`), `"${told}" does not join "${joined}"`);
      const then = next ? "będzie kolejny przebieg" : "nie będzie kolejnego przebiegu";
      assert.ok(told.includes(then), `"${told}" does not say that there ${next ? "is" : "is no"} another pass`);
      assert.ok(told.indexOf(cause) < told.indexOf(then), `the effect comes before the cause in "${told}"`);
    });
  }
  for (const [finished, words] of [
    [1, "Ostatnia liczba jest już na swoim miejscu"],
    [2, "Ostatnie 2 liczby są już na swoich miejscach"],
    [5, "Ostatnie 5 liczb jest już na swoich miejscach"],
  ]) {
    await t.test(`${finished} of 6 in place`, () => {
      const told = said({ ...passEnded, finished }, ROLES);
      assert.ok(told.includes(words), `"${words}" is not in "${told}"`);
    });
  }
});

test("a sorted array after a pass is said to be sorted, in its order, with why the program goes on", async (t) => {
  for (const [what, e, roles, words, not] of [
    [
      "with exchanges, ascending",
      { ...passEnded, pass: 2, exchanges: 2, finished: 6, sorted: true, values: [-23, 2, 34, 98, 99, 121] },
      ROLES,
      ["Wszystkie liczby są już na swoich miejscach: -23 ≤ 2 ≤ 34 ≤ 98 ≤ 99 ≤ 121", "jeszcze o tym nie wie"],
      ["≥"],
    ],
    [
      "with exchanges, descending",
      { ...passEnded, exchanges: 1, finished: 3, size: 3, sorted: true, order: "descending", values: [9, 5, 1] },
      ROLES,
      ["9 ≥ 5 ≥ 1", "była zamiana"],
      ["≤"],
    ],
    [
      "with no exchange, the last pass",
      passLast,
      ROLES,
      ["Nie było w nim żadnej zamiany, więc", "-23 ≤ 34"],
      ["nie wie", "jeszcze raz"],
    ],
    [
      "with no flag, and another pass to come",
      { ...passEnded, flag: null, next: true, finished: 6, sorted: true },
      NESTED,
      [
        "Wszystkie liczby są już na swoich miejscach",
        "pętla for z wiersza 25 powtarza przebiegi bez względu na zamiany",
      ],
      ["czyKolejnyPrzebieg"],
    ],
    [
      "with no exchange, not sorted",
      { ...passEnded, exchanges: 0, flag: flagFalse, finished: 0, sorted: false },
      ROLES,
      ["Liczby nie są jednak ułożone rosnąco"],
      ["dobrej kolejności", "na swoich miejscach"],
    ],
  ]) {
    await t.test(what, () => {
      const told = said(e, roles);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
});

// Events that differ in one fact; those marked differ in the brief too.
const OPPOSITES = [
  ["a condition met or not", notMet, { ...notMet, held: true }, "brief too"],
  ["true or false", flagSet, { ...flagSet, value: false }, "brief too"],
  ["a flag set anew or again", flagSet, { ...flagSet, again: true }, "brief too"],
  ["a flag set or created", flagSet, { ...flagSet, created: true }],
  ["a pass begins or the loop ends", passBegins, { ...passBegins, held: false }, "brief too"],
  ["another pass or none", passLast, { ...passLast, flag: flagTrue, next: true }],
  ["a value new or again", assigned, { ...assigned, again: true }],
  ["a statement whole or begun", statement, { ...statement, part: true }],
  ["a for loop begins or goes on", forBegins, { ...forBegins, begins: false }],
  ["an exchange to come or not", answered, { ...answered, exchange: false }, "brief too"],
  ["a pair that could change or not", notMet, { ...notMet, finished: true, comparisonRight: 2 }],
  ["one number in its place or four", passEnded, { ...passEnded, finished: 4 }, "brief too"],
  ["a counter grown or declared", incremented, { ...incremented, event: "declared" }, "brief too"],
];

test("opposite events are told apart", async (t) => {
  for (const [what, one, other, inBrief] of OPPOSITES) {
    await t.test(what, () => {
      assert.notEqual(said(one, ROLES), said(other, ROLES), `both are "${said(one, ROLES)}"`);
      if (inBrief) {
        assert.notEqual(shortly(one, ROLES), shortly(other, ROLES), `both briefs are "${shortly(one, ROLES)}"`);
      }
    });
  }
});

test("the end tells the totals in forms that agree, and the exit status as what return checked", async (t) => {
  for (const [totals, words] of [
    [
      [1, 22, 14],
      ["1 przebieg", "22 porównania", "14 zamian"],
    ],
    [
      [5, 1, 2],
      ["5 przebiegów", "1 porównanie", "2 zamiany"],
    ],
  ]) {
    for (const [e, tellers] of [
      [{ event: "end", line: 5, status: 0, totals }, [said, shortly]],
      [{ event: "stopped", line: 5, totals }, [said]],
    ]) {
      await t.test(`${e.event} ${totals}`, () => {
        for (const told of tellers.map((tell) => tell(e, ROLES))) {
          for (const word of words) {
            assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
          }
        }
      });
    }
  }
  for (const [status, checks, code, words] of [
    [0, "output", "return std::cout ? 0 : 1;", ["0 oznacza, że program wypisał cały tekst"]],
    [1, "output", "return std::cout ? 0 : 1;", ["1 oznacza, że programowi nie udało się wypisać całego tekstu"]],
    [0, null, "return 0;", ["instrukcja return 0;"]],
    [3, null, null, []],
  ]) {
    await t.test(`status ${status}, return checks ${checks}`, () => {
      const e = { event: "end", line: 51, status, totals: [1, 1, 0], checks, code };
      for (const told of [said(e, ROLES), PAGE.ended(status, checks, code)]) {
        assert.ok(told.includes(`kod zakończenia ${status}`), `"${told}" does not give the status`);
        for (const word of words) {
          assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
        }
        assert.doesNotMatch(told, /bez błędu|oznacza błąd/, `"${told}" judges the run by its status`);
      }
    });
  }
});

test("a step tells what ran, the pass and what runs now, and leaves its faults to their note and the brief", async (t) => {
  const earlier = { ...lost, step: 2 };
  const before = [{ event: "fault", fault: earlier }];
  for (const [what, faultsFound, standing, here, after] of [
    ["a fault found here", [warned], [], ["Błąd (krok 25): liczba 99"], []],
    ["a fault found before", [], before, [], ["Błąd (krok 3): liczba 99"]],
    ["both", [warned], before, ["Błąd (krok 25)"], ["Błąd (krok 3)"]],
  ]) {
    await t.test(what, () => {
      const facts = {
        past: { line: 29, events: [answered, incremented] },
        ended: passEnded,
        faults: faultsFound,
        standing,
        now: exchange,
      };
      const sentence = note(30, 90, facts, ROLES);
      assert.ok(
        sentence.startsWith("Krok 30 z 90. Przed chwilą (wiersz 29) "),
        `"${sentence}" does not begin with its step`,
      );
      const order = [
        "porównaniu nr 8",
        "zmienna licznik zwiększyła się do 4",
        "Koniec przebiegu nr 1",
        "Teraz (wiersz 30)",
      ];
      const at = order.map((mark) => sentence.indexOf(mark));
      assert.ok(!at.includes(-1), `"${order[at.indexOf(-1)]}" is not in "${sentence}"`);
      assert.deepEqual(
        at,
        [...at].sort((a, b) => a - b),
        `the parts are out of order in "${sentence}"`,
      );
      for (const fault of [...here, ...after]) {
        assert.ok(!sentence.includes(fault), `the sentence repeats the fault's note "${fault}": "${sentence}"`);
      }
      const told = brief(facts, ROLES);
      for (const { fault: f } of standing) {
        assert.ok(
          told.includes(`krok ${f.step + 1}`) || told.includes(`kroku ${f.step + 1}`),
          `the brief "${told}" forgets the fault of step ${f.step + 1}`,
        );
      }
      const whole = brief(facts, ROLES, true);
      for (const { fault: f } of [...standing, ...faultsFound]) {
        assert.ok(
          whole.includes(`Błąd (krok ${f.step + 1}): `),
          `the last step's brief does not tell the fault of step ${f.step + 1}: "${whole}"`,
        );
      }
    });
  }
});

test("a sorted end names its order, and a loop's end is told once", async (t) => {
  for (const [what, e, words, not] of [
    ["ascending", { sorted: true, order: "ascending" }, ["posortowane rosnąco"], ["malejąco"]],
    ["descending", { sorted: true, order: "descending" }, ["posortowane malejąco"], ["rosnąco"]],
    ["not sorted", { sorted: false, order: "ascending" }, [], ["posortowane"]],
  ]) {
    await t.test(what, () => {
      const told = said({ event: "end", line: 51, status: 0, totals: [3, 15, 6], checks: "output", ...e }, ROLES);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
  await t.test("the outer loop ended by its test", () => {
    const ended = { event: "loop-ended", line: 26, kind: "while", test: "czyKolejnyPrzebieg" };
    const tested = { ...passBegins, held: false, flag: flagFalse, pass: undefined };
    const facts = { past: { line: 26, events: [ended, tested] }, ended: null, faults: [], standing: [], now: wait };
    for (const told of [note(72, 91, facts, ROLES), brief(facts, ROLES)]) {
      const times = told.split(/pętla while się skończyła|koniec pętli while/i).length - 1;
      assert.equal(times, 1, `the while loop's end is told ${times} times in "${told}"`);
    }
  });
});

test("a step with no event names the line that ran; the first names none", () => {
  const ran = note(2, 9, { past: { line: 17, events: [] }, ended: null, faults: [], now: wait }, ROLES);
  const first = note(1, 9, { past: null, ended: null, faults: [], now: wait }, ROLES);
  const before = (sentence) => sentence.slice(0, sentence.indexOf("Teraz"));
  assert.ok(named(before(ran)).includes(17), `line 17 is not named in "${ran}"`);
  assert.ok(!named(before(first)).includes(17), `the first step names a line run before it: "${first}"`);
  assert.match(first, /funkcję main/, `"${first}" does not say that main begins`);
});

test("new lines in the console are counted in words that agree", async (t) => {
  for (const [n, verb] of [
    [1, "pojawił"],
    [2, "pojawiły"],
    [5, "pojawiło"],
    [12, "pojawiło"],
    [22, "pojawiły"],
  ]) {
    await t.test(String(n), () => {
      const told = linesOut(n);
      assert.ok(told.includes(`${verb} się`), `"${verb} się" is not in "${told}"`);
      if (n > 1) {
        assert.ok(told.includes(counted(n, "napis", "napisy", "napisów")), `${n} is not counted in "${told}"`);
      }
    });
  }
});

test("a brief tells the step's events in order, in fewer words, with no step number", async (t) => {
  for (const [what, past, now, marks] of [
    ["at the start", null, exchange, ["Początek funkcji main", "Koniec przebiegu nr 1", "Teraz zamiana 99 i -23"]],
    [
      "after a comparison",
      { line: 29, events: [answered, incremented] },
      exchange,
      ["99 jest większe od -23", "Zmienna licznik ma teraz wartość 4", "Koniec przebiegu nr 1", "Teraz zamiana"],
    ],
    ["after text buffered", { line: 17, events: [buffered] }, exchange, ["Koniec przebiegu nr 1", "Teraz zamiana"]],
    [
      "before a comparison",
      { line: 28, events: [incremented] },
      compare,
      ["Zmienna licznik", "Koniec przebiegu nr 1", "Porównanie nr 12: czy 2 jest większe od 34?"],
    ],
  ]) {
    await t.test(what, () => {
      const facts = { past, ended: passEnded, faults: [], now };
      const told = brief(facts, ROLES);
      const at = marks.map((mark) => told.indexOf(mark));
      assert.ok(!at.includes(-1), `"${marks[at.indexOf(-1)]}" is not in "${told}"`);
      assert.deepEqual(
        at,
        [...at].sort((a, b) => a - b),
        `the events are out of order in "${told}"`,
      );
      assert.ok(told.length < note(3, 9, facts, ROLES).length, `the brief is no shorter than the sentence: "${told}"`);
      assert.doesNotMatch(told, /\b3\D+9\b|Krok/, `"${told}" numbers the step`);
      for (const part of told.split(/(?<=[.?]) /)) {
        assert.match(part, /^[\p{Lu}0-9-][^]*[^.?][.?]$/u, `"${part}" is not one sentence`);
      }
    });
  }
});

const FAULTS = [
  [
    "a value lost, with the statement that overwrote it",
    lost,
    [
      "liczba 99 zniknęła",
      "-23 jest w niej dwa razy",
      "wiersz 30 (tablica[licznik] = tablica[licznik + 1];)",
      "wpisała -23 do tablica[0] w miejsce liczby 99",
    ],
    [],
  ],
  [
    "values lost and new ones come",
    { kind: "lost", step: 3, facts: { missing: [2, 1], extra: [5, 6], counts: { 5: 1, 6: 3 } } },
    ["liczby 1 i 2 zniknęły", "6 jest w niej trzy razy", "pojawiła się w niej liczba 5"],
    ["Do zmiany"],
  ],
  [
    "out of order at the end, a pair never compared",
    {
      kind: "unsorted",
      step: 80,
      facts: {
        left: 4,
        values: [121, 98],
        order: "ascending",
        never: [4, 5],
        line: 28,
        kind: "for",
        test: "licznik <= 3",
        name: "licznik",
        value: 4,
        failed: "4 <= 3",
      },
    },
    [
      "nie posortował liczb rosnąco",
      "tablica[4] = 121, a tablica[5] = 98",
      "nie porównał tablica[4] z tablica[5]",
      "pętla for z wiersza 28",
      "licznik = 4",
      "warunek licznik <= 3",
    ],
    ["malejąco", "w tablica["],
  ],
  [
    "out of order at the end, descending",
    { kind: "unsorted", step: 80, facts: { left: 0, values: [1, 5], order: "descending", never: null } },
    ["nie posortował liczb malejąco", "tablica[0] = 1, a tablica[1] = 5"],
    ["rosnąco"],
  ],
  [
    "an index outside, with the test that let it through",
    {
      kind: "outside",
      step: 40,
      facts: {
        line: 29,
        name: "tablica",
        index: 6,
        size: 6,
        test: "licznik <= 5",
        testLine: 28,
        counter: { name: "licznik", value: 5 },
      },
    },
    ["wiersza 29", "tablica[6], której nie ma", "od tablica[0] do tablica[5]", "warunek licznik <= 5", "licznik = 5"],
    [],
  ],
  [
    "a flag never set to false, at the clean pass",
    {
      kind: "endless",
      step: 70,
      facts: {
        steps: 1000,
        loop: { line: 26, kind: "while", test: "czyKolejnyPrzebieg" },
        sort: true,
        pass: 3,
        flag: { name: "czyKolejnyPrzebieg", value: true },
        neverFalse: true,
        setBy: { line: 30, code: "czyKolejnyPrzebieg = true;" },
        missing: { line: 26, code: "czyKolejnyPrzebieg = false;" },
        equal: null,
      },
    },
    [
      "w przebiegu nr 3 nie było żadnej zamiany",
      "pętla while z wiersza 26 się nie kończy",
      "czyKolejnyPrzebieg = false;",
      "po wierszu 26",
    ],
    ["czyKolejnyPrzebieg = true;"],
  ],
  [
    "equal numbers exchanged for ever",
    {
      kind: "endless",
      step: 50,
      facts: {
        steps: 1000,
        loop: { line: 26, kind: "while", test: "czyKolejnyPrzebieg" },
        sort: true,
        pass: 2,
        flag: { name: "czyKolejnyPrzebieg", value: true },
        neverFalse: false,
        setBy: { line: 31, code: "czyKolejnyPrzebieg = true;" },
        missing: null,
        equal: { comparison: 8, operator: ">=", positions: [0, 2], values: [3, 3] },
      },
    },
    [
      "warunek 3 >= 3 był spełniony dla dwóch równych liczb",
      "znak >= w wierszu 29",
      "pętla while z wiersza 26 się nie kończy",
    ],
    ["3 jest większe"],
  ],
  [
    "a print loop that does not end",
    {
      kind: "endless",
      step: 999,
      facts: { steps: 1000, loop: { line: 19, kind: "for", test: "licznik <= 5" }, sort: false },
    },
    ["pętla for z wiersza 19 się nie kończy", "po 1000 krokach", "licznik <= 5"],
    ["sortowanie", "while"],
  ],
];

test("a fault names what it is about, and the line to change and why", async (t) => {
  for (const [what, f, words, not] of FAULTS) {
    await t.test(what, () => {
      const told = fault(f, ROLES);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
      assert.ok(!/undefined|null|NaN/.test(told), `"${told}" shows a missing fact`);
    });
  }
});

test("a run's faults are one line, each after its step", () => {
  const run = { faults: FAULTS.map(([, f]) => f), roles: ROLES };
  const line = faults(run);
  assert.ok(!line.includes("\n"), "the faults take more than one line");
  const steps = [...line.matchAll(/(?:^|; )krok (\d+): /g)].map((found) => Number(found[1]) - 1);
  assert.deepEqual(
    steps,
    run.faults.map((f) => f.step),
    `the faults are not each after its step: "${line}"`,
  );
  assert.equal(faults({ faults: [], roles: ROLES }), "", "a run with no fault says something");
});

test("what the aids could not find is one line with its line number", async (t) => {
  for (const missing of [
    { what: "comparison", line: null },
    { what: "comparison", line: 12 },
    { what: "inner", line: 29 },
    { what: "outer", line: 28 },
  ]) {
    await t.test(JSON.stringify(missing), () => {
      const told = missed(missing);
      assert.ok(!told.includes("\n") && told.trim(), `"${told}" is not one line`);
      if (missing.line !== null) {
        assert.ok(named(told).includes(missing.line), `line ${missing.line} is not named in "${told}"`);
      }
      assert.ok(!/undefined|null/.test(told), `"${told}" shows a missing fact`);
    });
  }
});

const QUESTIONS = [
  ["the array after a pass", { step: 20, kind: "array-after-pass", answer: [-23, 2, 34, 98, 99, 121], pass: 1 }],
  ["an exchange to come", { step: 22, kind: "exchange", ...answered, answer: true, positions: [0, 1] }],
  ["no exchange", { step: 27, kind: "exchange", ...notMet, answer: false, positions: [3, 4] }],
  [
    "an exchange to come, operands the other way",
    {
      step: 22,
      kind: "exchange",
      ...answered,
      operator: "<",
      operands: operands(-23, 99, 1, 0),
      answer: true,
      positions: [0, 1],
    },
  ],
  ["another pass", { step: 40, kind: "another-pass", answer: true, exchanges: 4, flag: flagTrue }],
  ["no other pass", { step: 60, kind: "another-pass", answer: false, exchanges: 0, flag: flagFalse }],
  [
    "another pass with no flag",
    { step: 60, kind: "another-pass", answer: true, exchanges: 0, flag: null, loop: { line: 25, kind: "for" } },
  ],
  [
    "one pass, with no loop to repeat it",
    { step: 60, kind: "another-pass", answer: false, exchanges: 1, flag: null, loop: null },
  ],
  [
    "no exchange: the cell written",
    { step: 27, kind: "exchange", ...answered, answer: false, written: [[0, -23]], positions: [0, 1] },
  ],
];

test("a question asks about its cells; its reason, the verdicts and the score read as a teacher's", async (t) => {
  for (const [what, q] of QUESTIONS) {
    await t.test(what, () => {
      const asked = ask(q, ROLES);
      const given = reason(q, ROLES);
      assert.ok(asked.endsWith("?"), `"${asked}" asks nothing`);
      for (const i of q.positions ?? []) {
        assert.ok(asked.includes(`tablica[${i}]`), `tablica[${i}] is not named in "${asked}"`);
      }
      const said = named(given);
      for (const n of [...(q.operands ?? []).map((o) => o.value), ...(Array.isArray(q.answer) ? q.answer : [])]) {
        assert.ok(said.includes(n), `${n} is not named in "${given}"`);
      }
      if (q.kind === "another-pass" && q.flag && q.exchanges) {
        assert.ok(said.includes(q.exchanges), `the pass's ${q.exchanges} exchanges are not in "${given}"`);
      }
      if (q.kind === "exchange" && q.held && q.answer) {
        const [first, second] = q.operands.map((o) => o.value);
        const written = `tak, bo ${first} ${q.operator} ${second}`;
        assert.equal(given, written, `an exchange whose condition held is answered "${given}"`);
      }
      for (const [claim, right] of claims(given)) {
        assert.ok(right, `"${claim}" is false, in "${given}"`);
      }
      if (typeof q.answer === "boolean") {
        assert.ok(given.startsWith(q.answer ? "tak, " : "nie, "), `"${given}" does not answer ${q.answer} first`);
        assert.ok(!given.includes(":"), `"${given}" has a colon, which the verdict's own makes two`);
        assert.ok(
          PAGE.verdict(true, given).startsWith(`Dobrze: ${q.answer ? "tak" : "nie"}`),
          "the verdict of a right answer",
        );
        assert.ok(
          PAGE.verdict(false, given).startsWith(`Źle. Prawidłowa odpowiedź: ${q.answer ? "tak" : "nie"}`),
          "the verdict of a wrong answer",
        );
      }
    });
  }
  await t.test("the score", () => {
    assert.equal(PAGE.score(3, 5), "Dobre odpowiedzi: 3 z 5", `the score is "${PAGE.score(3, 5)}"`);
  });
});

test("a variable with no value is labelled as not there yet, or as gone with its loop", async (t) => {
  for (const [state, words] of [
    ["not-created", "jeszcze nie istnieje"],
    ["unborn", "jeszcze nie istnieje"],
    ["gone-for", "już nie istnieje (istniała tylko w pętli for)"],
    ["gone", "już nie istnieje"],
  ]) {
    await t.test(state, () => assert.ok(ABSENT[state]?.startsWith(words), `${state} is labelled "${ABSENT[state]}"`));
  }
});

test("what a run is: its file, the debugger, its steps, numbers, order, how it stopped and its faults", async (t) => {
  const steps = Array.from({ length: 75 }, () => ({}));
  const base = {
    source: { name: "main.cpp" },
    recording: { input: "" },
    steps,
    first: [99, -23, 34],
    stopped: null,
    faults: [],
    roles: ROLES,
    missing: null,
  };
  const [, endless] = FAULTS.find(([, f]) => f.kind === "endless");
  const [, outside] = FAULTS.find(([, f]) => f.kind === "outside");
  for (const [what, run, name, words, not] of [
    [
      "a run that ended",
      base,
      null,
      ["z pliku main.cpp", "debuger (gdb)", "75 kroków", "Liczby w tablicy: 99 -23 34.", "rosnąco", "wierszu 29"],
      ["Błąd", "ten sam program", "Nagranie obejmuje", "urywa się"],
    ],
    ["a run of another page", base, "sort.cpp", ["z pliku sort.cpp", "To ten sam program"], []],
    ["a descending sort", { ...base, roles: RENAMED }, null, ["malejąco"], ["rosnąco"]],
    [
      "a run with no sort found",
      { ...base, roles: null, missing: { what: "inner", line: 29 } },
      null,
      ["Porównanie z wiersza 29"],
      ["rosnąco", "malejąco"],
    ],
    ["a run given input", { ...base, recording: { input: "5 3 1\n" } }, null, ["„5 3 1”"], ["puste"]],
    [
      "a run stopped after its most steps",
      { ...base, stopped: { why: "limit", steps: 1000 }, faults: [endless] },
      null,
      ["tylko pierwsze 1000 kroków", "Błąd (krok 71): w przebiegu nr 3"],
      ["urywa się"],
    ],
    [
      "a run stopped before an index outside",
      { ...base, stopped: { why: "outside" }, faults: [lost, outside] },
      null,
      ["poza tablicę", "Błąd (krok 25): liczba 99", "Błąd (krok 41): instrukcja z wiersza 29"],
      ["Nagranie obejmuje"],
    ],
  ]) {
    await t.test(what, () => {
      const told = about(run, name);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
});

test("a loop's end tells the value its condition found, then that its variable is gone", async (t) => {
  const ended = { event: "loop-ended", line: 28, name: "licznik", value: 5, test: "5 <= 4" };
  for (const [what, e, words] of [
    [
      "a for loop whose variable ends with it",
      { ...ended, kind: "for", gone: true },
      "zmienna licznik miała wartość 5, więc warunek 5 <= 4 nie był spełniony i pętla for się skończyła; " +
        "zmienna licznik już nie istnieje",
    ],
    [
      "a while loop whose variable stays",
      { ...ended, kind: "while" },
      "zmienna licznik miała wartość 5, więc warunek 5 <= 4 nie był spełniony i pętla while się skończyła",
    ],
    [
      "a loop whose variable's value is not known",
      { event: "loop-ended", kind: "for", line: 28, name: "licznik", gone: true },
      "pętla for się skończyła, a zmienna licznik już nie istnieje",
    ],
  ]) {
    await t.test(what, () => {
      assert.equal(said(e, ROLES), words, `the end of ${what} is told otherwise`);
    });
  }
});

// The learner's program that reads its six numbers, run by the page with
// what the learner typed.
const READS = readFileSync(new URL("../learners/numbers-read.cpp", import.meta.url), "utf8");
const reading = (lines) => READS.replace("std::cin >> tablica[licznik];", lines);

test("a cell left without a value by input that ran out is blamed on the input, and nothing else", async (t) => {
  for (const [what, source, input, words, not] of [
    [
      "three numbers of six",
      READS,
      "1 2 3\n",
      ["zabrakło liczb na wejściu: podano 3 liczby, a program wczytuje 6", "wiersz 10: std::cin >>", "tablica[3]"],
      ["zniknęła", "nadaj"],
    ],
    [
      "no numbers",
      READS,
      "",
      ["nie podano żadnej liczby, a program wczytuje 6", "komórka tablica[0]", "z wiersza 23", "Podaj programowi 6"],
      ["zniknęła", "nadaj"],
    ],
    ["one number", READS, "7\n", ["podano 1 liczbę", "tablica[1]"], ["nadaj"]],
    [
      "a word among the numbers, which is no end of input",
      READS,
      "1 2 x\n",
      ["nadaj komórce tablica[3] wartość", "z wiersza 23"],
      ["zabrakło", "zniknęła"],
    ],
    [
      "a variable that no read was for",
      reading("std::cin >> tablica[licznik];\n        std::int32_t brak;\n        tablica[licznik] += brak;"),
      "",
      ["zmienną brak", "nadaj zmiennej brak"],
      ["zabrakło"],
    ],
  ]) {
    await t.test(what, () => {
      const run = new Run(runProgram(source, { input }).recording);
      const told = run.faults.map((f) => fault(f, run.roles)).join(" | ");
      assert.equal(run.faults.length, 1, `the run has the faults: ${told}`);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
});

test("an array declared without values is told where it was declared, and its cells without values as ?", async (t) => {
  for (const [what, input, words, not] of [
    [
      "three numbers of six",
      "1 2 3\n",
      ["zmienną tablica utworzono już w wierszu 8, bez wartości w komórkach", "Tablica na końcu: 1 2 3 ? ? ?"],
      ["z wartościami", "Liczby w tablicy: 1", " 0 0"],
    ],
    ["no numbers", "", ["utworzono już w wierszu 8", "Tablica na końcu: ? ? ? ? ? ?"], ["z wartościami", " 0 0"]],
    [
      "all six",
      "5 4 3 2 1 0\n",
      ["utworzono już w wierszu 8", "Liczby w tablicy: 5 4 3 2 1 0."],
      ["z wartościami", "? ?", "Tablica na końcu"],
    ],
  ]) {
    await t.test(what, () => {
      const { recording, notes } = runProgram(READS, { input });
      const entry = prepared("x", recording, (model) => ({ about: madeHere(model, notes, null) }));
      const told = [entry.about, ...stepsOf(entry).map((step) => step.note)].join(" | ");
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      for (const word of not) {
        assert.ok(!told.includes(word), `"${word}" should not be in "${told}"`);
      }
    });
  }
});
