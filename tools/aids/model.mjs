// The model of one recorded run: the sort found in the code by what its parts
// do, whatever their names, and its passes, comparisons and exchanges read off
// the steps; its faults; and the facts of each step, as events that the words
// tell.
//
// The sort's parts (its roles) come from the code: the comparison is the if
// that compares two cells of one array, the array is that array, the inner
// loop the one around the if, the outer loop the one around that, the flag a
// bool that the outer loop tests and sets within it. What happened comes from
// the steps: a comparison is a stop at the comparison's if, its operands'
// indexes worked out from the variables there; an exchange is the two cells
// compared having changed places, counted from the step at which both hold
// their new values; a pass is one round of the inner loop, counted as begun
// from the step after the outer loop's test let it begin (or, with no test
// before it, where the round's part of the outer loop's body starts). The sort
// may be in a function of the learner's own: the array is followed through
// the frames that show it, by the recording's views.
//
// The model takes any run, right or wrong, and names what went wrong in it as
// faults, each found at one step and standing from there to the end:
//   lost      the array no longer holds the numbers it started with, and
//             never will again
//   unsorted  the program ended with the array out of the sort's order
//   endless   the recording stopped after its most steps, a loop going on:
//             the sort's, told at the first pass that found the array in
//             order and still did not end it, or another loop
//   outside   the recording stopped before a statement that indexes an array
//             outside its bounds
//   zero      the run stopped at an integer division by zero
//   unset     the page's own run stopped where a variable or cell was read
//             before anything gave it a value
//   overflow  the page's own run stopped where signed arithmetic went past
//             its type's range
//   shift     the page's own run stopped at a shift by a negative count or
//             by the type's bits or more
// Where the code holds no sort that the model can follow, run.missing says
// what is missing and where, and the run is still shown step by step.
//
// A step's facts are events, each an object whose "event" names its kind and
// whose other keys hold the lines, positions, names and values it is about:
//   past      what the statement run before did: {line, events}, or null at
//             the first step
//   ended     the pass that ends here ("pass-ended"), or null
//   now       what runs now: "end", "stopped", "compare", "exchange", "wait",
//             "continues", "for" or "statement"
//   faults    the faults of the run found at this step, {event: "fault", fault}
//   standing  the faults found before this step, {event: "fault", fault}

import { Source, counter, element, evaluated, stripEnd } from "./source.mjs";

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

// The values in the order given, "ascending" or "descending".
function ordered(values, order) {
  const sorted = ascending(values);
  return order === "ascending" ? sorted : sorted.reverse();
}

// Whether the values are in the order given.
function inOrder(values, order) {
  return values.every((v, i) => i === 0 || (order === "ascending" ? values[i - 1] <= v : values[i - 1] >= v));
}

