// What the page shows of a run, with its words, against the recording itself:
// the saved recording of the built-in run, and small runs written out here of
// a sort of two numbers laid out as main.cpp lays out its sort, one with the
// exchange written by hand and one whose exchange loses a number. What the
// words say is checked against the steps read here on their own.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Run } from "../../tools/aids/model.mjs";
import { told } from "../../tools/aids/told.mjs";
import { faults } from "../../tools/aids/words.mjs";
import { SAVED, compared } from "./faulty.mjs";

// The exchange of a sort of two numbers as the learner may write it, from
// line 8 to line 10, lines 3 to 7 and 11 to 16 being the rest of the sort.
function sort(exchange) {
  return [
    "int main()",
    "{",
    "    bool czyKolejnyPrzebieg = true;",
    "    while (czyKolejnyPrzebieg) {",
    "        czyKolejnyPrzebieg = false;",
    "        for (int licznik = 0; licznik <= 0; licznik++) {",
    "            if (tablica[licznik] > tablica[licznik + 1]) {",
    ...exchange.map((statement) => `                ${statement}`),
    "                czyKolejnyPrzebieg = true;",
    "            }",
    "        }",
    "    }",
    "    return 0;",
    "}",
  ];
}

const BY_HAND = sort([
  "int pomocnicza = tablica[licznik];",
  "tablica[licznik] = tablica[licznik + 1];",
  "tablica[licznik + 1] = pomocnicza;",
]);
// The second assignment reads the cell that the first has just overwritten.
const LOSING = sort(["tablica[licznik] = tablica[licznik + 1];", "tablica[licznik + 1] = tablica[licznik];", ";"]);

// A recording of the steps, each [line, tablica, licznik, flag, others]: licznik
// null is out of scope; others, where given, are more variables of main.
function recording(lines, steps) {
  return {
    source: "main.cpp",
    lines,
    steps: steps.map(([line, tablica, licznik, flag, others = {}]) => ({
      line,
      variables: { czyKolejnyPrzebieg: flag, tablica, ...(licznik === null ? {} : { licznik }), ...others },
      written: 0,
    })),
    output: "",
    status: 0,
    stopped: null,
  };
}

// A pass from the while loop's test to its comparison, over tablica.
function begun(tablica) {
  return [
    [4, tablica, null, true],
    [5, tablica, null, true],
    [6, tablica, null, false],
    [7, tablica, 0, false],
  ];
}

// A pass with no exchange, and the end.
function last(tablica) {
  return [...begun(tablica), [6, tablica, 0, false], [4, tablica, null, false], [15, tablica, null, false]];
}

const HAND_WRITTEN = recording(BY_HAND, [
  ...begun([99, -23]),
  [8, [99, -23], 0, false, { pomocnicza: null }],
  [9, [99, -23], 0, false, { pomocnicza: 99 }],
  [10, [-23, -23], 0, false, { pomocnicza: 99 }],
  [11, [-23, 99], 0, false, { pomocnicza: 99 }],
  [6, [-23, 99], 0, true],
  ...last([-23, 99]),
]);

const LOST = recording(LOSING, [
  ...begun([99, -23]),
  [8, [99, -23], 0, false],
  [9, [-23, -23], 0, false],
  [10, [-23, -23], 0, false],
  [11, [-23, -23], 0, false],
  [6, [-23, -23], 0, true],
  ...last([-23, -23]),
]);

// The cells whose values differ between two arrays.
function differing(before, after) {
  return after.flatMap((v, i) => (before[i] === v ? [] : [i]));
}

// How many times each value is in the array.
function tally(values) {
  const counts = new Map();
  values.forEach((v) => counts.set(v, (counts.get(v) ?? 0) + 1));
  return counts;
}

// The numbers a text names, none inside a word.
function named(text) {
  return [...text.matchAll(/(?<![\p{L}\p{N}_-])-?\d+/gu)].map((found) => Number(found[0]));
}

test("each step's sentence is numbered and names the line run and the line to run", async (t) => {
  for (const [what, made] of [
    ["the built-in run", SAVED],
    ["an exchange by hand", HAND_WRITTEN],
    ["a number lost", LOST],
  ]) {
    await t.test(what, () => {
      const { steps } = told(new Run(made));
      assert.equal(steps.length, made.steps.length, `${steps.length} steps told of ${made.steps.length} recorded`);
      steps.forEach(({ note, line }, k) => {
        const recorded = made.steps[k].line;
        assert.equal(line, recorded, `step ${k + 1} shows line ${line}, recorded ${recorded}`);
        assert.ok(note.startsWith(`Krok ${k + 1} z ${made.steps.length}. `), `step ${k + 1} is told as "${note}"`);
        const now = note.slice(note.lastIndexOf(" Teraz ") + 1);
        assert.ok(
          new RegExp(`\\bwiersz(u|a)? ${recorded}\\b`).test(now),
          `step ${k + 1} does not name line ${recorded}`,
        );
        if (k && note.includes("Przed chwilą")) {
          const ran = note.match(/Przed chwilą (?:\(wiersz (\d+)\)|wykonał się wiersz (\d+))/);
          const said = Number(ran?.[1] ?? ran?.[2]);
          const before = made.steps[k - 1].line;
          assert.equal(said, before, `step ${k + 1} says line ${said} ran, recorded ${before}`);
        }
      });
    });
  }
});

