// The model of one recorded run: its passes, comparisons and exchanges, and
// its faults, read off the steps alone; and the facts of each step, as events
// that the words tell.
//
// A comparison is a stop at the comparison's if. An exchange is tablica
// changing at just the two neighbours compared, whatever statements do it; it
// counts from the step at which both cells hold their new values. A pass is a
// run of comparisons with licznik growing; it counts as begun once the while
// loop's test has let it begin, or, where no such test came before it, once
// its first comparison is made.
//
// The model takes any run, right or wrong, and names what went wrong in it as
// faults, each found at one step:
//   lost      tablica no longer holds the numbers it started with, and never
//             will again
//   unsorted  the program ended with tablica out of order
//   endless   the recording stopped after its most steps, the run going on
//   outside   the recording stopped before a statement that indexes an array
//             outside its bounds
// The views tell them; the tests hold the project's own main.cpp to having
// none.
//
// A step's facts are events, each an object whose "event" names its kind and
// whose other keys hold the lines, positions and values it is about:
//   past    what the statement run before did: {line, events}, or null at the
//           first step
//   ended   the pass that ends here ("pass-ended"), or null
//   now     what runs now: "end", "stopped", "compare", "exchange", "wait",
//           "continues", "for" or "statement"
//   faults  the faults of the run found at this step, {event: "fault", fault}

import { Failure, Source, stripEnd } from "./source.mjs";

// The variables of the sort, which the model and the events know by name.
export const SORTS = ["tablica", "licznik", "czyKolejnyPrzebieg"];

// Whether two recorded values are the same: numbers, bools, strings, null or
// arrays of them.
function equal(a, b) {
  if (Array.isArray(a) && Array.isArray(b)) {
    return a.length === b.length && a.every((v, i) => equal(v, b[i]));
  }
  return a === b;
}

// How many times each value is in values, in the order first found.
function tally(values) {
  const counts = new Map();
  for (const v of values) {
    counts.set(v, (counts.get(v) ?? 0) + 1);
  }
  return counts;
}

// The values that a holds more times than b, with how many more.
function beyond(a, b) {
  const more = new Map();
  for (const [v, n] of a) {
    if (n > (b.get(v) ?? 0)) {
      more.set(v, n - (b.get(v) ?? 0));
    }
  }
  return more;
}

function sameTally(a, b) {
  return beyond(a, b).size === 0 && beyond(b, a).size === 0;
}

const ascending = (values) => [...values].sort((x, y) => x - y);

// The variables, but those named in except, that hold a number that may have
// been taken out of tablica, as [name, value]: a bool or a pointer's
// "nullptr" holds none.
function numbers(variables, except) {
  return Object.entries(variables).filter(([name, v]) => !except.includes(name) && typeof v === "number");
}

export class Comparison {
  constructor(fields) {
    this.number = fields.number; // from 1, in the order made
    this.step = fields.step; // the stop at the if
    this.passNumber = fields.passNumber;
    this.left = fields.left; // licznik: the position of the left neighbour
    this.before = fields.before; // tablica at the if
    this.after = fields.after; // tablica at the next comparison, or at the end
    this.exchanged = fields.exchanged;
    this.met = fields.met; // whether the if's body ran after it
    this.done = fields.done; // the step from which both cells hold new values, or null
    this.marked = fields.marked; // {start, stop}: the steps at which licznik still points at the pair
  }

  get values() {
    return this.before.slice(this.left, this.left + 2);
  }

  // Whether tablica changed after it, but not by the exchange of the two
  // compared.
  get wrong() {
    return !this.exchanged && !equal(this.after, this.before);
  }
}

export class Pass {
  constructor(number, begins) {
    this.number = number;
    this.begins = begins; // the step from which it counts as begun
    this.comparisons = [];
    this.ends = null; // the first step with licznik past its last pair
    this.finished = 0; // the cells at the end that it left in their places
  }

  get exchanges() {
    return this.comparisons.filter((c) => c.exchanged).length;
  }

  // Whether it found every pair of neighbours in order: it exchanged nothing
  // and nothing else changed tablica.
  get clean() {
    return this.exchanges === 0 && !this.comparisons.some((c) => c.wrong);
  }
}

