// What the page shows of a run, held to the run's recording on this file's
// own reading of it, in plain node:
//
//   node oracle.mjs DIR NAME...
//
// For each NAME, DIR/NAME.shown.json (what `views.mjs shown` makes of
// DIR/NAME.json, which the browser tests take their expectations from) and
// the model's timeline of DIR/NAME.json are checked against DIR/NAME.json,
// step by step: the line and the statement highlighted, the values, the
// variables shown and why one has none, the counts, the pair and the cells
// marked, the faults and their lines, the steps to jump to, the questions
// and their answers, and which comparison, exchange, pass, loop, output or
// end each step's facts are about, with the numbers its sentence names.
// Nothing here is taken from the model's own reading: the comparison, the
// passes, the exchanges and the cells in their places are read off the
// recorded steps anew. A failure is one line, "FAIL: ", the run, the step
// and what is wrong, and the status is 1.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { Run, timeline } from "../../tools/aids/model.mjs";

export class Failure extends Error {}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const show = (value) => JSON.stringify(value);

// Line n's code, from 1: without its comment or the spaces around it.
function code(lines, n) {
  const text = lines[n - 1] ?? "";
  let quoted = null;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === "\\") i++;
      else if (c === quoted) quoted = null;
    } else if (c === '"' || c === "'") quoted = c;
    else if (c === "/" && text[i + 1] === "/") return text.slice(0, i).trim();
  }
  return text.trim();
}

// The sort's variables, which the page's facts know by name.
const SORTS = ["tablica", "licznik", "czyKolejnyPrzebieg"];

// The recording as this oracle reads it: the sort's comparison, its passes
// and exchanges, and what went wrong, each at its step.
export class Reading {
  constructor(recording) {
    this.recording = recording;
    this.lines = recording.lines;
    this.steps = recording.steps.map((step) => ({
      ...step,
      ...Object.fromEntries(SORTS.map((name) => [name, step.variables[name] ?? null])),
    }));
    this.stopped = recording.stopped ?? null;
    const found = (pattern) => this.lines.flatMap((_, i) => (pattern.test(this.code(i + 1)) ? [i + 1] : []));
    const compared = found(/^if\s*\(\s*tablica\s*\[\s*licznik\s*\]\s*>\s*tablica\s*\[\s*licznik\s*\+\s*1\s*\]\s*\)/);
    if (compared.length !== 1)
      throw new Failure(`the source has ${compared.length} comparisons of neighbours, expected one`);
    this.comparison = compared[0];
    this.body = this.closing(this.comparison);
    this.comparisons = this.compared();
    this.passes = this.passed();
    this.faults = this.wrong();
    for (const p of this.passes) p.finished = p.ends === null ? 0 : this.placed(p);
  }

  code(n) {
    return code(this.lines, n);
  }

  // Whether the code of line n goes on to the next line.
  open(n) {
    const text = this.code(n);
    return text !== "" && !text.startsWith("#") && !/[;{}]$/.test(text);
  }

  // The first and last line of the statement that holds line n.
  statement(n) {
    let first = n;
    while (first > 1 && this.open(first - 1)) first--;
    let last = n;
    while (last < this.lines.length && this.open(last)) last++;
    return [first, last];
  }