test("each comparison is told with the numbers that the recording compares", () => {
  const { steps } = told(new Run(SAVED));
  const made = compared(SAVED);
  assert.ok(made.length > 0, "the saved recording has no comparison");
  for (const { number, step, left, before } of made) {
    const [a, b] = before.slice(left, left + 2);
    const { note, brief } = steps[step];
    const asked = `Teraz porównanie nr ${number} (wiersz ${SAVED.steps[step].line}): czy tablica[${left}] > tablica[${left + 1}], czyli czy ${a} > ${b}?`;
    assert.ok(note.endsWith(asked), `step ${step + 1} does not ask comparison ${number} of ${a} and ${b}: "${note}"`);
    assert.ok(brief.endsWith(`czy ${a} jest większe od ${b}?`), `step ${step + 1}'s brief does not ask it: "${brief}"`);
    const then = steps[step + 1].note;
    const answer = `porównaniu nr ${number}: ${a} ${a > b ? "jest" : "nie jest"} większe od ${b}`;
    assert.ok(then.includes(answer), `step ${step + 2} does not answer comparison ${number}: "${then}"`);
  }
});

test("the counts said at the end are the recording's own", () => {
  const made = compared(SAVED);
  const exchanged = made.filter(({ left, before, after }) => {
    const moved = differing(before, after);
    return moved.join() === `${left},${left + 1}` && after[left] === before[left + 1];
  }).length;
  // Each pass begins by setting the flag false: main.cpp's first statement in
  // the while loop.
  const reset = SAVED.lines.findIndex((text) => /^\s*czyKolejnyPrzebieg = false;/.test(text)) + 1;
  const passes = SAVED.steps.filter((step) => step.line === reset).length;
  const { steps } = told(new Run(SAVED));
  const end = steps.at(-1);
  const said = end.note.match(/Razem: (\d+) przebieg\S*, (\d+) porówna\S*, (\d+) zamian\S*\.$/);
  assert.ok(said, `the last step does not count the work: "${end.note}"`);
  assert.deepEqual(said.slice(1).map(Number), [passes, made.length, exchanged], `the end says "${said[0]}"`);
  assert.deepEqual(end.counts, [passes, made.length, exchanged], `the last step counts ${end.counts}`);
  assert.ok(end.brief.includes(`${made.length} porówna`), `the brief does not count the comparisons: "${end.brief}"`);
});

test("a hand-written exchange is told cell by cell as the recording changes", () => {
  const { steps } = told(new Run(HAND_WRITTEN));
  const changes = HAND_WRITTEN.steps.flatMap((step, k) => {
    const before = k ? HAND_WRITTEN.steps[k - 1].variables.tablica : step.variables.tablica;
    const cells = differing(before, step.variables.tablica);
    return cells.length ? [{ k, cells, tablica: step.variables.tablica }] : [];
  });
  assert.equal(changes.length, 2, `the recording changes tablica at ${changes.length} steps, not 2`);
  const [half, whole] = changes;
  const [cell] = half.cells;
  const value = half.tablica[cell];
  const gone = HAND_WRITTEN.steps[half.k - 1].variables.tablica[cell];
  const holder = Object.entries(HAND_WRITTEN.steps[half.k].variables).find(
    ([name, v]) => name !== "licznik" && v === gone,
  );
  const halfway = steps[half.k].note;
  const twice = `tablica[${cell}] = ${value}: ${value} jest teraz w tablicy dwa razy`;
  assert.ok(halfway.includes(twice), `step ${half.k + 1} does not say that ${value} is there twice: "${halfway}"`);
  assert.ok(halfway.includes(`${gone} czeka w zmiennej ${holder[0]}`), `"${halfway}" does not say where ${gone} waits`);
  assert.deepEqual(steps[half.k].changed, half.cells, `step ${half.k + 1} marks cells ${steps[half.k].changed}`);
  const [ended] = whole.cells;
  const [a, b] = whole.tablica;
  const done = steps[whole.k].note;
  const finished = `tablica[${ended}] = ${whole.tablica[ended]}: zamiana skończona`;
  assert.ok(done.includes(finished), `step ${whole.k + 1} does not end the exchange at tablica[${ended}]: "${done}"`);
  const placed = `w tablica[0] jest teraz ${a}, a w tablica[1] — ${b}`;
  assert.ok(done.includes(placed), `step ${whole.k + 1} does not say ${a} and ${b} are in place: "${done}"`);
  assert.deepEqual(steps[whole.k].changed, whole.cells, `step ${whole.k + 1} marks cells ${steps[whole.k].changed}`);
  assert.deepEqual(steps[whole.k].counts.slice(2), [1], "the exchange is not counted once done");
  assert.equal(faults(new Run(HAND_WRITTEN)), "", "a right exchange by hand is told as a fault");
});