// A fault of the run: its kind (lost, unsorted, endless or outside), the step
// where it is told, and what it is about, by kind:
//   lost: missing and extra, the values that went and came, with how many
//     times each is in tablica now (counts)
//   unsorted: left, the first position whose right neighbour is smaller, and
//     values, the two
//   endless: steps, and flag, the line that last set czyKolejnyPrzebieg to
//     true (or null), with its code, and neverFalse when nothing set it to
//     false
//   outside: line, name, index and size
export class Fault {
  constructor(kind, step, facts) {
    this.kind = kind;
    this.step = step;
    this.facts = facts;
  }
}

// A recording with the sort's work found in it.
export class Run {
  constructor(recording) {
    this.recording = recording;
    this.stopped = recording.stopped ?? null;
    this.steps = recording.steps.map((step) => {
      const sorts = Object.fromEntries(SORTS.map((name) => [name, step.variables[name] ?? null]));
      return { ...step, ...sorts };
    });
    this.source = new Source(recording.lines, recording.source);
    this.comparisons = this.findComparisons();
    this.passes = this.findPasses();
    this.faults = [...this.lost(), ...this.ending()].sort((a, b) => a.step - b.step);
  }

  #firstBuffered = undefined;

  findComparisons() {
    const steps = this.steps;
    const line = this.source.comparison();
    // The statement at the last stop of a recording stopped early never ran.
    const made = steps.length - (this.stopped !== null ? 1 : 0);
    const at = [];
    for (let k = 0; k < made; k++) {
      if (steps[k].line === line) {
        at.push(k);
      }
    }
    const body = new Set(this.source.block(line).filter((n) => n !== line));
    const found = [];
    let passes = 0;
    at.forEach((k, n) => {
      const left = steps[k].licznik;
      const before = steps[k].tablica;
      if (left === null || before === null) {
        throw new Failure(`at the comparison on line ${line}, licznik or tablica is not set`);
      }
      if (!found.length || left <= found[found.length - 1].left) {
        passes += 1;
      }
      const following = n + 1 < at.length ? at[n + 1] : steps.length;
      const end = Math.min(following, steps.length - 1);
      const after = steps[end].tablica;
      const exchanged = exchangedBy(left, before, after);
      let done = null;
      if (exchanged) {
        done = k + 1;
        while (!equal(steps[done].tablica, after)) {
          done += 1;
        }
      }
      let marked = k;
      while (marked < following && steps[marked].licznik === left) {
        marked += 1;
      }
      const met = k + 1 < steps.length && body.has(steps[k + 1].line);
      const fields = { number: n + 1, step: k, passNumber: passes, left, before, after, exchanged, met, done };
      found.push(new Comparison({ ...fields, marked: { start: k, stop: marked } }));
    });
    return found;
  }

  findPasses() {
    const passes = [];
    let gapFrom = 0;
    for (const c of this.comparisons) {
      if (c.passNumber > passes.length) {
        let test = null;
        for (let k = gapFrom; k < c.step && test === null; k++) {
          if (this.steps[k].czyKolejnyPrzebieg && this.source.whileTest(this.steps[k].line)) {
            test = k;
          }
        }
        passes.push(new Pass(passes.length + 1, (test ?? c.step) + 1));
      }
      passes[passes.length - 1].comparisons.push(c);
      gapFrom = c.step + 1;
    }
    for (const p of passes) {
      const end = p.comparisons[p.comparisons.length - 1].marked.stop;
      p.ends = end < this.steps.length ? end : null;
    }
    // Where the recording stopped early, its last pass has not ended.
    if (passes.length && this.stopped !== null) {
      passes[passes.length - 1].ends = null;
    }
    for (const p of passes) {
      if (p.ends !== null) {
        p.finished = this.finishedBy(p);
      }
    }
    return passes;
  }

  // How many cells at the end of tablica are in their places after pass p:
  // each pass of the bubble sort carries the largest number not yet in place
  // to its place, so after pass p the last p cells (all of them once only one
  // is left, or after a clean pass), as far as the run bears it out: no later
  // step changes them.
  finishedBy(p) {
    const size = (this.steps[p.ends].tablica ?? []).length;
    let count = p.clean || p.number >= size - 1 ? size : p.number;
    const later = this.steps
      .slice(p.ends)
      .map((step) => step.tablica)
      .filter((t) => t !== null);
    while (count && later.some((t) => !equal(t.slice(size - count), later[0].slice(size - count)))) {
      count -= 1;
    }
    return count;
  }

