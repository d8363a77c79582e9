// The model of a run and each step's facts: on the saved recording of the
// built-in run, on sorts of every shape written out by sorts.mjs (any
// operator, either operand first, names of the learner's own, loops of each
// kind, exchanges right and wrong), and on small recordings written out here
// (a sort in a function of the program's own, numbers read from the input).
// Each fact is checked against the recording itself, read here on its own.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { isDeepStrictEqual } from "node:util";
import { Run, faultLine, names, questions, timeline } from "../../tools/aids/model.mjs";
import { mirror, sort } from "./sorts.mjs";

const BUILT_IN = JSON.parse(readFileSync(new URL("../recording.json", import.meta.url), "utf8"));

// A failure says what it is about and both values, on one line.
function same(got, wanted, what) {
  assert.ok(isDeepStrictEqual(got, wanted), `${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(wanted)}`);
}

// The events of one kind in a step's facts, wherever they stand in them.
function events(step, kind) {
  const { past, ended, now, faults } = step.facts;
  return [...(past ? past.events : []), ended, now, ...faults].filter((e) => e && e.event === kind);
}

// The one event of a kind at step k of the timeline.
function event(steps, kind, k) {
  const found = events(steps[k], kind);
  assert.equal(found.length, 1, `step ${k} has ${found.length} "${kind}" events, not one`);
  return found[0];
}

// The steps at which an event of a kind is told.
function stepsWith(steps, kind) {
  return steps.flatMap((step, k) => (events(step, kind).length ? [k] : []));
}

