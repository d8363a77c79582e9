// The page's own run of a learner's main.cpp: the tree that program.mjs
// reads is run here, and the run written down as the recorder writes a run
// under gdb (tools/aids/__init__.py describes the format), stop for stop as
// gdb stops in the build that g++ -O0 -g makes. A stop is where the code
// that runs next belongs to another line than the last stop's, as g++'s line
// table puts each part of a statement: a variable's value is loaded at the
// line of the token after it, an operator works at its own line, a call of
// << or >> at its operand's line. What each stop shows of the variables is
// what the recorder would read of them then, by the same rules.

import { cp852 } from "./cp852.mjs";
import { Failure, Source, extracts, reading } from "./source.mjs";
import { TYPES, parse, parseIndex } from "./program.mjs";

// The most steps of a run: the longest run of six numbers takes fewer than
// 300, and a sort that never ends is stopped long before gdb's own time
// limit. The recorder reads this one through reading.mjs.
export const MAX_STEPS = 1000;
// The most pieces of code run without a stop: a loop that is all on one
// line never stops, as gdb's "next" never returns from it.
const MAX_WORK = 200000;
// The longest text that the page takes, in bytes of UTF-8.
export const MAX_TEXT = 64 * 1024;
// stdout's buffer, which a file gets from the C library: written out when
// it is full, at std::endl, before std::cin reads and at the end.
const BUFFER = 4096;
const SIDE_EFFECT = /\+\+|--|(?<![<>!=])=(?!=)|\w\s*\(/;
const NAME = /[A-Za-z_]\w*/g;

// Why the run stops before the program ends.
class Halt {
  constructor(stopped) {
    this.stopped = stopped;
  }
}

// The text of the program, once it is sure to be text of at most 64 KB.
export function checkedText(text) {
  let decoded = text;
  if (text instanceof Uint8Array || text instanceof ArrayBuffer) {
    if (text.byteLength > MAX_TEXT) {
      throw new Failure(`plik ma ${text.byteLength} bajtów, a strona przyjmuje najwyżej ${MAX_TEXT} (64 KB)`);
    }
    try {
      decoded = new TextDecoder("utf-8", { fatal: true }).decode(text);
    } catch {
      throw new Failure("to nie jest plik tekstowy: jego bajty nie są tekstem w UTF-8");
    }
  }
  if (typeof decoded !== "string") {
    throw new Failure("program musi być tekstem");
  }
  const size = new TextEncoder().encode(decoded).length;
  if (size > MAX_TEXT) {
    throw new Failure(`tekst ma ${size} bajtów, a strona przyjmuje najwyżej ${MAX_TEXT} (64 KB)`);
  }
  if ([...decoded.replace(/^\ufeff/, "")].some(control)) {
    throw new Failure("to nie jest plik tekstowy: są w nim znaki sterujące albo bajty, które nie są tekstem");
  }
  return decoded;
}

// A character that no text of a program holds: a control character other
// than the line ends and tabs, or what a decoder put for bytes that are no
// UTF-8.
function control(c) {
  const code = c.codePointAt(0);
  return (code < 0x20 && !"\t\n\v\f\r".includes(c)) || code === 0x7f || code === 0xfffd;
}

// The source's lines as the recorder keeps them: any line end read as one,
// and no empty line after the last line end.
export function linesOf(text) {
  const split = text.replace(/\r\n?/g, "\n").split("\n");
  if (split.at(-1) === "") {
    split.pop();
  }
  return split;
}

// The run of the program text with input on its standard input: the
// recording, in the recorder's format, and remarks on it in Polish, one line
// each; or a Failure that says in one line why it cannot be run.
export function runProgram(text, { input = "", name = "main.cpp" } = {}) {
  const checked = checkedText(text);
  const lines = linesOf(checked);
  const tree = parse(lines.join("\n"));
  const source = new Source(lines, name);
  const reads = lines.some((_, at) => source.calls(at + 1, "cin", ">", ">"));
  if (input && !reads) {
    throw new Failure(
      `program nie czyta liczb z std::cin (w ${name} nie ma cin >>), więc nie można mu ich podać: uruchom go bez liczb`,
    );
  }
  const machine = new Machine(tree, source, lines, input);
  const recording = { source: name, lines };
  if (reads) {
    recording.input = input;
  }
  Object.assign(recording, machine.run());
  return { recording, notes: notes(tree) };
}

function notes(tree) {
  const first = tree.longs[0];
  if (first === undefined) {
    return [];
  }
  return [
    `wiersz ${first.line}: long ma tu 64 bity, jak w g++ na 64-bitowym Linuksie, a w 64-bitowym Windowsie tylko 32, ` +
      "więc duże liczby mogą tam wyjść inne",
  ];
}

// An integer of a type: its value as a BigInt, in the type's range.
export function wrapped(type, v) {
  if (type.bits === 1) {
    return v === 0n ? 0n : 1n;
  }
  return type.signed ? BigInt.asIntN(type.bits, v) : BigInt.asUintN(type.bits, v);
}

function fits(type, v) {
  return wrapped(type, v) === v;
}

// The type that an operand of arithmetic becomes: int for the smaller ones.
function promoted(type) {
  return type.rank < TYPES.int.rank ? TYPES.int : type;
}

// The type in which two operands meet, by the usual arithmetic conversions.
function common(a, b) {
  const [x, y] = [promoted(a), promoted(b)];
  if (x.name === y.name) {
    return x;
  }
  if (x.signed === y.signed) {
    return x.rank > y.rank ? x : y;
  }
  const [s, u] = x.signed ? [x, y] : [y, x];
  if (u.rank >= s.rank) {
    return u;
  }
  if (s.bits > u.bits) {
    return s;
  }
  return TYPES[`unsigned ${s.name}`];
}

// The value a recording holds for a scalar.
function shown(cell) {
  return cell.type.bits === 1 ? cell.v !== 0n : Number(cell.v);
}

// Storage of one variable: a scalar, or an array's cells.
function storage(symbol) {
  const scalar = (array = null) => ({ type: symbol.type, v: 0n, set: false, writes: 0, array });
  if ("size" in symbol) {
    const array = { type: symbol.type, cells: [], writes: 0 };
    array.cells = Array.from({ length: symbol.size }, () => scalar(array));
    return array;
  }
  return scalar();
}

// The lines stopped at in one block, with the highest of them, and of all
// but the last, kept as they come: a variable is shown once its line is
// among them, and a run of 1000 steps must not search them at each one.
class Stops {
  constructor() {
    this.lines = [];
    this.highest = -Infinity;
    this.earlier = -Infinity;
  }

  push(n) {
    this.earlier = this.highest;
    this.highest = Math.max(this.highest, n);
    this.lines.push(n);
  }

  // The lines stopped at, the last one too where stopped.
  ran(stopped) {
    return stopped ? this.lines : this.lines.slice(0, -1);
  }
}

// What the recorder knows of one frame's variables from stop to stop, as
// recorder.py's Variables: the lines stopped at in each block still entered,
// and which variables declared without a value something has set since.
class Seen {
  constructor() {
    this.entered = new Map();
    this.unassigned = new Map();
    this.assigned = new Set();
  }

  // Forgets the blocks that are no longer entered.
  keep(chain) {
    const ids = new Set(chain.map((block) => block.id));
    this.entered = new Map(chain.map((block) => [block.id, this.entered.get(block.id) ?? new Stops()]));
    for (const symbol of this.unassigned.keys()) {
      if (!ids.has(symbol.block)) {
        this.unassigned.delete(symbol);
      }
    }
    this.assigned = new Set([...this.assigned].filter((symbol) => ids.has(symbol.block)));
  }
}

// One call of a function: its storage by symbol, the blocks entered from
// the innermost out, and the line of its last stop or call.
class Frame {
  constructor(fn) {
    this.fn = fn;
    this.storage = new Map();
    this.chain = [];
    this.line = null;
    this.pinned = null;
    this.context = null;
    this.seen = new Seen();
  }

  enter(block) {
    for (const symbol of block.symbols) {
      symbol.block = block.id;
      if (!this.storage.has(symbol)) {
        this.storage.set(symbol, storage(symbol));
      }
    }
    this.chain.unshift(block);
  }

  leave() {
    this.chain.shift();
  }
}

class Machine {
  constructor(tree, source, lines, input) {
    this.tree = tree;
    this.reading = reading(lines).map((entry) => ({
      ...entry,
      extracts: extracts(source, entry.line),
      unsure: source.unsureIndexes(entry.line).map((index) => index.join("\0")),
    }));
    this.indexedIn = new Map();
    this.input = new TextEncoder().encode(input);
    this.typed = input !== "";
    this.position = 0;
    this.failed = false;
    this.bytes = [];
    this.flushed = 0;
    this.steps = [];
    this.frames = [];
    this.work = 0;
    // The program's constants, which g++ keeps as data: no code sets them.
    this.globals = new Map(
      tree.globals.map((symbol) => {
        const place = storage(symbol);
        Object.assign(place, { v: wrapped(symbol.type, symbol.constantValue), set: true });
        return [symbol, place];
      }),
    );
  }

  run() {
    let status = null;
    let stopped = null;
    try {
      const value = this.invoke(this.tree.main, []);
      this.flushed = this.bytes.length;
      status = Number(BigInt.asUintN(8, value.v));
    } catch (thrown) {
      if (!(thrown instanceof Halt)) {
        throw thrown;
      }
      stopped = thrown.stopped;
    }
    const output = this.bytes.slice(0, this.flushed).map(cp852).join("");
    return { steps: this.steps, output, status, stopped };
  }

  get frame() {
    return this.frames.at(-1);
  }

  line(n) {
    return this.reading[n - 1] ?? { indexes: [], assigns: null, uninitialised: [], extracts: [], unsure: [] };
  }

  // The indexes of line n's statement that surely run, [name, index] each.
  indexes(n) {
    const line = this.line(n);
    return line.indexes.filter((index) => !line.unsure.includes(index.join("\0")));
  }

  indexed(fn) {
    if (!this.indexedIn.has(fn)) {
      const names = new Set();
      for (let n = fn.line; n <= fn.close; n++) {
        this.indexes(n).forEach(([name]) => names.add(name));
      }
      this.indexedIn.set(fn, names);
    }
    return this.indexedIn.get(fn);
  }

  // The code about to run belongs to line n: a stop, where it is another
  // line than the last one's in this frame. Back from a call, gdb stops at
  // the caller's next code even on the call's line, unless that code is
  // part of the call's own (merged), as the store of "x = f()" is.
  at(n, merged = false) {
    this.work += 1;
    if (this.work > MAX_WORK) {
      throw new Halt({ why: "limit", steps: this.steps.length });
    }
    const frame = this.frame;
    const resumed = frame.resumed;
    frame.resumed = false;
    if (resumed ? merged : frame.line === n) {
      return;
    }
    frame.line = n;
    if (this.steps.length === MAX_STEPS) {
      throw new Halt({ why: "limit", steps: MAX_STEPS });
    }
    const values = this.step(n);
    const outside = this.outside(n, values);
    if (outside !== null) {
      throw new Halt(outside);
    }
  }

  step(n) {
    const callers = [];
    const arrays = [];
    this.frames.slice(0, -1).forEach((older, depth) => {
      const { values, cells, views } = this.noted(older, older.line, depth ? arrays : null, false);
      const called = { function: older.fn.name, line: older.line, variables: values };
      if (Object.keys(views).length) {
        called.views = views;
      }
      callers.push(called);
      arrays.unshift(cells);
    });
    const { values, views } = this.noted(this.frame, n, callers.length ? arrays : null, true);
    const step = { line: n };
    if (callers.length) {
      step.function = this.frame.fn.name;
    }
    step.variables = values;
    if (Object.keys(views).length) {
      step.views = views;
    }
    step.written = this.flushed;
    if (this.typed) {
      step.read = Math.min(this.position, this.input.length);
    }
    if (callers.length) {
      step.callers = callers;
    }
    this.steps.push(step);
    return values;
  }

  // Every variable in scope in frame as the recorder notes it at a stop
  // (stopped) or in a caller's frame: by name, in the order declared.
  noted(frame, n, callers, stopped) {
    const { chain, seen } = frame;
    seen.keep(chain);
    const indexed = callers !== null ? this.indexed(frame.fn) : new Set();
    const found = new Map();
    const cells = {};
    const views = {};
    for (const block of chain) {
      for (const symbol of block.symbols) {
        if ((symbol.param && callers === null) || found.has(symbol.name)) {
          continue;
        }
        const place = frame.storage.get(symbol);
        const kind = symbol.array ? "pointer" : "size" in symbol ? "array" : "scalar";
        let name = kind === "pointer" ? `*${symbol.name}` : symbol.name;
        let value = this.valued(symbol, kind, place, seen, stopped);
        if (value !== null && kind === "array" && !stopped) {
          cells[name] = { array: place, start: 0 };
        } else if (kind === "pointer" && indexed.has(symbol.name)) {
          const pointed = arrayOf(place, callers);
          if (pointed !== null) {
            name = symbol.name;
            [value, cells[name]] = pointed;
            if (pointed[2] !== null) {
              views[name] = pointed[2];
            }
          }
        }
        found.set(symbol.name, [symbol.line, name, value]);
      }
    }
    if (stopped) {
      chain.forEach((block) => seen.entered.get(block.id).push(n));
    }
    const values = {};
    [...found.values()].sort((a, b) => a[0] - b[0]).forEach(([, name, value]) => (values[name] = value));
    return { values, cells, views };
  }

  valued(symbol, kind, place, seen, stopped) {
    if (symbol.param) {
      return read(place, kind);
    }
    const stops = seen.entered.get(symbol.block);
    if ((stopped ? stops.highest : stops.earlier) < symbol.line) {
      return null;
    }
    const value = read(place, kind);
    // An array shows which of its cells have values: from its declaration
    // on, where gdb shows none until a statement sets it.
    if (kind === "array" || seen.assigned.has(symbol) || !this.line(symbol.line).uninitialised.includes(symbol.name)) {
      return value;
    }
    const assigns = (n) => this.line(n).assigns === symbol.name || this.line(n).extracts.includes(symbol.name);
    if (!seen.unassigned.has(symbol)) {
      const ran = stops.ran(stopped).filter((n) => n >= symbol.line);
      if (!ran.some(assigns)) {
        seen.unassigned.set(symbol, place.writes);
        return null;
      }
    } else if (place.writes === seen.unassigned.get(symbol) && !assigns(stops.lines.at(stopped ? -1 : -2))) {
      return null;
    }
    seen.assigned.add(symbol);
    return value;
  }

  // Where the statement at line n indexes an array outside its bounds, as
  // the recorder checks it before the statement runs; otherwise null.
  outside(n, values) {
    for (const [name, index] of this.indexes(n)) {
      const array = values[name];
      if (!Array.isArray(array) || SIDE_EFFECT.test(index)) {
        continue;
      }
      if ((index.match(NAME) ?? []).some((used) => used in values && values[used] === null)) {
        continue;
      }
      const at = this.peek(index);
      if (at !== null && !(at >= 0 && at < array.length)) {
        return { why: "outside", line: n, name, index: at, size: array.length };
      }
    }
    return null;
  }

  // An index's value in the frame stopped in, evaluated as gdb does, with
  // nothing changed; null where it cannot be.
  peek(index) {
    const symbols = new Map();
    for (const block of [...this.frame.chain].reverse()) {
      block.symbols.forEach((symbol) => symbols.set(symbol.name, symbol));
    }
    const e = parseIndex(index, symbols);
    if (e === null) {
      return null;
    }
    const saved = this.quiet;
    this.quiet = true;
    try {
      return Number(this.value(e).v);
    } catch {
      return null;
    } finally {
      this.quiet = saved;
    }
  }
  // A call of fn with the arguments' places or values, to its return.
  invoke(fn, args) {
    const frame = new Frame(fn);
    frame.enter(fn.block);
    fn.params.forEach((param, at) => {
      if (param.ref || param.array) {
        frame.storage.set(param, args[at]);
      } else {
        frame.storage.get(param).v = wrapped(param.type, args[at].v);
        frame.storage.get(param).set = true;
      }
    });
    this.frames.push(frame);
    const done = this.statements(fn.body.statements);
    this.at(fn.close);
    this.frames.pop();
    if (fn.type.void) {
      return null;
    }
    return { type: fn.type, v: done?.ret ? wrapped(fn.type, done.ret.v) : 0n };
  }

  statements(list) {
    for (const statement of list) {
      const done = this.exec(statement);
      if (done) {
        return done;
      }
    }
    return null;
  }

  exec(s) {
    switch (s.k) {
      case "block":
        return this.within(s.block, () => this.statements(s.statements));
      case "decl":
        s.items.forEach((item) => this.declare(item));
        return null;
      case "expr":
        this.expressed(s.expr.line, () => this.value(s.expr));
        return null;
      case "if":
        return this.truth(s.cond) ? this.exec(s.then) : s.otherwise ? this.exec(s.otherwise) : null;
      case "while":
      case "do":
      case "for":
        return this.loop(s);
      case "break":
      case "continue":
        this.at(s.line);
        return { [s.k]: true };
      case "return":
        return this.returned(s);
      default:
        return null;
    }
  }

  returned(s) {
    const v = s.expr ? this.expressed(s.line, () => this.value(s.expr)) : null;
    this.at(s.line);
    return { ret: v ?? { type: TYPES.int, v: 0n } };
  }

  within(block, run) {
    this.frame.enter(block);
    try {
      return run();
    } finally {
      this.frame.leave();
    }
  }

  // A condition's value as a jump takes it, at its own line.
  truth(e) {
    if (e.k === "num") {
      return e.value !== 0n;
    }
    const v = this.expressed(e.line, () => this.value(e));
    this.on(e.line);
    return v.v !== 0n;
  }

  // A loop's test: g++ puts all of a do-while's at the line of its do, as
  // it puts a for's increment at the line of its for.
  tested(s) {
    return s.k === "do" ? this.pin(s.line, () => this.truth(s.cond)) : this.truth(s.cond);
  }

  // Runs run with all the code of this frame at line n, or at the line it
  // is pinned to already.
  pin(n, run) {
    const frame = this.frame;
    const before = frame.pinned;
    frame.pinned ??= n;
    try {
      return run();
    } finally {
      frame.pinned = before;
    }
  }

  loop(s) {
    if (s.k === "for") {
      return this.within(s.block, () => {
        if (s.init) {
          this.exec(s.init);
        }
        if (tests(s)) {
          this.at(s.line);
        }
        return this.repeat(s);
      });
    }
    if (s.k === "while" && tests(s)) {
      this.at(s.line);
    }
    return this.repeat(s);
  }

  repeat(s) {
    for (let first = true; ; first = false) {
      if ((s.k !== "do" || !first) && s.cond && !this.tested(s)) {
        return null;
      }
      const done = this.exec(s.body);
      if (done?.ret) {
        return done;
      }
      if (done?.break) {
        return null;
      }
      if (s.inc) {
        this.pin(s.line, () => this.value(s.inc));
      }
    }
  }

  declare({ symbol, init, line }) {
    const place = this.frame.storage.get(symbol);
    if (init === null) {
      (place.cells ?? [place]).forEach((cell) => (cell.set = false));
      return;
    }
    if (init.k === "value") {
      const v = this.expressed(line, () => this.value(init.expr));
      this.at(line, stored({ k: "var", symbol }, init.expr));
      this.store(place, v);
      return;
    }
    const values = init.values.map((e) => this.value(e));
    this.at(line);
    place.cells.forEach((cell, at) => this.store(cell, values[at] ?? { type: TYPES.int, v: 0n }));
    place.writes += 1;
  }

  store(cell, value) {
    cell.v = wrapped(cell.type, value.v);
    cell.set = true;
    cell.writes += 1;
    if (cell.array) {
      cell.array.writes += 1;
    }
  }

  // A fault of the run: it stops here, before the statement goes on.
  fault(why, more = {}) {
    throw new Halt({ why, line: this.frame.line, ...more });
  }

  // Code of the expression being run belongs to line n (not while the
  // recorder's check of an index is evaluated).
  // The line that the code of a full expression goes to: that of the
  // statement's own place, where one is set, as g++ gives all of it but
  // the loads of values kept in memory.
  here(n) {
    return this.frame.context ?? n;
  }

  expressed(n, run) {
    const frame = this.frame;
    const before = frame.context;
    frame.context = n;
    try {
      return run();
    } finally {
      frame.context = before;
    }
  }

  on(n, merged = false) {
    if (!this.quiet) {
      this.at(this.frame.pinned ?? n, merged);
    }
  }

  value(e) {
    switch (e.k) {
      case "num":
        return { type: e.type, v: e.value };
      case "var":
      case "index":
        return this.load(e);
      case "bin":
        return this.binary(e);
      case "unary":
        return this.unary(e);
      case "assign":
        return this.assign(e);
      case "pre":
      case "post":
        return this.step1(e);
      case "cond":
        return this.truth(e.cond) ? this.value(e.yes) : this.value(e.no);
      case "call":
        return this.call(e);
      default:
        return this.library(e);
    }
  }

  library(e) {
    switch (e.k) {
      case "stream":
        return { type: TYPES.bool, v: e.which === "cin" && this.failed ? 0n : 1n };
      case "write":
        e.items.forEach((item) => this.write(item));
        return { type: TYPES.bool, v: 1n, stream: "cout" };
      case "readin":
        e.items.forEach((item) => this.extract(item));
        return { type: TYPES.bool, v: this.failed ? 0n : 1n, stream: "cin" };
      case "get":
        return this.get(e);
      case "swap":
        return this.swap(e);
      default:
        throw new Failure(`wiersz ${e.line}: tego wyrażenia nie można tu obliczyć`);
    }
  }

  storageOf(symbol) {
    return symbol.global ? this.globals.get(symbol) : this.frame.storage.get(symbol);
  }

  // The cell that an lvalue stands for.
  place(e) {
    if (e.k === "var") {
      return this.storageOf(e.symbol);
    }
    const i = this.value(e.index);
    const array = this.storageOf(e.array.symbol);
    const [cells, offset] = e.array.symbol.array ? [array.array.cells, array.offset] : [array.cells, 0];
    const at = offset + Number(i.v);
    if (!(at >= 0 && at < cells.length)) {
      this.fault("outside", { name: e.array.symbol.name, index: Number(i.v), size: cells.length - offset });
    }
    return cells[at];
  }

  load(e) {
    const cell = this.place(e);
    this.on(memory(e) && e.use !== undefined ? e.use : this.here(e.next));
    if (!cell.set && !this.quiet) {
      this.fault("unset", { name: e.k === "var" ? e.symbol.name : `${e.array.symbol.name}[${this.peekIndex(e)}]` });
    }
    return { type: cell.type, v: cell.v };
  }

  peekIndex(e) {
    const saved = this.quiet;
    this.quiet = true;
    try {
      return String(this.value(e.index).v);
    } finally {
      this.quiet = saved;
    }
  }

  arithmetic(op, a, b) {
    const type = common(a.type, b.type);
    const [x, y] = [wrapped(type, a.v), wrapped(type, b.v)];
    if ((op === "/" || op === "%") && y === 0n) {
      this.fault("zero");
    }
    const exact = { "+": x + y, "-": x - y, "*": x * y, "/": y ? x / y : 0n, "%": y ? x % y : 0n }[op];
    const quotient = op === "%" && type.signed && !fits(type, x / (y || 1n));
    if (type.signed && (!fits(type, exact) || quotient)) {
      this.fault("overflow", { type: type.name });
    }
    return { type, v: wrapped(type, exact) };
  }

  operate(op, a, b) {
    if (["+", "-", "*", "/", "%"].includes(op)) {
      return this.arithmetic(op, a, b);
    }
    if (op === "<<" || op === ">>") {
      const type = promoted(a.type);
      if (b.v < 0n || b.v >= BigInt(type.bits)) {
        this.fault("shift", { type: type.name });
      }
      return { type, v: wrapped(type, op === "<<" ? a.v << b.v : a.v >> b.v) };
    }
    const type = common(a.type, b.type);
    const [x, y] = [wrapped(type, a.v), wrapped(type, b.v)];
    const compared = { "<": x < y, ">": x > y, "<=": x <= y, ">=": x >= y, "==": x === y, "!=": x !== y }[op];
    if (compared !== undefined) {
      return { type: TYPES.bool, v: compared ? 1n : 0n };
    }
    return { type, v: wrapped(type, { "&": x & y, "|": x | y, "^": x ^ y }[op]) };
  }

  binary(e) {
    if (e.op === "&&" || e.op === "||") {
      const left = this.value(e.left).v !== 0n;
      this.on(this.here(e.line));
      if (left === (e.op === "||")) {
        return { type: TYPES.bool, v: left ? 1n : 0n };
      }
      const right = this.value(e.right).v !== 0n;
      this.on(this.here(e.line));
      return { type: TYPES.bool, v: right ? 1n : 0n };
    }
    const a = this.value(e.left);
    const b = this.value(e.right);
    this.on(this.here(e.line));
    return this.operate(e.op, a, b);
  }

  unary(e) {
    const a = this.value(e.e);
    this.on(this.here(e.line));
    if (e.op === "!") {
      return { type: TYPES.bool, v: a.v === 0n ? 1n : 0n };
    }
    const type = promoted(a.type);
    if (e.op === "+") {
      return { type, v: a.v };
    }
    if (e.op === "~") {
      return { type, v: wrapped(type, ~a.v) };
    }
    return this.arithmetic("-", { type, v: 0n }, { type, v: a.v });
  }

  assign(e) {
    const v = this.value(e.value);
    const cell = this.place(e.target);
    this.on(this.here(e.line), e.op === "=" && stored(e.target, e.value));
    if (e.op === "=") {
      this.store(cell, v);
      return { type: cell.type, v: cell.v };
    }
    this.using(cell, e.target);
    const result = this.operate(e.op.slice(0, -1), { type: cell.type, v: cell.v }, v);
    this.store(cell, result);
    return { type: cell.type, v: cell.v };
  }

  // A cell read by the code about to run: a fault where it has no value.
  using(cell, e) {
    if (!cell.set) {
      this.fault("unset", { name: e.k === "var" ? e.symbol.name : `${e.array.symbol.name}[${this.peekIndex(e)}]` });
    }
  }

  step1(e) {
    const cell = this.place(e.e);
    this.on(this.here(e.line));
    this.using(cell, e.e);
    const before = { type: cell.type, v: cell.v };
    const one = { type: TYPES.int, v: 1n };
    const after =
      cell.type.bits === 1 ? { type: TYPES.bool, v: 1n } : this.operate(e.op === "++" ? "+" : "-", before, one);
    this.store(cell, after);
    return e.k === "pre" ? { type: cell.type, v: cell.v } : before;
  }

  // One operand of std::cout <<, written where its call of << is.
  write(item) {
    const e = item.e;
    // A variable kept in memory, as a cell or one that a reference is
    // taken of, is loaded apart from the call; any other, by the call.
    const bytes = e.k === "endl" ? [10] : this.pin(memory(e) ? item.after : item.call, () => this.printed(e));
    this.on(item.call, e.k === "call");
    this.bytes.push(...bytes);
    if (e.k === "endl") {
      this.flushed = this.bytes.length;
    }
    while (this.bytes.length - this.flushed > BUFFER) {
      this.flushed += BUFFER;
    }
  }

  // The bytes that << writes of e: a string's own, a character's one, a
  // number in decimal, or those of the branch of ?: that its test takes.
  printed(e) {
    if (e.k === "str") {
      return e.bytes;
    }
    if (e.k === "cond" && (e.yes.k === "str" || e.no.k === "str")) {
      return this.printed(this.truth(e.cond) ? e.yes : e.no);
    }
    const v = this.value(e);
    if (v.type.character) {
      return [Number(BigInt.asUintN(8, v.v))];
    }
    return [...String(v.type.bits === 1 ? Number(v.v) : v.v)].map((c) => c.charCodeAt(0));
  }

  // std::cin flushes std::cout before it reads.
  flush() {
    this.flushed = this.bytes.length;
  }

  // The next byte of the input, or null at its end.
  byte() {
    return this.position < this.input.length ? this.input[this.position] : null;
  }

  // One operand of std::cin >>: an integer read as the C++ library reads
  // it, or one character into a char. A read that finds no number sets 0,
  // and a failed read stops every read after it.
  extract(item) {
    const cell = this.place(item.e);
    this.on(item.line);
    this.flush();
    if (this.failed) {
      return;
    }
    while (this.byte() !== null && " \t\n\v\f\r".includes(String.fromCharCode(this.byte()))) {
      this.position += 1;
    }
    // At the input's end nothing is read, and the variable keeps its value.
    if (this.byte() === null) {
      this.failed = true;
      return;
    }
    if (cell.type.character) {
      this.store(cell, { type: cell.type, v: BigInt(this.byte()) });
      this.position += 1;
      return;
    }
    this.number(cell);
  }

  number(cell) {
    let text = "";
    if (this.byte() === 45 || this.byte() === 43) {
      text += String.fromCharCode(this.byte());
      this.position += 1;
    }
    while (this.byte() !== null && this.byte() >= 48 && this.byte() <= 57) {
      text += String.fromCharCode(this.byte());
      this.position += 1;
    }
    if (!/\d/.test(text)) {
      this.failed = true;
      this.store(cell, { type: cell.type, v: 0n });
      return;
    }
    const v = BigInt(text);
    const type = cell.type;
    const [low, high] = type.signed
      ? [-(2n ** BigInt(type.bits - 1)), 2n ** BigInt(type.bits - 1) - 1n]
      : [0n, 2n ** BigInt(type.bits) - 1n];
    const magnitude = v < 0n ? -v : v;
    if (type.bits === 1 ? v !== 0n && v !== 1n : type.signed ? v < low || v > high : magnitude > high) {
      this.failed = true;
      this.store(cell, { type, v: type.bits === 1 ? 1n : v < 0n && type.signed ? low : high });
      return;
    }
    this.store(cell, { type, v });
  }

  get(e) {
    this.on(e.line);
    this.flush();
    const byte = this.failed ? null : this.byte();
    if (byte === null) {
      this.failed = true;
      return { type: TYPES.int, v: -1n };
    }
    this.position += 1;
    return { type: TYPES.int, v: BigInt(byte) };
  }

  swap(e) {
    const second = this.place(e.args[1]);
    const first = this.place(e.args[0]);
    this.on(e.line);
    this.using(first, e.args[0]);
    this.using(second, e.args[1]);
    const [a, b] = [{ ...first }, { ...second }];
    this.store(first, b);
    this.store(second, a);
    return { type: TYPES.bool, v: 0n };
  }

  // A call of the program's own function: its arguments from the last, the
  // call at its line, then the function's own stops.
  call(e) {
    const args = [];
    for (let at = e.args.length - 1; at >= 0; at--) {
      const param = e.fn.params[at];
      const arg = e.args[at];
      if (param.array) {
        const place = this.storageOf(arg.symbol);
        args[at] = arg.symbol.array ? place : { array: place, offset: 0 };
      } else {
        args[at] = param.ref ? this.place(arg) : this.expressed(e.line, () => this.value(arg));
      }
    }
    this.on(e.line);
    if (!e.fn.body) {
      throw new Failure(`wiersz ${e.line}: funkcja ${e.fn.name} jest zadeklarowana, ale nie zdefiniowana`);
    }
    const value = this.invoke(e.fn, args);
    this.frame.resumed = true;
    return value ?? { type: TYPES.int, v: 0n };
  }
}

// Whether the value of e is kept in memory, and loaded apart from the code
// that uses it: a cell, a variable that a reference is taken of, or one
// that a reference parameter stands for.
function memory(e) {
  return e.k === "index" || (e.k === "var" && (e.symbol.addressable || e.symbol.ref));
}

// Whether g++ stores the value of a call straight into its target, as part
// of the call: only into a variable that no reference is taken of.
function stored(target, value) {
  return value.k === "call" && target.k === "var" && !target.symbol.addressable;
}

// Whether a loop has a test that g++ makes code for: not one that is a
// constant, as in while (true), which jumps nowhere.
function tests(loop) {
  return loop.cond !== null && loop.cond.k !== "num";
}

// A variable's value as the recording holds it.
// A cell that nothing has given a value is null: the page knows that the
// compiled program's cell holds whatever was in its memory.
function read(place, kind) {
  if (kind === "array") {
    return place.cells.map((cell) => (cell.set ? shown(cell) : null));
  }
  if (kind === "pointer") {
    return shown(place.array.cells[place.offset] ?? { type: place.array.type, v: 0n });
  }
  return shown(place);
}

// A parameter that points into an array of a caller: its cells from the
// one it points at to the array's end, where they lie, and the immediate
// caller's name for the array where it begins there; or null.
function arrayOf(pointer, callers) {
  for (const past of [false, true]) {
    for (const [depth, arrays] of callers.entries()) {
      for (const [name, { array, start }] of Object.entries(arrays)) {
        const end = array.cells.length + (past ? 1 : 0);
        if (array === pointer.array && start <= pointer.offset && pointer.offset < end) {
          const values = array.cells.slice(pointer.offset).map(shown);
          const view = depth === 0 && pointer.offset === start ? name : null;
          return [values, { array, start: pointer.offset }, view];
        }
      }
    }
  }
  return null;
}
