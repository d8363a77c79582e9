// The page's own run of a program held to the recording that gdb makes of
// its g++ debug build, step for step:
//
//   node tests/agreement-check.mjs SOURCE PROGRAM [N...]
//
// records PROGRAM, built from SOURCE, with tools/record (the numbers N on
// its standard input, where SOURCE reads them), runs SOURCE with the same
// input in tools/aids/machine.mjs, and fails with one line that names the
// program, the step and the first difference. Where the page stops a run
// that the compiled program goes on with (a value read before it has one,
// signed overflow), the two agree up to the page's last step. A cell that
// the page shows without a value agrees with whatever gdb read from the
// compiled program's memory there, and so does an array of such cells with
// gdb's none, which it shows until a statement sets the array.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { isDeepStrictEqual } from "node:util";
import { runProgram } from "../tools/aids/machine.mjs";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const [source, program, ...numbers] = process.argv.slice(2);
const name = basename(source);

function fail(said) {
  process.stdout.write(`FAIL: ${name}: ${said}\n`);
  process.exit(1);
}

// The page goes on no further than the compiled program where these stop it.
const ONLY_THE_PAGE = new Set(["unset", "overflow"]);

const work = mkdtempSync(join(tmpdir(), "agreement-"));
let recording;
try {
  const file = join(work, "recording.json");
  const done = spawnSync(join(root, "tools/record"), [file, program, ...numbers], { encoding: "utf8" });
  if (done.status !== 0) {
    fail(`tools/record ended with status ${done.status}: ${done.stderr.trim().split("\n").at(-1)}`);
  }
  recording = JSON.parse(readFileSync(file, "utf8"));
} finally {
  rmSync(work, { recursive: true, force: true });
}

let page;
try {
  page = runProgram(readFileSync(source, "utf8"), { input: recording.input ?? "", name: recording.source }).recording;
} catch (failure) {
  fail(`the page refused to run it: ${failure.message}`);
}

const shown = (value) => JSON.stringify(value) ?? "nothing";
const unknown = (cells) => Array.isArray(cells) && cells.every((cell) => cell === null);

function agrees(gdb, ours) {
  if (Array.isArray(ours) && ours.includes(null)) {
    if (gdb === null) return unknown(ours);
    return Array.isArray(gdb) && gdb.length === ours.length && ours.every((v, i) => v === null || v === gdb[i]);
  }
  if (ours !== null && gdb !== null && typeof ours === "object" && typeof gdb === "object") {
    const keys = new Set([...Object.keys(gdb), ...Object.keys(ours)]);
    return Array.isArray(ours) === Array.isArray(gdb) && [...keys].every((key) => agrees(gdb[key], ours[key]));
  }
  return isDeepStrictEqual(gdb, ours);
}
const early = page.stopped !== null && ONLY_THE_PAGE.has(page.stopped.why);
const steps = early ? page.steps.length : Math.max(page.steps.length, recording.steps.length);
for (let at = 0; at < steps; at++) {
  const [gdb, ours] = [recording.steps[at], page.steps[at]];
  if (gdb === undefined || ours === undefined) {
    fail(
      `step ${at + 1}: gdb ${gdb ? `stops at line ${gdb.line}` : "has no such step"}, the page ${ours ? `stops at line ${ours.line}` : "has no such step"}`,
    );
  }
  for (const key of new Set([...Object.keys(gdb), ...Object.keys(ours)])) {
    if (!agrees(gdb[key], ours[key])) {
      fail(
        `step ${at + 1} (line ${gdb.line}): ${key} is ${shown(gdb[key])} under gdb, ${shown(ours[key])} in the page`,
      );
    }
  }
}
const whole = early ? ["source", "lines", "input"] : ["source", "lines", "input", "output", "status", "stopped"];
for (const key of whole) {
  if (!isDeepStrictEqual(recording[key], page[key])) {
    fail(`${key} is ${shown(recording[key])} under gdb, ${shown(page[key])} in the page`);
  }
}
if (early && recording.steps.length <= page.steps.length) {
  fail(`the page stopped it (${page.stopped.why}) at step ${page.steps.length}, but gdb's run ended by then`);
}
