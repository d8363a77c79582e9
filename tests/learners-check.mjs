// Records one learner's program, a build of tests/learners/NAME.cpp, and holds the model of its run and each view of
// it to the facts that its row of the table in tests/learners.cmake gives:
//
//   node tests/learners-check.mjs ROW PROGRAM [g++]
//
// ROW is the row as the table writes it, its columns apart by "|": the name; the function that sorts and the
// comparison's line and condition ("main 29: tablica[licznik] > tablica[licznik + 1]"); the inner and the outer loop,
// each its line and kind, a do-while's with the line that tests it ("28 for, 26 do-while 34"); the flag or "-"; the
// order; the passes, comparisons and exchanges, "g++" first where the recording is cut after its most steps, so that
// the first two hold for the stops of g++'s line table alone, which "g++" after PROGRAM says this build has; the
// faults, apart by "/", each its kind, the line it names, when it is told ("end", the last step; "after N", the step
// after line N first ran; "pass N", the end of pass N; "any") and the code its words quote in backticks; and the
// numbers the program reads on standard input, or "-".
//
// Besides the table, each fact is read off the recorded steps anew, with no help from the model: a comparison is a
// stop at the comparison's line, of the two cells that the condition names at the counter's value there; it made an
// exchange when those two cells changed places by the next comparison; a pass begins where the counter starts again.
// The model (tools/aids/model.mjs) must find the same roles, comparisons, passes and faults; tools/record, the trace,
// the picture and what the page shows (views.mjs shown) must tell them, in sentences whose every comparison of two
// numbers is true. A failure is one line, "FAIL: ", the row's name and what is wrong, and exit status 1.
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { Run, facts, faultLine } from "../tools/aids/model.mjs";

const root = dirname(dirname(fileURLToPath(import.meta.url)));
const [given, program, build] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "learner-"));
let name = "the row";

function fail(message) {
  console.log(`FAIL: ${name}: ${message}`);
  rmSync(work, { recursive: true, force: true });
  process.exit(1);
}

const show = (value) => JSON.stringify(value);
const same = (a, b) => show(a) === show(b);

