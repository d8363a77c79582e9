// The model of a run and each step's facts, on the saved recording of the
// built-in run and on small recordings written out here: passes, comparisons
// and exchanges read off the steps, the faults of a run, and the events that
// the page tells, each checked against the recording itself.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { isDeepStrictEqual } from "node:util";
import { Failure } from "../../tools/aids/source.mjs";
import { Run, faultLine, questions, timeline } from "../../tools/aids/model.mjs";

const BUILT_IN = JSON.parse(readFileSync(new URL("../recording.json", import.meta.url), "utf8"));

// A failure says what it is about and both values, on one line.
function same(got, wanted, what) {
  assert.ok(isDeepStrictEqual(got, wanted), `${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(wanted)}`);
}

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
// object of other variables: a variable given as null is in scope with no
// value yet, but for licznik, which is out of scope then.
function recording(steps, { lines = LINES, stopped = null, output = "" } = {}) {
  return {
    source: "main.cpp",
    lines,
    steps: steps.map(([line, tablica, licznik, flag, others = {}, written = 0]) => ({
      line,
      variables: { czyKolejnyPrzebieg: flag, tablica, ...(licznik === null ? {} : { licznik }), ...others },
      written,
    })),
    output,
    status: stopped ? null : 0,
    stopped,
  };
}

// The steps of one pass over two numbers from the while loop's test; after,
// where given, is tablica once exchanged.
function onePass(tablica, after = null) {
  const steps = [
    [4, tablica, null, true],
    [5, tablica, null, true],
    [6, tablica, null, false],
    [7, tablica, 0, false],
  ];
  if (after !== null) {
    steps.push([8, tablica, 0, false], [9, after, 0, false], [6, after, 0, true]);
  } else {
    steps.push([6, tablica, 0, false]);
  }
  return [...steps, [4, after ?? tablica, null, after !== null]];
}

const END = [13, [1, 2], null, false];
const ORDERED = [...onePass([1, 2]), END];
const EXCHANGED = [...onePass([2, 1], [1, 2]).slice(0, -1), ...onePass([1, 2]), END];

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

const vars = (k) => BUILT_IN.steps[k].variables;

