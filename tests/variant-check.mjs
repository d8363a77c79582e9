// Checks the views of a build of main.cpp changed as a learner might change it, from one recording of its run and the
// views that the tools made of it:
//
//   node tests/variant-check.mjs fault WORDS RECORDING TRACE SVG SHOWN
//       the run has one fault, whose words hold WORDS; the trace tells it with its step, the picture tells it, and
//       the page tells it at that step, in its sentence and in the box for faults; neither the trace nor the
//       picture calls tablica sorted
//   node tests/variant-check.mjs by-hand NAME RECORDING TRACE SVG SHOWN
//       an exchange written out through the variable NAME: the run has no fault, the page shows NAME, and tells of
//       each exchange the cell written while the other value waits in NAME, then the end of the exchange
//   node tests/variant-check.mjs aliases N RECORDING TRACE SVG SHOWN
//       a reference pierwsza to tablica[0] and a pointer ostatnia to tablica[N]: once set, the page shows them at
//       every step as those cells' values
//
// SHOWN is what the page shows at each step, as `node tools/aids/views.mjs shown` writes it. Either way it holds to
// the recording (tests/page/oracle.mjs). A failure is one line, "FAIL: " and its cause, and exit status 1.
import { readFileSync } from "node:fs";
import { Run, facts, timeline } from "../tools/aids/model.mjs";
import { fault as said } from "../tools/aids/words.mjs";
import { Failure, check } from "./page/oracle.mjs";

function fail(message) {
  console.log(`FAIL: ${message}`);
  process.exit(1);
}

const listed = (values) => `[${values.map((value) => `'${value}'`).join(", ")}]`;

const [mode, given, recordingFile, traceFile, svgFile, shownFile] = process.argv.slice(2);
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

if (mode === "fault") {
  if (run.faults.length !== 1 || !said(run.faults[0]).includes(given)) {
    fail(`the run's faults are ${listed(run.faults.map(said))}, expected one that says '${given}'`);
  }
  const [fault] = run.faults;
  const words = said(fault);
  if (!trace.includes(`krok ${fault.step + 1}: ${words}\n`)) {
    fail(`the trace does not say 'krok ${fault.step + 1}: ${words}'`);
  }
  if (trace.includes("tablica posortowana")) {
    fail("the trace calls tablica sorted: 'tablica posortowana'");
  }
  // The picture wraps the words over lines of its own.
  const drawn = [...picture.matchAll(/<text [^>]*>([^<]*)<\/text>/g)]
    .map((found) => found[1])
    .join(" ")
    .replaceAll("&gt;", ">");
  if (!drawn.includes(words.split(" ")[0]) || !drawn.includes(given)) {
    fail(`the picture does not say '${given}'`);
  }
  if (/>posortowana<\/text>/.test(picture)) {
    fail("the picture calls tablica sorted: 'posortowana'");
  }
  const step = shown.steps[fault.step];
  if (step.faults.length !== 1 || step.faults[0].text !== words || !step.note.includes(words)) {
    fail(`the page does not tell the fault at step ${fault.step + 1}: its sentence is '${step.note}'`);
  }
  const told = shown.steps.flatMap((s, k) => (s.faults.length ? [k + 1] : []));
  if (told.length !== 1 || told[0] !== fault.step + 1) {
    fail(`the page tells a fault at steps [${told.join(", ")}], expected at step ${fault.step + 1} alone`);
  }
} else if (mode === "by-hand") {
  if (run.faults.length) {
    fail(`the run has faults: ${listed(run.faults.map(said))}`);
  }
  if (!Object.hasOwn(shown.steps[0].variables, given)) {
    fail(`the page shows the variables ${listed(Object.keys(shown.steps[0].variables))}, and not ${given}`);
  }
  for (const c of run.comparisons) {
    if (!c.exchanged) continue;
    const kinds = [];
    for (let k = c.step + 1; k <= c.done; k++) {
      const { events } = facts(run, k).past;
      kinds.push(...events.map((e) => e.event).filter((kind) => ["cells", "finished", "exchanged"].includes(kind)));
      const waiting = events.some((e) => e.event === "cells" && e.waiting.some(([, name]) => name === given));
      if (waiting && !shown.steps[k].note.includes(`czeka w zmiennej ${given}`)) {
        fail(`step ${k + 1} does not say that a value waits in ${given}: '${shown.steps[k].note}'`);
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
    fail(`the run has faults: ${listed(run.faults.map(said))}`);
  }
  let seen = 0;
  run.steps.forEach((step, k) => {
    const { variables } = shown.steps[k];
    for (const [name, cell] of [
      ["pierwsza", 0],
      ["*ostatnia", Number(given)],
    ]) {
      if (!Object.hasOwn(variables, name)) {
        fail(`the page shows the variables ${listed(Object.keys(variables))}, and not ${name}`);
      }
      const value = variables[name];
      if (value !== null && value !== step.tablica[cell]) {
        fail(`at step ${k + 1} the page shows ${name} = ${value}, and tablica[${cell}] is ${step.tablica[cell]}`);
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