// The row, column by column.
function parsed(row) {
  const columns = row.split("|").map((column) => column.trim().replace(/\s+/g, " "));
  if (columns.length !== 8) fail(`'${row}' has ${columns.length} columns, expected 8`);
  const [title, comparison, loops, flag, order, work, faults, input] = columns;
  name = title;
  const where = comparison.match(/^(\w+) (\d+): (\w+)\[(\w+)( \+ 1)?\] (<=|>=|<|>) \3\[(\w+)( \+ 1)?\]$/);
  if (!where || where[4] !== where[7] || !where[5] === !where[8]) {
    fail(`the comparison '${comparison}' is not FUNCTION LINE: A[I] OP A[I + 1], or A[I + 1] OP A[I]`);
  }
  const loop = (text) => {
    const [line, kind, test] = text.split(" ");
    return { line: Number(line), kind, test: Number(test ?? line) };
  };
  const [inner, outer] = loops.split(", ").map(loop);
  const counts = work.split(" ");
  const cut = counts[0] === "g++";
  return {
    function: where[1],
    line: Number(where[2]),
    array: where[3],
    condition: comparison.slice(comparison.indexOf(": ") + 2),
    counter: where[4],
    operator: where[6],
    // Which operand is the cell after the counter's: the first or the second.
    shifted: where[5] ? 0 : 1,
    inner,
    outer,
    flag: flag === "-" ? null : flag,
    order,
    totals: counts.slice(cut ? 1 : 0).map(Number),
    cut,
    faults:
      faults === "-"
        ? []
        : faults.split(" / ").map((fault) => {
            const [kind, line, when, number] = fault.split(" ");
            const quotes = [...fault.matchAll(/`([^`]*)`/g)].map((quoted) => quoted[1]);
            return { kind, line: Number(line), when, number: Number(number), quotes };
          }),
    input: input === "-" ? null : input.split(" ").map(Number),
  };
}

const row = parsed(given);

// Runs a tool of the project, failing with the last line it said.
function ran(what, command, args, options = {}) {
  const done = spawnSync(command, args, { encoding: "utf8", ...options });
  if (done.status !== 0) {
    // Of a crash, the error, not node's version after it.
    const said = (done.stderr ?? "").split("\n").filter((line) => line.trim() && !/^Node\.js v/.test(line));
    fail(`${what} ended with status ${done.status}: ${said.find((line) => /^\w*Error\b/.test(line)) ?? said.at(-1)}`);
  }
  return done;
}

const recordingFile = join(work, "recording.json");
const input = row.input === null ? [] : row.input.map(String);
const recorded = ran("tools/record", join(root, "tools/record"), [recordingFile, program, ...input]);
const recording = JSON.parse(readFileSync(recordingFile, "utf8"));
const view = (kind) => {
  const file = join(work, `view.${kind}`);
  ran(`views.mjs ${kind}`, process.execPath, [join(root, "tools/aids/views.mjs"), kind, recordingFile, file]);
  return readFileSync(file, "utf8");
};
const trace = view("trace");
const picture = [...view("svg").matchAll(/<text [^>]*>([^<]*)<\/text>/g)].map((found) =>
  found[1].replaceAll("&gt;", ">").replaceAll("&lt;", "<").replaceAll("&amp;", "&"),
);
const shown = JSON.parse(view("shown"));
rmSync(work, { recursive: true, force: true });

// The recording as read here.

const steps = recording.steps;
const last = steps.length - 1;
const stopped = recording.stopped ?? null;

// The array's cells at a step, in whichever function it stops: the array itself, the parameter that shows its cells,
// or the array in the frame that called the function.
function cells(step) {
  const viewing = Object.entries(step.views ?? {}).find(([, caller]) => caller === row.array);
  const own = step.variables[viewing ? viewing[0] : row.array];
  if (Array.isArray(own)) return own;
  for (const frame of [...(step.callers ?? [])].reverse()) {
    if (Array.isArray(frame.variables[row.array])) return frame.variables[row.array];
  }
  return null;
}

const holds = {
  ">": (a, b) => a > b,
  "<": (a, b) => a < b,
  ">=": (a, b) => a >= b,
  "<=": (a, b) => a <= b,
  "==": (a, b) => a === b,
  "!=": (a, b) => a !== b,
};
const inOrder = (values) =>
  values.every((v, i) => i === 0 || (row.order === "ascending" ? values[i - 1] <= v : values[i - 1] >= v));

// The comparisons' stops: each a stop at the comparison's line after a stop at the inner loop's test, which comes
// between two rounds, since clang stops at the if again on leaving its body. One at the last step of a recording cut
// off never ran.
const inSort = (step) => (step.function ?? "main") === row.function;
const stops = [];
steps.forEach((step, k) => {
  if (!inSort(step) || step.line !== row.line || (stopped && k === last)) return;
  const since = stops.length ? steps.slice(stops.at(-1) + 1, k) : [];
  if (!stops.length || since.some((s) => inSort(s) && s.line === row.inner.test)) stops.push(k);
});
// The numbers the sort starts from: the array at the first comparison, or as first set where nothing is compared.
const start =
  (stops.length ? cells(steps[stops[0]]) : steps.map(cells).find((values) => values?.every((v) => v !== null))) ?? [];
const placed = [...start].sort((a, b) => (row.order === "ascending" ? a - b : b - a));

// Each comparison: its step, the operands' cells and values in the code's order, the positions, and whether the two
// cells changed places by the next comparison, or what was written instead.
const comparisons = stops.map((k, n) => {
  const counter = steps[k].variables[row.counter];
  if (typeof counter !== "number") fail(`at the comparison at step ${k + 1}, ${row.counter} has no value`);
  const indexes = row.shifted ? [counter, counter + 1] : [counter + 1, counter];
  const before = cells(steps[k]);
  const after = cells(steps[n + 1 < stops.length ? stops[n + 1] : last]);
  if (!before || !after)
    fail(`the recording does not show ${row.array} at the comparison at step ${k + 1} or after it`);
  const [low, high] = [counter, counter + 1];
  const changed = before.flatMap((v, i) => (after[i] !== v ? [i] : []));
  const exchange = same(changed, [low, high]) && after[low] === before[high] && after[high] === before[low];
  return {
    step: k,
    operands: indexes.map((index) => ({ index, value: before[index] })),
    positions: [low, high],
    held: holds[row.operator](before[indexes[0]], before[indexes[1]]),
    exchange,
    written: exchange ? [] : changed.map((i) => [i, after[i]]),
    // The last comparison of a recording cut off may be cut in the middle of what follows it.
    whole: n + 1 < stops.length || !stopped,
  };
});
const passes = [];
comparisons.forEach((c, n) => {
  if (n === 0 || c.positions[0] <= comparisons[n - 1].positions[0]) passes.push([]);
  passes.at(-1).push(c);
});
const totals = [passes.length, comparisons.length, comparisons.filter((c) => c.exchange).length];

// The step at which each fault of the row is told, where that is fixed: null for "any".
function toldAt(fault) {
  if (fault.when === "end") return last;
  if (fault.when === "after") {
    const k = steps.findIndex((_, j) => j > 0 && steps[j - 1].line === fault.number);
    if (k < 0) fail(`the recording never stops at line ${fault.number}, after which a fault is told`);
    return k;
  }
  return null;
}

// The steps within which the end of pass p is told: after its last comparison, before the next pass's first.
function passEnd(p) {
  const pass = passes[p - 1];
  if (!pass) fail(`the recording has ${passes.length} passes, and a fault is told at the end of pass ${p}`);
  return { from: pass.at(-1).step + 1, to: p < passes.length ? passes[p][0].step : last };
}

// The recording itself.

if (row.input !== null) {
  const typed = row.input.join(" ");
  if (typeof recording.input !== "string" || recording.input.trim().split(/\s+/).join(" ") !== typed) {
    fail(`the recording's input is ${show(recording.input)}, expected the numbers given, '${typed}'`);
  }
  if (!same(start, row.input)) fail(`the program read ${show(start)} into ${row.array}, given ${show(row.input)}`);
}
// The functions that main.cpp defines besides main, each stopped in as called from main, where the array is seen.
const defined = recording.lines.flatMap((text) => text.match(/^(?:void|bool|int|std::\w+)\s+(\w+)\s*\(/)?.[1] ?? []);
for (const fn of defined.filter((fn) => fn !== "main")) {
  const inside = steps.filter((step) => step.function === fn);
  if (!inside.length) fail(`the recording never stops in ${fn}, which main calls`);
  const wrong = inside.find((step) => step.callers?.[0]?.function !== "main" || !Array.isArray(cells(step)));
  if (wrong) fail(`a step in ${fn} is not shown as called from main with ${row.array}: ${show(wrong).slice(0, 300)}`);
}
// A run cut off holds as many passes and comparisons as the compiler's stops let in.
const exact = !row.cut || build === "g++";
if (exact && !same(totals, row.totals)) {
  fail(
    `the recording holds ${totals.join(" ")} passes, comparisons and exchanges, expected ${row.totals.join(" ")} ` +
      `(the row's; read here off stops at line ${row.line})`,
  );
}
if (row.cut && totals[2] !== row.totals[2]) {
  fail(`the recording holds ${totals[2]} exchanges, expected ${row.totals[2]}, the row's`);
}

// The model.

let run;
try {
  run = new Run(recording);
} catch (failure) {
  fail(`the model refuses the run: ${failure.message}`);
}
const roles = {
  array: { name: row.array, function: row.function },
  comparison: { line: row.line, operator: row.operator },
  inner: { line: row.inner.line, kind: row.inner.kind },
  outer: { line: row.outer.line, kind: row.outer.kind },
  flag: row.flag === null ? null : { name: row.flag },
  order: row.order,
};
if (run.missing) fail(`the model says that ${show(run.missing)} cannot be found`);
for (const [role, expected] of Object.entries(roles)) {
  const found = run.roles?.[role];
  const kept =
    found !== null && typeof found === "object"
      ? Object.fromEntries(Object.keys(expected ?? {}).map((key) => [key, found[key]]))
      : found;
  if (!same(kept ?? null, expected)) fail(`the model finds the ${role} ${show(found)}, expected ${show(expected)}`);
}
if (!same([...run.totals()], totals)) {
  fail(
    `the model counts ${[...run.totals()].join(" ")} passes, comparisons and exchanges, the recording ${totals.join(" ")}`,
  );
}

const everyFact = steps.map((_, k) => facts(run, k));
const compares = everyFact.flatMap((f, k) => (f.now?.event === "compare" ? [k] : []));
if (!same(compares, stops)) {
  fail(
    `the model compares at steps ${compares.map((k) => k + 1)}, the recording at ${stops.map((k) => k + 1)} (its stops at line ${row.line} after the test of line ${row.inner.test})`,
  );
}
for (const c of comparisons) {
  const said = everyFact[c.step].now;
  const wanted = { line: row.line, operator: row.operator, operands: c.operands, positions: c.positions };
  const got = Object.fromEntries(Object.keys(wanted).map((key) => [key, said[key]]));
  if (!same(got, wanted))
    fail(`the model's comparison at step ${c.step + 1} is ${show(got)}, expected ${show(wanted)}`);
  if (!c.whole) continue;
  const answer = everyFact[c.step + 1].past?.events.find((e) => e.event === "answer");
  const after = { held: c.held, exchange: c.exchange, written: c.written };
  const told = answer && { held: answer.held, exchange: answer.exchange, written: answer.written ?? [] };
  if (!same(told, after)) {
    fail(`the model answers the comparison at step ${c.step + 1} with ${show(told)}, expected ${show(after)}`);
  }
}

const faults = row.faults.map((fault) => ({ ...fault, step: toldAt(fault) }));
const found = run.faults.map((f) => ({ kind: f.kind, line: faultLine(run, f), step: f.step }));
const kinds = (list) => show(list.map((f) => `${f.kind} ${f.line}`));
if (found.length !== faults.length || faults.some((f, n) => f.kind !== found[n].kind || f.line !== found[n].line)) {
  fail(`the model finds the faults ${kinds(found)}, expected ${kinds(faults)} (each its kind and the line it names)`);
}
faults.forEach((fault, n) => {
  const at = found[n].step;
  if (fault.step !== null && at !== fault.step) {
    fail(`the model tells the ${fault.kind} fault at step ${at + 1}, expected ${fault.step + 1}`);
  }
  if (fault.when === "pass") {
    const { from, to } = passEnd(fault.number);
    if (at < from || at > to) {
      fail(
        `the model tells the ${fault.kind} fault at step ${at + 1}, ` +
          `not at the end of pass ${fault.number} (steps ${from + 1}-${to + 1})`,
      );
    }
  }
  fault.step = at;
  // Standing as the fault itself, or as its event.
  const standing = (f) => (f.standing ?? []).some((e) => e === run.faults[n] || e.fault === run.faults[n]);
  const forgotten = everyFact.findIndex((f, k) => k > at && !standing(f));
  if (forgotten >= 0) {
    fail(
      `the model's facts at step ${forgotten + 1} do not hold the ${fault.kind} fault of step ${at + 1} as standing`,
    );
  }
});
const lostAt = faults.find((f) => f.kind === "lost")?.step ?? null;

const events = everyFact.flatMap((f, k) => (f.past?.events ?? []).map((e) => ({ ...e, step: k })));
if (row.input !== null) {
  const read = events.filter((e) => e.event === "input").flatMap((e) => e.values);
  if (!same(read, row.input)) fail(`the model tells the numbers read as ${show(read)}, given ${show(row.input)}`);
}

// The loops and the passes, where the run ends on its own.
if (!stopped) {
  const tests = events.filter((e) => e.event === "loop-test");
  const wrong = tests.find((e) => e.kind !== row.outer.kind || e.line !== row.outer.test);
  if (wrong) {
    fail(
      `the model tells a loop test at step ${wrong.step + 1} as ${show(wrong)}, expected the ${row.outer.kind} loop's test on line ${row.outer.test}`,
    );
  }
  const begun = passes.length - (row.outer.kind === "do-while" ? 1 : 0);
  const held = tests.map((e) => e.held);
  if (!same(held, [...Array(begun).fill(true), false])) {
    fail(`the model's tests of the outer loop hold ${show(held)}, expected true ${begun} times, then false`);
  }
  for (const loop of [row.inner, row.outer]) {
    // Each loop's end is told where its test runs.
    const ended = events.filter((e) => e.event === "loop-ended" && e.line === loop.test);
    const times = loop === row.inner ? passes.length : 1;
    if (ended.length !== times || ended.some((e) => e.kind !== loop.kind)) {
      fail(`the model tells the ${loop.kind} loop of line ${loop.test} ended ${show(ended)}, expected ${times} times`);
    }
  }
}
const ends = everyFact.flatMap((f, k) => (f.ended ? [{ ...f.ended, step: k }] : []));
if (ends.length !== passes.length - (stopped ? 1 : 0) && ends.length !== passes.length) {
  fail(`the model ends ${ends.length} passes, of ${passes.length}`);
}
ends.forEach((e, n) => {
  const { from, to } = passEnd(n + 1);
  const values = cells(steps[e.step]);
  const flag = row.flag === null ? null : { name: row.flag, value: steps[e.step].variables[row.flag] ?? null };
  const wanted = {
    pass: n + 1,
    exchanges: passes[n].filter((c) => c.exchange).length,
    flag,
    order: row.order,
    sorted: inOrder(values),
  };
  const got = Object.fromEntries(Object.keys(wanted).map((key) => [key, e[key]]));
  if (!same(got, wanted) || e.step < from || e.step > to) {
    fail(
      `the model ends pass ${n + 1} at step ${e.step + 1} with ${show(got)}, expected steps ${from + 1}-${to + 1} with ${show(wanted)}`,
    );
  }
});

// The words, wherever a learner reads them.

// Every comparison of two numbers in a text, a chain (-23 ≤ 2 ≤ 34) as each pair of it: asked ("czy 99 < -23"),
// said of a condition ("warunek 5 <= 4 nie jest spełniony") or claimed, each with whether it is true.
const NUMBER = String.raw`(?<![\p{L}\p{N}_\[.])-?\d+(?![\p{N}_\]])`;
const SYMBOLS = { "≤": "<=", "≥": ">=", "=": "==", "≠": "!=" };
const WORDS = { większ: ">", mniejsz: "<", równ: "==" };
const NEGATED = { ">": "<=", "<": ">=", ">=": "<", "<=": ">", "==": "!=", "!=": "==" };
function relations(text) {
  const found = [];
  const plain = text.replace(/„[^”]*”/g, "„”");
  const add = (a, op, b, at, end) => {
    const before = plain.slice(Math.max(0, at - 12), at);
    const after = plain.slice(end, end + 24);
    let kind = "claim";
    if (/czy\s*$/.test(before)) kind = "question";
    else if (/warunek\s*$/.test(before)) {
      kind = /^\s*(nie (jest|był) spełniony|jest fałszywy)/.test(after)
        ? "false"
        : /^\s*(jest|był) spełniony/.test(after)
          ? "true"
          : "code";
    }
    found.push({
      a: Number(a),
      op,
      b: Number(b),
      kind,
      holds: holds[op](Number(a), Number(b)),
      text: plain.slice(at, end),
    });
  };
  const chain = new RegExp(
    String.raw`(?<![-+*/%]\s*)${NUMBER}(?:\s*(?:<=|>=|==|!=|≤|≥|≠|<|>|=)\s*${NUMBER})+(?!\s*[-+*/%])`,
    "gu",
  );
  for (const m of plain.matchAll(chain)) {
    const parts = m[0].split(/\s*(<=|>=|==|!=|≤|≥|≠|<|>|=)\s*/);
    for (let i = 0; i + 2 < parts.length; i += 2) {
      add(parts[i], SYMBOLS[parts[i + 1]] ?? parts[i + 1], parts[i + 2], m.index, m.index + m[0].length);
    }
  }
  const words = new RegExp(
    String.raw`(${NUMBER}) (nie )?jest (większ|mniejsz|równ)[aey]( lub równ[aey])?(?: od| niż)? (${NUMBER})( lub (?:mu |jej )?równ[aey])?`,
    "gu",
  );
  for (const m of plain.matchAll(words)) {
    let op = WORDS[m[3]];
    if (m[4] || m[6]) op += "=";
    add(m[1], m[2] ? NEGATED[op] : op, m[5], m.index, m.index + m[0].length);
  }
  return found;
}

// Each text shown, with where: the trace's lines, the picture's texts, the page's sentences, faults and questions,
// and what tools/record said.
const texts = [
  ...trace.split("\n").map((text, n) => ({ where: `the trace's line ${n + 1}`, text })),
  ...picture.map((text) => ({ where: "the picture", text })),
  { where: "the page's account of the run", text: shown.about },
  ...shown.steps.flatMap((s, k) => [
    { where: `the page's sentence at step ${k + 1}`, text: s.note, step: k },
    { where: `the page's brief at step ${k + 1}`, text: s.brief, step: k },
    ...s.faults.map((f) => ({ where: `the page's fault at step ${k + 1}`, text: f.text, step: k })),
  ]),
  ...shown.questions.flatMap((q) => [
    { where: `the question at step ${q.step + 1}`, text: q.ask },
    { where: `the reason at step ${q.step + 1}`, text: q.reason },
  ]),
  ...recorded.stderr.split("\n").map((text) => ({ where: "tools/record", text })),
];
for (const { where, text } of texts) {
  for (const r of relations(text)) {
    if ((r.kind === "claim" || r.kind === "true") && !r.holds)
      fail(`${where} says '${r.text}' as true, and it is not: '${text}'`);
    if (r.kind === "false" && r.holds) fail(`${where} says '${r.text}' does not hold, and it does: '${text}'`);
  }
}

const said = (text = "") => `'${text.length > 200 ? text.slice(0, 200) + "…" : text}'`;

// The comparisons as the page asks them: the condition as written, with the numbers in the code's order.
for (const c of comparisons) {
  const { note, brief } = shown.steps[c.step];
  const [first, second] = c.operands;
  const code = `${row.array}[${first.index}] ${row.operator} ${row.array}[${second.index}]`;
  if (!note.includes(code) && !note.includes(row.condition)) {
    fail(`the page's sentence at step ${c.step + 1} asks neither '${code}' nor '${row.condition}': '${note}'`);
  }
  for (const [what, text] of [
    ["sentence", note],
    ["brief", brief],
  ]) {
    const asked = relations(text).filter((r) => r.kind === "question" && r.a === first.value && r.b === second.value);
    if (!asked.length || asked.some((r) => r.op !== row.operator)) {
      fail(
        `the page's ${what} at step ${c.step + 1} does not ask whether ${first.value} ${row.operator} ${second.value}: '${text}'`,
      );
    }
  }
  // A condition that held with no exchange after it is told with the cells written instead, where it is answered.
  if (!c.whole || !c.written.length) continue;
  const question = shown.questions.find((q) => q.kind === "exchange" && q.step === c.step);
  for (const [where, text] of [
    [`the page's sentence at step ${c.step + 2}`, shown.steps[c.step + 1].note],
    [`the reason at step ${c.step + 1}`, question?.reason ?? null],
  ]) {
    const untold =
      text === null
        ? undefined
        : c.written.find(([i, v]) => !text.includes(`${row.array}[${i}]`) || !text.includes(String(v)));
    if (untold)
      fail(`${where} does not tell that ${untold[1]} was written to ${row.array}[${untold[0]}]: ${said(text)}`);
  }
}

// Each pass's end told with its own count of exchanges, and none said where there was none.
for (const e of ends) {
  const note = shown.steps[e.step].note;
  const from = note.search(new RegExp(`[Kk]oniec przebiegu (nr )?${e.pass}(?!\\d)`));
  if (from < 0)
    fail(`the page's sentence at step ${e.step + 1} does not tell the end of pass ${e.pass}: ${said(note)}`);
  const rest = note.slice(from);
  const told = rest.slice(
    0,
    Math.min(...["Teraz ", "Błąd ("].map((word) => (rest.includes(word) ? rest.indexOf(word) : rest.length))),
  );
  const wanted = e.exchanges;
  const numbers = [...told.matchAll(/(?<![\d[])(\d+) zamian/g)].map((m) => Number(m[1]));
  const none = /żadnej zamiany|bez zamian/.test(told);
  const some = /(?<!(nie|czy) )był[aoy]? (w nim |w tym przebiegu )?(\d+ )?zamian/i.test(told);
  if (numbers.some((n) => n !== wanted) || (wanted === 0 ? some || !none : none)) {
    fail(`the page tells the end of pass ${e.pass}, with ${wanted} exchanges, as ${said(told)}`);
  }
}

// Each fault, named with its step and the line to change wherever it is told, and kept in every later sentence.
const named = (text, line) => new RegExp(String.raw`wiersz\p{L}*\s+${line}(?!\d)`, "u").test(text);
const stderr = recorded.stderr.split("\n").filter((line) => line);
if (!faults.length && stderr.length) fail(`tools/record said ${said(stderr.at(-1))} of a run with no fault`);
const joined = picture.join(" ");
for (const fault of faults) {
  const number = fault.step + 1;
  const told = trace.split("\n").find((line) => line.trimStart().startsWith(`krok ${number}: `));
  if (!told) fail(`the trace has no line 'krok ${number}: …' for the ${fault.kind} fault`);
  for (const [what, text] of [
    ["the trace", told],
    ["tools/record", stderr.find((line) => line.includes(`krok ${number}: `)) ?? ""],
  ]) {
    if (!named(text, fault.line))
      fail(`${what} does not name line ${fault.line} in the ${fault.kind} fault: ${said(text)}`);
    const missing = fault.quotes.find((quote) => !text.includes(quote));
    if (missing !== undefined) fail(`${what} does not quote '${missing}' in the ${fault.kind} fault: ${said(text)}`);
  }
  if (!joined.includes(`krok ${number}`) || !named(joined, fault.line)) {
    fail(`the picture does not tell the ${fault.kind} fault of step ${number} with line ${fault.line}`);
  }
  if (!shown.steps[fault.step].faults.some((f) => f.line === fault.line)) {
    fail(
      `the page marks the ${fault.kind} fault at step ${number} on lines ${show(shown.steps[fault.step].faults.map((f) => f.line))}, not ${fault.line}`,
    );
  }
  const kept = (s) => s.faults.some((f) => f.text.startsWith(`Błąd (krok ${number})`));
  const dropped = shown.steps.findIndex((s, k) => k >= fault.step && !kept(s));
  if (dropped >= 0) fail(`the page's note of faults at step ${dropped + 1} does not keep 'Błąd (krok ${number})'`);
  const repeated = shown.steps.findIndex((s) => s.note.includes(`Błąd (krok ${number})`));
  if (repeated >= 0)
    fail(`the page's sentence at step ${repeated + 1} repeats the fault's note: ${said(shown.steps[repeated].note)}`);
  if (
    fault.kind === "endless" &&
    row.outer.line !== fault.line &&
    row.line !== fault.line &&
    row.inner.line !== fault.line
  ) {
    const sort = texts.find(({ text }) => text.includes("sortowanie nie kończy się"));
    if (sort)
      fail(
        `${sort.where} says that the sort does not end, where the loop of line ${fault.line} does not: ${said(sort.text)}`,
      );
  }
}
if (row.input !== null) {
  const empty = texts.find(({ text }) => /wejście[^.]* puste/.test(text));
  if (empty) fail(`${empty.where} says that the input was empty, given ${row.input.join(" ")}: ${said(empty.text)}`);
}
if (faults.length) {
  const fine = texts.find(({ text }) => text.includes("bez błędu"));
  if (fine) fail(`${fine.where} says 'bez błędu' of a run with a fault: ${said(fine.text)}`);
}

// Sorted, and in which order, only where it is so.
const sortedAt = (k) => inOrder(cells(steps[k]) ?? []) && (lostAt === null || k < lostAt);
const claimsSorted = (text) =>
  text
    .replace(/„[^”]*”/g, "„”")
    .split(/[.;:,!?]/)
    .some(
      (clause) => /(?<!\p{L})posortowan[aey](?!\p{L})/u.test(clause) && !/(?<!\p{L})(nie|czy)(?!\p{L})/u.test(clause),
    );
for (const { where, text, step } of texts) {
  const k = step ?? last;
  if (where !== "tools/record" && !sortedAt(k) && claimsSorted(text))
    fail(`${where} calls ${row.array} sorted, and it is not: ${said(text)}`);
}
const ORDER = { ascending: "rosnąco", descending: "malejąco" };
const other = ORDER[row.order === "ascending" ? "descending" : "ascending"];
const wrongOrder = texts.find(({ text }) => text.includes(other));
if (wrongOrder) fail(`${wrongOrder.where} says '${other}' of a sort in the other order: ${said(wrongOrder.text)}`);
if (!faults.length && sortedAt(last)) {
  for (const [where, text] of [
    ["the trace", trace],
    ["the page's last sentence", shown.steps[last].note],
  ]) {
    if (!text.includes(ORDER[row.order]))
      fail(`${where} does not say '${ORDER[row.order]}' of the sorted end: ${said(text)}`);
  }
}

// The counts, as the trace, the picture and the page's last sentence end.
function tallied(text) {
  const count = (stem) => {
    const m = text.match(new RegExp(String.raw`(\d+)\s+${stem}|${stem}\p{L}*:\s*(\d+)`, "u"));
    return m ? Number(m[1] ?? m[2]) : null;
  };
  const exchanges = count("zamian") ?? (/żadnej zamiany|bez zamian/.test(text) ? 0 : null);
  return [count("przebieg"), count("porówna"), exchanges];
}
const countsIn = (parts) =>
  parts.filter((part) => /przebieg/.test(part) && /porówna/.test(part) && /zamian/.test(part)).at(-1) ?? "";
for (const [where, text] of [
  ["the trace's counts", countsIn(trace.split("\n"))],
  ["the picture's counts", countsIn(picture)],
  ["the page's last sentence", countsIn(shown.steps[last].note.split(/(?<=[.;])\s/))],
]) {
  if (!same(tallied(text), totals))
    fail(`${where} say ${said(text)}, expected ${totals.join(" ")} passes, comparisons and exchanges`);
}
if (!same(shown.steps[last].counts, totals))
  fail(`the page counts ${show(shown.steps[last].counts)} at the last step, expected ${show(totals)}`);

// The names a learner did not write are in no sentence.
const source = recording.lines.join("\n");
for (const [word, pattern] of [
  ["czyKolejnyPrzebieg", /(?<![\p{L}\p{N}_])czyKolejnyPrzebieg(?![\p{L}\p{N}_])/u],
  ["licznik", /(?<![\p{L}\p{N}_])licznik(?![\p{L}\p{N}_])/u],
  ["tablica[", /(?<![\p{L}\p{N}_])tablica\[/u],
]) {
  if (pattern.test(source)) continue;
  const stray = texts.find(({ text }) => pattern.test(text));
  if (stray) fail(`${stray.where} names ${word}, which the program does not have: ${said(stray.text)}`);
}

// The outer loop's test is shown and told where it is evaluated, and its end told as that loop's.
const within = (j, line) => shown.steps[j].first <= line && line <= shown.steps[j].last;
if (row.outer.test !== row.outer.line) {
  const k = steps.findIndex(
    (step, j) =>
      [row.outer.line, row.outer.test].includes(step.line) &&
      !(within(j, row.outer.test) && !within(j, row.outer.line)),
  );
  if (k >= 0) {
    fail(
      `the page shows lines ${shown.steps[k].first}-${shown.steps[k].last} at step ${k + 1}, ` +
        `where the ${row.outer.kind} loop's test on line ${row.outer.test} runs`,
    );
  }
  const tested = events.find(
    (e) => e.event === "loop-test" && !shown.steps[e.step].note.includes(`wiersz ${row.outer.test}`),
  );
  if (tested) {
    fail(
      `the page's sentence at step ${tested.step + 1} tells the ${row.outer.kind} loop's test without its line ${row.outer.test}: ${said(shown.steps[tested.step].note)}`,
    );
  }
}
const outerEnd = events.find((e) => e.event === "loop-ended" && e.line === row.outer.test);
if (
  outerEnd &&
  !new RegExp(`pętla ${row.outer.kind} (się )?(skończyła|kończy)`).test(shown.steps[outerEnd.step].note)
) {
  fail(
    `the page's sentence at step ${outerEnd.step + 1} does not tell that the ${row.outer.kind} loop ended: ${said(shown.steps[outerEnd.step].note)}`,
  );
}

// No value reaches the words as the code holds it, with no words.
const leaked = texts.find(({ text }) =>
  /(?<![\p{L}\p{N}_])(undefined|null|NaN|none|\[object Object\])(?![\p{L}\p{N}_])/u.test(text),
);
if (leaked) fail(`${leaked.where} shows a value left unsaid: ${said(leaked.text)}`);

// The cells ticked as in their places: only numbers where they stay in the sorted order of those the run started
// with, never after a value is lost, changed at a pass's end alone, and all of them once the array is sorted for good.
const ticked = (k) => {
  const finished = shown.steps[k].finished;
  if (Array.isArray(finished)) return finished;
  return Array.from({ length: finished }, (_, i) => start.length - finished + i);
};
const passEnds = new Set(ends.map((e) => e.step));
const allSorted = ends.find((e) => lostAt === null && steps.slice(e.step).every((step) => same(cells(step), placed)));
for (let k = 0; k < steps.length; k++) {
  const cellsTicked = ticked(k);
  const wrong = cellsTicked.find((i) => steps.slice(k).some((step) => (cells(step) ?? [])[i] !== placed[i]));
  if (wrong !== undefined)
    fail(`the page ticks ${row.array}[${wrong}] at step ${k + 1}, and ${placed[wrong]} is not there for good`);
  if (lostAt !== null && k >= lostAt && cellsTicked.length)
    fail(`the page ticks cells at step ${k + 1}, after a value was lost`);
  if (k && !passEnds.has(k) && !same(cellsTicked, ticked(k - 1)))
    fail(`the page changes the ticks at step ${k + 1}, where no pass ends`);
  if (allSorted && k >= allSorted.step && cellsTicked.length !== start.length) {
    fail(
      `the page ticks ${cellsTicked.length} cells at step ${k + 1}, and all ${start.length} are in their places from pass ${allSorted.pass}'s end`,
    );
  }
}

// The questions' answers, as the recording has them.
for (const q of shown.questions) {
  const at = `the ${q.kind} question at step ${q.step + 1}`;
  let answer;
  if (q.kind === "exchange") {
    const c = comparisons.find((c) => c.step === q.step);
    if (!c) fail(`${at} is asked where nothing is compared`);
    answer = c.exchange;
  } else if (q.kind === "another-pass") {
    answer = passes.findLastIndex((pass) => pass[0].step <= q.step) + 1 < passes.length;
  } else if (q.kind === "passes-needed") {
    answer = passes.length;
  } else if (q.after !== undefined) {
    // Asked at the start of a pass after the first, before its first comparison.
    const n = passes.findIndex((pass) => pass[0].step >= q.step);
    if (n < 1) fail(`${at} is asked where no pass but the first begins`);
    const after = cells(steps[passes[n + 1]?.[0].step ?? last]);
    const end = Number(/\[(\d+)\]\?$/.exec(q.ask)?.[1]);
    answer = q.kind === "exchanges-in-pass" ? passes[n].filter((c) => c.exchange).length : after[end];
  } else {
    // Asked before the pass's first comparison, or where the pass is not seen to begin before it, after it.
    const n = passes.findIndex((pass) => pass.at(-1).step >= q.step);
    if (n < 0) fail(`${at} is asked after the last comparison`);
    answer = cells(steps[passes[n + 1]?.[0].step ?? last]);
  }
  if (!same(q.answer, answer)) fail(`${at} has the answer ${show(q.answer)}, expected ${show(answer)}`);
}