  // The step from which tablica never again holds the numbers it started
  // with, if there is one.
  lost() {
    if (!this.comparisons.length && this.steps.every((step) => step.tablica === null)) {
      return [];
    }
    const start = tally(this.first);
    const held = this.steps.map((step) => (step.tablica === null ? null : tally(step.tablica)));
    let k = held.length;
    while (k > 0 && held[k - 1] !== null && !sameTally(held[k - 1], start)) {
      k -= 1;
    }
    if (k === held.length) {
      return [];
    }
    if (this.stopped !== null) {
      // Cut off in the middle of an exchange, the values away from tablica
      // wait in other variables.
      const waiting = new Set(numbers(this.steps[this.steps.length - 1].variables, ["tablica"]).map(([, v]) => v));
      if ([...beyond(start, held[held.length - 1]).keys()].every((v) => waiting.has(v))) {
        return [];
      }
    }
    const now = held[k];
    const missing = ascending([...beyond(start, now)].flatMap(([v, n]) => Array(n).fill(v)));
    const extra = ascending(beyond(now, start).keys());
    const counts = Object.fromEntries(extra.map((v) => [v, now.get(v)]));
    return [new Fault("lost", k, { missing, extra, counts })];
  }

  // What is wrong with how the run ended.
  ending() {
    const last = this.steps.length - 1;
    if (this.stopped === null) {
      const final = this.steps[last].tablica ?? [];
      const wrong = final.findIndex((v, i) => i + 1 < final.length && v > final[i + 1]);
      return wrong < 0 ? [] : [new Fault("unsorted", last, { left: wrong, values: final.slice(wrong, wrong + 2) })];
    }
    if (this.stopped.why === "outside") {
      const { line, name, index, size } = this.stopped;
      return [new Fault("outside", last, { line, name, index, size })];
    }
    return [new Fault("endless", last, { steps: this.steps.length, ...this.keptTrue() })];
  }

  // The line that last set czyKolejnyPrzebieg to true, where the while loop
  // goes on because of it, and whether anything set it to false.
  keptTrue() {
    const steps = this.steps;
    const tests = steps.filter((step) => this.source.whileTest(step.line) && step.czyKolejnyPrzebieg);
    if (tests.length < 2 || !steps[steps.length - 1].czyKolejnyPrzebieg) {
      return { flag: null, code: null, neverFalse: false };
    }
    let setting = null;
    let falses = 0;
    for (let k = 1; k < steps.length; k++) {
      const before = steps[k - 1];
      const flag = steps[k].czyKolejnyPrzebieg;
      const sets = this.source.setsFlag(before.line) || (before.czyKolejnyPrzebieg === null && flag !== null);
      if (sets && flag) {
        setting = before.line;
      } else if (sets) {
        falses += 1;
      }
    }
    const code = setting === null ? null : this.source.text(...this.source.statement(setting));
    return { flag: setting, code, neverFalse: falses === 0 };
  }

  // tablica as first set.
  get first() {
    return this.steps.find((step) => step.tablica !== null)?.tablica ?? [];
  }

  // tablica at the end.
  get last() {
    return this.steps[this.steps.length - 1].tablica ?? [];
  }

  // Whether the run ended with the numbers it started with, in ascending
  // order.
  get sorted() {
    return this.stopped === null && !this.faults.some((f) => f.kind === "unsorted" || f.kind === "lost");
  }

  // Passes, comparisons and exchanges of the whole run.
  totals() {
    return [this.passes.length, this.comparisons.length, this.comparisons.filter((c) => c.exchanged).length];
  }

  // Passes begun, comparisons made and exchanges done at step k.
  counts(k) {
    return [
      this.passes.filter((p) => p.begins <= k).length,
      this.comparisons.filter((c) => c.step < k).length,
      this.comparisons.filter((c) => c.done !== null && c.done <= k).length,
    ];
  }

  // The comparison that step k stops at, or null.
  comparisonAt(k) {
    return this.comparisons.find((c) => c.step === k) ?? null;
  }

  // The comparison whose exchange is done at step k, or null.
  exchangeDoneAt(k) {
    return this.comparisons.find((c) => c.done === k) ?? null;
  }

  // The comparison whose pair licznik points at in step k, or null.
  pairAt(k) {
    return this.comparisons.find((c) => c.marked.start <= k && k < c.marked.stop) ?? null;
  }

  // The pass that step k is the end of, or null.
  passEndingAt(k) {
    return this.passes.find((p) => p.ends === k) ?? null;
  }

