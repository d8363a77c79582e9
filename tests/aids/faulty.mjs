// Recordings for the tests of the words and the views: the saved recording of the built-in run, and runs gone wrong
// made from it, each with the steps at which it went wrong; the comparisons of a recording, read off its steps here
// on their own, not through the model; runs of a sort of two numbers written as a learner may write it; and the
// truth of what a text claims of two numbers.
import { readFileSync } from "node:fs";

export const ROOT = new URL("../../", import.meta.url);

export function read(path) {
  return readFileSync(new URL(path, ROOT), "utf8");
}

export const SAVED = JSON.parse(read("tests/recording.json"));

// Each comparison made: the stop at the if on tablica, licznik there, tablica there and at the next comparison (or
// at the end). A recording stopped early never ran the statement of its last stop.
export function compared(recording) {
  const line = recording.lines.findIndex((text) => /^\s*if\s*\(.*\btablica\b/.test(text)) + 1;
  const steps = recording.steps;
  const made = steps.length - (recording.stopped ? 1 : 0);
  const stops = [...steps.keys()].filter((k) => k < made && steps[k].line === line);
  return stops.map((k, n) => {
    const next = n + 1 < stops.length ? stops[n + 1] : steps.length - 1;
    const left = steps[k].variables.licznik;
    const before = steps[k].variables.tablica;
    const after = steps[next].variables.tablica;
    return { number: n + 1, step: k, left, before, after };
  });
}

// What a comparison did to tablica: "exchange" where the two compared changed places and nothing else changed.
export function change({ left, before, after }) {
  const changed = before.flatMap((v, i) => (v === after[i] ? [] : [i]));
  if (!changed.length) {
    return "none";
  }
  const swapped = changed.join() === `${left},${left + 1}` && after[left] === before[left + 1];
  return swapped && after[left + 1] === before[left] ? "exchange" : "other";
}

function copied(recording, steps) {
  return { ...structuredClone(recording), steps: structuredClone(steps) };
}

// From step from on, tablica[0] holds 7 in place of -23: a number gone and another come, and tablica out of order at
// the end.
function lost(from) {
  const steps = SAVED.steps.map((step, k) =>
    k < from || !step.variables.tablica
      ? step
      : { ...step, variables: { ...step.variables, tablica: [7, ...step.variables.tablica.slice(1)] } },
  );
  return { recording: copied(SAVED, steps), faults: [from, steps.length - 1] };
}

// The recording stops before the statement after the ninth comparison, as if it reached outside tablica.
function outside() {
  const steps = SAVED.steps.slice(0, compared(SAVED)[8].step + 2);
  const stopped = { why: "outside", line: steps.at(-1).line, name: "tablica", index: 6, size: 6 };
  return { recording: { ...copied(SAVED, steps), status: null, stopped }, faults: [steps.length - 1] };
}

// The recording stops in the third pass, as if after its most steps.
function endless() {
  const steps = SAVED.steps.slice(0, compared(SAVED)[11].step + 1);
  const stopped = { why: "limit", steps: steps.length };
  return { recording: { ...copied(SAVED, steps), status: null, stopped }, faults: [steps.length - 1] };
}

// Each run by what it is, with the steps of its faults in order.
export const RUNS = [
  { name: "the built-in run", recording: SAVED, faults: [] },
  // Told below the comparison made last by the step it was lost at, on either side of the next one.
  { name: "a number lost at the eighth comparison", ...lost(compared(SAVED)[7].step) },
  { name: "a number lost just before the eighth comparison", ...lost(compared(SAVED)[7].step - 1) },
  { name: "a run stopped before reaching outside tablica", ...outside() },
  { name: "a run stopped after its most steps", ...endless() },
];

// A sort of two numbers as a learner may write it: the condition of its if on line 7, its exchange from line 8,
// each name its own.
export function program({ array = "tablica", counter = "licznik", flag = "czyKolejnyPrzebieg", condition, exchange }) {
  const cell = (shift) => `${array}[${counter}${shift ? " + 1" : ""}]`;
  return [
    "int main()",
    "{",
    `    bool ${flag} = true;`,
    `    while (${flag}) {`,
    `        ${flag} = false;`,
    `        for (int ${counter} = 0; ${counter} <= 0; ${counter}++) {`,
    `            if (${condition(cell(0), cell(1))}) {`,
    ...(exchange ?? [`std::swap(${cell(0)}, ${cell(1)});`]).map((statement) => `                ${statement}`),
    `                ${flag} = true;`,
    "            }",
    "        }",
    "    }",
    "    return std::cout ? 0 : 1;",
    "}",
  ];
}

// What gdb would record of that program sorting the two numbers, pass after pass, with the exchange done by
// std::swap at one stop: each step {line, variables, written}. A run that goes on after three passes is cut there.
export function recorded(
  numbers,
  { array = "tablica", counter = "licznik", flag = "czyKolejnyPrzebieg", operator, first },
) {
  const steps = [];
  const stop = (line, cells, { at = null, set }) => {
    const variables = { [flag]: set, [array]: [...cells], ...(at === null ? {} : { [counter]: at }) };
    steps.push({ line, variables, written: 0 });
  };
  const cells = [...numbers];
  let again = true;
  let passes = 0;
  while (again && passes < 3) {
    passes += 1;
    stop(4, cells, { set: true });
    stop(5, cells, { set: true });
    stop(6, cells, { set: false });
    stop(7, cells, { at: 0, set: false });
    const [a, b] = first === 0 ? cells : [cells[1], cells[0]];
    again = holds(operator, a, b);
    if (again) {
      stop(8, cells, { at: 0, set: false });
      cells.reverse();
      stop(9, cells, { at: 0, set: false });
    }
    stop(6, cells, { at: 0, set: again });
  }
  const stopped = again ? { why: "limit", steps: steps.length + 1 } : null;
  stop(4, cells, { set: again });
  if (!stopped) {
    stop(13, cells, { set: false });
    stop(14, cells, { set: false });
  }
  return { steps, stopped };
}

export const CONDITIONS = {
  ">": (low, high) => `${low} > ${high}`,
  "<": (low, high) => `${low} < ${high}`,
  ">=": (low, high) => `${low} >= ${high}`,
  "<=": (low, high) => `${low} <= ${high}`,
};

// Each way of writing the comparison: its operator, and which cell comes first in the code.
export const WRITTEN = [
  { operator: ">", first: 0 },
  { operator: "<", first: 0 },
  { operator: "<", first: 1 },
  { operator: ">", first: 1 },
  { operator: ">=", first: 0 },
  { operator: "<=", first: 1 },
];

export function recording(lines, made, output = "") {
  return { source: "main.cpp", lines, ...made, output, status: made.stopped ? null : 0, input: "" };
}

// A run of two numbers with the comparison as written, and names of its own where given.
export function learner(numbers, written, names = {}) {
  const condition = (low, high) => {
    const [one, other] = written.first === 0 ? [low, high] : [high, low];
    return CONDITIONS[written.operator](one, other);
  };
  const lines = program({ ...names, condition });
  return recording(lines, recorded(numbers, { ...names, ...written }));
}

// A program with an array and no if that compares two of its cells: no sort to find in it.
export const NO_SORT = {
  source: "main.cpp",
  lines: [
    "int main()",
    "{",
    "    int tablica[2] = {2, 1};",
    "    int k = 0;",
    "    while (k < 2) {",
    "        k++;",
    "    }",
    "    return 0;",
    "}",
  ],
  steps: [
    [3, null, null],
    [4, [2, 1], null],
    [5, [2, 1], 0],
    [6, [2, 1], 0],
    [5, [2, 1], 1],
    [8, [2, 1], 2],
    [9, [2, 1], 2],
  ].map(([line, tablica, k]) => ({ line, variables: { tablica, k }, written: 0 })),
  output: "",
  status: 0,
  stopped: null,
  input: "",
};

// The order that a way of writing the comparison sorts in, worked out here: the two change places where the
// condition holds, so > with the lower cell first puts the smaller number first.
export function orderOf({ operator, first }) {
  return operator.startsWith(">") === (first === 0) ? "ascending" : "descending";
}

// Whether a OPERATOR b holds, worked out here.
export function holds(operator, a, b) {
  return { ">": a > b, "<": a < b, ">=": a >= b, "<=": a <= b }[operator];
}

// Each claim that a text makes of two numbers, with whether it is true: "a jest większe od b", "a nie jest mniejsze
// od b", "a jest równe b" (with "(te liczby są równe)" after a claim), a chain "-23 ≤ 2 ≤ 34" pair by pair, and
// "warunek a OP b (nie) jest spełniony", and "a OP b" where no "czy" asks it.
export function claims(text) {
  const found = [];
  const relation =
    /(?<!czy )(?<![\d-])(-?\d+) (nie )?jest (większe|mniejsze) od (-?\d+)( \(te liczby są równe\))?|(?<!czy )(?<![\d-])(-?\d+) jest równe (-?\d+)/g;
  for (const [claim, a, not, which, b, equal, x, y] of text.matchAll(relation)) {
    if (x !== undefined) {
      found.push([claim, Number(x) === Number(y)]);
      continue;
    }
    const right = holds(which === "większe" ? ">" : "<", Number(a), Number(b));
    found.push([claim, (not ? !right : right) && (!equal || Number(a) === Number(b))]);
  }
  const SIGNS = { "≤": "<=", "≥": ">=" };
  for (const chain of text.matchAll(/(?<![\p{L}\p{N}_[\]])-?\d+(?: (?:≤|≥) -?\d+)+/gu)) {
    const parts = chain[0].split(" ");
    for (let i = 0; i + 2 < parts.length; i += 2) {
      found.push([chain[0], holds(SIGNS[parts[i + 1]], Number(parts[i]), Number(parts[i + 2]))]);
    }
  }
  for (const [said, a, operator, b, not] of text.matchAll(/warunek (-?\d+) (>=|<=|>|<) (-?\d+) (nie )?jest/g)) {
    found.push([said, not ? !holds(operator, Number(a), Number(b)) : holds(operator, Number(a), Number(b))]);
  }
  for (const said of text.matchAll(/(?<!czy |warunek |\S)(-?\d+) (>=|<=|>|<) (-?\d+)(?! nie jest| jest)/g)) {
    found.push([said[0], holds(said[2], Number(said[1]), Number(said[3]))]);
  }
  return found;
}