  // The line of the brace that closes the block opened on line n.
  closing(n) {
    let depth = 0;
    for (let m = n; m <= this.lines.length; m++) {
      for (const c of this.code(m).replace(/"(\\.|[^"\\])*"/g, "")) {
        depth += c === "{" ? 1 : c === "}" ? -1 : 0;
        if (depth === 0 && c === "}") return m;
      }
    }
    return this.lines.length;
  }

  whileTest(n) {
    return /^while\s*\(\s*czyKolejnyPrzebieg\s*\)/.test(this.code(n));
  }

  // The comparisons made: a stop at the comparison's line that ran, the
  // pair that licznik points at, and whether tablica holds the two
  // exchanged when the next comparison comes, or the run ends.
  compared() {
    const steps = this.steps;
    const ran = steps.length - (this.stopped ? 1 : 0);
    const at = steps.slice(0, ran).flatMap((step, k) => (step.line === this.comparison ? [k] : []));
    return at.map((k, n) => {
      const left = steps[k].licznik;
      const before = steps[k].tablica;
      if (left === null || before === null) {
        throw new Failure(
          `at step ${k + 1}, the comparison on line ${this.comparison}, licznik or tablica has no value`,
        );
      }
      const following = n + 1 < at.length ? at[n + 1] : steps.length;
      const after = steps[Math.min(following, steps.length - 1)].tablica;
      const swapped = [...before];
      [swapped[left], swapped[left + 1]] = [before[left + 1], before[left]];
      const exchanged = before[left] !== before[left + 1] && same(after, swapped);
      let done = null;
      if (exchanged) {
        done = k + 1;
        while (!same(steps[done].tablica, after)) done++;
      }
      let stop = k;
      while (stop < following && steps[stop].licznik === left) stop++;
      const next = steps[k + 1];
      return {
        number: n + 1,
        step: k,
        left,
        values: before.slice(left, left + 2),
        met: next !== undefined && next.line > this.comparison && next.line <= this.body,
        exchanged,
        wrong: !exchanged && !same(after, before),
        writes: exchanged ? [] : before.flatMap((v, i) => (after[i] !== v ? [[i, after[i]]] : [])),
        done,
        marked: [k, stop],
      };
    });
  }

  // The passes: each a run of comparisons with licznik growing, begun at
  // the step after the while loop's test let it begin, or after its first
  // comparison where no test came before; ended at the first step at
  // which licznik has left its last pair.
  passed() {
    const passes = [];
    let from = 0;
    let left = null;
    for (const c of this.comparisons) {
      if (left === null || c.left <= left) {
        let test = from;
        while (test < c.step && !(this.whileTest(this.steps[test].line) && this.steps[test].czyKolejnyPrzebieg)) test++;
        passes.push({ number: passes.length + 1, begins: (test < c.step ? test : c.step) + 1, comparisons: [] });
      }
      passes.at(-1).comparisons.push(c);
      left = c.left;
      from = c.step + 1;
    }
    for (const p of passes) {
      const end = p.comparisons.at(-1).marked[1];
      p.ends = end < this.steps.length && !(this.stopped && p === passes.at(-1)) ? end : null;
      p.exchanges = p.comparisons.filter((c) => c.exchanged).length;
      p.clean = p.exchanges === 0 && !p.comparisons.some((c) => c.wrong);
    }
    return passes;
  }

  // The cells at the end of tablica that pass p left in their places: each
  // holds the number that the numbers of the start, sorted, have there, and
  // no later step changes it; none in a run that lost a number.
  placed(p) {
    if (this.faults.some((f) => f.kind === "lost")) return 0;
    const at = this.steps[p.ends].tablica ?? [];
    const start = this.steps.find((step) => step.tablica !== null)?.tablica ?? [];
    const target = [...start].sort((a, b) => a - b);
    const later = this.steps.slice(p.ends).flatMap((step) => (step.tablica === null ? [] : [step.tablica]));
    let count = 0;
    const stays = (i) => at[i] === target[i] && later.every((t) => t[i] === at[i]);
    while (count < at.length && stays(at.length - 1 - count)) count++;
    return count;
  }

  // What went wrong, each {kind, step, line}: tablica losing a number for
  // good, an unsorted end, a recording stopped at its limit or before an
  // index outside the array.
  wrong() {
    const steps = this.steps;
    const last = steps.length - 1;
    const found = [];
    const start = steps.find((step) => step.tablica !== null)?.tablica;
    const counted = (values) => show([...values].sort((a, b) => a - b));
    if (start !== undefined) {
      let k = steps.length;
      while (k > 0 && steps[k - 1].tablica !== null && counted(steps[k - 1].tablica) !== counted(start)) k--;
      const waiting = Object.entries(steps[last].variables)
        .filter(([name, v]) => name !== "tablica" && Number.isInteger(v))
        .map(([, v]) => v);
      const missing = [...start];
      for (const v of steps[last].tablica ?? []) {
        const i = missing.indexOf(v);
        if (i >= 0) missing.splice(i, 1);
      }
      const away = this.stopped && missing.every((v) => waiting.includes(v));
      if (k < steps.length && !away) found.push({ kind: "lost", step: k, line: steps[k - 1].line });
    }
    if (!this.stopped) {
      const final = steps[last].tablica ?? [];
      // The line to change: the for loop's test that left a pair never
      // compared, else the while loop that ended.
      const looked = new Set(this.comparisons.map((c) => c.left));
      const skipped = final.slice(1).some((_, i) => !looked.has(i));
      const loop = this.lines.flatMap((_, i) => {
        const pattern = skipped ? /^for\s*\(/ : /^while\s*\(/;
        return i + 1 < this.comparison && pattern.test(this.code(i + 1)) && this.closing(i + 1) > this.comparison
          ? [i + 1]
          : [];
      });
      if (final.some((v, i) => i > 0 && final[i - 1] > v))
        found.push({ kind: "unsorted", step: last, line: loop.at(-1) });
    } else if (this.stopped.why === "outside") {
      // The line to change is the test of the for loop around the statement.
      const around = this.lines.flatMap((_, i) =>
        i + 1 <= this.stopped.line && /^for\s*\(/.test(this.code(i + 1)) && this.closing(i + 1) >= this.stopped.line
          ? [i + 1]
          : [],
      );
      found.push({ kind: "outside", step: last, line: around.at(-1) ?? this.stopped.line });
    } else {
      // Told where the first pass that changed nothing found tablica sorted
      // and the loop went on anyway.
      const ordered = (t) => t !== null && t.every((v, i) => i === 0 || t[i - 1] <= v);
      const clean = this.passes.find(
        (p, n) =>
          p.ends !== null &&
          n + 1 < this.passes.length &&
          p.exchanges === 0 &&
          !p.comparisons.some((c) => c.wrong) &&
          ordered(steps[p.ends].tablica),
      );
      found.push({ kind: "endless", step: clean ? clean.ends : last, line: undefined });
    }
    return found.sort((a, b) => a.step - b.step);
  }

  counts(k) {
    return [
      this.passes.filter((p) => p.begins <= k).length,
      this.comparisons.filter((c) => c.step < k).length,
      this.comparisons.filter((c) => c.done !== null && c.done <= k).length,
    ];
  }

  totals() {
    return this.counts(this.steps.length);
  }

  comparisonAt(k) {
    return this.comparisons.find((c) => c.step === k) ?? null;
  }

  pairAt(k) {
    return this.comparisons.find((c) => c.marked[0] <= k && k < c.marked[1]) ?? null;
  }

  finishedAt(k) {
    return Math.max(0, ...this.passes.filter((p) => p.ends !== null && p.ends <= k).map((p) => p.finished));
  }

  // The variables of main besides tablica, in the order first in scope,
  // each with the step at which it first is.
  names() {
    const seen = new Map();
    this.steps.forEach((step, k) => {
      for (const name of Object.keys(step.variables)) if (!seen.has(name)) seen.set(name, k);
    });
    seen.delete("tablica");
    return seen;
  }

  // Whether name is declared in a for loop's header, and lives only in it.
  declaredInFor(name) {
    const header = new RegExp(`^for\\s*\\(\\s*[\\w:]+\\s+${name}\\s*=`);
    return this.lines.some((_, i) => header.test(this.code(i + 1)));
  }

  // Whether the declaration of name leaves it with no value, as in
  // "int pomocnicza;".
  declaredEmpty(name) {
    const bare = name.replace(/^\*/, "");
    const word = new RegExp(`\\b(?!return\\b)[\\w:]+\\s*[*&]?\\s*${bare}\\s*(\\[[^\\]]*\\])?\\s*;`);
    return this.lines.some((_, i) => word.test(this.code(i + 1)));
  }
}

// Each way in which the page's data of step k is not the recording's.
function values(reading, k, data, names) {
  const step = reading.steps[k];
  const wrong = [];
  for (const key of ["line", "written", "tablica"]) {
    if (!same(data[key], step[key])) wrong.push(`${key} is ${show(data[key])}, recorded ${show(step[key])}`);
  }
  const recorded = Object.fromEntries([...names.keys()].map((name) => [name, step.variables[name] ?? null]));
  if (!same(data.variables, recorded))
    wrong.push(`the variables are ${show(data.variables)}, recorded ${show(recorded)}`);
  const [first, last] = reading.statement(step.line);
  if (data.first !== first || data.last !== last) {
    wrong.push(
      `lines ${data.first}-${data.last} are highlighted, and line ${step.line} is of the statement on lines ${first}-${last}`,
    );
  }
  const absent = {};
  for (const name of ["tablica", ...names.keys()]) {
    if ((step.variables[name] ?? null) !== null) continue;
    if (name in step.variables) {
      // At its own declaration a variable declared with no value does not exist yet either.
      const bare = name.replace(/^\*+/, "");
      const declaring = new RegExp(`[\\w>*&]\\s+${bare}\\s*(\\[[^\\]]*\\])?\\s*[;,]`).test(reading.code(step.line));
      absent[name] = reading.declaredEmpty(name) && !declaring ? "not-yet" : "not-created";
    } else if ((names.get(name) ?? k) < k) {
      absent[name] = reading.declaredInFor(name) ? "gone-for" : "gone";
    } else absent[name] = "unborn";
  }
  if (!same(sorted(data.absent), sorted(absent))) {
    wrong.push(`the page says why ${show(data.absent)} have no value, the recording ${show(absent)}`);
  }
  const counts = reading.counts(k);
  if (!same(data.counts, counts))
    wrong.push(`the counts are ${show(data.counts)}, and the recording's work so far ${show(counts)}`);
  return wrong;
}

function sorted(object) {
  return Object.fromEntries(Object.entries(object).sort(([a], [b]) => (a < b ? -1 : 1)));
}

// The pair marked while licznik points at a comparison's pair, the cells
// changed since the step before and those in their places; and the faults,
// on the page each from its step to the last (standing), in the model's
// timeline each at its step.
function marks(reading, k, data, standing = false) {
  const step = reading.steps[k];
  const wrong = [];
  const c = reading.pairAt(k);
  const pair = c === null ? null : { left: c.left, right: c.left + 1, exchanged: c.exchanged && k >= c.done };
  if (!same(data.pair, pair)) wrong.push(`the pair marked is ${show(data.pair)}, and licznik points at ${show(pair)}`);
  const old = k ? reading.steps[k - 1].tablica : null;
  const changed =
    k === 0 || step.tablica === null ? [] : step.tablica.flatMap((v, i) => (old === null || old[i] !== v ? [i] : []));
  if (!same(data.changed, changed))
    wrong.push(`the cells marked changed are ${show(data.changed)}, those that changed ${show(changed)}`);
  const finished = reading.finishedAt(k);
  if (data.finished !== finished)
    wrong.push(`${data.finished} cells are marked in their places, the passes so far leave ${finished}`);
  const faults = reading.faults.filter((f) => f.step === k || (standing && f.step < k));
  const lines = data.faults.map((f) => f.line);
  const expected = faults.map((f) => f.line);
  const agree =
    lines.length === expected.length && lines.every((line, i) => expected[i] === undefined || line === expected[i]);
  if (!agree)
    wrong.push(
      `the faults shown are on lines ${show(lines)}, the recording's faults there (${faults.map((f) => f.kind)}) on ${show(expected)}`,
    );
  // Where no line sets the flag to false, the line to change is the while
  // loop that lacks it; else the one that set it to true.
  const endless = faults.findIndex((f) => f.kind === "endless");
  const setsFalse = reading.lines.some((_, i) => /\bczyKolejnyPrzebieg\s*=\s*false\s*;/.test(reading.code(i + 1)));
  const named = endless >= 0 && lines[endless] !== null ? reading.code(lines[endless]) : null;
  if (named !== null && !setsFalse && !reading.whileTest(lines[endless])) {
    wrong.push(
      `the endless run's fault names line ${lines[endless]}, not the while loop that never sets the flag to false`,
    );
  } else if (named !== null && setsFalse && !/\bczyKolejnyPrzebieg\s*=\s*true\s*;/.test(named)) {
    wrong.push(`the endless run's fault names line ${lines[endless]}, which does not set czyKolejnyPrzebieg to true`);
  }
  const kinds = data.faults.map((f) => f.fault?.kind);
  if (
    kinds.some(Boolean) &&
    !same(
      kinds,
      faults.map((f) => f.kind),
    )
  ) {
    wrong.push(`the faults there are ${show(kinds)}, and the recording's ${show(faults.map((f) => f.kind))}`);
  }
  if (!kinds.some(Boolean) && data.faults.some((f) => typeof f.text !== "string" || f.text.trim() === "")) {
    wrong.push("a fault is shown with no text");
  }
  return wrong;
}

// The whole numbers that an event holds, which its sentence names: not a
// pass's exchanges where it made none, nor the cells in their places,
// which are told in words, nor tablica after a pass, which the words name
// only where it is sorted, nor the step a counter takes or the line that a
// loop tests on.
function numbers(e) {
  const found = [];
  for (const [key, value] of Object.entries(e)) {
    if (["finished", "size", "event", "fault", "by", "testLine"].includes(key)) continue;
    if (key === "values" && e.event === "pass-ended") continue;
    // An answer names the numbers compared; the comparison told the cells.
    if (e.event === "answer" && ["positions", "operands", "comparisonRight"].includes(key)) continue;
    for (const v of Array.isArray(value) ? value.flat() : [value]) {
      if (Number.isInteger(v) && !(key === "exchanges" && v === 0)) found.push(v);
    }
  }
  return found;
}

// What in event e, told at step k (as what runs now, where now), is not so
// in the recording.
function untrue(reading, k, e, now = false) {
  const steps = reading.steps;
  const step = steps[k];
  const before = k ? steps[k - 1] : null;
  const kind = e.event;
  const last = k === steps.length - 1;
  const made = (upTo) => reading.comparisons.filter((c) => c.step <= upTo).length;
  const wrong = [];
  const fail = (what) => wrong.push(`its ${kind} event ${show(e)} ${what}`);
  switch (kind) {
    case "compare": {
      const c = reading.comparisonAt(k);
      const operands = c && [0, 1].map((d) => ({ index: c.left + d, value: c.values[d] }));
      if (
        c === null ||
        e.comparison !== c.number ||
        !same(e.values, c.values) ||
        !same(e.positions, [c.left, c.left + 1]) ||
        e.operator !== ">" ||
        !same(e.operands, operands)
      ) {
        fail(`is not comparison ${made(k)}, of ${show(step.tablica)} at licznik ${step.licznik}`);
      }
      break;
    }
    case "answer": {
      const c = reading.comparisonAt(k - 1);
      if (c === null || e.comparison !== c.number || !same(e.values, c.values)) {
        fail(
          `is not the answer to the comparison at the step before, of ${show(before.tablica)} at licznik ${before.licznik}`,
        );
      } else if (e.held !== c.values[0] > c.values[1] || e.exchange !== c.exchanged) {
        fail(
          `says the condition ${c.values[0]} > ${c.values[1]} ${e.held ? "holds" : "does not hold"} and the pair ${e.exchange ? "is" : "is not"} exchanged, and the recording shows otherwise`,
        );
      } else if (!same(e.written, c.wrong ? c.writes : [])) {
        fail(`says the cells ${show(e.written)} were written after it, and the recording ${show(c.writes)}`);
      }
      break;
    }
    case "exchange": {
      const c = reading.pairAt(k);
      if (
        c === null ||
        !c.exchanged ||
        k !== c.step + 1 ||
        !same(e.values, c.values) ||
        !same(e.positions, [c.left, c.left + 1])
      ) {
        fail("is not the start of the exchange of the pair just compared");
      }
      break;
    }
    case "exchanged":
    case "finished": {
      const c = reading.comparisons.find((one) => one.done === k);
      const [i, j] = e.positions;
      if (
        c === null ||
        c === undefined ||
        i !== c.left ||
        j !== i + 1 ||
        !same(e.values, step.tablica.slice(i, j + 1))
      ) {
        fail(`is not the end of an exchange of neighbours, as tablica holds them, ${show(step.tablica)}`);
      }
      if (kind === "finished" && (before.tablica[e.cell[0]] === e.cell[1] || step.tablica[e.cell[0]] !== e.cell[1])) {
        fail(`does not name the one cell that changed last, in ${show(step.tablica)}`);
      }
      break;
    }
    case "initialised":
      if (before.tablica !== null || !same(e.values, step.tablica))
        fail(`is not tablica getting its values, ${show(step.tablica)}`);
      break;
    case "cells": {
      const changed = step.tablica.flatMap((v, i) => (before.tablica[i] !== v ? [[i, v]] : []));
      if (
        !same(
          e.cells.map(([i, v]) => [i, v]),
          changed,
        )
      )
        fail(`is not the cells that changed, ${show(changed)}`);
      for (const [v, name] of e.waiting) {
        const holds =
          name === null
            ? !Object.entries(step.variables).some(([n, held]) => !SORTS.includes(n) && held === v)
            : step.variables[name] === v;
        if (!holds) fail(`says ${v} waits in ${name}, and it does not`);
      }
      for (const v of e.twice) {
        if (e.times[String(v)] !== step.tablica.filter((x) => x === v).length)
          fail(`does not count ${v} in tablica, ${show(step.tablica)}`);
      }
      break;
    }
    case "flag":
      if (e.value !== step.czyKolejnyPrzebieg || e.name !== "czyKolejnyPrzebieg")
        fail(`does not hold czyKolejnyPrzebieg, ${step.czyKolejnyPrzebieg}`);
      break;
    case "pass-ended": {
      const p = reading.passes.find((one) => one.ends === k);
      const flag = { name: "czyKolejnyPrzebieg", value: step.czyKolejnyPrzebieg };
      if (p === undefined || e.pass !== p.number || e.exchanges !== p.exchanges || !same(e.flag, flag)) {
        fail("is not the end of a pass as the recording shows it, with its exchanges and czyKolejnyPrzebieg");
      } else if (!same(e.values, step.tablica) || e.clean !== p.clean || e.next !== (p !== reading.passes.at(-1))) {
        fail(`does not hold tablica after the pass, ${show(step.tablica)}, whether it was clean and another follows`);
      }
      if (p !== undefined && e.finished !== p.finished)
        fail(`leaves ${e.finished} cells in their places, the recording ${p.finished}`);
      break;
    }
    case "loop-ended":
      if (e.kind === "while") {
        if (!reading.whileTest(before.line) || before.czyKolejnyPrzebieg !== false)
          fail("is told where the while loop did not end");
      } else if (step.licznik !== null || before.licznik === null)
        fail("is told where licznik did not go out of scope");
      else if (e.value !== undefined && e.value !== before.licznik + 1)
        fail(`names licznik's last value ${e.value}, and it was ${before.licznik + 1}`);
      break;
    case "incremented":
      if (before.licznik === null || step.licznik !== before.licznik + 1 || e.value !== step.licznik)
        fail(`is not licznik grown by one, to ${step.licznik}`);
      break;
    case "declared":
      if (e.value !== step.licznik || step.licznik === null) fail(`does not hold licznik, ${step.licznik}`);
      break;
    case "created":
    case "assigned":
      if (!same(e.value, step.variables[e.name] ?? null) || e.value === null)
        fail(`does not hold ${e.name}, ${show(step.variables[e.name] ?? null)}`);
      break;
    case "gone":
      if (e.name in step.variables || (before.variables[e.name] ?? null) === null)
        fail(`says ${e.name} went out of scope, and it did not`);
      break;
    case "output": {
      // The recording counts bytes of code page 852, each one character.
      const fresh = reading.recording.output.slice(before.written, step.written);
      const told = fresh
        .replace(/\n$/, "")
        .split("\n")
        .map((line) => line.trimEnd());
      if (!same(e.lines, told)) fail(`is not what the program wrote then, ${show(fresh)}`);
      break;
    }
    case "loop-test":
      if (
        !reading.whileTest(before.line) ||
        e.kind !== "while" ||
        e.line !== before.line ||
        !same(e.flag, { name: "czyKolejnyPrzebieg", value: before.czyKolejnyPrzebieg }) ||
        e.held !== before.czyKolejnyPrzebieg
      )
        fail("is not the while loop's test as it ran");
      else if (e.held && e.pass !== reading.counts(k)[0])
        fail(`begins pass ${e.pass}, and it is pass ${reading.counts(k)[0]}`);
      break;
    case "buffered":
      if (!/\bstd::cout\s*<</.test(reading.code(reading.statement(before.line)[0])) || step.written !== before.written)
        fail("is told where nothing waited in std::cout's buffer");
      else if (e.text !== undefined && !reading.recording.output.includes(e.text))
        fail("holds text that the program never wrote");
      break;
    case "no-input":
    case "wait": {
      const line = kind === "wait" ? step.line : before.line;
      if (!/\bstd::cin\s*\.\s*get\s*\(\s*\)/.test(reading.code(line)))
        fail(`is told at line ${line}, which reads no input`);
      break;
    }
    case "returned":
      if (!/^return\b/.test(reading.code(reading.statement(before.line)[0])) || e.status !== reading.recording.status)
        fail(`is not main's return of ${reading.recording.status}`);
      break;
    case "end":
      if (!last || reading.stopped || !same(e.totals, reading.totals()) || e.status !== reading.recording.status) {
        fail(`is not the run's end, with ${show(reading.totals())} and status ${reading.recording.status}`);
      }
      break;
    case "stopped":
      if (!last || !reading.stopped || !same(e.totals, reading.totals()))
        fail(`is not where the recording stopped, with ${show(reading.totals())}`);
      break;
    case "continues": {
      const [first, end] = reading.statement(step.line);
      if (first === end || !same(reading.statement(before.line), [first, end]))
        fail("is told where no statement goes on");
      break;
    }
    case "for": {
      const header = /^for\s*\((.*);(.*);(.*)\)\s*\{?$/.exec(reading.code(step.line));
      if (header === null || e.begins !== (step.licznik === null) || e.test !== header[2].trim())
        fail("is not the for loop's header as written and as it runs");
      break;
    }
    case "statement": {
      const lines = reading.statement(step.line);
      if (!same(e.lines, lines)) fail(`names lines ${show(e.lines)}, and the statement is on lines ${show(lines)}`);
      break;
    }
    case "fault":
      if (!reading.faults.some((f) => f.step === k && f.kind === e.fault?.kind))
        fail(`is not a fault of the run found there, ${show(reading.faults)}`);
      break;
    default:
      fail("is of a kind that this oracle does not know");
  }
  // What runs now is at the step's line; what ran before names lines of its own.
  if (now && "line" in e && e.line !== step.line)
    wrong.push(`its ${kind} event names line ${e.line}, and the step is at line ${step.line}`);
  return wrong;
}

// The events of step k as one list, and the kinds of event that the
// recording says must be among them.
function facts(reading, k, told, note) {
  const steps = reading.steps;
  const step = steps[k];
  const before = k ? steps[k - 1] : null;
  const events = [...(told.past?.events ?? []), ...told.faults, ...[told.ended, told.now].filter(Boolean)];
  const kinds = new Set(events.map((e) => e.event));
  const wrong = events.flatMap((e) => untrue(reading, k, e, e === told.now));
  if (told.past && told.past.line !== before.line)
    wrong.push(`its facts say line ${told.past.line} ran, recorded ${before.line}`);
  const must = [];
  if (before && reading.comparisonAt(k - 1)) must.push(["the answer to the comparison", ["answer"]]);
  if (before && !same(before.tablica, step.tablica))
    must.push(["the change of tablica", ["initialised", "exchanged", "finished", "cells"]]);
  for (const f of reading.faults.filter((one) => one.step === k)) must.push([`the fault (${f.kind})`, ["fault"]]);
  if (before && step.written > before.written) must.push(["the output", ["output"]]);
  if (reading.passes.some((p) => p.ends === k)) must.push(["the end of the pass", ["pass-ended"]]);
  if (before && before.licznik !== null && step.licznik === null) must.push(["the loop's end", ["loop-ended"]]);
  if (before && reading.whileTest(before.line) && before.czyKolejnyPrzebieg !== null)
    must.push(["the while loop's test", ["loop-test"]]);
  if (k === steps.length - 1) must.push(["the end", [reading.stopped ? "stopped" : "end"]]);
  else if (reading.comparisonAt(k)) must.push(["the comparison", ["compare"]]);
  for (const [what, any] of must)
    if (!any.some((kind) => kinds.has(kind))) wrong.push(`its facts do not tell ${what}: ${[...kinds].join(", ")}`);
  const named = new Set((note.match(/-?\d+/g) ?? []).map(Number));
  for (const e of events) {
    const missing = numbers(e).filter((n) => !named.has(n));
    if (missing.length) wrong.push(`its sentence does not name ${missing[0]}, of its ${e.event} event: ${show(note)}`);
  }
  if (note.trim() === "") wrong.push("its sentence is empty");
  return wrong;
}

// The harder questions at the start of pass p, after the first: how many
// passes the sort takes, where it ended; which number it leaves in the last
// cell not in its place before it; how many exchanges the pass makes.
function harder(reading, p) {
  const at = { step: p.begins, after: p.number - 1 };
  const wanted = [];
  if (!reading.stopped && reading.passes.at(-1).ends !== null)
    wanted.push({ ...at, kind: "passes-needed", answer: reading.passes.length });
  const cells = reading.steps[p.ends].tablica;
  const end = (cells?.length ?? 0) - 1 - reading.finishedAt(p.begins);
  if (end > 0 && reading.steps[p.begins].tablica !== null)
    wanted.push({ ...at, kind: "last-in-pass", answer: cells[end] });
  wanted.push({ ...at, kind: "exchanges-in-pass", answer: p.exchanges });
  return wanted;
}

// The questions, each at the step before the one that shows its answer:
// at each pass's start how tablica will look after it, and from the second
// pass on the harder ones before that, at each comparison whether the pair
// will be exchanged, before each pass ends whether another follows; each
// answer as the recording has it.
function questions(reading, asked) {
  const wanted = [];
  for (const p of reading.passes) {
    if (p.ends === null) continue;
    if (p.number > 1) wanted.push(...harder(reading, p));
    wanted.push({ step: p.begins, kind: "array-after-pass", answer: reading.steps[p.ends].tablica });
    for (const c of p.comparisons) wanted.push({ step: c.step, kind: "exchange", answer: c.exchanged });
    let test = p.ends;
    while (test < reading.steps.length && !reading.whileTest(reading.steps[test].line)) test++;
    const flag =
      test < reading.steps.length ? reading.steps[test].czyKolejnyPrzebieg : reading.steps[p.ends].czyKolejnyPrzebieg;
    wanted.push({ step: p.ends - 1, kind: "another-pass", answer: flag });
  }
  wanted.sort((a, b) => a.step - b.step);
  const got = asked.map(({ step, after, kind, answer }) => ({
    step,
    ...(after === undefined ? {} : { after }),
    kind,
    answer,
  }));
  const wrong = [];
  const n = Math.max(got.length, wanted.length);
  for (let i = 0; i < n && !wrong.length; i++) {
    if (!same(got[i], wanted[i])) {
      wrong.push(
        `question ${i + 1} of ${got.length} is ${show(got[i])}, and the recording asks ${show(wanted[i])} (of ${wanted.length})`,
      );
    }
  }
  for (const q of asked) {
    if (typeof q.ask !== "string" || !q.ask.trim() || typeof q.reason !== "string" || !q.reason.trim()) {
      wrong.push(`the question at step ${q.step + 1} has no words to ask or no reason`);
    }
  }
  return wrong;
}

// Fails at the first step of what the page shows, shown, or of the
// model's timeline, that is not true of the recording: the timeline's
// steps hold the same data as the page's, without words, and the facts
// that the step's sentence tells.
export function check(recording, shown, timeline) {
  const reading = new Reading(recording);
  const steps = reading.steps;
  const total = steps.length;
  if (shown.steps.length !== total || timeline.length !== total) {
    throw new Failure(
      `the page shows ${shown.steps.length} steps and the model's timeline has ${timeline.length}, the recording ${total}`,
    );
  }
  const names = reading.names();
  const whole = [
    ["the variables named", shown.names, [...names.keys()]],
    ["the comparisons to jump to", shown.comparisons, reading.comparisons.map((c) => c.step)],
    ["the passes to jump to", shown.passes, reading.passes.map((p) => p.begins)],
    ["the totals", shown.totals, reading.totals()],
  ];
  for (const [what, got, wanted] of whole) {
    if (!same(got, wanted)) throw new Failure(`${what} are ${show(got)}, the recording's ${show(wanted)}`);
  }
  const asked = questions(reading, shown.questions);
  if (asked.length) throw new Failure(`in the questions: ${asked[0]}`);
  // While the question whether another pass follows waits, neither the
  // sentence nor the brief tells the flag's value, but in a fault found
  // before, which stays told.
  for (const q of shown.questions.filter((one) => one.kind === "another-pass")) {
    const waiting = shown.steps[q.step].veiled ?? shown.steps[q.step];
    const faults = shown.steps[q.step].faults.map((f) => f.text);
    const unsaid = (text) => faults.reduce((rest, fault) => rest.replace(fault, ""), text);
    const told = [waiting.note, waiting.brief]
      .map(unsaid)
      .find((text) => /czyKolejnyPrzebieg\b[^.;?]*\b(true|false)\b/.test(text));
    if (told) throw new Failure(`at step ${q.step + 1}, "${q.ask}" waits while the page tells the flag: ${show(told)}`);
  }
  for (let k = 0; k < total; k++) {
    const data = shown.steps[k];
    const modelled = timeline[k];
    const wrong = [
      ...values(reading, k, data, names),
      ...marks(reading, k, data, true),
      ...values(reading, k, modelled, names).map((what) => `in the model's timeline, ${what}`),
      ...marks(reading, k, modelled).map((what) => `in the model's timeline, ${what}`),
      ...facts(reading, k, modelled.facts, [data.note, ...data.faults.map((f) => f.text)].join(" ")),
    ];
    if (typeof data.brief !== "string" || data.brief.trim() === "")
      wrong.push("its brief for the live region is empty");
    if (wrong.length) {
      const more = wrong.length > 1 ? ` (and ${wrong.length - 1} more)` : "";
      throw new Failure(`step ${k + 1} of ${total}: ${wrong[0]}${more}`);
    }
  }
}

function loaded(file) {
  try {
    return JSON.parse(readFileSync(file, "utf8"));
  } catch (error) {
    throw new Failure(`${file} cannot be read: ${error.message.split("\n")[0]}`);
  }
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, ...names] = process.argv.slice(2);
  try {
    if (!folder || !names.length) throw new Failure("usage: node oracle.mjs DIR NAME...");
    for (const name of names) {
      const recording = loaded(join(folder, `${name}.json`));
      try {
        check(recording, loaded(join(folder, `${name}.shown.json`)), timeline(new Run(recording)));
      } catch (error) {
        if (error instanceof Failure) error.message = `${name}: ${error.message}`;
        throw error;
      }
    }
    console.log(`the pages' data is true of the recordings of ${names.join(", ")}`);
  } catch (error) {
    console.log(
      `FAIL: ${error instanceof Failure ? error.message : `the oracle failed: ${String(error.stack || error).split("\n")[0]}`}`,
    );
    process.exitCode = 1;
  }
}
