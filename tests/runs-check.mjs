// Checks the page of several runs that tools/page wrote for several lists of six numbers:
//
//   node tests/runs-check.mjs PAGE LIST COUNTS [LIST COUNTS]...
//
// PAGE holds one run for each LIST, in the order given and named lista1, lista2...; each run's tablica starts as its
// LIST ("6 5 4 3 2 1") and ends with those numbers in ascending order, the program's output lists them unsorted, and what
// the page shows of the run (`node tools/aids/views.mjs shown`, as a user would run it) ends with its COUNTS
// ("6 30 15": passes, comparisons and exchanges), which the run's totals are too. A failure is one line, "FAIL: " and
// its cause, and exit status 1.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { unpacked } from "../tools/aids/page/runs.mjs";

const views = fileURLToPath(new URL("../tools/aids/views.mjs", import.meta.url));
const work = mkdtempSync(join(tmpdir(), "runs-check-"));

function fail(message) {
  console.log(`FAIL: ${message}`);
  rmSync(work, { recursive: true, force: true });
  process.exit(1);
}

const numbers = (text) => text.trim().split(/\s+/).map(Number);
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const said = (values) => (values === null ? "nothing" : values.join(" "));

const [pageFile, ...given] = process.argv.slice(2);
if (!pageFile || !given.length || given.length % 2) fail("usage: runs-check.mjs PAGE LIST COUNTS [LIST COUNTS]...");
const page = readFileSync(pageFile, "utf8");
const element = page.match(/<script type="application\/json" id="recording">([^<]*)<\/script>/);
if (!element) fail(`${pageFile} holds no runs' data`);
const { runs } = JSON.parse(element[1]);
const lists = [];
for (let n = 0; n < given.length; n += 2) lists.push({ list: numbers(given[n]), counts: numbers(given[n + 1]) });
if (!Array.isArray(runs) || runs.length !== lists.length) {
  fail(`the page holds ${Array.isArray(runs) ? runs.length : "no"} runs, expected ${lists.length}, one for each list`);
}

runs.forEach((held, n) => {
  const { list, counts } = lists[n];
  const name = `lista${n + 1}`;
  const of = `the run of ${list.join(" ")}`;
  if (held.name !== name) fail(`run ${n + 1} of the page is named '${held.name}', expected '${name}'`);
  const recording = unpacked(held, n === 0 ? null : runs[0]);
  const saved = join(work, `${name}.json`);
  const out = join(work, `${name}.shown.json`);
  writeFileSync(saved, JSON.stringify(recording));
  try {
    execFileSync(process.execPath, [views, "shown", saved, out], {
      stdio: ["ignore", "ignore", "pipe"],
    });
  } catch (error) {
    fail(`views.mjs cannot show ${of}: ${String(error.stderr).trim().split("\n").at(-1)}`);
  }
  const shown = JSON.parse(readFileSync(out, "utf8"));
  const set = shown.steps.find((step) => step.tablica !== null);
  if (!set || !same(set.tablica, list)) {
    fail(`${of}, ${name}, starts with tablica ${said(set ? set.tablica : null)}, expected ${list.join(" ")}`);
  }
  const sorted = [...list].sort((a, b) => a - b);
  const last = shown.steps.at(-1);
  if (!same(last.tablica, sorted)) {
    fail(`${of}, ${name}, ends with tablica ${said(last.tablica)}, expected ${sorted.join(" ")}`);
  }
  const unsorted = recording.output.split("\n")[1] ?? "";
  if (unsorted.split(": ").slice(1).join(": ").trim() !== list.join(" ")) {
    fail(`the program's line of the unsorted tablica in ${of}, ${name}, is '${unsorted}'`);
  }
  if (!same(last.counts, counts) || !same(shown.totals, counts)) {
    fail(
      `${of}, ${name}, ends with the counts ${said(last.counts)} and totals ${said(shown.totals)}, ` +
        `expected ${counts.join(" ")} (its passes, comparisons and exchanges)`,
    );
  }
});
rmSync(work, { recursive: true, force: true });
