// Checks one recording of the program's run, as tools/record writes it, against what the program did on its own and
// against the counts expected of its data:
//
//   node tests/recording-check.mjs WHOSE RECORDING OUTPUT TRACE PASSES COMPARISONS EXCHANGES
//
// WHOSE names the data in messages ("the built-in data's"), OUTPUT holds the program's own output, and TRACE is
// tools/trace's text of the same recording. The run must have none of the faults that the model of the run
// (tools/aids/model.mjs) finds: no value lost, an end in ascending order, an end at all, no index outside tablica.
// Every comparison must be of two neighbours, and between it and the next one tablica either stays as it was, when
// the two were in order, or has exactly those two exchanged, when they were not; the last pass exchanges nothing, the
// flag is false at the end, the sorted array is the program's own third line, and the trace states the same counts.
// A fault is one line, "FAIL: " and its cause, and exit status 1.
import { readFileSync } from "node:fs";
import { cp852 } from "../tools/aids/cp852.mjs";
import { Run } from "../tools/aids/model.mjs";
import { Failure } from "../tools/aids/source.mjs";
import { closing } from "../tools/aids/words.mjs";

function fail(message) {
  console.log(`FAIL: ${message}`);
  process.exit(1);
}

// A list as the messages show it: [5, 3, 8].
const listed = (values) => `[${values.join(", ")}]`;

const [whose, recordingFile, outputFile, traceFile, ...expected] = process.argv.slice(2);
const recording = JSON.parse(readFileSync(recordingFile, "utf8"));
const output = [...readFileSync(outputFile)].map(cp852).join("");
const trace = readFileSync(traceFile, "utf8").split("\n");
if (trace.at(-1) === "") trace.pop();
const { steps } = recording;

const first = steps[0];
if (Object.values(first.variables).some((value) => value !== null)) {
  fail(
    `${whose} recording shows a value at its first step, before any statement has set one: ${JSON.stringify(first)}`,
  );
}
const written = steps.map((step) => step.written);
if (written.some((n, k) => k > 0 && n < written[k - 1]) || written.at(-1) !== recording.output.length) {
  fail(`${whose} recording's output does not grow step by step to all of it: ${listed(written)}`);
}

let run;
try {
  run = new Run(recording);
} catch (failure) {
  if (!(failure instanceof Failure)) throw failure;
  fail(`${whose} recording: ${failure.message}`);
}
for (const f of run.faults) {
  const at = `at step ${f.step + 1}`;
  const { facts } = f;
  if (f.kind === "lost") {
    fail(
      `${whose} run loses a value ${at}: tablica no longer holds ${facts.missing.join(" ")}, ` +
        `and holds ${facts.extra.join(" ")} more often than at the start`,
    );
  }
  if (f.kind === "unsorted") {
    fail(`${whose} run ends with tablica not sorted: ${facts.values.join(" > ")} at ${facts.left}`);
  }
  if (f.kind === "endless") {
    fail(`${whose} sort does not end: the recording stopped after ${facts.steps} steps`);
  }
  fail(
    `${whose} run would index ${facts.name}[${facts.index}] ${at}, on line ${facts.line}, ` +
      `outside its ${facts.size} cells`,
  );
}
if (recording.output !== output) {
  fail(`${whose} recording's output is not what the program writes when it runs on its own`);
}
if (recording.status !== 0) {
  fail(`${whose} recorded run ended with status ${recording.status}, expected 0`);
}
for (const c of run.comparisons) {
  const named = `${whose} comparison ${c.number}, of tablica[${c.left}] and tablica[${c.left + 1}] in ${listed(c.before)},`;
  if (!(c.left >= 0 && c.left < c.before.length - 1)) {
    fail(`${whose} comparison ${c.number} is at licznik ${c.left}, not at a pair of neighbours of ${listed(c.before)}`);
  }
  if (c.wrong) {
    fail(`${named} changed tablica to ${listed(c.after)}, which is no exchange of the two`);
  }
  if (c.exchanged !== c.values[0] > c.values[1]) {
    if (c.exchanged) {
      fail(`${named} found them in order, yet exchanged them: tablica went on to ${listed(c.after)}`);
    }
    fail(`${named} found them out of order, yet left them as they were`);
  }
}
const [passes, comparisons, exchanges] = run.totals();
if (run.passes.length && run.passes.at(-1).exchanges) {
  fail(`${whose} sort ended after pass ${run.passes.at(-1).number}, which exchanged neighbours`);
}

const counts = `${passes} ${comparisons} ${exchanges}`;
if (counts !== expected.join(" ")) {
  fail(
    `${whose} passes, comparisons and exchanges are '${counts}', ` +
      `expected '${expected.join(" ")}' (${whose} counts, as tests/CMakeLists.txt gives them)`,
  );
}
const flag = run.steps.at(-1).czyKolejnyPrzebieg;
if (flag !== false) {
  fail(`${whose} sort ended with czyKolejnyPrzebieg ${flag}, not false`);
}
const third = (output.split("\n")[2] ?? "").split(": ").slice(1).join(": ").split(/\s+/).filter(Boolean);
if (run.last.map(String).join(" ") !== third.join(" ")) {
  fail(
    `${whose} recording ends with tablica ${listed(run.last)}, but the program's third line lists ${third.join(" ")}`,
  );
}
const said = closing(passes, comparisons, exchanges);
if (trace.at(-1) !== said) {
  fail(`tools/trace ends ${whose} trace with '${trace.at(-1) ?? ""}', expected '${said}' (the recording's counts)`);
}