describe("the built-in run", () => {
  const run = new Run(BUILT_IN);
  const steps = timeline(run);
  const size = BUILT_IN.steps.at(-1).variables.tablica.length;
  // Where licznik leaves the sort's loop, past its last pair: a pass ends.
  const ends = BUILT_IN.steps.flatMap((_, k) =>
    k && vars(k - 1).licznik === size - 2 && vars(k).licznik === undefined ? [k] : [],
  );
  const compared = BUILT_IN.steps.flatMap((step, k) => (step.line === run.source.comparison() ? [k] : []));

  it("does its work in three passes of five comparisons", () => {
    same(run.totals(), [3, 15, 6], "the totals");
    same(
      run.passes.map((p) => p.comparisons.length),
      [5, 5, 5],
      "the comparisons of each pass",
    );
    same(
      run.passes.map((p) => p.exchanges),
      [4, 2, 0],
      "the exchanges of each pass",
    );
    same(
      run.passes.map((p) => p.clean),
      [false, false, true],
      "the clean passes",
    );
    same(run.first, [99, -23, 34, 2, 121, 98], "tablica at first");
    same(run.last, [-23, 2, 34, 98, 99, 121], "tablica at the end");
    same(run.sorted, true, "whether it is sorted");
    same(run.faults, [], "the faults");
    same(run.counts(BUILT_IN.steps.length - 1), [3, 15, 6], "the counts at the last step");
    same(run.counts(0), [0, 0, 0], "the counts at the first step");
  });

  it("compares neighbours and exchanges them where they are out of order", () => {
    same(
      run.comparisons.map((c) => c.step),
      compared,
      "the steps of the comparisons",
    );
    for (const c of run.comparisons) {
      const [left, right] = [vars(c.step).tablica[c.left], vars(c.step).tablica[c.left + 1]];
      same(c.left, vars(c.step).licznik, `comparison ${c.number}'s left position`);
      same(c.exchanged, left > right, `whether comparison ${c.number} of ${left} and ${right} exchanges`);
      same(run.comparisonAt(c.step), c, `the comparison at step ${c.step}`);
      same(run.pairAt(c.step), c, `the pair at step ${c.step}`);
      if (c.exchanged) {
        assert.ok(c.done > c.step, `comparison ${c.number}'s exchange is done at step ${c.done}, before its if`);
        same(
          vars(c.done).tablica,
          c.after,
          `tablica at step ${c.done}, where comparison ${c.number}'s exchange is done`,
        );
        same(vars(c.done - 1).tablica, c.before, `tablica before step ${c.done}`);
        same(run.exchangeDoneAt(c.done), c, `the exchange done at step ${c.done}`);
      }
    }
  });

  it("begins each pass at the while loop's test and ends it past its last pair", () => {
    same(
      run.passes.map((p) => p.ends),
      ends,
      "the steps at which the passes end",
    );
    for (const p of run.passes) {
      const test = BUILT_IN.steps[p.begins - 1];
      assert.ok(run.source.whileTest(test.line), `pass ${p.number} begins after line ${test.line}, not the while test`);
      same(test.variables.czyKolejnyPrzebieg, true, `the flag at the test that begins pass ${p.number}`);
      assert.ok(p.begins < p.comparisons[0].step, `pass ${p.number} begins after its first comparison`);
      same(run.passEndingAt(p.ends), p, `the pass ending at step ${p.ends}`);
    }
  });

  it("counts the last p cells as finished after pass p, changing only where a pass ends", () => {
    const finished = steps.map((step) => step.finished);
    const changes = finished.flatMap((n, k) => (k && n !== finished[k - 1] ? [k] : []));
    same(changes, ends, "the steps at which the finished cells change");
    same(
      ends.map((k) => finished[k]),
      [1, 2, size],
      "the finished cells after each pass",
    );
    same(finished[ends[0] - 1], 0, "the finished cells before the first pass ends");
    same(stepsWith(steps, "pass-ended"), ends, "the steps with a pass-ended event");
    for (const [p, k] of ends.entries()) {
      const ended = event(steps, "pass-ended", k);
      same([ended.pass, ended.finished, ended.size], [p + 1, finished[k], size], `pass-ended at step ${k}`);
      same(ended.flag, vars(k).czyKolejnyPrzebieg, `the flag told at step ${k}`);
      same(ended.values, p === 2 ? vars(k).tablica : undefined, `the values told at step ${k}`);
    }
  });

  it("tells each step's comparison, answer and exchange as the recording has them", () => {
    for (const k of compared) {
      const { licznik, tablica } = vars(k);
      const compare = event(steps, "compare", k);
      same(compare.positions, [licznik, licznik + 1], `the positions compared at step ${k}`);
      same(compare.values, tablica.slice(licznik, licznik + 2), `the values compared at step ${k}`);
      const answer = event(steps, "answer", k + 1);
      const exchange = tablica[licznik] > tablica[licznik + 1];
      same([answer.exchange, answer.met], [exchange, exchange], `the answer at step ${k + 1}`);
      same(steps[k].pair, { left: licznik, exchanged: false }, `the pair at step ${k}`);
    }
    const exchanged = BUILT_IN.steps.flatMap((_, k) =>
      k && vars(k).tablica && vars(k - 1).tablica && !isDeepStrictEqual(vars(k).tablica, vars(k - 1).tablica)
        ? [k]
        : [],
    );
    same(stepsWith(steps, "exchanged"), exchanged, "the steps with an exchanged event");
    for (const k of exchanged) {
      const changed = vars(k).tablica.flatMap((v, i) => (v !== vars(k - 1).tablica[i] ? [i] : []));
      same(event(steps, "exchanged", k).positions, changed, `the positions exchanged at step ${k}`);
      same(steps[k].changed, changed, `the cells changed at step ${k}`);
      same(steps[k].pair.exchanged, true, `the pair at step ${k} is exchanged`);
    }
  });

  it("tells licznik's changes as the recording has them", () => {
    for (const [k, step] of steps.entries()) {
      const [was, is] = k ? [vars(k - 1).licznik ?? null, vars(k).licznik ?? null] : [null, null];
      const kinds = ["incremented", "declared", "loop-ended"].filter((kind) => events(step, kind).length);
      const wanted =
        was === is
          ? []
          : is === null
            ? ["loop-ended"]
            : was !== null && is === was + 1
              ? ["incremented"]
              : ["declared"];
      same(kinds, wanted, `licznik's events at step ${k}, from ${was} to ${is}`);
      if (wanted.length && is !== null) {
        same(event(steps, wanted[0], k).value, is, `licznik's value told at step ${k}`);
      }
    }
  });

  it("tells where a comparison's right cell is in its place already", () => {
    // After pass p, the cells from size - [1, 2, 6][p - 1] on are in place.
    const placed = (k) => size - ([0, 1, 2, size][ends.filter((end) => end <= k).length] ?? size);
    for (const k of compared) {
      const { licznik, tablica } = vars(k);
      const answer = event(steps, "answer", k + 1);
      const inPlace = licznik + 1 >= placed(k) && tablica[licznik] <= tablica[licznik + 1];
      same(
        answer.finished,
        inPlace ? true : undefined,
        `whether the answer at step ${k + 1} says the right cell is in place`,
      );
      same(answer.comparisonRight, inPlace ? licznik + 1 : undefined, `the right cell told at step ${k + 1}`);
    }
  });

  it("tells a statement over lines 14 to 16 once, and where gdb stops again within it", () => {
    const at = (line) => BUILT_IN.steps.findIndex((step) => step.line === line);
    const [first, second] = [at(15), at(16)];
    same(second, first + 1, "the steps at lines 15 and 16");
    const statement = event(steps, "statement", first);
    same([statement.lines, statement.part], [[14, 16], true], `the statement at step ${first}`);
    same(event(steps, "continues", second).line, 16, `the statement going on at step ${second}`);
    same([steps[second].first, steps[second].last], [14, 16], `the lines shown at step ${second}`);
  });

  it("tells the loops, the flag and the output as the recording has them", () => {
    const loopEnds = BUILT_IN.steps.flatMap((_, k) =>
      k && typeof vars(k - 1).licznik === "number" && vars(k).licznik == null ? [k] : [],
    );
    same(stepsWith(steps, "loop-ended"), loopEnds, "the steps with a loop-ended event");
    for (const k of loopEnds) {
      const value = vars(k - 1).licznik + 1;
      const ended = event(steps, "loop-ended", k);
      same(ended.value, value, `licznik's last value at step ${k}`);
      assert.ok(ended.test.startsWith(`${value} <= `), `the failed test at step ${k} is ${ended.test}`);
    }
    const written = BUILT_IN.steps.flatMap((step, k) => (k && step.written > BUILT_IN.steps[k - 1].written ? [k] : []));
    same(stepsWith(steps, "output"), written, "the steps with an output event");
    const told = written.flatMap((k) => event(steps, "output", k).lines).join("\n");
    same(told, BUILT_IN.output.trimEnd().replace(/ +\n/g, "\n").replace(/ +$/, ""), "the output told");
    const passes = steps.flatMap((step, k) => events(step, "while").map((e) => [k, e.flag, e.pass]));
    same(
      passes.map(([, flag, pass]) => [flag, pass]),
      [
        [true, 1],
        [true, 2],
        [true, 3],
        [false, undefined],
      ],
      "the while tests told",
    );
    same(
      passes.map(([k]) => k),
      [...run.passes.map((p) => p.begins), ends[2] + 1],
      "the steps with a while event",
    );
    same(event(steps, "end", BUILT_IN.steps.length - 1).status, BUILT_IN.status, "the status told at the end");
    // The steps after the statements that read the input and return, by their text in the recording.
    const after = (code) =>
      BUILT_IN.steps.flatMap((step, k) =>
        k && BUILT_IN.lines[BUILT_IN.steps[k - 1].line - 1].trim().startsWith(code) ? [k] : [],
      );
    same(stepsWith(steps, "no-input"), after("std::cin.get();"), "the steps with a no-input event");
    same(stepsWith(steps, "returned"), after("return "), "the steps with a returned event");
    same(event(steps, "returned", after("return ")[0]).status, BUILT_IN.status, "the status returned");
  });

  it("asks before each pass, comparison and pass end, in the order of the steps", () => {
    const asked = questions(run);
    same(
      asked.map((q) => q.step),
      asked.map((q) => q.step).sort((a, b) => a - b),
      "the steps of the questions",
    );
    const kinds = { "array-after-pass": 3, exchange: 15, "another-pass": 3 };
    for (const [kind, count] of Object.entries(kinds)) {
      same(asked.filter((q) => q.kind === kind).length, count, `the count of "${kind}" questions`);
    }
    for (const q of asked) {
      if (q.kind === "exchange") {
        const { licznik, tablica } = vars(q.step);
        same(q.positions, [licznik, licznik + 1], `the positions asked at step ${q.step}`);
        same(q.answer, tablica[licznik] > tablica[licznik + 1], `the answer asked at step ${q.step}`);
      } else if (q.kind === "array-after-pass") {
        same(q.answer, vars(ends[q.pass - 1]).tablica, `tablica after pass ${q.pass}, asked at step ${q.step}`);
      } else {
        const end = ends.find((k) => k === q.step + 1);
        assert.ok(end !== undefined, `"another-pass" at step ${q.step}, not before a pass's end`);
        same(q.answer, vars(end).czyKolejnyPrzebieg, `whether another pass comes, asked at step ${q.step}`);
      }
    }
  });
});