  // How many cells at the end of tablica are in their places at step k, as
  // the last pass that ended by then left them.
  finishedAt(k) {
    return Math.max(0, ...this.passes.filter((p) => p.ends !== null && p.ends <= k).map((p) => p.finished));
  }

  // The step after the first statement whose text waited in std::cout's
  // buffer, or null.
  get firstBuffered() {
    if (this.#firstBuffered === undefined) {
      this.#firstBuffered = null;
      for (let k = 1; k < this.steps.length && this.#firstBuffered === null; k++) {
        const before = this.steps[k - 1];
        if (this.source.writesOutput(before.line) && this.steps[k].written === before.written) {
          this.#firstBuffered = k;
        }
      }
    }
    return this.#firstBuffered;
  }

  faultsAt(k) {
    return this.faults.filter((f) => f.step === k);
  }
}

// Whether tablica went from before to after by the exchange of the two
// neighbours compared.
function exchangedBy(left, before, after) {
  if (after === null) {
    return false;
  }
  const changed = [];
  for (let i = 0; i < Math.min(before.length, after.length); i++) {
    if (before[i] !== after[i]) {
      changed.push(i);
    }
  }
  return equal(changed, [left, left + 1]) && after[left] === before[left + 1] && after[left + 1] === before[left];
}

// The events of the statement that ran between step k - 1 and step k.
export function past(run, k) {
  const before = run.steps[k - 1];
  const step = run.steps[k];
  const source = run.source;
  const events = [];
  const compared = run.comparisonAt(k - 1);
  if (compared !== null) {
    const answer = {
      event: "answer",
      comparison: compared.number,
      values: compared.values,
      met: compared.met,
      exchange: compared.exchanged,
    };
    // A pair whose right cell is in its place already cannot change.
    const finished = run.finishedAt(k - 1);
    const right = compared.left + 1;
    if (finished && right >= before.tablica.length - finished && !compared.exchanged && !compared.wrong) {
      Object.assign(answer, { finished: true, comparisonRight: right });
    }
    events.push(answer);
  }
  events.push(...arrayEvents(run, k));
  const flag = step.czyKolejnyPrzebieg;
  const was = before.czyKolejnyPrzebieg;
  if (flag !== null && was === null) {
    events.push({ event: "flag", value: flag, again: false, created: true });
  } else if (flag !== null && flag !== was) {
    events.push({ event: "flag", value: flag, again: false, created: false });
  } else if (flag !== null && source.setsFlag(before.line)) {
    events.push({ event: "flag", value: flag, again: true, created: false });
  }
  const licznik = step.licznik;
  const old = before.licznik;
  if (licznik !== old) {
    if (licznik === null) {
      events.push({ event: "loop-ended", ...loopEnd(source, before) });
    } else if (old !== null && licznik === old + 1) {
      events.push({ event: "incremented", value: licznik });
    } else {
      events.push({ event: "declared", value: licznik });
    }
  }
  events.push(...variableEvents(source, before, step));
  const written = run.recording.output.slice(before.written, step.written);
  if (written) {
    events.push({ event: "output", lines: written.replace(/\n+$/, "").split("\n").map(stripEnd) });
  }
  if (source.whileTest(source.statement(before.line)[0]) && was !== null) {
    events.push({ event: "while", flag: was, ...(was ? { pass: run.counts(k)[0] } : {}) });
  }
  if (source.readsInput(before.line)) {
    events.push({ event: "no-input" });
  }
  if (!events.length && source.writesOutput(before.line)) {
    const text = source.literalOutput(before.line, before.variables);
    const buffered = { event: "buffered" };
    if (text !== null) {
      buffered.text = text;
    }
    if (k === run.firstBuffered) {
      buffered.first = true;
    }
    events.push(buffered);
  }
  if (source.returns(before.line)) {
    events.push({ event: "returned", status: run.recording.status });
  }
  return { line: before.line, events };
}

// How the for loop whose header ran last ended: licznik's last value and the
// test that it failed, where the loop counts up by licznik++.
export function loopEnd(source, before) {
  const parts = source.forParts(before.line);
  if (parts === null || !["licznik++", "++licznik"].includes(parts[2]) || before.licznik === null) {
    return {};
  }
  const value = before.licznik + 1;
  const test = parts[1].replace(/(?<![\p{L}\p{N}_])licznik(?![\p{L}\p{N}_])/gu, String(value));
  return { value, test };
}