// Whether a condition a OPERATOR b holds.
function holds(operator, a, b) {
  return { "<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b }[operator];
}

// The variables, but those named in except, that hold a number that may have
// been taken out of the array, as [name, value]: a bool or a pointer's
// "nullptr" holds none.
function numbers(variables, except) {
  return Object.entries(variables).filter(([name, v]) => !except.includes(name) && typeof v === "number");
}

// A step's frames, main's first: each {function, line, variables}.
function framesOf(step) {
  return [...(step.callers ?? []), { function: step.function ?? "main", line: step.line, variables: step.variables }];
}

// A loop as the facts name it: {line (its for, while or do), kind, test (as
// written), testLine}, with a for's counter, the name it steps, where there
// is one.
function loopFacts(source, loop) {
  const said = { line: loop.line, kind: loop.kind, test: source.spelled(loop.condition), testLine: loop.test };
  const stepped = counter(loop);
  return stepped === null ? said : { ...said, name: stepped.name };
}

// Whether a for's first part declares the name, as in "int i = 0", not
// "i = 0".
function declares(loop, name) {
  const init = loop.kind === "for" && loop.parts ? loop.parts[0] : [];
  const at = init.findIndex((t) => t.text === name);
  return at > 0 && (init[at - 1].kind === "word" || ["*", "&", ">"].includes(init[at - 1].text));
}

// The test with the counter's value in place of its name.
function withValue(test, name, value) {
  return test.replace(new RegExp(`(?<![\\p{L}\\p{N}_])${name}(?![\\p{L}\\p{N}_])`, "gu"), String(value));
}

export class Comparison {
  constructor(fields) {
    this.number = fields.number; // from 1, in the order made
    this.step = fields.step; // the stop at the if
    this.passNumber = fields.passNumber;
    this.operator = fields.operator; // "<", ">", "<=" or ">="
    this.operands = fields.operands; // [{index, value}] in the code's order
    this.held = fields.held; // whether the condition holds for the values
    this.left = fields.left; // the lower position of the two compared
    this.right = fields.right; // the higher
    this.before = fields.before; // the array at the if
    this.after = fields.after; // the array at the next comparison, or at the end
    this.exchanged = fields.exchanged; // whether the two changed places
    this.written = fields.written; // [[cell, value]]: cells changed otherwise
    this.done = fields.done; // the step from which both cells hold new values, or null
    this.marked = fields.marked; // {start, stop}: the steps at which the indexes still point at the pair
  }

  get values() {
    return [this.before[this.left], this.before[this.right]];
  }

  get positions() {
    return [this.left, this.right];
  }

  // Whether the array changed after it, but not by the exchange of the two
  // compared.
  get wrong() {
    return this.written.length > 0;
  }
}

export class Pass {
  constructor(number, begins, enters) {
    this.number = number;
    this.begins = begins; // the step from which it counts as begun
    this.enters = enters; // the step that enters the inner loop
    this.comparisons = [];
    this.ends = null; // the first step out of the inner loop
    this.finished = 0; // the cells at the end that it left in their places
  }

  get exchanges() {
    return this.comparisons.filter((c) => c.exchanged).length;
  }

  // Whether no two cells changed places in it and nothing else changed the
  // array.
  get clean() {
    return this.exchanges === 0 && !this.comparisons.some((c) => c.wrong);
  }
}

// A fault of the run: its kind (lost, unsorted, endless, outside, or one of
// UNDEFINED), the step
// where it is found, and what it is about, by kind; each names the line to
// change (faultLine):
//   lost: array; missing and extra, the values that went and came, with how
//     many times each is in the array now (counts); line and code, the
//     statement that wrote over the number that went, and the cell it
//     wrote, the value and the number it replaced (cell, value, replaced)
//   unsorted: array; left, the first position whose right neighbour is out
//     of the order, values, the two, order; never, a pair of neighbours that
//     no comparison looked at ([i, i + 1] or null); once, whether nothing
//     repeated the one pass; and the loop whose test ended it: line (of the
//     test), kind, test, name and value (its counter's when the test
//     failed), failed (the test with that value), all null where none
//   endless: steps; loop, the loop that goes on ({line, kind, test,
//     testLine, name?} or null) and sort, whether it holds the sort; for the
//     sort's: pass, the first pass after which the array was in order and
//     the loop went on (or null), flag ({name, value} or null), neverFalse,
//     setBy, the line that last set the flag to true ({line, code} or null),
//     missing, the line the code lacks ({line, the one after which it
//     belongs, code} or null), and equal, the comparison whose condition held
//     for equal numbers in that pass ({comparison, operator, positions,
//     values} or null)
//   outside: line, name, index and size; test and testLine, the test of the
//     loop around the statement, and counter, the value its test let
//     through ({name, value} or null)
//   zero, unset, overflow and shift: line, the statement's; for unset, name
//     (a variable, or a cell as "t[2]") and ranOut, where input that ran
//     out left it so ({given, wanted, line, code} of std::cin >>, or null);
//     for overflow and shift, type
// What C++ leaves undefined and a run stops at, each a kind of fault that
// the recording's stopped names with its line.
export const UNDEFINED = ["zero", "unset", "overflow", "shift"];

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
    this.input = recording.input ?? "";
    this.source = new Source(recording.lines, recording.source);
    this.frames = recording.steps.map(framesOf);
    this.sort = null;
    this.roles = null;
    this.missing = null;
    this.homes = [];
    this.find();
    this.steps = recording.steps.map((step, k) => ({
      ...step,
      tablica: this.cellsAt(k),
      flag: this.flagAt(k),
    }));
    if (this.sort !== null) {
      this.checkArray();
    }
    this.comparisons = this.sort === null ? [] : this.findComparisons();
    this.roles = this.sort === null ? null : this.rolesFound();
    this.passes = this.sort === null ? [] : this.findPasses();
    this.faults = [...this.lost(), ...this.ending()].sort((a, b) => a.step - b.step);
    for (const p of this.passes) {
      p.finished = p.ends === null ? 0 : this.finishedBy(p);
    }
  }

  #firstBuffered = undefined;
  #extractions = undefined;

  // The sort's parts in the code, and the frames that show its array.
  find() {
    const shape = this.source.sort();
    if (shape.missing) {
      this.missing = shape.missing;
      return;
    }
    if (!this.frames.some((frames) => frames.some((f) => f.function === shape.function))) {
      this.missing = { what: "recorded", line: shape.comparison.line, function: shape.function };
      return;
    }
    this.sort = { ...shape, flag: null };
    // The array is a parameter's view of a caller's array where the
    // recording says so, and so on up to where it is declared.
    this.homes = [[shape.function, shape.array]];
    for (let grown = true; grown;) {
      grown = false;
      this.recording.steps.forEach((step, k) => {
        const frames = this.frames[k];
        const caller = frames[frames.length - 2];
        for (const [param, name] of Object.entries(step.views ?? {})) {
          if (caller && this.isHome(step.function, param) && !this.isHome(caller.function, name)) {
            this.homes.push([caller.function, name]);
            grown = true;
          }
        }
      });
    }
    const flag = shape.flags.find((name) =>
      this.frames.some((frames) =>
        frames.some((f) => f.function === shape.function && typeof f.variables[name] === "boolean"),
      ),
    );
    this.sort.flag = flag ?? null;
  }

  isHome(fn, name) {
    return this.homes.some(([f, n]) => f === fn && n === name);
  }

  // The innermost frame of step k that shows the array, and the name it has
  // there, [frame, name]; or null.
  homeAt(k) {
    const frames = this.frames[k];
    for (let at = frames.length - 1; at >= 0; at--) {
      const f = frames[at];
      const home = this.homes.find(([fn, name]) => fn === f.function && Object.hasOwn(f.variables, name));
      if (home) {
        return [f, home[1]];
      }
    }
    return null;
  }

  // The array's cells at step k, or null.
  cellsAt(k) {
    const home = this.homeAt(k);
    const cells = home === null ? null : home[0].variables[home[1]];
    return Array.isArray(cells) ? cells : null;
  }

  // The name that the code at step k gives the array: a parameter's own
  // name in the function that has it, or the sort's.
  arrayNameAt(k) {
    return this.homeAt(k)?.[1] ?? this.sort?.array ?? null;
  }

  // The frame of the sort's function at step k, the innermost, or null.
  sortFrame(k) {
    if (this.sort === null) {
      return null;
    }
    const frames = this.frames[k];
    for (let at = frames.length - 1; at >= 0; at--) {
      if (frames[at].function === this.sort.function) {
        return frames[at];
      }
    }
    return null;
  }

  // Whether step k stops in the sort's function itself, not in one it calls.
  inSort(k) {
    return this.sort !== null && this.frames[k].at(-1).function === this.sort.function;
  }

  flagAt(k) {
    const frame = this.sortFrame(k);
    const value = frame === null || this.sort.flag === null ? null : (frame.variables[this.sort.flag] ?? null);
    return typeof value === "boolean" ? value : null;
  }

  // An array of 2 to 64 integers, or no sort that the model can follow.
  // The array must be seen too: a global one is in no frame.
  checkArray() {
    const fits = (cells) =>
      cells.length >= 2 && cells.length <= 64 && cells.every((v) => v === null || Number.isInteger(v));
    const seen = this.steps.map((step) => step.tablica).filter((cells) => cells !== null);
    if (!seen.length || seen.some((cells) => !fits(cells))) {
      const what = seen.length ? "array" : "unseen";
      this.missing = { what, line: this.sort.comparison.line, name: this.sort.array };
      this.sort = null;
      this.homes = [];
      for (const step of this.steps) {
        Object.assign(step, { tablica: null, flag: null });
      }
    }
  }

  // Whether step k is within a loop's lines, in the sort's function.
  within(k, loop) {
    const frame = this.sortFrame(k);
    return frame !== null && loop.first <= frame.line && frame.line <= loop.last;
  }

  // The positions that the comparison's operands point at in step k, or null.
  indexesAt(k) {
    const frame = this.sortFrame(k);
    const cells = this.steps[k].tablica;
    if (frame === null || cells === null) {
      return null;
    }
    const indexes = this.sort.comparison.operands.map((o) => evaluated(o.index, frame.variables));
    return indexes.every((i) => i !== null && i >= 0 && i < cells.length) ? indexes : null;
  }

  findComparisons() {
    const at = this.comparisonSteps();
    return at.map((_, n) => this.comparisonMade(at, n));
  }

  // The steps that stopped before the comparison with both its operands in the array.
  comparisonSteps() {
    const steps = this.steps;
    const { comparison } = this.sort;
    // The statement at the last stop of a recording stopped early never ran.
    const made = steps.length - (this.stopped !== null ? 1 : 0);
    const at = [];
    for (let k = 0; k < made; k++) {
      if (this.inSort(k) && steps[k].line === comparison.line && this.indexesAt(k) !== null && !this.backAt(k)) {
        at.push(k);
      }
    }
    return at;
  }

  // Whether step k stops at the comparison's if on the way out of its body,
  // as clang's line table makes gdb do where the if has no braces around
  // it: the condition is not tested again there.
  backAt(k) {
    const { body } = this.sort.comparison;
    const j = k > 0 ? previousOwn(this, k) : null;
    return j !== null && body.first <= this.steps[j].line && this.steps[j].line <= body.last;
  }

  // The n-th comparison, made at step at[n] of the steps that made them.
  comparisonMade(at, n) {
    const steps = this.steps;
    const { comparison } = this.sort;
    const k = at[n];
    const indexes = this.indexesAt(k);
    const before = steps[k].tablica;
    const [left, right] = ascending(indexes);
    const following = n + 1 < at.length ? at[n + 1] : steps.length;
    const end = Math.min(following, steps.length - 1);
    const after = steps[end].tablica ?? before;
    const changed = before.flatMap((v, i) => (after[i] !== v ? [i] : []));
    const exchanged = equal(changed, [left, right]) && after[left] === before[right] && after[right] === before[left];
    let done = null;
    if (exchanged) {
      done = k + 1;
      while (!equal(steps[done].tablica, after)) {
        done += 1;
      }
    }
    let marked = k + 1;
    while (marked < following && equal(this.indexesAt(marked), indexes)) {
      marked += 1;
    }
    const operands = indexes.map((index) => ({ index, value: before[index] }));
    return new Comparison({
      number: n + 1,
      step: k,
      passNumber: 0,
      operator: comparison.operator,
      operands,
      held: holds(comparison.operator, operands[0].value, operands[1].value),
      left,
      right,
      before,
      after,
      exchanged,
      written: exchanged ? [] : changed.map((i) => [i, after[i]]),
      done,
      marked: { start: k, stop: marked },
    });
  }

  // The order the comparison sorts in: where the condition holds, the body
  // exchanges the two, so that > with the lower position first (or < with
  // it second) puts the smaller first.
  rolesFound() {
    const { comparison, inner, outer, flag } = this.sort;
    const apart = this.comparisons.find((c) => c.operands[0].index !== c.operands[1].index);
    // With no comparison made, the indexes as written, every name 0.
    const zeros = (o) =>
      evaluated(o.index, Object.fromEntries(o.index.filter((t) => t.kind === "word").map((t) => [t.text, 0])));
    const [a, b] = apart ? apart.operands.map((o) => o.index) : comparison.operands.map(zeros);
    const lowerFirst = a === null || b === null || a <= b;
    const greater = comparison.operator.startsWith(">");
    this.sort.order = greater === lowerFirst ? "ascending" : "descending";
    return {
      array: { name: this.sort.array, function: this.sort.function },
      comparison: { line: comparison.line, operator: comparison.operator },
      inner: { line: inner.line, kind: inner.kind },
      outer: outer === null ? null : { line: outer.line, kind: outer.kind },
      flag: flag === null ? null : { name: flag },
      order: this.sort.order,
    };
  }

  // Whether step k stops at a loop's test: a while's or a for's header, or
  // a do-while's while, or its do where gdb stops for the test once a round
  // is done.
  testAt(k, loop) {
    if (this.sort === null || this.frames[k].at(-1).function !== loop.function) {
      return false;
    }
    const line = this.steps[k].line;
    return line === loop.test || (loop.kind === "do-while" && line === loop.line && k > 0 && this.within(k - 1, loop));
  }

  // The first step after k that stops in the loop's function itself.
  nextOwn(k, loop) {
    for (let j = k + 1; j < this.steps.length; j++) {
      if (this.frames[j].at(-1).function === loop.function) {
        return j;
      }
    }
    return null;
  }

  // Whether the loop's test at step k let another round begin.
  heldAt(k, loop) {
    const next = this.nextOwn(k, loop);
    return next !== null && this.within(next, loop);
  }

  findPasses() {
    const { inner, outer } = this.sort;
    const rounds = [];
    for (let k = 0; k < this.steps.length; k++) {
      if (this.within(k, inner) && !(k > 0 && this.within(k - 1, inner))) {
        let leave = k + 1;
        while (leave < this.steps.length && this.within(leave, inner)) {
          leave += 1;
        }
        rounds.push([k, leave < this.steps.length ? leave : null]);
      }
    }
    const passes = [];
    let from = 0;
    for (const [enters, leaves] of rounds) {
      let begins = enters;
      if (outer !== null) {
        let test = null;
        for (let j = enters - 1; j >= from && test === null; j--) {
          if (this.testAt(j, outer)) {
            test = j;
          }
        }
        if (test !== null) {
          begins = test + 1;
        } else {
          // The first round of a do-while: from where its body starts.
          while (begins > from && this.within(begins - 1, outer) && !this.testAt(begins - 1, outer)) {
            begins -= 1;
          }
        }
      }
      const pass = new Pass(passes.length + 1, begins, enters);
      pass.ends = leaves;
      pass.comparisons = this.comparisons.filter((c) => c.step >= enters && (leaves === null || c.step < leaves));
      for (const c of pass.comparisons) {
        c.passNumber = pass.number;
      }
      passes.push(pass);
      from = leaves ?? this.steps.length;
    }
    return passes;
  }

  // How many cells at the end of the array are in their places after pass p:
  // each holds the number that the sorted numbers of the start have there,
  // and no later step changes it. Nothing is in its place in a run that lost
  // a number.
  finishedBy(p) {
    if (this.faults.some((f) => f.kind === "lost")) {
      return 0;
    }
    const now = this.steps[p.ends].tablica;
    if (now === null) {
      return 0;
    }
    const target = ordered(this.first, this.sort.order);
    const later = this.steps
      .slice(p.ends)
      .map((step) => step.tablica)
      .filter((t) => t !== null);
    const stays = (i) => now[i] === target[i] && later.every((t) => t[i] === now[i]);
    let count = 0;
    while (count < now.length && stays(now.length - 1 - count)) {
      count += 1;
    }
    return count;
  }

  // The step from which the array never again holds the numbers it started
  // with, if there is one.
  // Before the first pass the numbers are still coming in, and none can be
  // lost.
  lost() {
    if (this.sort === null || this.passes.length === 0 || this.steps.every((step) => step.tablica === null)) {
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
      // Cut off in the middle of an exchange, the values away from the
      // array wait in other variables.
      const last = this.frames[this.frames.length - 1].flatMap((f) => numbers(f.variables, [this.sort.array]));
      const waiting = new Set(last.map(([, v]) => v));
      if ([...beyond(start, held[held.length - 1]).keys()].every((v) => waiting.has(v))) {
        return [];
      }
    }
    const now = held[k];
    const missing = ascending([...beyond(start, now)].flatMap(([v, n]) => Array(n).fill(v)));
    const extra = ascending(beyond(now, start).keys());
    const counts = Object.fromEntries(extra.map((v) => [v, now.get(v)]));
    // The statement that wrote over the number that went: the cell it
    // wrote, the value, and the number it replaced.
    const line = this.steps[k - 1].line;
    const code = this.source.text(...this.source.statement(line));
    const [was, is] = [this.steps[k - 1].tablica ?? [], this.steps[k].tablica];
    const cells = is.flatMap((v, i) => (was[i] !== undefined && was[i] !== v ? [i] : []));
    const cell = cells.find((i) => missing.includes(was[i])) ?? cells[0] ?? null;
    const written = cell === null ? {} : { cell, value: is[cell], replaced: was[cell] };
    const facts = { array: this.arrayNameAt(k - 1), missing, extra, counts, line, code };
    return [new Fault("lost", k, { ...facts, cell: null, value: null, replaced: null, ...written })];
  }

  // What is wrong with how the run ended.
  ending() {
    const last = this.steps.length - 1;
    if (this.stopped === null) {
      return this.sort === null ? [] : this.unsorted();
    }
    if (this.stopped.why === "outside") {
      const { line, name, index, size } = this.stopped;
      return [new Fault("outside", last, { line, name, index, size, ...this.letThrough() })];
    }
    if (UNDEFINED.includes(this.stopped.why)) {
      const { why, ...facts } = this.stopped;
      const out = why === "unset" ? this.ranOut : null;
      const unread = out !== null && out.missed.has(facts.name.replace(/\[.*$/, ""));
      return [new Fault(why, last, { ...facts, ranOut: unread ? out : null })];
    }
    return [this.endless()];
  }

  // The end out of the sort's order: the first pair of neighbours out of
  // it, and where no comparison looked at a pair, the first such pair and
  // the inner loop's test that ended its last round before it; else the
  // outer loop's test that ended the sort, or where there is no outer loop,
  // the inner one, which nothing repeats (once).
  unsorted() {
    const final = this.last;
    const order = this.sort.order;
    const left = final.findIndex((v, i) => i + 1 < final.length && !inOrder([v, final[i + 1]], order));
    if (left < 0) {
      return [];
    }
    const looked = new Set(this.comparisons.map((c) => `${c.left},${c.right}`));
    const pairs = final.slice(1).map((_, i) => [i, i + 1]);
    const never =
      pairs.find(([i]) => i === left && !looked.has(`${i},${i + 1}`)) ??
      pairs.find(([i, j]) => !looked.has(`${i},${j}`));
    // With no outer loop, nothing repeated the one pass that the inner made.
    const once = !never && this.sort.outer === null;
    const loop = never || once ? this.sort.inner : this.sort.outer;
    const facts = { array: this.arrayNameAt(this.steps.length - 1), left, values: final.slice(left, left + 2), order };
    const bound = { line: null, kind: null, test: null, name: null, value: null, failed: null };
    if (loop !== null) {
      const ended = this.steps.flatMap((_, k) => (k ? loopsEnded(this, k) : [])).filter((e) => e.opens === loop.line);
      const last = ended.length ? ended[ended.length - 1] : loopFacts(this.source, loop);
      const test = loopFacts(this.source, loop).test;
      Object.assign(bound, {
        line: loop.test,
        kind: loop.kind,
        test,
        name: last.name ?? null,
        value: last.value ?? null,
      });
      bound.failed = last.value === undefined ? null : last.test;
    }
    return [new Fault("unsorted", this.steps.length - 1, { ...facts, never: never ?? null, once, ...bound })];
  }

  // The loop around the statement that would reach outside the array, with
  // the value of its counter that its test let through.
  letThrough() {
    const k = this.steps.length - 1;
    const own = this.frames[k].at(-1);
    const loops = this.source.loopsAt(own.function, own.line);
    if (!loops.length) {
      return { test: null, testLine: null, counter: null };
    }
    const loop = loops[loops.length - 1];
    const said = loopFacts(this.source, loop);
    const value = said.name === undefined ? null : own.variables[said.name];
    const counted = typeof value === "number" ? { name: said.name, value } : null;
    return { test: said.test, testLine: said.testLine, counter: counted };
  }

  // The loop that goes on at the end of a recording cut off after its most
  // steps: the outermost around the innermost frame that stops in one.
  goingOn() {
    const frames = this.frames[this.frames.length - 1];
    for (let at = frames.length - 1; at >= 0; at--) {
      const loops = this.source.loopsAt(frames[at].function, frames[at].line);
      if (loops.length) {
        return loops[0];
      }
    }
    return null;
  }

  endless() {
    const last = this.steps.length - 1;
    const steps = this.steps.length;
    const loop = this.goingOn();
    const inner = this.sort?.inner;
    const sort = Boolean(
      inner && loop && loop.function === inner.function && loop.first <= inner.first && inner.last <= loop.last,
    );
    if (!sort) {
      return new Fault("endless", last, { steps, loop: loop === null ? null : loopFacts(this.source, loop), sort });
    }
    const flag = this.sort.flag;
    const found = { steps, loop: loopFacts(this.source, loop), sort, pass: null, flag: null, neverFalse: false };
    Object.assign(found, { setBy: null, missing: null, equal: null });
    const { neverFalse, setting } = this.flagSettings();
    found.neverFalse = neverFalse;
    // The first pass that found the array in order and changed nothing,
    // after which the loop went on.
    const pass = this.passes.find(
      (p) =>
        p.ends !== null &&
        p.clean &&
        p.number < this.passes.length &&
        inOrder(this.steps[p.ends].tablica ?? [], this.sort.order),
    );
    const at = pass ? pass.ends : last;
    if (flag !== null) {
      this.endlessFlag(found, at, setting);
    }
    if (pass) {
      found.pass = pass.number;
      const equalHeld = pass.comparisons.find((c) => c.held && c.values[0] === c.values[1]);
      if (equalHeld) {
        const { number, operator, positions, values } = equalHeld;
        found.equal = { comparison: number, operator, positions, values };
      }
    }
    return new Fault("endless", at, found);
  }

  // What the endless fault says of the flag at step at: its value, the
  // statement that last set it to true, and the one missing that would
  // set it to false.
  endlessFlag(found, at, setting) {
    const flag = this.sort.flag;
    found.flag = { name: flag, value: this.steps[at].flag };
    const set = setting.filter((k) => k <= at && this.steps[k].flag === true);
    if (set.length) {
      const line = this.steps[set[set.length - 1] - 1].line;
      found.setBy = { line, code: this.source.text(...this.source.statement(line)) };
    }
    if (found.neverFalse) {
      const outer = this.sort.outer;
      found.missing = { line: outer.body.first, code: `${flag} = false;` };
    }
  }

  // The steps at which the flag was just set by a statement (or given its
  // first value), and whether none set it to false.
  flagSettings() {
    const setting = [];
    let falses = 0;
    for (let k = 1; k < this.steps.length; k++) {
      const was = this.steps[k - 1].flag;
      const is = this.steps[k].flag;
      const sets =
        (this.inSort(k - 1) && this.source.assigns(this.steps[k - 1].line, this.sort.flag)) ||
        (was === null && is !== null);
      if (sets && is !== null) {
        setting.push(k);
        falses += is ? 0 : 1;
      }
    }
    return { neverFalse: falses === 0, setting };
  }

  // The array as the sort starts on it, where its first pass begins, past
  // the numbers it held before they were read or set: or as first set, in a
  // run with no pass.
  get first() {
    const from = this.passes?.[0]?.begins ?? 0;
    const set = (step) => step.tablica !== null;
    return (this.steps.slice(from).find(set) ?? this.steps.find(set))?.tablica ?? [];
  }

  // The array at the end.
  get last() {
    return this.steps[this.steps.length - 1].tablica ?? [];
  }

  // Whether the run ended with the numbers it started with, in the sort's
  // order.
  get sorted() {
    return (
      this.sort !== null &&
      this.stopped === null &&
      !this.faults.some((f) => f.kind === "unsorted" || f.kind === "lost")
    );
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

  // The comparison whose pair the indexes point at in step k, or null.
  pairAt(k) {
    return this.comparisons.find((c) => c.marked.start <= k && k < c.marked.stop) ?? null;
  }

  // The pass that step k is the end of, or null.
  passEndingAt(k) {
    return this.passes.find((p) => p.ends === k) ?? null;
  }

  // How many cells at the end of the array are in their places at step k, as
  // the last pass that ended by then left them.
  finishedAt(k) {
    return Math.max(0, ...this.passes.filter((p) => p.ends !== null && p.ends <= k).map((p) => p.finished));
  }

  // Whether another pass follows pass p: true or false, or null where the
  // recording stopped before it could tell.
  anotherPass(p) {
    if (p.number < this.passes.length) {
      return true;
    }
    return this.stopped === null ? false : null;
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

  // What each statement that read standard input took from it, by the step
  // after it: {how, text, values, out}, as the C++ stream reads the
  // recording's input: >> skips white space and reads a whole number, or
  // fails, and once failed reads nothing more; get() takes one character.
  // Where the recording says how much had been read at a stop, each read
  // starts there.
  get extractions() {
    if (this.#extractions === undefined) {
      this.#extractions = new Map();
      let at = 0;
      let failed = false;
      for (let k = 1; k < this.steps.length; k++) {
        const line = this.steps[k - 1].line;
        const how = this.source.reads(line);
        if (how === null) {
          continue;
        }
        const from = this.steps[k - 1].read ?? at;
        at = from;
        const values = [];
        if (how === "get") {
          failed = failed || at >= this.input.length;
          at += failed ? 0 : 1;
        } else {
          const targets = this.source.extracted(line).length;
          for (let n = 0; n < targets; n++) {
            const number = failed ? null : /^\s*([+-]?\d+)/.exec(this.input.slice(at));
            if (number === null) {
              failed = true;
              break;
            }
            values.push(Number(number[1]));
            at += number[0].length;
          }
        }
        at = this.steps[k].read ?? at;
        this.#extractions.set(k, { how, text: this.input.slice(from, at), values, out: failed });
      }
    }
    return this.#extractions;
  }

  // Where std::cin >> met the end of the input: the numbers read, the
  // numbers that the program's >> tried to read by the end of the run, the
  // line of the first that found none and the names that such reads left
  // as they were; or null.
  get ranOut() {
    let [given, wanted, line] = [0, 0, null];
    const missed = new Set();
    for (const [k, read] of this.extractions) {
      if (read.how !== "numbers") continue;
      const at = this.steps[k - 1].line;
      const targets = this.source.extracted(at);
      given += read.values.length;
      wanted += targets.length;
      targets.slice(read.values.length).forEach((target) => missed.add(target[0].text));
      if (read.out && line === null) line = at;
    }
    const end = this.input.slice(this.steps.at(-1).read ?? this.input.length).trim() === "";
    if (line === null || !end) return null;
    return { given, wanted, line, code: this.source.text(...this.source.statement(line)), missed };
  }

  faultsAt(k) {
    return this.faults.filter((f) => f.step === k);
  }
}

// The loops that ended between step k - 1 and step k, the innermost first:
// those whose lines held the frame's line at k - 1 and do not at k, in the
// same frame. A for's end tells its counter's last value and the test that
// it failed.
export function loopsEnded(run, k) {
  const was = run.frames[k - 1];
  const is = run.frames[k];
  const depth = was.length - 1;
  const frame = was[depth];
  if (is.length <= depth || is[depth].function !== frame.function) {
    return [];
  }
  const now = is[depth];
  const ended = run.source
    .loopsAt(frame.function, frame.line)
    .filter((loop) => !(loop.first <= now.line && now.line <= loop.last))
    .reverse();
  return ended.map((loop) => {
    // Told where the loop's test runs, with the line that opens it.
    const { testLine, ...facts } = loopFacts(run.source, loop);
    const said = { event: "loop-ended", ...facts, line: testLine, opens: loop.line };
    const stepped = counter(loop);
    if (stepped === null) {
      return said;
    }
    const after = is.length === was.length ? now.variables[stepped.name] : undefined;
    const before = frame.variables[stepped.name];
    let value = null;
    if (typeof after === "number") {
      value = after;
    } else if (typeof before === "number" && stepped.by !== null) {
      value = before + stepped.by;
    }
    // A counter declared in the for's header is gone with the loop.
    if (declares(loop, stepped.name) && !Object.hasOwn(now.variables, stepped.name)) {
      said.gone = true;
    }
    return value === null ? said : { ...said, value, test: withValue(said.test, stepped.name, value) };
  });
}

// The step before k that stops in the same frame as step k, past the steps
// of the functions it called in between, or null.
function previousOwn(run, k) {
  const depth = run.frames[k].length;
  let j = k - 1;
  while (j >= 0 && run.frames[j].length > depth) {
    j -= 1;
  }
  return j >= 0 && run.frames[j].length === depth && run.frames[j].at(-1).function === run.frames[k].at(-1).function
    ? j
    : null;
}

// The events of the statement that ran between step k - 1 and step k.
export function past(run, k) {
  const before = run.steps[k - 1];
  const step = run.steps[k];
  const source = run.source;
  const events = [];
  const compared = run.comparisonAt(k - 1);
  if (compared !== null) {
    events.push(answer(run, compared, k));
  }
  events.push(...frameEvents(run, k));
  events.push(...arrayEvents(run, k));
  events.push(...flagEvents(run, k));
  const ended = loopsEnded(run, k);
  const counted = counterEvents(run, k);
  events.push(...counted, ...ended);
  const told = [...counted.map((e) => e.name), ...ended.map((e) => e.name).filter((name) => name !== undefined)];
  events.push(...variableEvents(run, k, told));
  const written = run.recording.output.slice(before.written, step.written);
  if (written) {
    events.push({ event: "output", lines: written.replace(/\n+$/, "").split("\n").map(stripEnd) });
  }
  const outer = run.sort?.outer ?? null;
  if (outer !== null && run.testAt(k - 1, outer)) {
    events.push(outerTest(run, k));
  }
  const read = run.extractions.get(k);
  if (read !== undefined) {
    events.push(read.out ? { event: "no-input", line: before.line, how: read.how } : inputEvent(run, k, read));
  }
  if (!events.length && source.writesOutput(before.line)) {
    events.push(buffered(run, k));
  }
  if (source.returns(before.line) && run.frames[k - 1].length === 1) {
    events.push({ event: "returned", status: run.recording.status, ...returning(run, before.line) });
  }
  // gdb stops for a do-while's test on the loop's first line; the test is
  // on its last, which is where the page showed it.
  return { line: testShown(run, k - 1) ?? before.line, events };
}

// The outer loop's test made at step k - 1, with the pass it began if it held.
function outerTest(run, k) {
  const before = run.steps[k - 1];
  const outer = run.sort.outer;
  const held = run.heldAt(k - 1, outer);
  const flag = run.sort.flag === null ? null : { name: run.sort.flag, value: before.flag };
  const test = {
    event: "loop-test",
    kind: outer.kind,
    line: outer.test,
    test: run.source.spelled(outer.condition),
    held,
    flag,
  };
  return held ? { ...test, pass: run.counts(k)[0] } : test;
}

// Output written at step k - 1 that is not on the screen yet, with its text
// where the statement spells it out.
function buffered(run, k) {
  const before = run.steps[k - 1];
  const text = run.source.literalOutput(before.line, before.variables);
  const event = { event: "buffered" };
  if (text !== null) {
    event.text = text;
  }
  if (k === run.firstBuffered) {
    event.first = true;
  }
  return event;
}

// What a comparison found: the condition's value from its numbers, and
// whether the two changed places after it or other cells were written.
function answer(run, c, k) {
  const said = {
    event: "answer",
    comparison: c.number,
    array: run.arrayNameAt(c.step),
    operator: c.operator,
    operands: c.operands,
    positions: c.positions,
    values: c.values,
    held: c.held,
    exchange: c.exchanged,
    written: c.written,
  };
  // A pair whose higher cell is in its place already cannot change it.
  const finished = run.finishedAt(k - 1);
  if (finished && c.right >= c.before.length - finished && !c.exchanged && !c.wrong) {
    Object.assign(said, { finished: true, comparisonRight: c.right });
  }
  return said;
}

// A call into a function of the program's own, or the return from one.
function frameEvents(run, k) {
  const was = run.frames[k - 1];
  const is = run.frames[k];
  if (is.length > was.length) {
    const own = is[is.length - 1];
    return [{ event: "entered", function: own.function, line: was[was.length - 1].line, variables: own.variables }];
  }
  if (is.length < was.length) {
    return [{ event: "left", function: was[was.length - 1].function, line: is[is.length - 1].line }];
  }
  return [];
}

// The input a statement read: the text taken, and the numbers.
function inputEvent(run, k, read) {
  return { event: "input", line: run.steps[k - 1].line, how: read.how, text: read.text, values: read.values };
}

// The flag's changes: its first value, a new value, or a statement setting
// the value it had.
function flagEvents(run, k) {
  if (run.sort === null || run.sort.flag === null) {
    return [];
  }
  const name = run.sort.flag;
  const was = run.steps[k - 1].flag;
  const is = run.steps[k].flag;
  if (is === null) {
    return [];
  }
  if (was === null) {
    return [{ event: "flag", name, value: is, again: false, created: true }];
  }
  if (is !== was) {
    return [{ event: "flag", name, value: is, again: false, created: false }];
  }
  if (run.inSort(k - 1) && run.source.assigns(run.steps[k - 1].line, name)) {
    return [{ event: "flag", name, value: is, again: true, created: false }];
  }
  return [];
}

// A for loop's counter at its header: given its first value, or stepped.
function counterEvents(run, k) {
  const was = run.frames[k - 1];
  const is = run.frames[k];
  if (is.length !== was.length) {
    return [];
  }
  const frame = was[was.length - 1];
  const loop = run.source.loopsAt(frame.function, frame.line).find((l) => l.kind === "for" && l.line === frame.line);
  const stepped = loop ? counter(loop) : null;
  if (!stepped) {
    return [];
  }
  const old = frame.variables[stepped.name] ?? null;
  const value = is[is.length - 1].variables[stepped.name] ?? null;
  if (typeof value !== "number" || value === old) {
    return [];
  }
  if (old === null) {
    return [{ event: "declared", name: stepped.name, value }];
  }
  if (stepped.by !== null && value === old + stepped.by) {
    return [{ event: "incremented", name: stepped.name, value, by: stepped.by }];
  }
  return [];
}

// Where the value that the statement before step k wrote into a cell came
// from, where the statement writes the cell itself, "name[index] = ...;":
// {index} for a cell of the same array, {name} for a variable, else null.
function origin(run, k, cell) {
  const frame = run.frames[k - 1].at(-1);
  const array = run.arrayNameAt(k - 1);
  const tokens = run.source.words(...run.source.statement(run.steps[k - 1].line));
  const equals = tokens.findIndex((t, at) => t.text === "=" && tokens[at + 1]?.text !== "=");
  const target = equals > 0 ? element(tokens.slice(0, equals)) : null;
  if (target === null || target.name !== array || evaluated(target.index, frame.variables) !== cell) {
    return null;
  }
  const value = tokens.slice(equals + 1, tokens[tokens.length - 1]?.text === ";" ? -1 : undefined);
  const from = element(value);
  if (from !== null && from.name === array) {
    const index = evaluated(from.index, frame.variables);
    return index === null ? null : { index };
  }
  return value.length === 1 && value[0].kind === "word" ? { name: value[0].text } : null;
}

// What happened to the array between step k - 1 and step k.
export function arrayEvents(run, k) {
  const old = run.steps[k - 1].tablica;
  const cells = run.steps[k].tablica;
  const array = run.arrayNameAt(k - 1);
  if (old === null && cells !== null) {
    // An array declared without values: where, as no stop falls on it.
    if (cells.every((v) => v === null)) {
      let line = run.steps[k - 1].line;
      while (line > 1 && !run.source.declaresEmpty(line, array)) line -= 1;
      return [{ event: "initialised", array, values: cells, line }];
    }
    return [{ event: "initialised", array, values: cells }];
  }
  if (cells === null || equal(cells, old)) {
    return [];
  }
  const done = run.exchangeDoneAt(k);
  const changed = cells.map((v, i) => [i, v, origin(run, k, i)]).filter(([i, v]) => old[i] !== v);
  if (done !== null) {
    const exchange = { array, positions: done.positions, values: [cells[done.left], cells[done.right]] };
    return [
      changed.length === 1 ? { event: "finished", cell: changed[0], ...exchange } : { event: "exchanged", ...exchange },
    ];
  }
  if (run.faultsAt(k).some((f) => f.kind === "lost")) {
    return [{ event: "cells", array, cells: changed, twice: [], times: {}, waiting: [] }];
  }
  // Before the sort compares anything, cells are only being given their
  // numbers, as reads give them: none is away.
  const compared = run.comparisons.filter((c) => c.step < k);
  if (!compared.length) {
    return [{ event: "cells", array, cells: changed, twice: [], times: {}, waiting: [] }];
  }
  // Against the array at the comparison before, the numbers that are there
  // more often now, and those that are away, with where each waits.
  const start = tally(compared[compared.length - 1].before);
  const held = tally(cells);
  const except = [array, run.sort?.flag];
  const holders = new Map(numbers(run.steps[k].variables, except).map(([name, v]) => [v, name]));
  const twice = ascending([...held].filter(([v, n]) => n > (start.get(v) ?? 0) && n > 1).map(([v]) => v));
  const waiting = ascending(beyond(start, held).keys()).map((v) => [v, holders.get(v) ?? null]);
  const times = Object.fromEntries(twice.map((v) => [String(v), held.get(v)]));
  return [{ event: "cells", array, cells: changed, twice, times, waiting }];
}

// What happened to the other variables of the frame between the two steps:
// a statement that begins with the name assigns to it, where any other gives
// a variable its first value. The array, the flag and the names told, which
// other events tell, are left out.
export function variableEvents(run, k, told = []) {
  const was = run.frames[k - 1];
  const is = run.frames[k];
  if (was.length !== is.length || was.at(-1).function !== is.at(-1).function) {
    return [];
  }
  const fn = was.at(-1).function;
  const line = run.steps[k - 1].line;
  const before = was.at(-1).variables;
  const after = is.at(-1).variables;
  const events = [];
  for (const name of new Set([...Object.keys(before), ...Object.keys(after)])) {
    const bare = name.replace(/^\*+/, "");
    if (run.isHome(fn, name) || (fn === run.sort?.function && name === run.sort.flag) || told.includes(name)) {
      continue;
    }
    const assigns = run.source.assigns(line, bare);
    const then = before[name] ?? null;
    const value = after[name] ?? null;
    if (equal(then, value)) {
      if (assigns && value !== null) {
        events.push({ event: "assigned", name, value, again: true });
      }
    } else if (value === null) {
      if (!Object.hasOwn(after, name) && then !== null) {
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
    return ending(run, k);
  }
  if (compared !== null) {
    return {
      event: "compare",
      comparison: compared.number,
      line,
      array: run.arrayNameAt(k),
      operator: compared.operator,
      operands: compared.operands,
      positions: compared.positions,
      values: compared.values,
    };
  }
  if (pair !== null && pair.exchanged && k === pair.step + 1) {
    return { event: "exchange", line, array: run.arrayNameAt(k), positions: pair.positions, values: pair.values };
  }
  const how = run.source.reads(line);
  if (how !== null) {
    const read = run.extractions.get(k + 1);
    return { event: "wait", line, how, out: read === undefined || read.out };
  }
  const within = (j) => equal(run.source.statement(run.steps[j].line), [first, last]);
  if (first !== last && k > 0 && within(k - 1)) {
    return { event: "continues", line };
  }
  const header = forHeader(run, k);
  if (header !== null) {
    return header;
  }
  const test = testShown(run, k);
  if (test !== null) {
    return { event: "statement", line: test, lines: [test, test], code: run.source.text(test, test), part: false };
  }
  // gdb stops again within a statement over several lines.
  const part = first !== last && within(k + 1);
  return { event: "statement", line, lines: [first, last], code: run.source.text(first, last), part };
}

// The event of the last step: where the run stopped early, or how it ended.
function ending(run, k) {
  const line = run.steps[k].line;
  if (run.stopped !== null) {
    return { event: "stopped", line, totals: run.counts(k) };
  }
  const ran = run.steps.findLast((s, j) => j < k && run.frames[j].length === 1 && run.source.returns(s.line));
  const returned = ran ? returning(run, ran.line) : { checks: null, code: null };
  const order = run.roles?.order ?? null;
  return {
    event: "end",
    line,
    status: run.recording.status,
    totals: run.counts(k),
    sorted: run.sorted,
    order,
    ...returned,
  };
}

// The event of a for's header at step k, where the loop begins or goes
// round again, or null where step k is not at one.
function forHeader(run, k) {
  const line = run.steps[k].line;
  const fn = run.frames[k].at(-1).function;
  const loops = run.source.loopsAt(fn, line);
  const loop = loops.find((l) => l.kind === "for" && l.line === line);
  const parts = run.source.forParts(line);
  if (!loop || parts === null) {
    return null;
  }
  const j = k > 0 ? previousOwn(run, k) : null;
  const previous = j === null ? null : run.steps[j].line;
  const begins = previous === null || previous < loop.first || previous > loop.last;
  const said = { event: "for", line, begins, do: begins ? parts[0] : parts[2], test: parts[1] };
  const stepped = counter(loop);
  return stepped === null ? said : { ...said, name: stepped.name };
}

// What main's return statement at line n checks: "output" where its value
// comes from testing std::cout, as in "return std::cout ? 0 : 1;", else
// null; and its code.
function returning(run, n) {
  const [first, last] = run.source.statement(n);
  const checks = run.source.words(first, last).some((t) => t.kind === "word" && t.text === "cout") ? "output" : null;
  return { checks, code: run.source.text(first, last) };
}

// The line of a do-while's test where gdb stops at its do for it, or null.
function testShown(run, k) {
  const own = run.frames[k].at(-1);
  const loop = run.source.loopsAt(own.function, own.line).find((l) => l.kind === "do-while" && l.line === own.line);
  const j = loop && k > 0 ? previousOwn(run, k) : null;
  if (j === null) {
    return null;
  }
  const was = run.steps[j].line;
  return loop.first <= was && was <= loop.last ? loop.test : null;
}

// The flag as the outer loop's next test from step k on reads it: a
// statement after the inner loop may still set it before that test.
export function flagDecided(run, k) {
  if (run.sort.flag === null) {
    return null;
  }
  const outer = run.sort.outer;
  let j = k;
  while (j < run.steps.length - 1 && !(outer !== null && run.testAt(j, outer))) {
    j += 1;
  }
  const value = run.steps[j].flag;
  return { name: run.sort.flag, value, ...(value !== run.steps[k].flag ? { later: true } : {}) };
}

// The facts of step k: {past, ended, now, faults, standing}.
export function facts(run, k) {
  const ending = run.passEndingAt(k);
  let ended = null;
  if (ending !== null) {
    const cells = run.steps[k].tablica ?? [];
    ended = {
      event: "pass-ended",
      pass: ending.number,
      array: run.arrayNameAt(k),
      exchanges: ending.exchanges,
      flag: flagDecided(run, k),
      finished: ending.finished,
      size: cells.length,
      sorted: inOrder(cells, run.sort.order),
      order: run.sort.order,
      values: cells,
      clean: ending.clean,
      next: run.anotherPass(ending),
    };
  }
  const faults = run.faultsAt(k).map((fault) => ({ event: "fault", fault }));
  const standing = run.faults.filter((f) => f.step < k).map((fault) => ({ event: "fault", fault }));
  return { past: k ? past(run, k) : null, ended, now: now(run, k), faults, standing };
}

// The variables of a function besides the array, in the order first seen in
// its steps, each with the step at which it is first in scope: {name: step}.
export function names(run, fn = "main") {
  const seen = {};
  run.frames.forEach((frames, k) => {
    const own = frames[frames.length - 1];
    if (own.function !== fn) {
      return;
    }
    for (const name of Object.keys(own.variables)) {
      if (!Object.hasOwn(seen, name) && !run.isHome(fn, name)) {
        seen[name] = k;
      }
    }
  });
  return seen;
}

// Why each variable that has no value at step k has none: "not-created",
// "not-yet", "unborn" or "gone"; seen gives the step at which each is first
// in scope in the step's function.
export function absent(run, k, seen) {
  const variables = run.steps[k].variables;
  const said = {};
  const fn = run.frames[k].at(-1).function;
  const home = run.homes.find(([f, name]) => f === fn && Object.hasOwn(variables, name));
  if (run.sort !== null && run.steps[k].tablica === null) {
    said.tablica = home ? (assignedLater(run, k, home[1]) ? "not-yet" : "not-created") : "unborn";
  }
  for (const name of Object.keys(seen)) {
    if ((variables[name] ?? null) !== null) {
      continue;
    }
    if (Object.hasOwn(variables, name)) {
      // At its own declaration, one with no value has not run yet either.
      const declaring = run.source.declaresEmpty(run.steps[k].line, name.replace(/^\*+/, ""));
      said[name] = !declaring && assignedLater(run, k, name) ? "not-yet" : "not-created";
    } else if ((seen[name] ?? k) < k) {
      said[name] = goneFrom(run, k, name);
    } else {
      said[name] = "unborn";
    }
  }
  return said;
}

// Why a variable seen before step k is gone: "gone-for" where it lived in a
// for loop that declared it in its header, else "gone", for another block.
function goneFrom(run, k, name) {
  const fn = run.frames[k].at(-1).function;
  for (let j = k - 1; j >= 0; j--) {
    const own = run.frames[j].at(-1);
    if (own.function === fn && Object.hasOwn(own.variables, name)) {
      const loops = run.source.loopsAt(fn, own.line);
      return loops.some((loop) => declares(loop, name)) ? "gone-for" : "gone";
    }
  }
  return "gone";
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

// The line of the code that a fault is about, the one to change, or null.
export function faultLine(run, f) {
  const facts = f.facts;
  if (f.kind === "lost") {
    return facts.line;
  }
  if (f.kind === "outside") {
    return facts.testLine ?? facts.line;
  }
  if (f.kind === "unsorted" || UNDEFINED.includes(f.kind)) {
    return facts.line;
  }
  if (facts.missing) {
    return facts.missing.line;
  }
  if (facts.equal) {
    return run.roles.comparison.line;
  }
  return facts.setBy?.line ?? facts.loop?.line ?? null;
}

// The counter of the innermost for loop that step k is in, with its value,
// {name, value}, through the frames from the innermost out; or null.
function counterAt(run, k) {
  const frames = run.frames[k];
  for (let at = frames.length - 1; at >= 0; at--) {
    const { function: fn, line, variables } = frames[at];
    const loops = run.source.loopsAt(fn, line).filter((l) => l.kind === "for");
    for (const loop of loops.reverse()) {
      const stepped = counter(loop);
      if (stepped !== null && typeof variables[stepped.name] === "number") {
        return { name: stepped.name, value: variables[stepped.name] };
      }
    }
  }
  return null;
}

// What the console shows at each step: the output written so far, and the
// input as the learner typed it, a whole line at a time, from the statement
// that first read from that line.
function consoleText(run) {
  const { output, input = "" } = run.recording;
  let text = "";
  let wrote = 0;
  let typed = 0;
  return run.recording.steps.map((step) => {
    const read = step.read ?? 0;
    const line = read > typed ? input.indexOf("\n", read - 1) + 1 || input.length : typed;
    text += output.slice(wrote, step.written) + input.slice(typed, line);
    [wrote, typed] = [step.written, line];
    return text;
  });
}

// Each step as the page shows it, without words: the statement, the array
// and the other variables of the step's function, what stands for a variable
// with no value, the counts so far, the pair compared and whether it is
// exchanged yet, the cells that changed, the cells in their places, the
// faults found there with their lines, the counter of the for loop it is in,
// the function and its callers, and the step's facts.
export function timeline(run) {
  return stepsShown(run).map(({ step, facts }) => ({ ...step, facts: facts() }));
}

// Each step as timeline() gives it, {step, facts}: the step without its
// facts, and facts(), which works them out when first asked, for words that
// are only made for the steps shown.
export function stepsShown(run) {
  const listed = {};
  const shown = consoleText(run);
  return run.steps.map((step, k) => {
    const frames = run.frames[k];
    const fn = frames[frames.length - 1].function;
    listed[fn] ??= names(run, fn);
    let [first, last] = run.source.statement(step.line);
    const test = testShown(run, k);
    if (test !== null) {
      [first, last] = [test, test];
    }
    const cells = step.tablica;
    let changed = [];
    if (k && cells !== null) {
      const old = run.steps[k - 1].tablica;
      changed = cells.map((v, i) => i).filter((i) => old === null || old[i] !== cells[i]);
    }
    const pair = run.pairAt(k);
    const view = {
      line: step.line,
      first,
      last,
      tablica: cells,
      variables: Object.fromEntries(Object.keys(listed[fn]).map((name) => [name, step.variables[name] ?? null])),
      absent: absent(run, k, listed[fn]),
      written: step.written,
      console: shown[k],
      counts: run.counts(k),
      pair: pair === null ? null : { left: pair.left, right: pair.right, exchanged: pair.exchanged && k >= pair.done },
      changed,
      finished: run.finishedAt(k),
      faults: run.faultsAt(k).map((fault) => ({ fault, line: faultLine(run, fault) })),
      counter: counterAt(run, k),
      function: fn,
      callers: frames.slice(0, -1),
    };
    let found = null;
    return { step: view, facts: () => (found ??= facts(run, k)) };
  });
}

// The harder questions at the start of pass p, asked only where the learner
// answered every easier question of the pass before right (after): once in
// a run, how many passes the sort takes, which needs a sort that ended;
// which number the pass leaves at the end of the cells not yet in their
// places; and how many exchanges it makes, last, since its reason names the
// pairs exchanged.
function harder(run, p, array) {
  const at = { step: p.begins, pass: p.number, after: p.number - 1, array };
  const asked = [];
  const last = run.passes[run.passes.length - 1];
  if (run.stopped === null && last.ends !== null && run.anotherPass(last) === false) {
    const clean = run.passes.map((one) => one.exchanges === 0);
    asked.push({
      ...at,
      kind: "passes-needed",
      answer: run.passes.length,
      clean,
      flag: run.sort.flag,
      loop: run.roles.outer,
    });
  }
  const before = run.steps[p.begins].tablica;
  const after = run.steps[p.ends].tablica;
  const end = run.first.length - 1 - run.finishedAt(p.begins);
  if (end > 0 && before !== null && after !== null) {
    const rest = before.slice(0, end + 1);
    const extreme = run.sort.order === "descending" ? Math.min(...rest) : Math.max(...rest);
    const moved = before[end] !== after[end];
    const kept = { order: run.sort.order, extreme: after[end] === extreme, moved };
    asked.push({ ...at, kind: "last-in-pass", answer: after[end], end, ...kept });
  }
  const exchanged = p.comparisons.filter((c) => c.exchanged).map((c) => c.values);
  asked.push({ ...at, kind: "exchanges-in-pass", answer: exchanged.length, exchanged });
  return asked;
}

// What the page asks in its questions' mode, each at the step before the one
// that shows the answer, with the answer from the recording: at the start of
// each pass how the array will look after it, at each comparison whether the
// two will change places, and before each pass ends whether there will be
// another; from the second pass on, at its start and before the array, the
// harder questions, each with the pass whose easier ones must all be right.
export function questions(run) {
  const asked = [];
  for (const p of run.passes) {
    if (p.ends === null) {
      continue;
    }
    const array = run.arrayNameAt(p.begins);
    if (p.number > 1) {
      asked.push(...harder(run, p, array));
    }
    asked.push({ step: p.begins, kind: "array-after-pass", answer: run.steps[p.ends].tablica, pass: p.number, array });
    for (const c of p.comparisons) {
      const { operator, operands, held, positions, values, written } = c;
      asked.push({
        step: c.step,
        kind: "exchange",
        answer: c.exchanged,
        pass: p.number,
        array,
        operator,
        operands,
        held,
        positions,
        values,
        written,
      });
    }
    const another = run.anotherPass(p);
    if (another !== null) {
      const flag = flagDecided(run, p.ends);
      const loop = run.roles.outer;
      asked.push({
        step: p.ends - 1,
        kind: "another-pass",
        answer: another,
        pass: p.number,
        exchanges: p.exchanges,
        flag,
        loop,
      });
    }
  }
  return asked.sort((a, b) => a.step - b.step);
}