describe("small runs", () => {
  it("count passes, comparisons and exchanges", () => {
    const cases = [
      ["a run with no exchange", ORDERED, [1, 1, 0], [0], [true]],
      ["an exchange, then a pass with none", EXCHANGED, [2, 2, 1], [1, 0], [false, true]],
    ];
    for (const [what, steps, totals, made, clean] of cases) {
      const run = new Run(recording(steps));
      same(run.totals(), totals, `${what}: the totals`);
      same(
        run.passes.map((p) => p.exchanges),
        made,
        `${what}: the exchanges of each pass`,
      );
      same(
        run.passes.map((p) => p.clean),
        clean,
        `${what}: the clean passes`,
      );
      same(run.counts(steps.length - 1), totals, `${what}: the counts at the last step`);
    }
  });

  it("count an exchange once both cells hold their new values", () => {
    // By hand, through a temporary: first one cell, then the other.
    const steps = [
      ...onePass([2, 1]).slice(0, 4),
      [8, [2, 1], 0, false],
      [9, [1, 1], 0, false],
      [10, [1, 2], 0, false],
      [6, [1, 2], 0, true],
      ...onePass([1, 2]),
      END,
    ];
    const run = new Run(recording(steps));
    same(run.comparisons[0].done, 6, "the step at which the exchange is done");
    same(
      [5, 6].map((k) => run.counts(k)[2]),
      [0, 1],
      "the exchanges counted at steps 5 and 6",
    );
    same(run.totals(), [2, 2, 1], "the totals");
    const told = timeline(run);
    same(event(told, "finished", 6).cell, [1, 2], "the cell that finishes the exchange at step 6");
    same(events(told[5], "exchanged"), [], "exchanged events at step 5, halfway");
  });

  it("begin a pass with no while test at its first comparison", () => {
    const steps = [[6, [1, 2], null, false], [7, [1, 2], 0, false], [6, [1, 2], 0, false], END];
    const run = new Run(recording(steps));
    same(run.passes[0].begins, 2, "the step at which the pass begins");
    same(
      [0, 1, 2, 3].map((k) => run.counts(k)[0]),
      [0, 0, 1, 1],
      "the passes counted at each step",
    );
  });

  it("find the faults of a run", () => {
    const lost = [
      ...onePass([2, 1]).slice(0, 4),
      [8, [2, 1], 0, false],
      [9, [1, 1], 0, false],
      [6, [1, 1], 0, true],
      ...onePass([1, 1]),
      [13, [1, 1], null, false],
    ];
    const waiting = [
      ...onePass([2, 1]).slice(0, 4),
      [8, [2, 1], 0, false, { pomocnicza: 2 }],
      [9, [1, 1], 0, false, { pomocnicza: 2 }],
    ];
    const outside = { why: "outside", line: 7, name: "tablica", index: 2, size: 2 };
    // A swap that does nothing, so that the flag is set to false and to true
    // again for ever.
    const again = [
      [3, [2, 1], null, null],
      ...Array(2)
        .fill([
          [4, [2, 1], null, true],
          [5, [2, 1], null, true],
          [6, [2, 1], null, false],
          [7, [2, 1], 0, false],
          [8, [2, 1], 0, false],
          [9, [2, 1], 0, false],
          [6, [2, 1], 0, true],
        ])
        .flat(),
    ];
    const flagTrue = [
      [3, null, null, null],
      ...Array(3)
        .fill([
          [4, [2, 1], null, true],
          [6, [2, 1], null, true],
          [7, [2, 1], 0, true],
        ])
        .flat(),
    ];
    const cases = [
      // what, steps, how the recording stopped, the faults [kind, step, facts], their lines, the totals
      ["none", EXCHANGED, null, [], [], [2, 2, 1]],
      ["a value lost", lost, null, [["lost", 5, { missing: [2], extra: [1], counts: { 1: 2 } }]], [8], [2, 2, 0]],
      [
        "an end out of order",
        [...onePass([2, 1]), [13, [2, 1], null, false]],
        null,
        [["unsorted", 6, { left: 0, values: [2, 1] }]],
        [null],
        [1, 1, 0],
      ],
      [
        "stopped before an index outside",
        [...onePass([1, 2]).slice(0, 5), [7, [1, 2], 1, false]],
        outside,
        [["outside", 5, { line: 7, name: "tablica", index: 2, size: 2 }]],
        [7],
        [1, 1, 0],
      ],
      [
        "cut off with the flag never set false",
        flagTrue,
        { why: "limit", steps: 10 },
        [["endless", 9, { steps: 10, flag: 3, code: "bool czyKolejnyPrzebieg = true;", neverFalse: true }]],
        [3],
        [2, 2, 0],
      ],
      [
        "cut off in the middle of an exchange by hand",
        waiting,
        { why: "limit", steps: 6 },
        [["endless", 5, { steps: 6, flag: null, code: null, neverFalse: false }]],
        [null],
        [1, 1, 0],
      ],
      [
        "cut off with the flag set false and true again",
        again,
        { why: "limit", steps: 15 },
        [["endless", 14, { steps: 15, flag: 9, code: "czyKolejnyPrzebieg = true;", neverFalse: false }]],
        [9],
        [2, 2, 0],
      ],
    ];
    for (const [what, steps, stopped, faults, lines, totals] of cases) {
      const run = new Run(recording(steps, { stopped }));
      same(
        run.faults.map((f) => [f.kind, f.step, JSON.parse(JSON.stringify(f.facts))]),
        faults,
        `${what}: the faults`,
      );
      same(
        run.faults.map((f) => faultLine(run, f)),
        lines,
        `${what}: the faults' lines`,
      );
      same(run.totals(), totals, `${what}: the totals`);
      same(run.sorted, faults.length === 0, `${what}: whether it counts as sorted`);
      const told = timeline(run);
      const last = steps.length - 1;
      same(
        events(told[last], stopped ? "stopped" : "end").length,
        1,
        `${what}: the ${stopped ? "stopped" : "end"} event at the last step`,
      );
      if (stopped) {
        same(run.passes.at(-1).ends, null, `${what}: the end of the pass cut off`);
      }
      for (const f of run.faults) {
        same(event(told, "fault", f.step).fault, f, `${what}: the fault event at step ${f.step}`);
        same(
          told[f.step].faults,
          [{ fault: f, line: faultLine(run, f) }],
          `${what}: the faults shown at step ${f.step}`,
        );
      }
      same(
        stepsWith(told, "fault"),
        run.faults.map((f) => f.step),
        `${what}: the steps with a fault event`,
      );
    }
  });

  it("are clean only where nothing changed tablica, and cells count as finished only while they stay", () => {
    const lost = [
      ...onePass([2, 1]).slice(0, 4),
      [8, [2, 1], 0, false],
      [9, [1, 1], 0, false],
      [6, [1, 1], 0, true],
      ...onePass([1, 1]),
      [13, [1, 1], null, false],
    ];
    const changedLater = [...EXCHANGED.slice(0, -1), [13, [1, 5], null, false]];
    const cases = [
      // what, steps, clean passes, finished cells after each pass, the step of the lost fault's cells
      ["a value lost in pass 1, not exchanged", lost, [false, true], [2, 2], 5],
      ["the last cell changed after the sort", changedLater, [false, false], [0, 0], 13],
      ["an exchange, then a pass with none", EXCHANGED, [false, true], [2, 2], null],
    ];
    for (const [what, steps, clean, finished, cellsAt] of cases) {
      const run = new Run(recording(steps));
      same(
        run.passes.map((p) => p.clean),
        clean,
        `${what}: the clean passes`,
      );
      const told = timeline(run);
      same(
        run.passes.map((p) => told[p.ends].finished),
        finished,
        `${what}: the finished cells after each pass`,
      );
      same(
        run.passes.map((p) => event(told, "pass-ended", p.ends).values),
        run.passes.map((p) => (p.clean ? steps[p.ends][1] : undefined)),
        `${what}: the values told at each pass's end`,
      );
      if (cellsAt !== null) {
        const [, old] = steps[cellsAt - 1];
        const [, now] = steps[cellsAt];
        const cells = now.flatMap((v, i) => (v !== old[i] ? [[i, v]] : []));
        same(event(told, "cells", cellsAt).cells, cells, `${what}: the cells told at step ${cellsAt}`);
      }
    }
  });

  it("keep a view from being made where the sort cannot be found", () => {
    const cases = [
      ["no licznik at the comparison", [[7, [1, 2], null, false], END], LINES, "licznik or tablica is not set"],
      [
        "two comparisons",
        [
          [3, null, null, null],
          [13, null, null, true],
        ],
        [...LINES.slice(0, 7), LINES[6], ...LINES.slice(7)],
        "2 lines with an 'if' on tablica",
      ],
    ];
    for (const [what, steps, lines, said] of cases) {
      assert.throws(
        () => new Run(recording(steps, { lines })),
        (error) => error instanceof Failure && error.message.includes(said),
        `${what}: no Failure saying "${said}"`,
      );
    }
  });
});

