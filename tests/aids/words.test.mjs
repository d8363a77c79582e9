// The words: the forms that go with a number and lists; each kind of event
// gives a sentence that names the numbers it is about, and a step's sentence
// tells its events in order; the brief that the live region says does the
// same in fewer words, without the step's number or the code; a fault, a
// question and a run are told with the numbers they are about.
import { test } from "node:test";
import assert from "node:assert/strict";
import {
  about,
  ask,
  brief,
  counted,
  fault,
  faults,
  linesOut,
  listed,
  made,
  note,
  reason,
  said,
  shortly,
} from "../../tools/aids/words.mjs";

const lost = { kind: "lost", step: 24, facts: { missing: [99], extra: [-23], counts: { "-23": 2 } } };

const answered = { event: "answer", comparison: 8, values: [99, -23], met: true, exchange: true };
const notMet = { event: "answer", comparison: 7, values: [-23, 99], met: false, exchange: false };
const flagSet = { event: "flag", value: true, again: false, created: false };
const incremented = { event: "incremented", value: 4 };
const whileBegins = { event: "while", flag: true, pass: 2 };
const passEnded = { event: "pass-ended", pass: 1, exchanges: 4, flag: true, finished: 1, size: 6 };
const passLast = { event: "pass-ended", pass: 2, exchanges: 2, flag: false, finished: 2, size: 6 };
const warned = { event: "fault", fault: lost };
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
  { event: "initialised", values: [99, -23, 34, 2, 121, 98] },
  { event: "exchanged", positions: [3, 4], values: [98, 121] },
  { event: "cells", cells: [[0, -23]], twice: [-23], times: { "-23": 2 }, waiting: [[99, "pomocnicza"]] },
  {
    event: "cells",
    cells: [
      [1, 133],
      [2, 7],
    ],
    twice: [],
    times: {},
    waiting: [[34, null]],
  },
  { event: "finished", cell: [1, 99], positions: [0, 1], values: [-23, 99] },
  { event: "created", name: "pomocnicza", value: 99 },
  assigned,
  { event: "assigned", name: "pomocnicza", value: 34, again: true },
  { event: "gone", name: "pomocnicza" },
  warned,
  { event: "stopped", line: 29, totals: [81, 403, 6] },
  flagSet,
  { event: "flag", value: false, again: true, created: false },
  { event: "flag", value: true, again: false, created: true },
  { event: "loop-ended", value: 5, test: "5 <= 4" },
  { event: "loop-ended" },
  incremented,
  { event: "declared", value: 0 },
  { event: "output", lines: ["one 1"] },
  { event: "output", lines: ["one 1", "two 2", "three 3"] },
  whileBegins,
  { event: "while", flag: false },
  { event: "no-input" },
  buffered,
  { event: "buffered", text: "Zawartość tablicy: " },
  { event: "buffered", text: "x", first: true },
  { event: "returned", status: 1 },
  passLast,
  passEnded,
  { event: "pass-ended", pass: 3, exchanges: 0, flag: false, finished: 6, size: 6, values: [1, 2, 3] },
  { event: "end", line: 51, status: 0, totals: [3, 15, 6] },
  { event: "compare", comparison: 12, line: 29, positions: [1, 2], values: [2, 34] },
  exchange,
  wait,
  { event: "continues", line: 15 },
  statement,
  { ...statement, line: 15, part: true },
  forBegins,
  { event: "for", line: 28, begins: false, do: "licznik++", test: "licznik <= 4" },
];

