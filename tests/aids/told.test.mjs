// What the page shows of a run, with its words, against the recording itself: the saved recording of the built-in
// run, and small runs written out here of a sort of two numbers laid out as main.cpp lays out its sort, with the
// comparison written in each way a learner may write it, with names of a learner's own, with the exchange written by
// hand, and with an exchange that loses a number. What the words say is checked against the steps read here on
// their own, and every claim they make of two numbers against arithmetic.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Run } from "../../tools/aids/model.mjs";
import { told } from "../../tools/aids/told.mjs";
import { faults } from "../../tools/aids/words.mjs";
import {
  CONDITIONS,
  SAVED,
  WRITTEN,
  claims,
  compared,
  holds,
  learner,
  program,
  recorded,
  recording,
} from "./faulty.mjs";

// The numbers a text names, none inside a word.
function named(text) {
  return [...text.matchAll(/(?<![\p{L}\p{N}_-])-?\d+/gu)].map((found) => Number(found[0]));
}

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

const cellsOf = (made, k) => made.steps[k].variables.tablica;

test("each step's sentence is numbered and names the line run and the line to run", async (t) => {
  for (const [what, made] of [
    ["the built-in run", SAVED],
    ["a descending sort", learner([-23, 99], WRITTEN[1])],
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

test("each comparison is asked as written and answered truly, for each way of writing it", async (t) => {
  for (const written of WRITTEN) {
    for (const numbers of [
      [99, -23],
      [-23, 99],
      [7, 7],
    ]) {
      await t.test(`${written.operator}, cell ${written.first} first, of ${numbers.join(" and ")}`, () => {
        const made = learner(numbers, written);
        const { steps, questions } = told(new Run(made));
        const stops = made.steps.flatMap((step, k) => (step.line === 7 && k < made.steps.length - 1 ? [k] : []));
        assert.ok(stops.length > 0, "the recording compares nothing");
        for (const k of stops) {
          const cells = cellsOf(made, k);
          const order = written.first === 0 ? [0, 1] : [1, 0];
          const [a, b] = order.map((i) => cells[i]);
          const asked = `czy tablica[${order[0]}] ${written.operator} tablica[${order[1]}], czyli czy ${a} ${written.operator} ${b}?`;
          assert.ok(steps[k].note.includes(asked), `step ${k + 1} does not ask "${asked}": "${steps[k].note}"`);
          const held = holds(written.operator, a, b);
          const then = steps[k + 1];
          const verdict = held ? "warunek jest spełniony" : "warunek nie jest spełniony";
          assert.ok(then.note.includes(verdict), `step ${k + 2} does not say "${verdict}": "${then.note}"`);
          const q = questions.find((one) => one.step === k && one.kind === "exchange");
          const moved = differing(cells, cellsOf(made, k + 2 < made.steps.length ? k + 2 : k + 1)).length > 0;
          if (q) {
            assert.equal(q.answer, moved, `the exchange at step ${k + 1} is answered ${q.answer}`);
            assert.ok(q.reason.startsWith(moved ? "tak" : "nie"), `"${q.reason}" does not answer ${moved}`);
          }
        }
        const texts = [
          ...steps.flatMap((s, k) => [
            [`the sentence of step ${k + 1}`, s.note],
            [`the brief of step ${k + 1}`, s.brief],
          ]),
          ...questions.map((q) => [`the reason at step ${q.step + 1}`, q.reason]),
        ];
        for (const [where, text] of texts) {
          for (const [claim, right] of claims(text)) {
            assert.ok(right, `${where} says "${claim}", which is false: "${text}"`);
          }
          assert.doesNotMatch(
            text,
            /(?<!czy )(?<![\d-])(-?\d+) jest (większe|mniejsze) od \1(?!\d)/,
            `${where} says a number is unequal to itself`,
          );
        }
      });
    }
  }
});

test("the order is named as the comparison sorts, and the end as sorted in it", async (t) => {
  for (const [written, order, other] of [
    [WRITTEN[0], "rosnąco", "malejąco"],
    [WRITTEN[1], "malejąco", "rosnąco"],
    [WRITTEN[2], "rosnąco", "malejąco"],
    [WRITTEN[3], "malejąco", "rosnąco"],
  ]) {
    await t.test(`${written.operator}, cell ${written.first} first`, () => {
      const made = learner([99, -23], written);
      const run = new Run(made);
      const { steps } = told(run);
      assert.equal(faults(run), "", `a sort that ends in its own order is told as a fault: "${faults(run)}"`);
      const texts = steps.map((s) => s.note).join(" ");
      assert.ok(texts.includes(order), `no sentence names the order "${order}"`);
      assert.ok(!texts.includes(other), `a sentence names the order "${other}"`);
      assert.doesNotMatch(steps.at(-1).note, /Błąd|bez błędu/, `the last step is told as "${steps.at(-1).note}"`);
    });
  }
});

test("a learner's own names are told, and never the names of main.cpp", async (t) => {
  const names = { array: "liczby", counter: "i", flag: "zamieniono" };
  for (const numbers of [
    [99, -23],
    [-23, 99],
  ]) {
    await t.test(numbers.join(" "), () => {
      const written = WRITTEN[0];
      const lines = program({ ...names, condition: CONDITIONS[">"] });
      const made = recording(lines, recorded(numbers, { ...names, ...written }));
      const { steps, questions } = told(new Run(made));
      const texts = [...steps.flatMap((s) => [s.note, s.brief]), ...questions.flatMap((q) => [q.ask, q.reason])];
      for (const literal of [/tablica\[/, /\blicznik\b/, /czyKolejnyPrzebieg/]) {
        const stray = texts.find((text) => literal.test(text));
        assert.ok(stray === undefined, `"${stray}" names ${literal.source}, which the program does not have`);
      }
      assert.ok(
        texts.some((text) => text.includes("liczby[0] > liczby[1]")),
        "no sentence asks liczby[0] > liczby[1]",
      );
      assert.ok(
        texts.some((text) => text.includes("zamieniono ma wartość")),
        "no sentence tells the flag zamieniono",
      );
    });
  }
});

test("the counts said at the end are the recording's own", () => {
  const made = compared(SAVED);
  const exchanged = made.filter(({ left, before, after }) => {
    const moved = differing(before, after);
    return moved.join() === `${left},${left + 1}` && after[left] === before[left + 1];
  }).length;
  // Each pass begins by setting the flag false: main.cpp's first statement in the while loop.
  const reset = SAVED.lines.findIndex((text) => /^\s*czyKolejnyPrzebieg = false;/.test(text)) + 1;
  const passes = SAVED.steps.filter((step) => step.line === reset).length;
  const { steps } = told(new Run(SAVED));
  const end = steps.at(-1);
  const said = end.note.match(/Razem: (\d+) przebieg\S*, (\d+) porówna\S*, (\d+) zamian\S*\.$/);
  assert.ok(said, `the last step does not count the work: "${end.note}"`);
  assert.deepEqual(said.slice(1).map(Number), [passes, made.length, exchanged], `the end says "${said[0]}"`);
  assert.deepEqual(end.counts, [passes, made.length, exchanged], `the last step counts ${end.counts}`);
  assert.ok(end.brief.includes(`${made.length} porówna`), `the brief does not count the comparisons: "${end.brief}"`);
  assert.match(
    end.note,
    /kod zakończenia 0 \(0 oznacza, że program wypisał cały tekst\)/,
    "the status is not explained",
  );
});

// The exchange written by hand, lines 8 to 10, and one that loses a number.
const BY_HAND = program({
  condition: CONDITIONS[">"],
  exchange: [
    "int pomocnicza = tablica[licznik];",
    "tablica[licznik] = tablica[licznik + 1];",
    "tablica[licznik + 1] = pomocnicza;",
  ],
});
// The second assignment reads the cell that the first has just overwritten.
const LOSING = program({
  condition: CONDITIONS[">"],
  exchange: ["tablica[licznik] = tablica[licznik + 1];", "tablica[licznik + 1] = tablica[licznik];", ";"],
});

// Steps each [line, tablica, licznik, flag, others]: licznik null is out of scope.
function stepped(list) {
  return {
    steps: list.map(([line, tablica, licznik, flag, others = {}]) => ({
      line,
      variables: { czyKolejnyPrzebieg: flag, tablica, ...(licznik === null ? {} : { licznik }), ...others },
      written: 0,
    })),
    stopped: null,
  };
}

function begun(tablica) {
  return [
    [4, tablica, null, true],
    [5, tablica, null, true],
    [6, tablica, null, false],
    [7, tablica, 0, false],
  ];
}

function last(tablica) {
  return [
    ...begun(tablica),
    [6, tablica, 0, false],
    [4, tablica, null, false],
    [15, tablica, null, false],
    [16, tablica, null, false],
  ];
}

const HAND_WRITTEN = recording(
  BY_HAND,
  stepped([
    ...begun([99, -23]),
    [8, [99, -23], 0, false, { pomocnicza: null }],
    [9, [99, -23], 0, false, { pomocnicza: 99 }],
    [10, [-23, -23], 0, false, { pomocnicza: 99 }],
    [11, [-23, 99], 0, false, { pomocnicza: 99 }],
    [6, [-23, 99], 0, true],
    ...last([-23, 99]),
  ]),
);

const LOST = recording(
  LOSING,
  stepped([
    ...begun([99, -23]),
    [8, [99, -23], 0, false],
    [9, [-23, -23], 0, false],
    [10, [-23, -23], 0, false],
    [11, [-23, -23], 0, false],
    [6, [-23, -23], 0, true],
    ...last([-23, -23]),
  ]),
);

test("a hand-written exchange is told cell by cell as the recording changes", () => {
  const { steps } = told(new Run(HAND_WRITTEN));
  const changes = HAND_WRITTEN.steps.flatMap((step, k) => {
    const before = k ? cellsOf(HAND_WRITTEN, k - 1) : step.variables.tablica;
    const cells = differing(before, step.variables.tablica);
    return cells.length ? [{ k, cells, tablica: step.variables.tablica }] : [];
  });
  assert.equal(changes.length, 2, `the recording changes tablica at ${changes.length} steps, not 2`);
  const [half, whole] = changes;
  const [cell] = half.cells;
  const value = half.tablica[cell];
  const gone = cellsOf(HAND_WRITTEN, half.k - 1)[cell];
  const holder = Object.entries(HAND_WRITTEN.steps[half.k].variables).find(
    ([name, v]) => name !== "licznik" && v === gone,
  );
  const halfway = steps[half.k].note;
  for (const words of [
    `do tablica[${cell}] wpisano ${value}`,
    `${value} jest teraz w tablicy dwa razy`,
    `${gone} czeka w zmiennej ${holder[0]}`,
  ]) {
    assert.ok(halfway.includes(words), `step ${half.k + 1} does not say "${words}": "${halfway}"`);
  }
  assert.deepEqual(steps[half.k].changed, half.cells, `step ${half.k + 1} marks cells ${steps[half.k].changed}`);
  const [ended] = whole.cells;
  const [a, b] = whole.tablica;
  const done = steps[whole.k].note;
  for (const words of [
    `do tablica[${ended}] wpisano ${whole.tablica[ended]}`,
    "liczby z komórek tablica[0] i tablica[1] zamieniły się miejscami",
    `teraz tablica[0] = ${a}, a tablica[1] = ${b}`,
  ]) {
    assert.ok(done.includes(words), `step ${whole.k + 1} does not say "${words}": "${done}"`);
  }
  assert.deepEqual(steps[whole.k].counts.slice(2), [1], "the exchange is not counted once done");
  assert.equal(faults(new Run(HAND_WRITTEN)), "", "a right exchange by hand is told as a fault");
});

test("a number lost by the exchange is told from its step to the last, with the line to change", () => {
  const run = new Run(LOST);
  const first = cellsOf(LOST, 0);
  const end = LOST.steps.at(-1).variables.tablica;
  const went = first.filter((v) => !end.includes(v));
  const twice = [...tally(end)].filter(([, n]) => n === 2).map(([v]) => v);
  assert.deepEqual([went, twice], [[99], [-23]], "the recording does not lose 99 to a second -23");
  const at = LOST.steps.findIndex((step) => step.variables.tablica.includes(went[0]) === false);
  const line = faults(run);
  assert.ok(line.startsWith(`krok ${at + 1}: liczba ${went[0]} zniknęła z tablicy`), `the fault is told as "${line}"`);
  assert.ok(
    line.includes(`${twice[0]} jest w niej dwa razy`),
    `"${line}" does not say that ${twice[0]} is there twice`,
  );
  const overwriting = LOST.steps[at - 1].line;
  assert.ok(
    line.includes(`wiersz ${overwriting} (${LOST.lines[overwriting - 1].trim()})`),
    `"${line}" does not name line ${overwriting}`,
  );
  const { steps } = told(run);
  steps.forEach((step, k) => {
    const shown = step.faults.find((f) => f.text.startsWith(`Błąd (krok ${at + 1}): liczba ${went[0]} zniknęła`));
    if (k < at) {
      assert.equal(step.faults.length, 0, `step ${k + 1}, before the loss, shows a fault`);
      return;
    }
    assert.ok(shown, `step ${k + 1} does not show the fault of step ${at + 1}`);
    assert.equal(shown.line, overwriting, `step ${k + 1} marks line ${shown.line} for the fault`);
    assert.ok(!step.note.includes(shown.text), `step ${k + 1}'s sentence repeats the fault's note`);
    assert.ok(
      step.brief.includes(`kroku ${at + 1}`) || step.brief.includes(`krok ${at + 1}`),
      `step ${k + 1}'s brief forgets the fault`,
    );
    assert.doesNotMatch(
      step.note,
      /bez błędu|już na swoim miejscu|już na swoich miejscach/,
      `step ${k + 1} credits a run that lost a number: "${step.note}"`,
    );
  });
  assert.equal(steps.at(-1).finished, 0, "a run that lost a number ticks cells at the end");
});

// A harder question, asked where a pass begins, answered and explained by
// the recording: the passes of the whole sort, the exchanges of this pass,
// the number it leaves at the end of the cells not yet in their places.
function harder(q, made, whileLine) {
  const tests = SAVED.steps.flatMap((step, k) => (step.line === whileLine ? [k] : []));
  assert.equal(SAVED.steps[q.step - 1].line, whileLine, `"${q.ask}" is asked at step ${q.step + 1}, no pass's start`);
  const next = tests.find((k) => k > q.step);
  const done = made.filter((c) => c.step > q.step && c.step < next && differing(c.before, c.after).length);
  const [first] = named(q.reason);
  if (q.kind === "passes-needed") {
    assert.equal(q.answer, tests.length - 1, `"${q.ask}" is answered ${q.answer}`);
    assert.equal(
      q.reason,
      `${q.answer}, bo dopiero w przebiegu nr ${q.answer} nie ma żadnej zamiany, więc na nim sortowanie się kończy`,
    );
  } else if (q.kind === "exchanges-in-pass") {
    assert.equal(q.answer, done.length, `"${q.ask}" at step ${q.step + 1} is answered ${q.answer}`);
    const pairs = done.map((c) => c.before.slice(c.left, c.left + 2));
    assert.deepEqual(named(q.reason), [q.answer, ...pairs.flat()], `"${q.reason}" does not name the pairs exchanged`);
  } else {
    assert.equal(q.kind, "last-in-pass", `a question of kind ${q.kind}`);
    const end = Number(/\[(\d+)\]\?$/.exec(q.ask)[1]);
    const after = SAVED.steps[next].variables.tablica;
    const before = SAVED.steps[q.step].variables.tablica;
    assert.equal(q.answer, after[end], `"${q.ask}" is answered ${q.answer}`);
    assert.equal(
      Math.max(...before.slice(0, end + 1)),
      q.answer,
      `${q.answer} is not the largest before tablica[${end}]`,
    );
    assert.ok(q.reason.includes(`największa z liczb w komórkach od tablica[0] do tablica[${end}]`), `"${q.reason}"`);
  }
  assert.equal(first, q.answer, `"${q.reason}" does not answer first`);
}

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
      const reason = q.answer ? `tak, bo ${a} > ${b}` : `nie, bo ${a} nie jest większe od ${b}`;
      assert.equal(q.reason, reason, `comparison ${c.number}'s reason`);
    } else if (q.after !== undefined) {
      harder(q, made, whileLine);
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
        assert.ok(q.reason.startsWith(q.answer ? "tak, bo" : "nie, bo"), `"${q.reason}" does not answer first`);
      }
    }
    assert.ok(q.ask.endsWith("?"), `"${q.ask}" asks nothing`);
  }
  assert.equal(questions.filter((q) => q.kind === "exchange").length, made.length, "not every comparison is asked");
  assert.equal(questions.filter((q) => q.after !== undefined).length, 5, "the harder questions of passes 2 and 3");
});

test("while the question of another pass waits, the sentence and the brief do not tell the flag", () => {
  const { steps, questions } = told(new Run(SAVED));
  const flag = /czyKolejnyPrzebieg\b[^.;]*\b(true|false)\b/;
  for (const q of questions.filter((one) => one.kind === "another-pass")) {
    const shown = steps[q.step].veiled ?? steps[q.step];
    for (const text of [shown.note, shown.brief]) assert.doesNotMatch(text, flag, `step ${q.step + 1} tells the flag`);
    assert.ok(shown.note.startsWith(`Krok ${q.step + 1} z ${steps.length}. `), `"${shown.note}" is of another step`);
  }
  const veiled = steps.filter((step) => step.veiled).length;
  assert.equal(veiled, 1, "the sentence where pass 1 set the flag just before its question is veiled");
});