test("a number lost by the exchange is named, with the step and the line to blame", () => {
  const run = new Run(LOST);
  const first = LOST.steps[0].variables.tablica;
  const end = LOST.steps.at(-1).variables.tablica;
  const went = first.filter((v) => !end.includes(v));
  const twice = [...tally(end)].filter(([, n]) => n === 2).map(([v]) => v);
  assert.deepEqual([went, twice], [[99], [-23]], "the recording does not lose 99 to a second -23");
  const at = LOST.steps.findIndex((step) => step.variables.tablica.includes(went[0]) === false);
  const line = faults(run);
  assert.equal(line.split("; ").length, 1, `one fault is told as several: "${line}"`);
  assert.ok(line.startsWith(`krok ${at + 1}: liczba ${went[0]} zniknęła z tablicy`), `the fault is told as "${line}"`);
  assert.ok(
    line.includes(`${twice[0]} jest w niej dwa razy`),
    `"${line}" does not say that ${twice[0]} is there twice`,
  );
  const { steps } = told(run);
  const [found] = steps[at].faults;
  assert.ok(found, `step ${at + 1} shows no fault`);
  assert.equal(found.line, LOST.steps[at - 1].line, `the fault blames line ${found.line}`);
  assert.ok(found.text.includes(`liczba ${went[0]} zniknęła`), `step ${at + 1} shows "${found.text}"`);
  assert.ok(steps[at].note.includes(`Uwaga: ${found.text}.`), `step ${at + 1}'s sentence does not warn`);
  assert.ok(steps[at].brief.includes(`Uwaga: ${found.text}.`), `step ${at + 1}'s brief does not warn`);
  const others = steps.filter((step, k) => k !== at && step.faults.length);
  assert.equal(others.length, 0, "the fault is shown at more than its step");
});

test("the questions' answers and reasons are the recording's", () => {
  const { questions } = told(new Run(SAVED));
  const made = compared(SAVED);
  const whileLine = SAVED.lines.findIndex((text) => /^\s*while\s*\(/.test(text)) + 1;
  for (const q of questions) {
    if (q.kind === "exchange") {
      const c = made.find((one) => one.step === q.step);
      assert.ok(c, `an exchange is asked at step ${q.step + 1}, which compares nothing`);
      const [a, b] = c.before.slice(c.left, c.left + 2);
      assert.ok(q.ask.includes(`tablica[${c.left}] i tablica[${c.left + 1}]`), `"${q.ask}" asks of other cells`);
      assert.deepEqual(named(q.reason), [a, b], `"${q.reason}" does not give ${a} and ${b}`);
      assert.equal(q.answer, differing(c.before, c.after).length > 0, `comparison ${c.number} is answered ${q.answer}`);
      assert.ok(q.reason.startsWith(q.answer ? "Tak" : "Nie"), `"${q.reason}" does not give the answer ${q.answer}`);
    } else {
      // The pass ends at the while loop's next test.
      const next = SAVED.steps.findIndex((step, k) => k > q.step && step.line === whileLine);
      const after = SAVED.steps[next].variables;
      if (q.kind === "array-after-pass") {
        assert.deepEqual(q.answer, after.tablica, `the pass from step ${q.step + 1} is answered ${q.answer}`);
        assert.deepEqual(named(q.reason), after.tablica, `"${q.reason}" does not give tablica after the pass`);
      } else {
        assert.equal(q.kind, "another-pass", `a question of kind ${q.kind}`);
        assert.equal(q.answer, after.czyKolejnyPrzebieg, `another pass is answered ${q.answer}`);
        const begun = SAVED.steps.findLastIndex((step, k) => k < q.step && step.line === whileLine);
        const done = made.filter((c) => c.step > begun && c.step <= q.step && differing(c.before, c.after).length);
        const said = q.answer ? named(q.reason)[0] : 0;
        assert.equal(said, done.length, `"${q.reason}" for a pass with ${done.length} exchanges`);
      }
    }
    assert.ok(q.ask.endsWith("?"), `"${q.ask}" asks nothing`);
  }
  assert.equal(questions.filter((q) => q.kind === "exchange").length, made.length, "not every comparison is asked");
});