const holds = (operator, a, b) => ({ "<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b })[operator];
const inOrder = (values, order) =>
  values.every((v, i) => !i || (order === "ascending" ? values[i - 1] <= v : values[i - 1] >= v));
const sorted = (values, order) => [...values].sort((a, b) => (order === "ascending" ? a - b : b - a));

// The comparisons of a recording of the shipped program's shape, read off
// its steps: a stop at the if's line that ran, the counter there, the array
// there and at the next such stop (or at the end).
function comparisonsOf(recording, line, array, counter) {
  const steps = recording.steps;
  const ran = steps.length - (recording.stopped ? 1 : 0);
  const stops = steps.flatMap((step, k) => (k < ran && step.line === line ? [k] : []));
  return stops.map((k, n) => {
    const next = n + 1 < stops.length ? stops[n + 1] : steps.length - 1;
    return {
      step: k,
      j: steps[k].variables[counter],
      before: steps[k].variables[array],
      after: steps[next].variables[array],
    };
  });
}

// Whether the array went from before to after by cells j and j + 1 changing
// places, nothing else changed.
function exchangedAt(j, before, after) {
  const swapped = [...before];
  [swapped[j], swapped[j + 1]] = [before[j + 1], before[j]];
  return before[j] !== before[j + 1] && isDeepStrictEqual(after, swapped);
}

describe("the built-in run", () => {
  const run = new Run(BUILT_IN);
  const steps = timeline(run);
  const vars = (k) => BUILT_IN.steps[k].variables;
  const size = vars(BUILT_IN.steps.length - 1).tablica.length;
  const line = (code) => BUILT_IN.lines.findIndex((text) => text.trim().startsWith(code)) + 1;
  const [whileLine, innerLine, ifLine] = [
    line("while ("),
    line("for (std::int32_t licznik = 0; licznik <= 4"),
    line("if ("),
  ];
  // Where licznik leaves the sort's loop, past its last pair: a pass ends.
  const ends = BUILT_IN.steps.flatMap((_, k) =>
    k && vars(k - 1).licznik === size - 2 && vars(k).licznik === undefined ? [k] : [],
  );
  const compared = comparisonsOf(BUILT_IN, ifLine, "tablica", "licznik");

  it("finds the sort's parts in the code", () => {
    same(
      run.roles,
      {
        array: { name: "tablica", function: "main" },
        comparison: { line: ifLine, operator: ">" },
        inner: { line: innerLine, kind: "for" },
        outer: { line: whileLine, kind: "while" },
        flag: { name: "czyKolejnyPrzebieg" },
        order: "ascending",
      },
      "the roles",
    );
    same(run.missing, null, "what is missing");
  });

  it("does its work in three passes of five comparisons", () => {
    same(run.totals(), [3, 15, 6], "the totals");
    same(
      run.passes.map((p) => [p.comparisons.length, p.exchanges, p.clean]),
      [
        [5, 4, false],
        [5, 2, false],
        [5, 0, true],
      ],
      "each pass's comparisons, exchanges and whether it is clean",
    );
    same([run.first, run.last], [vars(2).tablica, vars(BUILT_IN.steps.length - 1).tablica], "the array first and last");
    same([run.sorted, run.faults], [true, []], "whether it is sorted, and the faults");
    same(
      [run.counts(0), run.counts(BUILT_IN.steps.length - 1)],
      [
        [0, 0, 0],
        [3, 15, 6],
      ],
      "the counts first and last",
    );
  });

  it("compares neighbours and exchanges them where they are out of order", () => {
    same(
      run.comparisons.map((c) => c.step),
      compared.map((c) => c.step),
      "the steps of the comparisons",
    );
    for (const [n, c] of run.comparisons.entries()) {
      const { j, before, after } = compared[n];
      same([c.left, c.right, c.operands.map((o) => o.index)], [j, j + 1, [j, j + 1]], `comparison ${c.number}'s cells`);
      same(c.held, before[j] > before[j + 1], `whether comparison ${c.number}'s condition holds`);
      same(c.exchanged, exchangedAt(j, before, after), `whether comparison ${c.number} exchanges`);
      same(run.pairAt(c.step), c, `the pair at step ${c.step}`);
      if (c.exchanged) {
        same([vars(c.done).tablica, vars(c.done - 1).tablica], [after, before], `the exchange done at step ${c.done}`);
      }
    }
  });

  it("begins each pass after the while loop's test and ends it past its last pair", () => {
    same(
      run.passes.map((p) => p.ends),
      ends,
      "the steps at which the passes end",
    );
    for (const p of run.passes) {
      const test = BUILT_IN.steps[p.begins - 1];
      same([test.line, test.variables.czyKolejnyPrzebieg], [whileLine, true], `the test before pass ${p.number}`);
      same(BUILT_IN.steps[p.enters].line, innerLine, `the step at which pass ${p.number} enters the for loop`);
    }
  });

  it("ticks the cells whose numbers stay in their sorted places, changing only where a pass ends", () => {
    const finished = steps.map((step) => step.finished);
    const changes = finished.flatMap((n, k) => (k && n !== finished[k - 1] ? [k] : []));
    same(changes, ends.slice(0, 2), "the steps at which the ticks change");
    // After pass 1 only 121 is in its place; after pass 2 the array is sorted.
    same(
      ends.map((k) => finished[k]),
      [1, size, size],
      "the cells ticked after each pass",
    );
    same(stepsWith(steps, "pass-ended"), ends, "the steps with a pass-ended event");
    for (const [p, k] of ends.entries()) {
      const ended = event(steps, "pass-ended", k);
      same(
        [ended.pass, ended.finished, ended.size, ended.values, ended.sorted, ended.order],
        [p + 1, finished[k], size, vars(k).tablica, inOrder(vars(k).tablica, "ascending"), "ascending"],
        `pass-ended at step ${k}`,
      );
      same(ended.flag, { name: "czyKolejnyPrzebieg", value: vars(k).czyKolejnyPrzebieg }, `the flag at step ${k}`);
      same([ended.clean, ended.next], [p === 2, p < 2], `whether pass ${p + 1} is clean and another follows`);
    }
  });

  it("tells each comparison, answer and exchange as the recording has them", () => {
    for (const { step: k, j, before } of compared) {
      const compare = event(steps, "compare", k);
      same(
        [compare.operator, compare.operands, compare.positions, compare.values, compare.array],
        [
          ">",
          [0, 1].map((d) => ({ index: j + d, value: before[j + d] })),
          [j, j + 1],
          before.slice(j, j + 2),
          "tablica",
        ],
        `the comparison at step ${k}`,
      );
      const answer = event(steps, "answer", k + 1);
      const held = before[j] > before[j + 1];
      same([answer.held, answer.exchange, answer.written], [held, held, []], `the answer at step ${k + 1}`);
      same(steps[k].pair, { left: j, right: j + 1, exchanged: false }, `the pair at step ${k}`);
    }
    const changed = BUILT_IN.steps.flatMap((_, k) =>
      k && vars(k).tablica && vars(k - 1).tablica && !isDeepStrictEqual(vars(k).tablica, vars(k - 1).tablica)
        ? [k]
        : [],
    );
    same(stepsWith(steps, "exchanged"), changed, "the steps with an exchanged event");
    for (const k of changed) {
      const cells = vars(k).tablica.flatMap((v, i) => (v !== vars(k - 1).tablica[i] ? [i] : []));
      same(event(steps, "exchanged", k).positions, cells, `the positions exchanged at step ${k}`);
      same([steps[k].changed, steps[k].pair.exchanged], [cells, true], `the cells changed at step ${k}`);
    }
  });

  it("tells the counters' changes and every loop's end as the recording has them", () => {
    for (const [k, step] of steps.entries()) {
      const [was, is] = k ? [vars(k - 1).licznik ?? null, vars(k).licznik ?? null] : [null, null];
      const told = ["incremented", "declared"].flatMap((kind) =>
        events(step, kind).map((e) => [kind, e.name, e.value]),
      );
      const wanted = is === null || was === is ? [] : [[was === null ? "declared" : "incremented", "licznik", is]];
      same(told, wanted, `licznik's events at step ${k}, from ${was} to ${is}`);
      same(step.counter, is === null ? null : { name: "licznik", value: is }, `the counter shown at step ${k}`);
    }
    const forEnds = BUILT_IN.steps.flatMap((_, k) =>
      k && typeof vars(k - 1).licznik === "number" && vars(k).licznik === undefined ? [k] : [],
    );
    const whileEnd = BUILT_IN.steps.findIndex(
      (step, k) => k && BUILT_IN.steps[k - 1].line === whileLine && step.line > whileLine + 8,
    );
    same(
      stepsWith(steps, "loop-ended"),
      [...forEnds, whileEnd].sort((a, b) => a - b),
      "the steps with a loop-ended event",
    );
    for (const k of forEnds) {
      const value = vars(k - 1).licznik + 1;
      const ended = event(steps, "loop-ended", k);
      same(
        [ended.kind, ended.name, ended.value, ended.gone],
        ["for", "licznik", value, true],
        `the for's end at step ${k}`,
      );
      assert.ok(ended.test.startsWith(`${value} <= `), `the failed test at step ${k} is ${ended.test}`);
    }
    same(event(steps, "loop-ended", whileEnd).kind, "while", `the loop ended at step ${whileEnd}`);
  });

  it("tells the while loop's tests, the output, the input and the end as the recording has them", () => {
    const tests = steps.flatMap((step, k) => events(step, "loop-test").map((e) => [k, e.held, e.pass, e.flag.value]));
    same(
      tests.map(([, ...told]) => told),
      [
        [true, 1, true],
        [true, 2, true],
        [true, 3, true],
        [false, undefined, false],
      ],
      "the while tests told",
    );
    same(
      tests.map(([k]) => k),
      [...run.passes.map((p) => p.begins), ends[2] + 1],
      "the steps with a loop-test event",
    );
    const written = BUILT_IN.steps.flatMap((step, k) => (k && step.written > BUILT_IN.steps[k - 1].written ? [k] : []));
    same(stepsWith(steps, "output"), written, "the steps with an output event");
    const told = written.flatMap((k) => event(steps, "output", k).lines).join("\n");
    same(told, BUILT_IN.output.trimEnd().replace(/ +\n/g, "\n").replace(/ +$/, ""), "the output told");
    const after = (code) =>
      BUILT_IN.steps.flatMap((step, k) =>
        k && BUILT_IN.lines[BUILT_IN.steps[k - 1].line - 1].trim().startsWith(code) ? [k] : [],
      );
    same(stepsWith(steps, "no-input"), after("std::cin.get();"), "the steps with a no-input event");
    same(stepsWith(steps, "returned"), after("return "), "the steps with a returned event");
    const end = event(steps, "end", BUILT_IN.steps.length - 1);
    same([end.status, end.checks, end.code], [BUILT_IN.status, "output", "return std::cout ? 0 : 1;"], "the end");
  });

  it("asks before each pass, comparison and pass end, in the order of the steps", () => {
    const asked = questions(run);
    same(
      asked.map((q) => q.step),
      asked.map((q) => q.step).sort((a, b) => a - b),
      "the steps of the questions",
    );
    const kinds = {
      "array-after-pass": 3,
      exchange: 15,
      "another-pass": 3,
      "passes-needed": 2,
      "exchanges-in-pass": 2,
      "last-in-pass": 1,
    };
    for (const [kind, count] of Object.entries(kinds)) {
      same(asked.filter((q) => q.kind === kind).length, count, `the count of "${kind}" questions`);
    }
    // A pass begins after the while loop's test that let it run.
    const begins = BUILT_IN.steps.flatMap((step, k) => (k && BUILT_IN.steps[k - 1].line === whileLine ? [k] : []));
    for (const q of asked) {
      const pass = begins.filter((k) => k <= q.step).length;
      same(q.pass, pass, `the pass of the "${q.kind}" question at step ${q.step}`);
      if (q.kind === "exchange") {
        const { licznik, tablica } = vars(q.step);
        same(q.positions, [licznik, licznik + 1], `the positions asked at step ${q.step}`);
        same(q.answer, tablica[licznik] > tablica[licznik + 1], `the answer asked at step ${q.step}`);
      } else if (q.kind === "array-after-pass") {
        same(q.answer, vars(ends[q.pass - 1]).tablica, `the array after pass ${q.pass}, asked at step ${q.step}`);
      } else if (q.kind === "another-pass") {
        const end = ends.indexOf(q.step + 1);
        assert.ok(end >= 0, `"another-pass" at step ${q.step}, not before a pass's end`);
        same(q.answer, end < ends.length - 1, `whether another pass comes, asked at step ${q.step}`);
      } else {
        same([q.step, q.after], [begins[pass - 1], pass - 1], `the start and the pass before of "${q.kind}"`);
      }
    }
  });

  it("asks the harder questions with the answers of the recording", () => {
    const asked = questions(run).filter((q) => q.after !== undefined);
    const exchanged = (from, to) =>
      compared.filter((c) => c.step > from && c.step < to && c.after.join() !== c.before.join());
    for (const q of asked) {
      const end = ends[q.pass - 1];
      if (q.kind === "passes-needed") same(q.answer, ends.length, `the passes needed, asked at step ${q.step}`);
      if (q.kind === "exchanges-in-pass")
        same(q.answer, exchanged(q.step, end).length, `the exchanges of pass ${q.pass}, asked at step ${q.step}`);
      if (q.kind === "last-in-pass") {
        // After pass 1 only the last cell is in its place; pass 3 leaves none to ask about.
        same([q.pass, q.end, q.answer], [2, size - 2, vars(end).tablica[size - 2]], "the number at the end of pass 2");
      }
    }
  });
});

describe("sorts of every shape", () => {
  const ROWS = [
    // what, the shape given to sort(), the order it sorts in
    ["as main.cpp has it", {}, "ascending"],
    ["descending, with <", { operator: "<" }, "descending"],
    ["the operands the other way, <", { swapped: true, operator: ">" }, "ascending"],
    ["the operands the other way, >", { swapped: true, operator: "<" }, "descending"],
    ["<=", { operator: "<=", numbers: [4, 1, 9, 2] }, "descending"],
    ["<= on numbers with repeats, no flag", { operator: "<=", flag: null, numbers: [4, 4, 1, 9, 1] }, "descending"],
    ["everything renamed", { array: "liczby", counter: "i", flag: "zamieniono" }, "ascending"],
    ["a do-while", { outer: "do-while" }, "ascending"],
    ["a while inside a while", { inner: "while" }, "ascending"],
    ["a while inside a do-while, descending", { inner: "while", outer: "do-while", operator: "<" }, "descending"],
    ["two for loops, no flag", { flag: null }, "ascending"],
    ["the exchange by hand", { exchange: "hand" }, "ascending"],
    ["two cells", { numbers: [99, -23] }, "ascending"],
    ["ten cells", { numbers: [99, -23, 34, 2, 121, 98, 0, 57, -8, 13] }, "ascending"],
    ["already sorted", { numbers: [1, 2, 3, 4] }, "ascending"],
  ];

  for (const [what, shape, order] of ROWS) {
    it(`are followed whatever they are: ${what}`, () => {
      const { recording, at } = sort(shape);
      const run = new Run(recording);
      const array = shape.array ?? "tablica";
      const counter = shape.counter ?? "licznik";
      const operator = shape.swapped ? mirror(shape.operator ?? ">") : (shape.operator ?? ">");
      same(
        [run.roles.array.name, run.roles.comparison, run.roles.inner.line, run.roles.outer?.line, run.roles.order],
        [array, { line: at.if, operator }, at.inner, at.outer, order],
        `${what}: the roles`,
      );
      same(
        run.roles.flag?.name ?? null,
        shape.flag === undefined ? "czyKolejnyPrzebieg" : shape.flag,
        `${what}: the flag`,
      );
      const made = comparisonsOf(recording, at.if, array, counter);
      same(
        run.comparisons.map((c) => c.step),
        made.map((c) => c.step),
        `${what}: the steps of the comparisons`,
      );
      for (const [n, c] of run.comparisons.entries()) {
        const { j, before, after } = made[n];
        const indexes = shape.swapped ? [j + 1, j] : [j, j + 1];
        same(
          c.operands,
          indexes.map((index) => ({ index, value: before[index] })),
          `${what}: comparison ${c.number}'s operands`,
        );
        same(c.held, holds(operator, before[indexes[0]], before[indexes[1]]), `${what}: comparison ${c.number} held`);
        same(c.exchanged, exchangedAt(j, before, after), `${what}: comparison ${c.number} exchanged`);
        const written = c.exchanged ? [] : before.flatMap((v, i) => (after[i] !== v ? [[i, after[i]]] : []));
        same(c.written, written, `${what}: the cells comparison ${c.number} wrote otherwise`);
        const asked = questions(run).find((q) => q.kind === "exchange" && q.step === c.step);
        if (asked) {
          same(
            [asked.answer, asked.held, asked.written],
            [c.exchanged, c.held, written],
            `${what}: the question at step ${c.step}`,
          );
        }
      }
      // A round of the inner loop: a stop at its first line, from outside its lines.
      const inside = (step) => step && at.inner <= step.line && step.line <= at.innerEnd;
      const rounds = recording.steps.filter((step, k) => step.line === at.inner && !inside(recording.steps[k - 1]));
      same(run.passes.length, rounds.length, `${what}: the passes, one for each round of the inner loop`);
      same(
        run.passes.map((p) => recording.steps[p.enters].line),
        rounds.map(() => at.inner),
        `${what}: where each pass enters the inner loop`,
      );
      const last = recording.steps.at(-1).variables[array];
      same(run.sorted, inOrder(last, order), `${what}: whether it counts as sorted`);
      same(run.faults, [], `${what}: the faults`);
    });
  }

  it("tick only cells that hold their sorted numbers for good, and only at a pass's end", () => {
    for (const [what, shape, order] of ROWS) {
      const { recording } = sort(shape);
      const run = new Run(recording);
      const steps = timeline(run);
      const cellsAt = (k) => steps[k].tablica;
      const target = sorted(run.first, order);
      const ends = new Set(run.passes.map((p) => p.ends));
      let firstSorted = null;
      steps.forEach((step, k) => {
        if (k && step.finished !== steps[k - 1].finished) {
          assert.ok(ends.has(k), `${what}: the ticks change at step ${k}, where no pass ends`);
        }
        for (let i = cellsAt(k)?.length - step.finished; i < (cellsAt(k)?.length ?? 0); i++) {
          assert.ok(cellsAt(k)[i] === target[i], `${what}: cell ${i} ticked at step ${k} holds no sorted number`);
          const moved = steps.slice(k).findIndex((later) => later.tablica[i] !== cellsAt(k)[i]);
          assert.ok(moved < 0, `${what}: cell ${i} ticked at step ${k} changes ${moved} steps later`);
        }
        if (firstSorted === null && ends.has(k) && inOrder(cellsAt(k), order)) {
          firstSorted = k;
        }
      });
      same(steps[firstSorted].finished, run.first.length, `${what}: the ticks once a pass leaves the array sorted`);
    }
  });

  it("name each fault, the step it is found at and the line to change", () => {
    const cases = [
      // what, the shape, [kind, the step it is found at, the line to change], the facts it must hold
      [
        "the bound one too small",
        { bound: 3 },
        ["unsorted", "last", "inner"],
        { never: [4, 5], value: 4, test: "licznik <= 3" },
      ],
      [
        "no loop repeating the pass",
        { outer: "none", flag: null, numbers: [4, 3, 2, 1] },
        ["unsorted", "last", "inner"],
        { never: null, once: true, value: 3, failed: "3 <= 2" },
      ],
      [
        "the bound one too large",
        { bound: 5 },
        ["outside", "last", "inner"],
        { index: 6, counter: { name: "licznik", value: 5 } },
      ],
      [
        "an exchange that loses a number",
        { exchange: "lost" },
        ["lost", "first write", "first"],
        { replaced: 99, value: -23 },
      ],
      [
        "the flag never set to false",
        { reset: false },
        ["endless", "first sorted pass", "outer"],
        { neverFalse: true },
      ],
      [
        ">= on equal numbers",
        { operator: ">=", numbers: [3, 1, 3, 2, 5, 4] },
        ["endless", "first sorted pass", "if"],
        { neverFalse: false, missing: null },
      ],
    ];
    for (const [what, shape, [kind, when, line], holding] of cases) {
      const { recording, at } = sort(shape);
      const run = new Run(recording);
      const steps = recording.steps;
      const found = {
        last: steps.length - 1,
        "first write": steps.findIndex((step, k) => k && steps[k - 1].line === at.first),
        // The first pass that changed nothing and left the array in order.
        "first sorted pass": run.passes.find((p) => {
          const [from, to] = [steps[p.enters].variables.tablica, steps[p.ends]?.variables.tablica];
          return to !== undefined && isDeepStrictEqual(from, to) && inOrder(to, "ascending");
        })?.ends,
      }[when];
      same(
        run.faults.map((f) => [f.kind, f.step, faultLine(run, f)]),
        [[kind, found, at[line]]]
          .concat(kind === "lost" ? [["unsorted", steps.length - 1, null]] : [])
          .slice(0, run.faults.length),
        `${what}: the faults`,
      );
      for (const [key, value] of Object.entries(holding)) {
        same(run.faults[0].facts[key], value, `${what}: the fault's ${key}`);
      }
      // What each comparison wrote where its two did not change places, as the question has it too.
      const made = comparisonsOf(recording, at.if, "tablica", "licznik");
      for (const [n, c] of run.comparisons.entries()) {
        const { before, after } = made[n];
        const written = c.exchanged ? [] : before.flatMap((v, i) => (after[i] !== v ? [[i, after[i]]] : []));
        const asked = questions(run).find((q) => q.kind === "exchange" && q.step === c.step);
        same([c.written, asked?.written ?? written], [written, written], `${what}: what comparison ${c.number} wrote`);
      }
      const told = timeline(run);
      for (let k = run.faults[0].step + 1; k < told.length; k++) {
        assert.ok(
          told[k].facts.standing.some((e) => e.fault === run.faults[0]),
          `${what}: the fault found at step ${run.faults[0].step} does not stand at step ${k}`,
        );
      }
      same(told[run.faults[0].step].facts.standing.includes(run.faults[0]), false, `${what}: standing at its own step`);
    }
  });

  it("tell the do-while's test where it is written, and each of its rounds", () => {
    const { recording, at } = sort({ outer: "do-while" });
    const run = new Run(recording);
    const steps = timeline(run);
    const tests = recording.steps.flatMap((step, k) => (step.line === at.outer ? [k] : []));
    for (const k of tests) {
      same([steps[k].first, steps[k].last], [at.close, at.close], `the lines shown at the test, step ${k}`);
      same(event(steps, "statement", k).line, at.close, `the statement told at step ${k}`);
      const test = event(steps, "loop-test", k + 1);
      same(
        [test.kind, test.line, test.held],
        ["do-while", at.close, recording.steps[k].variables.czyKolejnyPrzebieg],
        `the test told at step ${k + 1}`,
      );
    }
    same(
      run.passes[0].begins,
      recording.steps.findIndex((step) => step.line === at.reset),
      "the first pass begins at its body",
    );
    const end = recording.steps.findIndex(
      (step, k) => k && recording.steps[k - 1].line === at.outer && step.line === at.return,
    );
    same(
      events(steps[end], "loop-ended").map((e) => [e.kind, e.line, e.opens]),
      [["do-while", at.close, at.outer]],
      `the loop told ended at step ${end}`,
    );
  });
});

describe("small runs", () => {
  // A sort of two numbers, laid out as main.cpp lays out its sort.
  const LINES = `int main()
{
    bool czyKolejnyPrzebieg = true;
    while (czyKolejnyPrzebieg) {
        czyKolejnyPrzebieg = false;
        for (int licznik = 0; licznik <= 0; licznik++) {
            if (tablica[licznik] > tablica[licznik + 1]) {
                std::swap(tablica[licznik], tablica[licznik + 1]);
                czyKolejnyPrzebieg = true;
            }
        }
    }
    return 0;
}`.split("\n");

  // A recording of the steps, each [line, tablica, licznik, flag] and maybe an
  // object of other variables: licznik given as null is out of scope.
  function recording(steps, { lines = LINES, stopped = null } = {}) {
    return {
      source: "main.cpp",
      lines,
      steps: steps.map(([line, tablica, licznik, flag, others = {}]) => ({
        line,
        variables: { czyKolejnyPrzebieg: flag, tablica, ...(licznik === null ? {} : { licznik }), ...others },
        written: 0,
      })),
      output: "",
      status: stopped ? null : 0,
      stopped,
    };
  }

  it("start from the numbers the array holds when the sort begins, past those it held before", () => {
    const { recording, at } = sort({ numbers: [5, 1, 4] });
    // The cells are filled one by one before the sort, as reads would fill them.
    const filling = [
      [0, 0, 0],
      [5, 0, 0],
      [5, 1, 0],
    ].map((cells) => ({ line: at.array, variables: { czyKolejnyPrzebieg: true, tablica: cells }, written: 0 }));
    const steps = [...recording.steps.slice(0, 2), ...filling, ...recording.steps.slice(2)];
    const run = new Run({ ...recording, steps });
    same([run.first, run.faults, run.sorted], [[5, 1, 4], [], true], "the numbers the sort starts from, no fault");
    const told = timeline(run);
    for (const k of [3, 4]) {
      same(
        event(told, "cells", k),
        {
          event: "cells",
          array: "tablica",
          cells: [[k - 3, steps[k].variables.tablica[k - 3], null]],
          twice: [],
          times: {},
          waiting: [],
        },
        `the cell given its number at step ${k}, before the sort`,
      );
    }
    same(run.passes.at(-1).finished, 3, "the cells ticked at the end");
  });

  it("begin a pass with no test before it where its round of the inner loop starts", () => {
    const steps = [
      [6, [1, 2], null, false],
      [7, [1, 2], 0, false],
      [6, [1, 2], 0, false],
      [13, [1, 2], null, false],
    ];
    const run = new Run(recording(steps));
    same([run.passes[0].begins, run.passes[0].ends], [0, 3], "the steps at which the pass begins and ends");
  });

  it("tell a variable's value and a hand-written exchange cell by cell, with where each number came from", () => {
    const lines = [
      ...LINES.slice(0, 7),
      "                int pomocnicza;",
      "                pomocnicza = tablica[licznik];",
      "                tablica[licznik] = tablica[licznik + 1];",
      "                tablica[licznik + 1] = pomocnicza;",
      "                czyKolejnyPrzebieg = true;",
      ...LINES.slice(9),
    ];
    const steps = [
      [4, [2, 1], null, true],
      [5, [2, 1], null, true],
      [6, [2, 1], null, false],
      [7, [2, 1], 0, false],
      [8, [2, 1], 0, false, { pomocnicza: null }],
      [9, [2, 1], 0, false, { pomocnicza: null }],
      [10, [2, 1], 0, false, { pomocnicza: 2 }],
      [11, [1, 1], 0, false, { pomocnicza: 2 }],
      [12, [1, 2], 0, false, { pomocnicza: 2 }],
      [6, [1, 2], 0, true],
      [16, [1, 2], null, true],
    ];
    const told = timeline(new Run(recording(steps, { lines })));
    const cases = [
      [6, "assigned", { event: "assigned", name: "pomocnicza", value: 2, again: false }],
      [
        7,
        "cells",
        {
          event: "cells",
          array: "tablica",
          cells: [[0, 1, { index: 1 }]],
          twice: [1],
          times: { 1: 2 },
          waiting: [[2, "pomocnicza"]],
        },
      ],
      [
        8,
        "finished",
        {
          event: "finished",
          cell: [1, 2, { name: "pomocnicza" }],
          array: "tablica",
          positions: [0, 1],
          values: [1, 2],
        },
      ],
      [9, "flag", { event: "flag", name: "czyKolejnyPrzebieg", value: true, again: false, created: false }],
      [9, "gone", { event: "gone", name: "pomocnicza" }],
    ];
    for (const [k, kind, wanted] of cases) {
      same(event(told, kind, k), wanted, `the ${kind} event at step ${k}`);
    }
    same(
      [4, 5, 6, 10].map((k) => told[k].absent.pomocnicza),
      ["not-created", "not-yet", undefined, "gone"],
      "why pomocnicza has no value",
    );
  });

  it("are shown step by step where the code holds no sort that can be followed", () => {
    const noLoop = ["int main()", "{", "    if (t[0] > t[1]) std::swap(t[0], t[1]);", "    return 0;", "}"];
    const inFunction = [
      "void f(int t[])",
      "{",
      "    for (int i = 0; i < 1; i++)",
      "        if (t[i] > t[i + 1]) t[i] = 0;",
      "}",
      ...noLoop.map((l) => l.replace("if (t[0] > t[1])", "if (t[0])")),
    ];
    const cases = [
      [
        "no comparison of two cells",
        LINES.map((l) => l.replace("tablica[licznik + 1]) {", "2) {")),
        { what: "comparison", line: 7 },
      ],
      ["a comparison in no loop", noLoop, { what: "inner", line: 3 }],
      ["a sort in a function with no step recorded in it", inFunction, { what: "recorded", line: 4, function: "f" }],
      ["an array of one cell", LINES, { what: "array", line: 7, name: "tablica" }, [1]],
      ["an array the recording does not show", LINES, { what: "unseen", line: 7, name: "tablica" }, null],
    ];
    for (const [what, lines, missing, cells = [2, 1]] of cases) {
      const steps = [
        [3, null, null, null],
        [4, cells, null, true, { t: cells }],
        [13, cells, null, true, { t: cells }],
      ];
      const run = new Run(recording(steps, { lines }));
      same(run.missing, missing, `${what}: what is missing`);
      same([run.roles, run.totals(), run.faults], [null, [0, 0, 0], []], `${what}: no sort's work`);
      const told = timeline(run);
      same(told.length, steps.length, `${what}: the steps shown`);
      same(
        told.map((step) => step.tablica),
        [null, null, null],
        `${what}: no array followed`,
      );
      same(told[1].variables.tablica ?? null, cells, `${what}: the array shown as a variable`);
    }
  });
});

describe("a sort in a function of the program's own", () => {
  // sortuj sorts main's liczby through its parameter t, and zamien exchanges
  // two cells through references.
  const lines = [
    "void zamien(int &a, int &b)",
    "{",
    "    int c = a;",
    "    a = b;",
    "    b = c;",
    "}",
    "void sortuj(int t[], int n)",
    "{",
    "    for (int i = 0; i < n - 1; i++)",
    "        for (int j = 0; j < n - 1 - i; j++)",
    "            if (t[j] > t[j + 1])",
    "                zamien(t[j], t[j + 1]);",
    "}",
    "int main()",
    "{",
    "    int liczby[3] = {3, 1, 2};",
    "    sortuj(liczby, 3);",
    "    return 0;",
    "}",
  ];
  // The steps of the run, as the recorder follows the functions.
  function recorded() {
    const steps = [];
    const cells = [3, 1, 2];
    const main = (line, shown) => ({ function: "main", line, variables: { liczby: shown ? [...cells] : null } });
    const stop = (frames) => {
      const own = frames[frames.length - 1];
      const step = { line: own.line, variables: own.variables, written: 0 };
      if (frames.length > 1) {
        Object.assign(step, { function: own.function, callers: frames.slice(0, -1) });
      }
      if (own.function === "sortuj") {
        step.views = { t: "liczby" };
      }
      steps.push(step);
    };
    stop([main(16, false)]);
    stop([main(17, true)]);
    const sortuj = (line, i, j) => ({ function: "sortuj", line, variables: { t: [...cells], n: 3, i, j } });
    for (let i = 0; i < 2; i++) {
      stop([main(17, true), sortuj(9, i, undefined)]);
      for (let j = 0; j < 2 - i; j++) {
        stop([main(17, true), sortuj(j ? 10 : 10, i, j ? j - 1 : null)]);
        stop([main(17, true), sortuj(11, i, j)]);
        if (cells[j] > cells[j + 1]) {
          stop([main(17, true), sortuj(12, i, j)]);
          const frames = (line, c) => [
            main(17, true),
            sortuj(12, i, j),
            { function: "zamien", line, variables: { a: cells[j], b: cells[j + 1], c } },
          ];
          stop(frames(3, null));
          const kept = cells[j];
          stop(frames(4, kept));
          cells[j] = cells[j + 1];
          stop(frames(5, kept));
          cells[j + 1] = kept;
          stop(frames(6, kept));
        }
      }
      stop([main(17, true), sortuj(10, i, 1 - i)]);
    }
    stop([main(17, true), sortuj(13, undefined, undefined)]);
    stop([main(18, true)]);
    stop([main(19, true)]);
    for (const step of steps) {
      for (const frame of [step, ...(step.callers ?? [])]) {
        for (const [name, value] of Object.entries(frame.variables)) {
          if (value === undefined) {
            delete frame.variables[name];
          }
        }
      }
    }
    return { source: "main.cpp", lines, steps, output: "", status: 0, stopped: null };
  }
  const recording = recorded();
  const run = new Run(recording);
  const told = timeline(run);

  it("follows the array through the parameter that shows it", () => {
    same(
      [run.roles.array, run.roles.comparison, run.roles.inner, run.roles.outer, run.roles.flag, run.roles.order],
      [
        { name: "t", function: "sortuj" },
        { line: 11, operator: ">" },
        { line: 10, kind: "for" },
        { line: 9, kind: "for" },
        null,
        "ascending",
      ],
      "the roles",
    );
    recording.steps.forEach((step, k) => {
      const frames = [...(step.callers ?? []), step];
      const shown = frames.find((f) => f.function === "sortuj")?.variables.t ?? frames[0].variables.liczby;
      same(run.steps[k].tablica, shown, `the array at step ${k}`);
    });
    same([run.totals(), run.sorted, run.last], [[2, 3, 2], true, [1, 2, 3]], "the work and the end");
  });

  it("tells the calls and returns, and the array by the name its code uses", () => {
    const calls = told.flatMap((step, k) => events(step, "entered").map((e) => [k, e.function, e.line]));
    const into = recording.steps.flatMap((step, k) =>
      k && (step.callers?.length ?? 0) > (recording.steps[k - 1].callers?.length ?? 0)
        ? [[k, step.function, recording.steps[k - 1].line]]
        : [],
    );
    same(calls, into, "the calls told");
    const back = told.flatMap((step, k) => events(step, "left").map((e) => [k, e.function]));
    same(
      back.map(([, fn]) => fn),
      ["zamien", "zamien", "sortuj"],
      "the functions left",
    );
    for (const c of run.comparisons) {
      same(event(told, "compare", c.step).array, "t", `the array's name at comparison ${c.number}`);
    }
    same(event(told, "initialised", 1).array, "liczby", "the array's name in main");
    same(
      told.map((step) => step.function).filter((fn, k, all) => fn !== all[k - 1]),
      ["main", "sortuj", "zamien", "sortuj", "zamien", "sortuj", "main"],
      "the functions stepped in",
    );
    same(Object.keys(names(run, "zamien")), ["a", "b", "c"], "zamien's variables");
    same(Object.keys(names(run, "sortuj")), ["n", "i", "j"], "sortuj's variables, the array left out");
  });

  it("shows the sort's counter where the step is in a function it calls", () => {
    recording.steps.forEach((step, k) => {
      const sortuj = [...(step.callers ?? []), step].find((f) => f.function === "sortuj");
      const j = sortuj?.variables.j;
      same(
        told[k].counter,
        typeof j === "number"
          ? { name: "j", value: j }
          : sortuj?.variables.i === undefined
            ? null
            : { name: "i", value: sortuj.variables.i },
        `the counter at step ${k}`,
      );
    });
  });

  it("counts the exchange a function makes once both cells hold their new values", () => {
    for (const c of run.comparisons.filter((c) => c.exchanged)) {
      const done = recording.steps.findIndex(
        (step, k) => k > c.step && isDeepStrictEqual(run.steps[k].tablica, c.after),
      );
      same(c.done, done, `the step at which comparison ${c.number}'s exchange is done`);
      same(told[c.done].function, "zamien", `the function that finishes comparison ${c.number}'s exchange`);
    }
  });
});

describe("numbers read from the input", () => {
  const lines = [
    "int main()",
    "{",
    "    int t[3];",
    "    for (int k = 0; k < 3; k++)",
    "        std::cin >> t[k];",
    "    std::cin.get();",
    "    return 0;",
    "}",
  ];
  // The program's steps as it reads the input: the cells that the reads filled,
  // a failed read leaving 0.
  function recorded(input) {
    const numbers = input.match(/[+-]?\d+/g) ?? [];
    const steps = [{ line: 3, variables: { t: null }, written: 0 }];
    const cells = [0, 0, 0];
    for (let k = 0; k < 3; k++) {
      steps.push({ line: 4, variables: { t: [...cells], k: k ? k - 1 : null }, written: 0 });
      steps.push({ line: 5, variables: { t: [...cells], k }, written: 0 });
      cells[k] = k < numbers.length ? Number(numbers[k]) : 0;
    }
    steps.push({ line: 4, variables: { t: [...cells], k: 2 }, written: 0 });
    steps.push(
      { line: 6, variables: { t: [...cells] }, written: 0 },
      { line: 7, variables: { t: [...cells] }, written: 0 },
    );
    return { source: "main.cpp", lines, steps, output: "", status: 0, stopped: null, input };
  }

  it("takes each read's text from where the recording says the reads had got to", () => {
    const recording = recorded("7 -2 5\n");
    // As counted at each stop, the space after a number taken with it (as std::ws would): nothing, then 2, 5 and
    // 6 bytes after the reads, 7 after get().
    const counts = [0, 2, 5, 6, 7];
    let reads = 0;
    for (const [k, step] of recording.steps.entries()) {
      reads += k && [5, 6].includes(recording.steps[k - 1].line) ? 1 : 0;
      step.read = counts[reads];
    }
    const told = timeline(new Run(recording)).flatMap((step) => events(step, "input").map((e) => e.text));
    same(told, ["7 ", "-2 ", "5", "\n"], "the text each read took");
  });

  it("tells what each read took, and where the input ran out", () => {
    const cases = [
      // the input, what each of the four reads told: [event, values or how]
      [
        "7 -2 5\n",
        [
          ["input", [7]],
          ["input", [-2]],
          ["input", [5]],
          ["input", []],
        ],
      ],
      [
        "7 -2",
        [
          ["input", [7]],
          ["input", [-2]],
          ["no-input", "numbers"],
          ["no-input", "get"],
        ],
      ],
      [
        "",
        [
          ["no-input", "numbers"],
          ["no-input", "numbers"],
          ["no-input", "numbers"],
          ["no-input", "get"],
        ],
      ],
      [
        "x 1",
        [
          ["no-input", "numbers"],
          ["no-input", "numbers"],
          ["no-input", "numbers"],
          ["no-input", "get"],
        ],
      ],
    ];
    for (const [input, wanted] of cases) {
      const recording = recorded(input);
      const told = timeline(new Run(recording));
      const reads = recording.steps.flatMap((step, k) =>
        k && [5, 6].includes(recording.steps[k - 1].line) ? [k] : [],
      );
      same(
        reads.map((k) => {
          const [e] = [...events(told[k], "input"), ...events(told[k], "no-input")];
          return [e.event, e.event === "input" ? e.values : e.how];
        }),
        wanted,
        `the reads of ${JSON.stringify(input)}`,
      );
      same(
        reads.map((k) => event(told, "wait", k - 1).out),
        wanted.map(([kind]) => kind === "no-input"),
        `whether each wait of ${JSON.stringify(input)} finds the input run out`,
      );
    }
  });
});

describe("the console: the output so far, and the input a whole line at a time as the program reads it", () => {
  // main.cpp of the saved run, with two reads of std::cin before its output; the input is two lines.
  const saved = JSON.parse(readFileSync(new URL("../recording.json", import.meta.url), "utf8"));
  const input = "5 4\n7\n";
  const at = [
    // [read, written, what the console shows]
    [0, 0, ""],
    [1, 0, "5 4\n"],
    [3, 0, "5 4\n"],
    [5, 3, "5 4\nabc7\n"],
    [6, 4, "5 4\nabc7\nd"],
  ];
  const recording = {
    ...saved,
    input,
    output: "abcd",
    status: 0,
    stopped: null,
    steps: at.map(([read, written]) => ({ line: saved.steps[0].line, variables: {}, written, read })),
  };
  const shown = timeline(new Run(recording)).map((step) => step.console);
  at.forEach(([read, written, expected], k) => {
    it(`step ${k + 1}, with ${read} bytes read and ${written} written`, () => {
      assert.equal(shown[k], expected, `the console shows ${JSON.stringify(shown[k])}`);
    });
  });
});
