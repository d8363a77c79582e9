// Recordings for the tests of the trace and the picture: the saved recording of the built-in run, and runs gone
// wrong made from it, each with the steps at which it went wrong; and the comparisons of a recording, read off its
// steps here on their own, not through the model.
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
