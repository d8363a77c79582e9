// Checks one recording of the program's run, as tools/record writes it, against what the program did on its own and
// against the counts expected of its data:
//
//   node tests/recording-check.mjs WHOSE RECORDING OUTPUT TRACE PASSES COMPARISONS EXCHANGES
//
// WHOSE names the data in messages ("the built-in data's"), OUTPUT holds the program's own output, and TRACE is
// tools/trace's text of the same recording. The model of the run (tools/aids/model.mjs) must find the sort's array,
// comparison, loops and flag, whatever their names, an ascending order, and none of its faults: no value lost, an end
// in order, an end at all, no index outside the array. Every comparison must be of two neighbours, and at the next
// one (or at the end) the recorded array either is as it was, when the two were in order, or has exactly those two
// exchanged, when they were not; the last pass exchanges nothing, the flag is false at the end, the sorted array is
// the program's own third line, and the trace states the same counts. A fault is one line, "FAIL: " and its cause,
// and exit status 1.
import { readFileSync } from "node:fs";
import { cp852 } from "../tools/aids/cp852.mjs";
import { Run, faultLine } from "../tools/aids/model.mjs";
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
  const change = `(the line to change: ${faultLine(run, f)})`;
  if (f.kind === "lost") {
    fail(
      `${whose} run loses a value ${at}: ${facts.array} no longer holds ${facts.missing.join(" ")}, ` +
        `and holds ${facts.extra.join(" ")} more often than at the start ${change}`,
    );
  }
  if (f.kind === "unsorted") {
    fail(
      `${whose} run ends with ${facts.array} not sorted ${facts.order}: ${facts.values.join(" then ")} ` +
        `at ${facts.left} ${change}`,
    );
  }
  if (f.kind === "endless") {
    fail(`${whose} sort does not end ${at}: the recording stopped after ${facts.steps} steps ${change}`);
  }
  if (f.kind !== "outside") {
    fail(`${whose} run stops at what C++ leaves undefined (${f.kind}) ${at}, on line ${facts.line} ${change}`);
  }
  fail(
    `${whose} run would index ${facts.name}[${facts.index}] ${at}, on line ${facts.line}, ` +
      `outside its ${facts.size} cells ${change}`,
  );
}
if (run.missing) {
  fail(`${whose} sort is not found: the model finds no ${run.missing.what} (line ${run.missing.line ?? "none"})`);
}
const { roles } = run;
const unfound = Object.entries({ outer: "loop around the inner one", flag: "flag" }).find(([role]) => !roles[role]);
if (unfound) {
  fail(`${whose} sort has no ${unfound[1]} among the model's roles: ${JSON.stringify(roles)}`);
}
if (roles.order !== "ascending") {
  fail(
    `${whose} sort is found to sort ${roles.order}, expected ascending (comparison on line ${roles.comparison.line})`,
  );
}
const array = roles.array.name;
if (recording.output !== output) {
  fail(`${whose} recording's output is not what the program writes when it runs on its own`);
}
if (recording.status !== 0) {
  fail(`${whose} recorded run ended with status ${recording.status}, expected 0`);
}
// The array as recorded at step k, whatever the model makes of it.
const recorded = (k) => steps[k].variables[array];
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
run.comparisons.forEach((c, n) => {
  const before = recorded(c.step);
  const named = `${whose} comparison ${c.number}, of ${array}[${c.left}] and ${array}[${c.right}] in ${listed(before)},`;
  if (!(c.left >= 0 && c.right === c.left + 1 && c.right < before.length)) {
    fail(`${whose} comparison ${c.number} is of ${array}[${c.left}] and ${array}[${c.right}], not of two neighbours`);
  }
  if (!same(c.values, [before[c.left], before[c.right]])) {
    fail(`${named} is of the numbers ${listed(c.values)}, which the recording does not hold there`);
  }
  if (c.wrong) {
    fail(`${named} changed ${array} to ${listed(c.after)}, which is no exchange of the two`);
  }
  const outOfOrder = before[c.left] > before[c.right];
  const swapped = [...before];
  [swapped[c.left], swapped[c.right]] = [before[c.right], before[c.left]];
  const next = n + 1 < run.comparisons.length ? run.comparisons[n + 1].step : steps.length - 1;
  const then = recorded(next);
  if (!same(then, outOfOrder ? swapped : before)) {
    fail(
      `${named} found them ${outOfOrder ? "out of order" : "in order"}, yet the recording holds ` +
        `${listed(then)} at step ${next + 1}`,
    );
  }
  if (c.exchanged !== outOfOrder) {
    fail(
      `${named} found them ${outOfOrder ? "out of order" : "in order"}, yet the model says exchanged: ${c.exchanged}`,
    );
  }
});
const [passes, comparisons, exchanges] = run.totals();
const lastPass = run.passes.at(-1);
if (lastPass && (lastPass.exchanges || !same(recorded(lastPass.enters), recorded(steps.length - 1)))) {
  fail(`${whose} sort ended after pass ${lastPass.number}, which exchanged neighbours`);
}

const counts = `${passes} ${comparisons} ${exchanges}`;
if (counts !== expected.join(" ")) {
  fail(
    `${whose} passes, comparisons and exchanges are '${counts}', ` +
      `expected '${expected.join(" ")}' (${whose} counts, as tests/CMakeLists.txt gives them)`,
  );
}
const flag = roles.flag.name;
const ended = steps.at(-1).variables[flag];
if (ended !== false || run.steps.at(-1).flag !== false) {
  fail(
    `${whose} sort ended with its flag ${flag} ${ended} in the recording, ${run.steps.at(-1).flag} in the model, not false`,
  );
}
const third = (output.split("\n")[2] ?? "").split(": ").slice(1).join(": ").split(/\s+/).filter(Boolean);
if (run.last.map(String).join(" ") !== third.join(" ") || !same(run.last, recorded(steps.length - 1))) {
  fail(
    `${whose} recording ends with ${array} ${listed(recorded(steps.length - 1))} (the model: ${listed(run.last)}), ` +
      `but the program's third line lists ${third.join(" ")}`,
  );
}
const said = closing(passes, comparisons, exchanges);
if (trace.at(-1) !== said) {
  fail(`tools/trace ends ${whose} trace with '${trace.at(-1) ?? ""}', expected '${said}' (the recording's counts)`);
}