// What happened to tablica between step k - 1 and step k.
export function arrayEvents(run, k) {
  const old = run.steps[k - 1].tablica;
  const tablica = run.steps[k].tablica;
  if (old === null && tablica !== null) {
    return [{ event: "initialised", values: tablica }];
  }
  if (tablica === null || equal(tablica, old)) {
    return [];
  }
  const done = run.exchangeDoneAt(k);
  const cells = tablica.map((v, i) => [i, v]).filter(([i, v]) => old[i] !== v);
  if (done !== null) {
    const i = done.left;
    const exchange = { positions: [i, i + 1], values: tablica.slice(i, i + 2) };
    return [
      cells.length === 1 ? { event: "finished", cell: cells[0], ...exchange } : { event: "exchanged", ...exchange },
    ];
  }
  if (run.faultsAt(k).some((f) => f.kind === "lost")) {
    return [{ event: "cells", cells, twice: [], times: {}, waiting: [] }];
  }
  // Against tablica at the comparison before, the numbers that are there more
  // often now, and those that are away, with where each waits.
  const compared = run.comparisons.filter((c) => c.step < k);
  const start = tally(compared.length ? compared[compared.length - 1].before : run.first);
  const held = tally(tablica);
  const holders = new Map(numbers(run.steps[k].variables, SORTS).map(([name, v]) => [v, name]));
  const twice = ascending([...held].filter(([v, n]) => n > (start.get(v) ?? 0) && n > 1).map(([v]) => v));
  const waiting = ascending(beyond(start, held).keys()).map((v) => [v, holders.get(v) ?? null]);
  const times = Object.fromEntries(twice.map((v) => [String(v), held.get(v)]));
  return [{ event: "cells", cells, twice, times, waiting }];
}

// What happened to the variables of main other than the sort's between the
// two steps: a statement that begins with the name assigns to it, where any
// other gives a variable its first value.
export function variableEvents(source, before, step) {
  const events = [];
  const was = before.variables;
  const is = step.variables;
  for (const name of new Set([...Object.keys(was), ...Object.keys(is)])) {
    if (SORTS.includes(name)) {
      continue;
    }
    const assigns = source.assigns(before.line, name.replace(/^\*+/, ""));
    const then = was[name] ?? null;
    const value = is[name] ?? null;
    if (equal(then, value)) {
      if (assigns && value !== null) {
        events.push({ event: "assigned", name, value, again: true });
      }
    } else if (value === null) {
      if (!Object.hasOwn(is, name) && then !== null) {
        events.push({ event: "gone", name });
      }
    } else if (then === null && !assigns) {
      events.push({ event: "created", name, value });
    } else {
      events.push({ event: "assigned", name, value, again: false });
    }
  }
  return events;
}

// The event of what runs at step k.
export function now(run, k) {
  const step = run.steps[k];
  const line = step.line;
  const [first, last] = run.source.statement(line);
  const compared = run.comparisonAt(k);
  const pair = run.pairAt(k);
  if (k === run.steps.length - 1) {
    if (run.stopped !== null) {
      return { event: "stopped", line, totals: run.counts(k) };
    }
    return { event: "end", line, status: run.recording.status, totals: run.counts(k) };
  }
  if (compared !== null) {
    const i = compared.left;
    return { event: "compare", comparison: compared.number, line, positions: [i, i + 1], values: compared.values };
  }
  if (pair !== null && pair.exchanged && k === pair.step + 1) {
    const i = pair.left;
    return { event: "exchange", line, positions: [i, i + 1], values: pair.values };
  }
  if (run.source.readsInput(line)) {
    return { event: "wait", line };
  }
  const within = (j) => equal(run.source.statement(run.steps[j].line), [first, last]);
  if (first !== last && k > 0 && within(k - 1)) {
    return { event: "continues", line };
  }
  const parts = run.source.forParts(line);
  if (parts !== null) {
    const begins = step.licznik === null;
    return { event: "for", line, begins, do: begins ? parts[0] : parts[2], test: parts[1] };
  }
  // gdb stops again within a statement over several lines.
  const part = first !== last && within(k + 1);
  return { event: "statement", line, lines: [first, last], code: run.source.text(first, last), part };
}

// The facts of step k: {past, ended, now, faults}.
export function facts(run, k) {
  const ending = run.passEndingAt(k);
  let ended = null;
  if (ending !== null) {
    const tablica = run.steps[k].tablica;
    ended = {
      event: "pass-ended",
      pass: ending.number,
      exchanges: ending.exchanges,
      flag: run.steps[k].czyKolejnyPrzebieg,
      finished: ending.finished,
      size: tablica.length,
    };
    if (ending.clean) {
      ended.values = tablica;
    }
  }
  const faults = run.faultsAt(k).map((fault) => ({ event: "fault", fault }));
  return { past: k ? past(run, k) : null, ended, now: now(run, k), faults };
}