// Every whole number in an event's fields, bools left out.
function numbers(value) {
  if (typeof value === "number") {
    return [value];
  }
  if (Array.isArray(value)) {
    return value.flatMap(numbers);
  }
  if (value !== null && typeof value === "object") {
    // How many times a number is there, and how many cells are in their
    // places, are said in words; so is a pass with no exchange. A fault's
    // step is told by the step it is found at.
    const skipped = ["event", "times", "finished", "size", "counts", "step"];
    if (value.exchanges === 0) {
      skipped.push("exchanges");
    }
    return Object.entries(value)
      .filter(([key]) => !skipped.includes(key))
      .flatMap(([, v]) => numbers(v));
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
    [13, "zamian"],
    [14, "zamian"],
    [21, "zamian"],
    [22, "zamiany"],
    [24, "zamiany"],
    [101, "zamian"],
    [102, "zamiany"],
    [112, "zamian"],
    [114, "zamian"],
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

test("each event's sentence names its numbers and texts", async (t) => {
  for (const e of EVENTS) {
    await t.test(kind(e), () => {
      const sentence = said(e);
      assert.ok(sentence.trim(), "it says nothing");
      for (const n of numbers(e)) {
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
    });
  }
});

// Events that differ in one fact; those marked differ in the brief too.
const OPPOSITES = [
  ["a condition met or not", notMet, { ...notMet, met: true }, "brief too"],
  ["true or false", flagSet, { ...flagSet, value: false }, "brief too"],
  ["a flag set anew or again", flagSet, { ...flagSet, again: true }, "brief too"],
  ["a flag set or created", flagSet, { ...flagSet, created: true }],
  ["a pass begins or the loop ends", whileBegins, { ...whileBegins, flag: false }, "brief too"],
  ["another pass or none", passLast, { ...passLast, flag: true }],
  ["a value new or again", assigned, { ...assigned, again: true }],
  ["a statement whole or begun", statement, { ...statement, part: true }],
  ["a for loop begins or goes on", forBegins, { ...forBegins, begins: false }],
  ["an exchange to come or not", answered, { ...answered, exchange: false }],
  ["a pair that could change or not", notMet, { ...notMet, finished: true, comparisonRight: 2 }],
  ["one cell in its place or four", passEnded, { ...passEnded, finished: 4 }],
];

test("opposite events are told apart", async (t) => {
  for (const [what, one, other] of OPPOSITES) {
    await t.test(what, () => assert.notEqual(said(one), said(other), `both are "${said(one)}"`));
  }
});

test("a pass's end says its exchanges and the cells in their places in forms that agree", async (t) => {
  for (const [n, words] of [
    [0, "bez zamian"],
    [1, "1 zamiana"],
    [2, "2 zamiany"],
    [5, "5 zamian"],
    [12, "12 zamian"],
    [22, "22 zamiany"],
  ]) {
    await t.test(`${n} exchanges`, () => {
      const sentence = said({ ...passEnded, exchanges: n, finished: 0 });
      assert.ok(sentence.includes(`: ${words};`), `"${words}" is not in "${sentence}"`);
    });
  }
  for (const [finished, size, words] of [
    [1, 6, "Ostatnia komórka jest już na swoim miejscu"],
    [2, 6, "Ostatnie 2 komórki są już na swoich miejscach"],
    [5, 6, "Ostatnie 5 komórek jest już na swoich miejscach"],
    [6, 6, "Wszystkie 6 komórek jest już na swoich miejscach"],
    [4, 4, "Wszystkie 4 komórki są już na swoich miejscach"],
  ]) {
    await t.test(`${finished} of ${size} in place`, () => {
      const sentence = said({ ...passEnded, finished, size });
      assert.ok(sentence.includes(words), `"${words}" is not in "${sentence}"`);
    });
  }
  await t.test("the whole array in place and one more pass", () => {
    const sentence = said({ ...passEnded, finished: 6, size: 6, flag: true });
    assert.match(sentence, /program jeszcze o tym nie wie/, `"${sentence}" does not say a pass is still to come`);
    assert.doesNotMatch(said({ ...passEnded, finished: 6, size: 6, flag: false }), /nie wie/, "a last pass is told so");
  });
});

test("the end tells the totals in forms that agree", async (t) => {
  for (const [totals, words] of [
    [
      [1, 22, 14],
      ["1 przebieg", "22 porównania", "14 zamian"],
    ],
    [
      [3, 15, 6],
      ["3 przebiegi", "15 porównań", "6 zamian"],
    ],
    [
      [5, 1, 2],
      ["5 przebiegów", "1 porównanie", "2 zamiany"],
    ],
  ]) {
    // The brief of a recording cut short leaves its counts to the sentence.
    for (const [e, tellers] of [
      [{ event: "end", line: 5, status: 0, totals }, [said, shortly]],
      [{ event: "stopped", line: 5, totals }, [said]],
    ]) {
      await t.test(`${e.event} ${totals}`, () => {
        for (const told of tellers.map((tell) => tell(e))) {
          for (const word of words) {
            assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
          }
        }
      });
    }
  }
});

test("a step tells what ran, then the pass, then the faults, then what runs now", () => {
  const facts = {
    past: { line: 29, events: [answered, incremented] },
    ended: passEnded,
    faults: [warned],
    now: exchange,
  };
  const sentence = note(3, 9, facts);
  assert.ok(sentence.startsWith("Krok 3 z 9. Przed chwilą (wiersz 29) "), `"${sentence}" does not begin with its step`);
  const marks = ["porównaniu nr 8", "licznik zwiększył się do 4", "Koniec przebiegu 1", "Uwaga:", "Teraz (wiersz 30)"];
  const at = marks.map((mark) => sentence.indexOf(mark));
  assert.ok(!at.includes(-1), `"${marks[at.indexOf(-1)]}" is not in "${sentence}"`);
  assert.deepEqual(
    at,
    [...at].sort((a, b) => a - b),
    `the events are out of order in "${sentence}"`,
  );
});

test("a step with no event names the line that ran; the first names none", () => {
  const ran = note(2, 9, { past: { line: 17, events: [] }, ended: null, faults: [], now: wait });
  const first = note(1, 9, { past: null, ended: null, faults: [], now: wait });
  const before = (sentence) => sentence.slice(0, sentence.indexOf("Teraz"));
  assert.ok(named(before(ran)).includes(17), `line 17 is not named in "${ran}"`);
  assert.ok(!named(before(first)).includes(17), `the first step names a line run before it: "${first}"`);
  assert.match(first, /funkcję main/, `"${first}" does not say that main begins`);
});

// What a brief leaves to the sentence on the screen.
const UNSAID = {
  answer: ["comparison"],
  compare: ["line", "positions"],
  exchange: ["line", "positions"],
  end: ["line"],
  statement: ["lines"],
  cells: ["twice", "waiting"],
  finished: ["cell", "positions", "values"],
  stopped: ["line", "totals"],
  "pass-ended": ["values"],
};

test("each event's brief names its numbers and no code", async (t) => {
  for (const e of EVENTS) {
    await t.test(kind(e), () => {
      const told = shortly(e);
      if (e.event === "buffered") {
        assert.equal(told, null, "text still in the buffer changes nothing shown, yet the brief tells it");
        return;
      }
      assert.ok(told && told.trim(), "it says nothing");
      const left = Object.fromEntries(Object.entries(e).filter(([key]) => !(UNSAID[e.event] ?? []).includes(key)));
      for (const n of numbers(left)) {
        assert.ok(named(told).includes(n), `${n} is not named in "${told}"`);
      }
      if (e.code !== undefined) {
        assert.ok(!told.includes(e.code), `the code is quoted in "${told}"`);
      }
    });
  }
});

test("opposite events are told apart in the brief", async (t) => {
  for (const [what, one, other] of [
    ...OPPOSITES.filter(([, , , inBrief]) => inBrief),
    ["a counter grown or declared", incremented, { event: "declared", value: 4 }],
  ]) {
    await t.test(what, () => assert.notEqual(shortly(one), shortly(other), `both are "${shortly(one)}"`));
  }
});

test("new lines in the console are counted in words that agree", async (t) => {
  for (const [n, verb] of [
    [1, "pojawił"],
    [2, "pojawiły"],
    [4, "pojawiły"],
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
  const compare = EVENTS.find((e) => e.event === "compare");
  for (const [what, past, now, marks] of [
    ["at the start", null, exchange, ["Początek funkcji main", "Koniec przebiegu 1", "Teraz zamiana 99 i -23"]],
    [
      "after a comparison",
      { line: 29, events: [answered, incremented] },
      exchange,
      ["99 jest większe od -23", "Zmienna licznik ma teraz wartość 4", "Koniec przebiegu 1", "Teraz zamiana"],
    ],
    ["after text buffered", { line: 17, events: [buffered] }, exchange, ["Koniec przebiegu 1", "Teraz zamiana"]],
    [
      "before a comparison",
      { line: 28, events: [incremented] },
      compare,
      ["Zmienna licznik", "Koniec przebiegu 1", "Porównanie nr 12: czy 2 jest większe od 34?"],
    ],
  ]) {
    await t.test(what, () => {
      const facts = { past, ended: passEnded, faults: [], now };
      const told = brief(facts);
      const at = marks.map((mark) => told.indexOf(mark));
      assert.ok(!at.includes(-1), `"${marks[at.indexOf(-1)]}" is not in "${told}"`);
      assert.deepEqual(
        at,
        [...at].sort((a, b) => a - b),
        `the events are out of order in "${told}"`,
      );
      assert.ok(told.length < note(3, 9, facts).length, `the brief is no shorter than the sentence: "${told}"`);
      assert.doesNotMatch(told, /\b3\D+9\b|Krok/, `"${told}" numbers the step`);
      for (const part of told.split(/(?<=[.?]) /)) {
        assert.match(part, /^[\p{Lu}0-9-][^]*[^.?][.?]$/u, `"${part}" is not one sentence`);
      }
    });
  }
});

const FAULTS = [
  ["a value lost, another there twice", lost, ["liczba 99 zniknęła", "-23 jest w niej dwa razy"]],
  [
    "values lost and new ones come",
    { kind: "lost", step: 3, facts: { missing: [2, 1], extra: [5, 6], counts: { 5: 1, 6: 3 } } },
    ["liczby 1 i 2 zniknęły", "6 jest w niej trzy razy", "pojawiła się w niej liczba 5"],
  ],
  [
    "a value come with none lost",
    { kind: "lost", step: 3, facts: { missing: [], extra: [7, 8], counts: { 7: 1, 8: 1 } } },
    ["pojawiły się w tablicy liczby 7 i 8"],
  ],
  [
    "out of order at the end",
    { kind: "unsorted", step: 80, facts: { left: 4, values: [121, 98] } },
    ["121 > 98 w tablica[4] i tablica[5]"],
  ],
  [
    "an index outside",
    { kind: "outside", step: 40, facts: { line: 29, name: "tablica", index: 6, size: 6 } },
    ["wiersza 29", "tablica[6], której nie ma", "od tablica[0] do tablica[5]"],
  ],
  [
    "no end, with the line that kept it going",
    {
      kind: "endless",
      step: 999,
      facts: { steps: 1000, flag: 30, code: "czyKolejnyPrzebieg = true;", neverFalse: true },
    },
    ["po 1000 krokach", "wiersz 30 (czyKolejnyPrzebieg = true;)", "żaden wiersz programu nie ustawia jej na false"],
  ],
  [
    "no end, with no line to blame",
    { kind: "endless", step: 999, facts: { steps: 1000, flag: null, code: null, neverFalse: false } },
    ["po 1000 krokach program nadal działa"],
  ],
];

test("a fault names what it is about", async (t) => {
  for (const [what, f, words] of FAULTS) {
    await t.test(what, () => {
      const told = fault(f);
      for (const word of words) {
        assert.ok(told.includes(word), `"${word}" is not in "${told}"`);
      }
      assert.ok(!told.includes("undefined") && !told.includes("null"), `"${told}" shows a missing fact`);
    });
  }
});

test("a run's faults are one line, each after its step", () => {
  const run = { faults: FAULTS.map(([, f]) => f) };
  const line = faults(run);
  assert.ok(!line.includes("\n"), "the faults take more than one line");
  const steps = [...line.matchAll(/(?:^|; )krok (\d+): /g)].map((found) => Number(found[1]) - 1);
  assert.deepEqual(
    steps,
    run.faults.map((f) => f.step),
    `the faults are not each after its step: "${line}"`,
  );
  assert.equal(faults({ faults: [] }), "", "a run with no fault says something");
});

const QUESTIONS = [
  ["the array after a pass", { step: 20, kind: "array-after-pass", answer: [-23, 2, 34, 98, 99, 121], pass: 1 }],
  ["an exchange to come", { step: 22, kind: "exchange", answer: true, positions: [0, 1], values: [99, -23] }],
  ["no exchange", { step: 27, kind: "exchange", answer: false, positions: [3, 4], values: [2, 121] }],
  ["another pass", { step: 40, kind: "another-pass", answer: true, exchanges: 4 }],
  ["no other pass", { step: 60, kind: "another-pass", answer: false, exchanges: 0 }],
];

test("a question asks about its cells and its reason gives the recording's numbers", async (t) => {
  for (const [what, q] of QUESTIONS) {
    await t.test(what, () => {
      const asked = ask(q);
      const given = reason(q);
      assert.ok(asked.endsWith("?"), `"${asked}" asks nothing`);
      for (const i of q.positions ?? []) {
        assert.ok(asked.includes(`tablica[${i}]`), `tablica[${i}] is not named in "${asked}"`);
      }
      const said = named(given);
      for (const n of [...(q.values ?? []), ...(Array.isArray(q.answer) ? q.answer : [])]) {
        assert.ok(said.includes(n), `${n} is not named in "${given}"`);
      }
      if (q.kind === "another-pass" && q.answer) {
        assert.ok(said.includes(q.exchanges), `the pass's ${q.exchanges} exchanges are not in "${given}"`);
      }
      if (typeof q.answer === "boolean") {
        assert.ok(given.startsWith(q.answer ? "Tak" : "Nie"), `"${given}" does not answer ${q.answer}`);
      }
    });
  }
});

test("what a run is: its file, steps, numbers, how it stopped and its faults", async (t) => {
  const steps = Array.from({ length: 75 }, () => ({}));
  const base = { source: { name: "main.cpp" }, steps, first: [99, -23, 34], stopped: null, faults: [] };
  const [, endless] = FAULTS.find(([, f]) => f.kind === "endless");
  const [, outside] = FAULTS.find(([, f]) => f.kind === "outside");
  for (const [what, run, name, words, not] of [
    [
      "a run that ended",
      base,
      null,
      ["z pliku main.cpp: 75 kroków", "Liczby w tablicy: 99 -23 34."],
      ["Błąd", "ten sam program", "Nagranie obejmuje", "urywa się"],
    ],
    ["a run of another page", base, "sort.cpp", ["z pliku sort.cpp", "To ten sam program"], []],
    [
      "a run stopped after its most steps",
      { ...base, stopped: { why: "limit", steps: 1000 }, faults: [endless] },
      null,
      ["tylko pierwsze 1000 kroków", "Błąd w działaniu programu: sortowanie nie kończy się", "(krok 1000)."],
      ["urywa się"],
    ],
    [
      "a run stopped before an index outside",
      { ...base, stopped: { why: "outside" }, faults: [lost, outside] },
      null,
      ["poza tablicę", "Błędy w działaniu programu: liczba 99", "(krok 25); instrukcja z wiersza 29", "(krok 41)."],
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
