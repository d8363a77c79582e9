// The trace: the committed one is what the saved recording gives; each pass's and comparison's row shows tablica as
// the recording holds it, the pair before the comparison and the whole array after it; a fault is told at its step.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Run } from "../../tools/aids/model.mjs";
import { trace } from "../../tools/aids/trace.mjs";
import { NO_SORT, RUNS, SAVED, WRITTEN, change, compared, learner, orderOf, read } from "./faulty.mjs";

const REMAKE = "if the change to main.cpp or to the views is meant, remake the committed views with tools/remake";
const SAID = { exchange: "zamiana", none: "bez zamiany", other: "zła zamiana" };
const NUMBERS = String.raw`((?: +-?\d+)+)`;
const COMPARISON = new RegExp(
  String.raw`^  porównanie +(\d+): \[ *(\d+)\] +(-?\d+) i \[ *(\d+)\] +(-?\d+)  (zła zamiana|bez zamiany|zamiana) ${NUMBERS}$`,
);
const PASS = new RegExp(String.raw`^przebieg (\d+), na początku: ${NUMBERS}$`);
const END = new RegExp(String.raw`^tablica[^:]*: ${NUMBERS}$`);
const FAULT = /^ {2}krok (\d+): /;

const numbers = (text) => text.trim().split(/ +/).map(Number);
const shown = (values) => values.join(" ");
// Equal, or the message alone.
const same = (actual, expected, message) => assert.ok(actual === expected, message);

test("tests/trace.txt is what tests/recording.json gives", () => {
  const made = trace(new Run(SAVED));
  assert.ok(made === read("tests/trace.txt"), `tests/trace.txt is not what tests/recording.json gives; ${REMAKE}`);
});

for (const { name, recording, faults } of RUNS) {
  test(`${name}: each comparison's row shows its pair before it and tablica after it`, () => {
    const rows = trace(new Run(recording))
      .split("\n")
      .filter((line) => line.startsWith("  porównanie"));
    const made = compared(recording);
    same(rows.length, made.length, `the trace has ${rows.length} comparisons, the recording ${made.length}`);
    for (const [n, c] of made.entries()) {
      const row = COMPARISON.exec(rows[n]);
      assert.ok(row, `comparison ${c.number}'s row is not laid out as a comparison's: "${rows[n]}"`);
      const [, number, i, a, j, b, said, after] = row;
      const at = `comparison ${c.number} (step ${c.step + 1})`;
      same(Number(number), c.number, `the row of ${at} is numbered ${number}`);
      const pair = `[${c.left}] ${c.before[c.left]} i [${c.left + 1}] ${c.before[c.left + 1]}`;
      same(`[${i}] ${a} i [${j}] ${b}`, pair, `${at} shows [${i}] ${a} i [${j}] ${b}, the recording ${pair}`);
      same(
        shown(numbers(after)),
        shown(c.after),
        `${at} shows tablica after it as ${shown(numbers(after))}, the recording ${shown(c.after)}`,
      );
      same(
        said,
        SAID[change(c)],
        `${at} says "${said}" where tablica went from ${shown(c.before)} to ${shown(c.after)}`,
      );
    }
  });

  test(`${name}: each pass's row and the end's show tablica as recorded`, () => {
    const lines = trace(new Run(recording)).split("\n");
    const made = compared(recording);
    // A pass begins where licznik does not grow from one comparison to the next.
    const begins = made.filter((c, n) => n === 0 || c.left <= made[n - 1].left);
    const passes = lines.filter((line) => PASS.test(line));
    same(passes.length, begins.length, `the trace has ${passes.length} passes, the recording ${begins.length}`);
    for (const [n, c] of begins.entries()) {
      const [, number, values] = PASS.exec(passes[n]);
      same(Number(number), n + 1, `the trace's pass ${n + 1} is numbered ${number}`);
      const at = lines.indexOf(passes[n]);
      assert.ok(
        COMPARISON.exec(lines[at + 1])?.[1] === String(c.number),
        `pass ${n + 1}'s row is not followed by comparison ${c.number}'s, where licznik begins again`,
      );
      same(
        shown(numbers(values)),
        shown(c.before),
        `pass ${n + 1} shows tablica as ${values.trim()}, the recording ${shown(c.before)}`,
      );
    }
    const ends = lines.filter((line) => END.test(line));
    same(ends.length, 1, `the trace has ${ends.length} rows of tablica at the end`);
    const last = recording.steps.at(-1).variables.tablica;
    const [, values] = END.exec(ends[0]);
    same(
      shown(numbers(values)),
      shown(last),
      `the trace's end shows tablica as ${values.trim()}, the recording ${shown(last)}`,
    );
  });

  test(`${name}: each fault is told once, at its step`, () => {
    const lines = trace(new Run(recording)).split("\n");
    const told = lines.flatMap((line, k) => (FAULT.test(line) ? [[Number(FAULT.exec(line)[1]) - 1, k]] : []));
    const steps = (list) => shown(list.map((k) => k + 1)) || "none";
    same(
      steps(told.map(([step]) => step)),
      steps(faults),
      `the trace tells faults at steps ${steps(told.map(([step]) => step))}, the run has them at ${steps(faults)}`,
    );
    const made = compared(recording);
    for (const [step, k] of told) {
      let above = k - 1;
      while (FAULT.test(lines[above])) {
        above -= 1;
      }
      if (step === recording.steps.length - 1) {
        assert.ok(END.test(lines[above]), `the fault of the last step, ${step + 1}, is not told below tablica's end`);
      } else {
        const c = made.findLast((each) => each.step <= step) ?? made[0];
        assert.ok(
          COMPARISON.exec(lines[above])?.[1] === String(c.number),
          `the fault of step ${step + 1} is not told just below comparison ${c.number}, the last one made by then`,
        );
      }
    }
  });
}

