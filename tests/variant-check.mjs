// Checks the views of a build of main.cpp changed as a learner might change it, from one recording of its run and the
// views that the tools made of it:
//
//   node tests/variant-check.mjs RECORDING TRACE SVG SHOWN fault KIND LINE WORDS SAID
//       the run has one fault, of KIND (lost, unsorted, endless, outside), at the step the recording shows it at, and it
//       names LINE as the line to change; SAID, the one line that tools/record gave of it, is
//       "krok N: " and words that hold WORDS and that line's number; the trace tells those words with that step, the
//       picture tells them, and the page tells them at that step and every later one, in its sentence and in the box
//       for faults with that line, never calling the run's end "bez błędu"; neither the trace nor the picture calls
//       the array sorted
//   node tests/variant-check.mjs RECORDING TRACE SVG SHOWN by-hand NAME
//       an exchange written out through the variable NAME: the run has no fault, the page shows NAME, and tells of
//       each exchange the cell written while the other value waits in NAME, then the end of the exchange
//   node tests/variant-check.mjs RECORDING TRACE SVG SHOWN aliases N
//       a reference pierwsza to the array's cell 0 and a pointer ostatnia to its cell N: once set, the page shows them
//       at every step as those cells' values
//
// The sort's array, comparison and loops are the ones the model finds (run.roles), whatever their names. SHOWN is what
// the page shows at each step, as `node tools/aids/views.mjs shown` writes it. Either way it holds to the recording
// (tests/page/oracle.mjs). A failure is one line, "FAIL: " and its cause, and exit status 1.
import { readFileSync } from "node:fs";
import { Run, facts, faultLine, timeline } from "../tools/aids/model.mjs";
import { Failure, check } from "./page/oracle.mjs";

function fail(message) {
  console.log(`FAIL: ${message}`);
  process.exit(1);
}

const listed = (values) => `[${values.map((value) => `'${value}'`).join(", ")}]`;
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const ascending = (values) => values.every((value, n) => n === 0 || values[n - 1] <= value);
const counted = (values) => JSON.stringify([...values].sort((a, b) => a - b));

const [recordingFile, traceFile, svgFile, shownFile, mode, ...given] = process.argv.slice(2);
const recording = JSON.parse(readFileSync(recordingFile, "utf8"));
const trace = readFileSync(traceFile, "utf8");
const picture = readFileSync(svgFile, "utf8");
const shown = JSON.parse(readFileSync(shownFile, "utf8"));
const run = new Run(recording);
try {
  check(recording, shown, timeline(run));
} catch (failure) {
  if (!(failure instanceof Failure)) throw failure;
  fail(`the page: ${failure.message}`);
}
const kinds = (faults) => listed(faults.map((f) => `${f.kind} at step ${f.step + 1}`));
if (!run.roles) {
  fail(`the model finds no sort in the run: ${JSON.stringify(run.missing)}`);
}
const array = run.roles.array.name;
const { steps } = recording;
// The array as recorded at step k, or null where it has no numbers yet.
const recorded = (k) => {
  const values = steps[k].variables[array];
  return Array.isArray(values) && values.every(Number.isInteger) ? values : null;
};

// The step at which the recording shows the fault of its kind, read off the recorded steps, or a reason why none.
const seen = {
  // The first step from which the array never again holds the numbers it was given.
  lost() {
    const from = steps.findIndex((_, k) => recorded(k) !== null);
    if (from < 0) return "the array never holds numbers";
    const start = counted(recorded(from));
    let k = steps.length - 1;
    while (k > from && counted(recorded(k)) !== start) k--;
    return k === steps.length - 1 ? "the array holds its numbers at the end" : k + 1;
  },
  // The last step, the array out of order there, and a pair the comparison's line never came to.
  unsorted(f) {
    const last = recorded(steps.length - 1);
    if (ascending(last)) return `the array ends in order, ${listed(last)}`;
    const [low] = f.facts.never ?? [null];
    const came = steps.some((s) => s.line === run.roles.comparison.line && s.variables[f.facts.name] === low);
    if (low === null || came) return `the comparison's line is at ${f.facts.name} = ${low} at some step`;
    return steps.length - 1;
  },
  // The first test of the outer loop after a round that left the array as it was, in order.
  endless() {
    if (recording.stopped?.why !== "limit")
      return `the recording did not stop at its limit: ${JSON.stringify(recording.stopped)}`;
    let before = null;
    for (let k = 0; k < steps.length; k++) {
      if (steps[k].line !== run.roles.outer.line) continue;
      const values = recorded(k);
      if (before !== null && same(values, before) && ascending(values)) return k;
      before = values;
    }
    return "no round of the outer loop left the array in order as it was";
  },
  // The last step, stopped before a statement of that line indexes the array outside it.
  outside(f) {
    const { stopped } = recording;
    const last = steps.length - 1;
    if (stopped?.why !== "outside" || stopped.index < stopped.size || stopped.line !== steps[last].line) {
      return `the recording did not stop before an index outside the array: ${JSON.stringify(stopped)}`;
    }
    if (f.facts.line !== stopped.line || f.facts.index !== stopped.index) {
      return `the fault is of line ${f.facts.line} and index ${f.facts.index}, the recording's stop of ${JSON.stringify(stopped)}`;
    }
    return last;
  },
};