// The variables of main besides tablica, in the order first seen, each with
// the step at which it is first in scope: {name: step}.
export function names(run) {
  const seen = {};
  run.steps.forEach((step, k) => {
    for (const name of Object.keys(step.variables)) {
      if (!Object.hasOwn(seen, name)) {
        seen[name] = k;
      }
    }
  });
  delete seen.tablica;
  return seen;
}

// Why each variable that has no value at step k has none: "not-created",
// "not-yet", "unborn" or "gone"; seen gives the step at which each is first
// in scope.
export function absent(run, k, seen) {
  const variables = run.steps[k].variables;
  const said = {};
  for (const name of ["tablica", ...Object.keys(seen)]) {
    if ((variables[name] ?? null) !== null) {
      continue;
    }
    if (Object.hasOwn(variables, name)) {
      said[name] = assignedLater(run, k, name) ? "not-yet" : "not-created";
    } else if ((seen[name] ?? k) < k) {
      said[name] = "gone";
    } else {
      said[name] = "unborn";
    }
  }
  return said;
}

// Whether the variable, in scope with no value at step k, gets its first
// value from a statement that assigns to it: it was declared with none.
// Otherwise its declaration has not run yet.
export function assignedLater(run, k, name) {
  for (let j = k + 1; j < run.steps.length; j++) {
    const variables = run.steps[j].variables;
    if (!Object.hasOwn(variables, name)) {
      return false;
    }
    if (variables[name] !== null) {
      return run.source.assigns(run.steps[j - 1].line, name.replace(/^\*+/, ""));
    }
  }
  return false;
}

// The line of the code that a fault is about, or null.
export function faultLine(run, f) {
  if (f.kind === "lost") {
    return run.steps[f.step - 1].line;
  }
  if (f.kind === "outside") {
    return f.facts.line;
  }
  if (f.kind === "endless") {
    return f.facts.flag;
  }
  return null;
}

// Each step as the page shows it, without words: the statement, tablica and
// the other variables, what stands for a variable with no value, the counts
// so far, the pair compared and whether it is exchanged yet, the cells that
// changed, the cells in their places, the faults found there with their lines,
// and the step's facts.
export function timeline(run) {
  const listed = names(run);
  return run.steps.map((step, k) => {
    const [first, last] = run.source.statement(step.line);
    const tablica = step.tablica;
    let changed = [];
    if (k && tablica !== null) {
      const old = run.steps[k - 1].tablica;
      changed = tablica.map((v, i) => i).filter((i) => old === null || old[i] !== tablica[i]);
    }
    const pair = run.pairAt(k);
    return {
      line: step.line,
      first,
      last,
      tablica,
      variables: Object.fromEntries(Object.keys(listed).map((name) => [name, step.variables[name] ?? null])),
      absent: absent(run, k, listed),
      written: step.written,
      counts: run.counts(k),
      pair: pair === null ? null : { left: pair.left, exchanged: pair.exchanged && k >= pair.done },
      changed,
      finished: run.finishedAt(k),
      faults: run.faultsAt(k).map((fault) => ({ fault, line: faultLine(run, fault) })),
      facts: facts(run, k),
    };
  });
}

// What the page asks in its questions' mode, each at the step before the one
// that shows the answer, with the answer from the recording: at the start of
// each pass how tablica will look after it, at each comparison whether the
// two will be exchanged, and before each pass ends whether there will be
// another.
export function questions(run) {
  const asked = [];
  for (const p of run.passes) {
    if (p.ends === null) {
      continue;
    }
    asked.push({ step: p.begins, kind: "array-after-pass", answer: run.steps[p.ends].tablica, pass: p.number });
    for (const c of p.comparisons) {
      const i = c.left;
      asked.push({ step: c.step, kind: "exchange", answer: c.exchanged, positions: [i, i + 1], values: c.values });
    }
    const flag = run.steps[p.ends].czyKolejnyPrzebieg;
    asked.push({ step: p.ends - 1, kind: "another-pass", answer: flag, exchanges: p.exchanges });
  }
  return asked.sort((a, b) => a.step - b.step);
}