const ORDERED = { ascending: "rosnąco", descending: "malejąco" };
const RENAMED = { array: "liczby", counter: "i", flag: "zamieniono" };

test("the trace calls the array and the flag as the program does, and the end sorted in the comparison's order", async (t) => {
  for (const written of WRITTEN.filter((w) => w.operator.length === 1)) {
    for (const names of [{}, RENAMED]) {
      const { array = "tablica", flag = "czyKolejnyPrzebieg" } = names;
      await t.test(`${written.operator}, cell ${written.first} first, ${array}`, () => {
        const made = learner([99, -23], written, names);
        const lines = trace(new Run(made)).split("\n");
        const noun = array === "tablica" ? "tablica" : `tablica ${array}`;
        same(lines[0].trim(), `${noun} po porównaniu`, `the trace is headed "${lines[0].trim()}"`);
        const passes = made.steps.filter((step, k) => step.line === 7 && k < made.steps.length - 1).length;
        const ending = `w przebiegu ${passes} nie było żadnej zamiany, więc ${flag} ma wartość false: koniec sortowania`;
        assert.ok(lines.includes(ending), `the trace does not end with "${ending}"`);
        const last = made.steps.at(-1).variables[array];
        const end = `${noun} posortowana ${ORDERED[orderOf(written)]}:`;
        const row = lines.find((line) => line.startsWith(end));
        assert.ok(row, `the trace has no row "${end}"`);
        same(shown(numbers(row.slice(end.length))), shown(last), `the end's row holds ${row.slice(end.length).trim()}`);
        const other = ORDERED[orderOf(written) === "ascending" ? "descending" : "ascending"];
        assert.ok(!lines.some((line) => line.includes(other)), `the trace says "${other}"`);
        if (array !== "tablica") {
          const stray = lines.find((line) => /tablica\[|czyKolejnyPrzebieg|licznik/.test(line));
          assert.ok(stray === undefined, `the trace names what the program does not have: "${stray}"`);
        }
      });
    }
  }
});

test("a run with no sort to follow is traced as what is missing, with no work", () => {
  const lines = trace(new Run(NO_SORT)).trimEnd().split("\n");
  assert.match(
    lines[0],
    /^W programie nie ma instrukcji if.*nie widać tu sortowania\.$/,
    `the trace begins "${lines[0]}"`,
  );
  same(lines.at(-1), "przebiegi: 0, porównania: 0, zamiany: 0", `the trace ends "${lines.at(-1)}"`);
  assert.ok(!lines.some((line) => /posortowan|przebieg \d/.test(line)), "the trace tells a sort that is not there");
});