if (mode === "fault") {
  const [kind, changed, words, said] = given;
  if (run.faults.length !== 1 || run.faults[0].kind !== kind) {
    fail(`the run's faults are ${kinds(run.faults)}, expected one ${kind}`);
  }
  const [fault] = run.faults;
  const step = seen[kind](fault);
  if (step !== fault.step) {
    fail(
      `the ${kind} fault is found at step ${fault.step + 1}, ` +
        `but ${typeof step === "number" ? `the recording shows it at step ${step + 1}` : step}`,
    );
  }
  const line = Number(changed);
  if (faultLine(run, fault) !== line) {
    const code = (n) => `'${(recording.lines[n - 1] ?? "").trim()}'`;
    fail(
      `the ${kind} fault names line ${faultLine(run, fault)}, ${code(faultLine(run, fault))}, to change, ` +
        `expected line ${line}, ${code(line)}`,
    );
  }
  const number = `krok ${fault.step + 1}: `;
  const text = said.startsWith(number) ? said.slice(number.length) : null;
  if (text === null || !text.includes(words) || !new RegExp(`\\bwiersz[au]? ${line}\\b`).test(text)) {
    fail(`the tools said '${said}', expected '${number}' and words with '${words}' that name line ${line}`);
  }
  if (!trace.includes(`${number}${text}\n`)) {
    fail(`the trace does not say '${number}${text}'`);
  }
  if (trace.includes(`${array} posortowana`)) {
    fail(`the trace calls the array sorted: '${array} posortowana'`);
  }
  // The picture wraps the words over lines of its own.
  const drawn = [...picture.matchAll(/<text [^>]*>([^<]*)<\/text>/g)]
    .map((found) => found[1])
    .join(" ")
    .replaceAll("&gt;", ">")
    .replaceAll("&lt;", "<")
    .replaceAll("&amp;", "&");
  if (!drawn.includes(`${number}${text}`)) {
    fail(`the picture does not say '${number}${text}'`);
  }
  if (/>posortowana<\/text>/.test(picture)) {
    fail("the picture calls the array sorted: 'posortowana'");
  }
  const note = `Błąd (krok ${fault.step + 1}): ${text}`;
  shown.steps.forEach((s, k) => {
    if (k < fault.step) {
      if (s.faults.length) {
        fail(
          `the page tells a fault at step ${k + 1}, before the fault at step ${fault.step + 1}: '${s.faults[0].text}'`,
        );
      }
      return;
    }
    if (s.faults.length !== 1 || s.faults[0].text !== note || s.faults[0].line !== line) {
      fail(
        `the page's box for faults at step ${k + 1} holds ${JSON.stringify(s.faults)}, expected '${note}' on line ${line}`,
      );
    }
    if (s.note.includes(note)) {
      fail(`the page's sentence at step ${k + 1} repeats the fault's note: '${s.note}'`);
    }
    if (s.note.includes("bez błędu")) {
      fail(`the page says 'bez błędu' at step ${k + 1}, after the fault at step ${fault.step + 1}: '${s.note}'`);
    }
  });
} else if (mode === "by-hand") {
  if (run.faults.length) {
    fail(`the run has faults: ${kinds(run.faults)}`);
  }
  if (!Object.hasOwn(shown.steps[0].variables, given[0])) {
    fail(`the page shows the variables ${listed(Object.keys(shown.steps[0].variables))}, and not ${given[0]}`);
  }
  for (const c of run.comparisons) {
    if (!c.exchanged) continue;
    const kinds = [];
    for (let k = c.step + 1; k <= c.done; k++) {
      const { events } = facts(run, k).past;
      kinds.push(...events.map((e) => e.event).filter((kind) => ["cells", "finished", "exchanged"].includes(kind)));
      const waiting = events.some((e) => e.event === "cells" && e.waiting.some(([, name]) => name === given[0]));
      if (waiting && !shown.steps[k].note.includes(`czeka w zmiennej ${given[0]}`)) {
        fail(`step ${k + 1} does not say that a value waits in ${given[0]}: '${shown.steps[k].note}'`);
      }
    }
    if (kinds.join(" ") !== "cells finished") {
      fail(
        `comparison ${c.number}'s exchange is told as ${listed(kinds)}, expected a cell written, then the exchange done`,
      );
    }
  }
} else if (mode === "aliases") {
  if (run.faults.length) {
    fail(`the run has faults: ${kinds(run.faults)}`);
  }
  let seen = 0;
  run.steps.forEach((step, k) => {
    const { variables } = shown.steps[k];
    for (const [name, cell] of [
      ["pierwsza", 0],
      ["*ostatnia", Number(given[0])],
    ]) {
      if (!Object.hasOwn(variables, name)) {
        fail(`the page shows the variables ${listed(Object.keys(variables))}, and not ${name}`);
      }
      const value = variables[name];
      if (value !== null && value !== step.tablica[cell]) {
        fail(`at step ${k + 1} the page shows ${name} = ${value}, and ${array}[${cell}] is ${step.tablica[cell]}`);
      }
      seen += value !== null;
    }
  });
  if (seen < run.steps.length) {
    fail(`the page shows pierwsza and *ostatnia at ${seen} steps in all, of ${2 * run.steps.length}`);
  }
} else {
  fail(`unknown mode '${mode}'`);
}