describe("the facts of a run's own variables", () => {
  // An exchange by hand through pomocnicza, declared with no value in the
  // for loop's body and gone at its end.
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
    ...onePass([2, 1]).slice(0, 4),
    [9, [2, 1], 0, false, { pomocnicza: null }],
    [10, [2, 1], 0, false, { pomocnicza: 2 }],
    [11, [1, 1], 0, false, { pomocnicza: 2 }],
    [12, [1, 2], 0, false, { pomocnicza: 2 }],
    [6, [1, 2], 0, true],
    ...onePass([1, 2]),
    [16, [1, 2], null, false],
  ];
  const run = new Run(recording(steps, { lines }));
  const told = timeline(run);

  it("tell how pomocnicza gets its value and where the numbers wait", () => {
    same(event(told, "assigned", 5), { event: "assigned", name: "pomocnicza", value: 2, again: false }, "step 5");
    same(
      event(told, "cells", 6),
      { event: "cells", cells: [[0, 1]], twice: [1], times: { 1: 2 }, waiting: [[2, "pomocnicza"]] },
      "step 6",
    );
    same(event(told, "finished", 7).positions, [0, 1], "the exchange finished at step 7");
    same(event(told, "gone", 8), { event: "gone", name: "pomocnicza" }, "step 8");
    same(stepsWith(told, "created"), [], "steps with a created event, where a statement assigns");
  });

  it("say why a variable has no value", () => {
    const cases = [
      [0, "unborn", "before its block"],
      [4, "not-yet", "declared with no value"],
      [5, undefined, "with its value"],
      [8, "gone", "past its block"],
    ];
    for (const [k, state, what] of cases) {
      same(told[k].absent.pomocnicza, state, `pomocnicza ${what}, step ${k}`);
      same(
        told[k].variables.pomocnicza,
        state === undefined ? steps[k][4].pomocnicza : null,
        `pomocnicza at step ${k}`,
      );
    }
  });

  it("tell a variable declared with a value as created at its declaration", () => {
    const lines = [...LINES.slice(0, 12), "    int druga = 7;", ...LINES.slice(12)];
    const steps = [
      ...ORDERED.slice(0, -1),
      [13, [1, 2], null, false, { druga: null }],
      [14, [1, 2], null, false, { druga: 7 }],
    ];
    const told = timeline(new Run(recording(steps, { lines })));
    const last = steps.length - 1;
    same(told[0].absent.druga, "unborn", "druga before its declaration is in scope");
    same(told[last - 1].absent.druga, "not-created", "druga at its declaration");
    same(event(told, "created", last), { event: "created", name: "druga", value: 7 }, `step ${last}`);
  });

  it("tell what a statement writes and what waits in the buffer", () => {
    const out = [
      "int main()",
      "{",
      "    bool czyKolejnyPrzebieg = true;",
      '    std::cout << "Zawarto\\x98\\x86: ";',
      "    std::cout << std::endl;",
      "    while (czyKolejnyPrzebieg) {",
      ...LINES.slice(4),
    ];
    const written = [
      [3, null, null, null, {}, 0],
      [4, null, null, true, {}, 0],
      [5, null, null, true, {}, 0],
      [6, [1, 2], null, true, {}, 12],
      [15, [1, 2], null, false, {}, 12],
    ];
    const steps = timeline(new Run(recording(written, { lines: out, output: "Zawartość: \n" })));
    same(event(steps, "buffered", 2), { event: "buffered", text: "Zawartość: ", first: true }, "step 2");
    same(event(steps, "output", 3).lines, ["Zawartość:"], "the output told at step 3");
    same(event(steps, "flag", 1), { event: "flag", value: true, again: false, created: true }, "step 1");
  });
});
