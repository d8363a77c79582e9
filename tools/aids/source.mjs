// main.cpp's text as the aids read it: one lexer for its strings, escapes
// and comments, and what is found with it: the statement that a line is part
// of, the functions, loops and ifs of the code, the sort's parts in it
// whatever their names, what the recorder needs to know of each line, and the
// pieces that the page colours.

import { escape } from "./cp852.mjs";

// What keeps a view from being made, said in one line.
export class Failure extends Error {
  constructor(message) {
    super(message);
    this.name = "Failure";
  }
}

// A word or a number goes on with letters and digits of any script, as
// Python's \w did for the lexer this one was first written as.
const WORD = String.raw`[\p{L}\p{N}_]`;

// A directive is a whole line; a block comment may go on over lines; a string
// or a character literal ends at its line's end at the latest.
const TOKEN = new RegExp(
  [
    String.raw`(?<newline>\n)`,
    String.raw`(?<space>[ \t\r\f\v]+)`,
    String.raw`(?<comment>//[^\n]*|/\*(?:[^*]|\*(?!/))*(?:\*/)?)`,
    String.raw`(?<string>"(?:\\[^\n]|[^"\\\n])*"?|'(?:\\[^\n]|[^'\\\n])*'?)`,
    String.raw`(?<number>[0-9](?:${WORD}|[.'])*)`,
    String.raw`(?<word>[A-Za-z_]${WORD}*)`,
    String.raw`(?<punct>[^])`,
  ].join("|"),
  "uy",
);
const DIRECTIVE = /[ \t]*#[^\n]*/y;
const KINDS = ["newline", "space", "comment", "string", "number", "word", "punct"];

// The whitespace that the text around code may have, as Python's strip()
// took it off: JavaScript's trim() differs in a few characters.
const SPACE = "\\t\\n\\v\\f\\r\\x1c-\\x20\\x85\\xa0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000";
const LEADING = new RegExp(`^[${SPACE}]+`);
const TRAILING = new RegExp(`[${SPACE}]+$`);

export function strip(text) {
  return text.replace(LEADING, "").replace(TRAILING, "");
}

export function stripEnd(text) {
  return text.replace(TRAILING, "");
}

// The tokens of each line of text, {kind, text} each, a list for each line: a
// block comment over several lines is cut into a piece on each. The kinds are
// space, comment, string, number, word, punct and directive.
export function lexed(text) {
  const lines = [[]];
  let at = 0;
  while (at < text.length) {
    const line = lines[lines.length - 1];
    if (!line.length) {
      DIRECTIVE.lastIndex = at;
      const directive = DIRECTIVE.exec(text);
      if (directive) {
        line.push({ kind: "directive", text: directive[0] });
        at = DIRECTIVE.lastIndex;
        continue;
      }
    }
    TOKEN.lastIndex = at;
    const found = TOKEN.exec(text);
    const kind = KINDS.find((name) => found.groups[name] !== undefined);
    if (kind === "newline") {
      lines.push([]);
    } else {
      const [head, ...rest] = found[0].split("\n");
      line.push({ kind, text: head });
      for (const piece of rest) {
        lines.push(piece ? [{ kind, text: piece }] : []);
      }
    }
    at = TOKEN.lastIndex;
  }
  return lines;
}

function same(texts, wanted) {
  return texts.length === wanted.length && texts.every((text, i) => text === wanted[i]);
}

// The lines of a source, numbered from 1 as gdb numbers them.
export class Source {
  constructor(lines, name = "main.cpp") {
    this.lines = lines;
    this.name = name;
    this.tokens = lexed(lines.join("\n"));
  }

  #indexed = new Map();
  // What the model asks of a line again at every step that stops on it,
  // worked out once: the source never changes.
  #kept = new Map();
  #open = null;
  #structure = null;
  #sort = null;

  #once(what, n, make) {
    const key = `${what}:${n}`;
    if (!this.#kept.has(key)) this.#kept.set(key, make());
    return this.#kept.get(key);
  }

  lineTokens(n) {
    return n <= this.tokens.length ? this.tokens[n - 1] : [];
  }

  // Line n's tokens without spaces and comments.
  significant(n) {
    return this.lineTokens(n).filter((t) => t.kind !== "space" && t.kind !== "comment");
  }

  // Line n's code: without its comments or the spaces around it.
  code(n) {
    return this.#once("code", n, () =>
      strip(
        this.lineTokens(n)
          .filter((t) => t.kind !== "comment")
          .map((t) => t.text)
          .join(""),
      ),
    );
  }

  // Whether the statement on line n goes on past it: its parentheses are
  // still open, or it ends in none of ; { }. The header of a loop or an if
  // whose body has no braces ends with its line: the body is a statement of
  // its own.
  openEnded(n) {
    if (this.#open === null) {
      this.#open = [];
      let pending = [];
      for (let m = 1; m <= this.lines.length; m++) {
        const tokens = this.significant(m);
        if (!tokens.length || tokens[0].kind === "directive") {
          this.#open.push(false);
          pending = [];
          continue;
        }
        pending.push(...tokens.map((t) => t.text));
        const depth = pending.reduce((d, t) => d + (t === "(" ? 1 : t === ")" ? -1 : 0), 0);
        const open = depth > 0 || (![";", "{", "}"].includes(pending[pending.length - 1]) && !header(pending));
        this.#open.push(open);
        if (!open) {
          pending = [];
        }
      }
    }
    return n >= 1 && n <= this.#open.length && this.#open[n - 1];
  }

  // The first and last line of the statement that line n is part of: gdb
  // stops on one line of a statement written over several.
  statement(n) {
    return this.#once("statement", n, () => {
      let first = n;
      let last = n;
      while (first > 1 && this.openEnded(first - 1)) {
        first -= 1;
      }
      while (last < this.lines.length && this.openEnded(last)) {
        last += 1;
      }
      return [first, last];
    });
  }

  // The tokens of the statement that line n is part of, as words() gives
  // them.
  #statementWords(n) {
    return this.#once("words", n, () => this.words(...this.statement(n)));
  }

  // The code of lines first to last, one space between lines.
  text(first, last) {
    const codes = [];
    for (let n = first; n <= last; n++) {
      codes.push(this.code(n));
    }
    return codes.join(" ");
  }

  // The tokens of lines first to last that are code, strings included.
  words(first, last) {
    const tokens = [];
    for (let n = first; n <= last; n++) {
      tokens.push(...this.significant(n));
    }
    return tokens;
  }

  // Whether the code of line n begins with these tokens.
  starts(n, ...texts) {
    return same(
      this.significant(n)
        .slice(0, texts.length)
        .map((t) => t.text),
      texts,
    );
  }

  // The three parts of the header of the for loop on line n, as written
  // [start, test, step], or null where line n opens no for.
  forParts(n) {
    return this.#once("for", n, () => this.#forParts(n));
  }

  #forParts(n) {
    if (!this.starts(n, "for", "(")) {
      return null;
    }
    const code = this.code(n);
    const header = code.slice(code.indexOf("(") + 1);
    let depth = 1;
    const parts = [""];
    for (const character of header) {
      depth += character === "(" ? 1 : character === ")" ? -1 : 0;
      if (depth === 0) {
        break;
      }
      if (character === ";" && depth === 1) {
        parts.push("");
      } else {
        parts[parts.length - 1] += character;
      }
    }
    return depth === 0 && parts.length === 3 ? parts.map(strip) : null;
  }

  // What the statement at line n writes to std::cout before any std::endl,
  // where it is only strings, as code page 852 text, and the variables in
  // values; null where it writes anything else.
  literalOutput(n, values) {
    const operands = this.#once("output", n, () => this.#outputOperands(n));
    if (operands === null) {
      return null;
    }
    const pieces = [];
    for (const operand of operands) {
      const piece = spoken(operand, values);
      if (piece === null) {
        return null;
      }
      pieces.push(piece);
    }
    return pieces.join("");
  }

  // The operands of << in the statement at line n before any std::endl,
  // each its tokens, where it writes to std::cout; else null.
  #outputOperands(n) {
    const tokens = this.#statementWords(n).filter((t) => t.kind !== "directive");
    const texts = tokens.map((t) => t.text);
    if (!same(texts.slice(0, 5), ["std", ":", ":", "cout", "<"]) || texts[texts.length - 1] !== ";") {
      return null;
    }
    const operands = [];
    let operand = [];
    const shift = { kind: "punct", text: "<" };
    for (const token of [...tokens.slice(4, -1), shift, shift]) {
      operand.push(token);
      if (
        same(
          operand.slice(-2).map((t) => t.text),
          ["<", "<"],
        )
      ) {
        operand = operand.slice(0, -2);
        // What comes before std::endl waits in the buffer.
        if (
          same(
            operand.map((t) => t.text),
            ["std", ":", ":", "endl"],
          )
        ) {
          break;
        }
        if (operand.length) {
          operands.push(operand);
        }
        operand = [];
      }
    }
    return operands;
  }

  // Whether the statement at line n, outside its strings, holds the tokens
  // names one after another, such as std :: cin . get.
  calls(n, ...names) {
    const texts = this.#statementWords(n)
      .filter((t) => t.kind !== "string")
      .map((t) => t.text);
    return texts.some((_, k) => same(texts.slice(k, k + names.length), names));
  }

  // The code's functions, loops and ifs, as parsed() finds them.
  structure() {
    if (this.#structure === null) {
      const tokens = [];
      this.tokens.forEach((line, at) => {
        let column = 0;
        for (const t of line) {
          if (!["space", "comment", "directive"].includes(t.kind)) {
            tokens.push({ ...t, line: at + 1, column });
          }
          column += t.text.length;
        }
      });
      this.#structure = parsed(tokens);
    }
    return this.#structure;
  }

  // Tokens of the code as written, the spaces between them kept, one space
  // between lines.
  spelled(tokens) {
    const lines = [];
    for (const t of tokens) {
      const last = lines[lines.length - 1];
      if (last && last.line === t.line) {
        last.end = t.column + t.text.length;
      } else {
        lines.push({ line: t.line, start: t.column, end: t.column + t.text.length });
      }
    }
    return lines.map(({ line, start, end }) => this.lines[line - 1].slice(start, end)).join(" ");
  }

  // The loops of function fn whose lines hold line n, the outermost first.
  loopsAt(fn, n) {
    return this.structure().loops.filter((l) => l.function === fn && l.first <= n && n <= l.last);
  }

  // The sort's parts as the code has them, whatever their names: the
  // comparison, the if whose condition compares two cells of one array with
  // <, >, <= or >= (where several, the one in the most nested loops), in the
  // function fn; the inner loop, the innermost loop around it; the outer
  // loop around that, or null; and the names that may be its flag, tested by
  // the outer loop and assigned within it. Where there is no such sort,
  // {missing: {what, line}}: what is "comparison" or "inner".
  sort() {
    if (this.#sort === null) {
      this.#sort = sortOf(this.structure());
    }
    return this.#sort;
  }

  // How the statement at line n reads standard input: "get" for
  // std::cin.get(), "numbers" for std::cin >> ..., or null.
  reads(n) {
    return this.#once("reads", n, () => {
      if (this.calls(n, "cin", ".", "get", "(", ")")) {
        return "get";
      }
      return this.calls(n, "cin", ">", ">") ? "numbers" : null;
    });
  }

  // What the statement at line n reads with std::cin >>, in order: each
  // target's tokens, a variable or a cell.
  extracted(n) {
    const tokens = this.#statementWords(n).filter((t) => t.kind !== "string");
    const start = tokens.findIndex((t, k) => t.text === "cin" && shift(tokens, k + 1, ">"));
    if (start < 0) {
      return [];
    }
    const targets = [[]];
    let depth = 0;
    for (let at = start + 3; at < tokens.length; at++) {
      const text = tokens[at].text;
      if (depth === 0 && text === ";") {
        break;
      }
      if (depth === 0 && shift(tokens, at, ">")) {
        targets.push([]);
        at += 1;
        continue;
      }
      depth += "([".includes(text) ? 1 : ")]".includes(text) ? -1 : 0;
      targets[targets.length - 1].push(tokens[at]);
    }
    return targets;
  }

  writesOutput(n) {
    return this.#once("writes", n, () => this.calls(n, "cout", "<", "<"));
  }

  returns(n) {
    return this.#once("returns", n, () => this.starts(this.statement(n)[0], "return"));
  }

  // The arrays that the statement at line n indexes, outside its strings,
  // each with its index as C++ text: [name, index].
  indexes(n) {
    if (!this.#indexed.has(n)) {
      this.#indexed.set(
        n,
        this.#cells(n).map(({ name, index }) => [name, index]),
      );
    }
    return this.#indexed.get(n);
  }

  // The indexes of the statement at line n that come after a ?, && or ||,
  // which the condition before may skip, as in "n == 0 ? 0 : t[0]".
  unsureIndexes(n) {
    const tokens = this.#code(n);
    const branch = tokens.findIndex(
      (t, at) => t.text === "?" || ((t.text === "&" || t.text === "|") && tokens[at + 1]?.text === t.text),
    );
    return branch < 0
      ? []
      : this.#cells(n)
          .filter(({ at }) => at > branch)
          .map(({ name, index }) => [name, index]);
  }

  // The statement at line n's tokens outside its strings.
  #code(n) {
    return this.#statementWords(n).filter((t) => t.kind !== "string");
  }

  // Each cell that the statement at line n indexes: the array's name, its
  // index as C++ text, and where the name stands among the tokens.
  #cells(n) {
    const tokens = this.#code(n);
    const found = [];
    for (let at = 0; at < tokens.length - 1; at++) {
      if (tokens[at].kind !== "word" || tokens[at + 1].text !== "[") {
        continue;
      }
      let depth = 0;
      let end = at + 1;
      for (; end < tokens.length; end++) {
        depth += tokens[end].text === "[" ? 1 : tokens[end].text === "]" ? -1 : 0;
        if (depth === 0) {
          break;
        }
      }
      if (depth === 0) {
        found.push({ name: tokens[at].text, index: joined(tokens.slice(at + 2, end)), at });
      }
    }
    return found;
  }

  // Whether the declaration of name on line n gives it no value, as in
  // "int pomocnicza;" or "int kopia[6];".
  uninitialised(n, name) {
    const tokens = this.significant(n);
    const at = tokens.findIndex((t) => t.kind === "word" && t.text === name);
    return at >= 0 && givesNoValue(tokens.slice(at + 1).map((t) => t.text));
  }

  // Whether line n declares name with no value: a type, a "*", "&", ">" or a
  // comma comes before it, so that "x = y;" and "std::endl;" declare none.
  declaresEmpty(n, name) {
    const tokens = this.significant(n);
    const at = tokens.findIndex((t) => t.kind === "word" && t.text === name);
    const before = tokens[at - 1];
    const declared =
      before !== undefined &&
      ((before.kind === "word" && !NOT_TYPES.has(before.text)) || ["*", "&", ">", ","].includes(before.text));
    return declared && !KEYWORDS.has(name) && this.uninitialised(n, name);
  }

  // Whether the statement at line n begins by assigning to name, or to an
  // element of it.
  assigns(n, name) {
    const texts = this.#statementWords(n).map((t) => t.text);
    return texts[0] === name && assigning(texts.slice(1));
  }
}

// Whether the tokens at at are two c's, as in >> or <<.
function shift(tokens, at, c) {
  return tokens[at]?.text === c && tokens[at + 1]?.text === c;
}

// Whether a line's code is the whole header of a loop or an if, as in
// "for (...)", "} else if (...)" or "do": the statement goes on in its body.
function header(texts) {
  let at = 0;
  while (texts[at] === "}" || texts[at] === "else") {
    at += 1;
  }
  if (at === texts.length) {
    return texts[at - 1] === "else";
  }
  if (texts[at] === "do" && at === texts.length - 1) {
    return true;
  }
  if (!["for", "while", "if", "switch"].includes(texts[at]) || texts[at + 1] !== "(") {
    return false;
  }
  let depth = 0;
  for (let k = at + 1; k < texts.length; k++) {
    depth += texts[k] === "(" ? 1 : texts[k] === ")" ? -1 : 0;
    if (depth === 0) {
      return k === texts.length - 1;
    }
  }
  return false;
}

// The index of the bracket that closes the one at at, or the last token.
function closing(tokens, at) {
  let depth = 0;
  for (let k = at; k < tokens.length; k++) {
    const text = tokens[k].text;
    depth += "([{".includes(text) ? 1 : ")]}".includes(text) ? -1 : 0;
    if (depth === 0) {
      return k;
    }
  }
  return tokens.length - 1;
}

// The tokens split at the top level by a separator.
function split(tokens, separator) {
  const parts = [[]];
  let depth = 0;
  for (const t of tokens) {
    if (depth === 0 && t.text === separator) {
      parts.push([]);
      continue;
    }
    depth += "([{".includes(t.text) ? 1 : ")]}".includes(t.text) ? -1 : 0;
    parts[parts.length - 1].push(t);
  }
  return parts;
}

// The functions, loops and ifs of the code, from its tokens (each with its
// line): functions {name, line, last, params: [{name, array, reference}]};
// loops {kind ("for", "while" or "do-while"), line (of for, while or do),
// test (the line of the test), first, last, body: {first, last}, braces,
// function, parent (the loop around it, by index, or null), condition (the
// test's tokens), parts (a for's three, as tokens)}; ifs {line, function,
// loop (the loop around it, by index, or null), condition, body: {first,
// last}}.
export function parsed(tokens) {
  const parser = new Parser(tokens);
  parser.all();
  return { functions: parser.functions, loops: parser.loops, ifs: parser.ifs };
}

// What parsed() finds, as it goes through the tokens.
class Parser {
  constructor(tokens) {
    this.tokens = tokens;
    this.functions = [];
    this.loops = [];
    this.ifs = [];
  }

  text(at) {
    return this.tokens[at]?.text;
  }

  lineOf(at) {
    return this.tokens[Math.min(at, this.tokens.length - 1)].line;
  }

  // At the top level, a function is a name, its parameters in parentheses
  // and a body in braces; other braces (of a struct or a namespace) are
  // passed over, their own functions with them.
  all() {
    const tokens = this.tokens;
    let at = 0;
    while (at < tokens.length) {
      if (tokens[at].kind === "word" && this.text(at + 1) === "(") {
        at = this.functionAt(at);
      } else if (this.text(at) === "{") {
        at = closing(tokens, at) + 1;
      } else {
        at += 1;
      }
    }
  }

  // The function whose name is at at, or its declaration; returns where
  // what follows starts.
  functionAt(at) {
    const tokens = this.tokens;
    const close = closing(tokens, at + 1);
    let body = close + 1;
    while (body < tokens.length && tokens[body].kind === "word") {
      body += 1;
    }
    if (this.text(body) !== "{") {
      return close + 1;
    }
    const params = split(tokens.slice(at + 2, close), ",").flatMap(parameter);
    const found = { name: tokens[at].text, line: tokens[at].line, params };
    this.functions.push(found);
    const next = this.statement(body, found.name, null);
    found.last = this.lineOf(next - 1);
    return next;
  }

  // The statement from at, within a function and a loop; returns where the
  // next one starts.
  statement(at, fn, loop) {
    const word = this.text(at);
    if (word === undefined) {
      return at;
    }
    if (word === "{") {
      let next = at + 1;
      while (next < this.tokens.length && this.text(next) !== "}") {
        next = this.statement(next, fn, loop);
      }
      return next + 1;
    }
    if ((word === "for" || word === "while") && this.text(at + 1) === "(") {
      return this.forOrWhile(at, fn, loop);
    }
    if (word === "do") {
      return this.doWhile(at, fn, loop);
    }
    if ((word === "if" || word === "switch") && this.text(at + 1) === "(") {
      return this.ifOrSwitch(at, fn, loop);
    }
    if (word === "else") {
      return this.statement(at + 1, fn, loop);
    }
    if (word === "case" || word === "default") {
      let next = at;
      while (next < this.tokens.length && this.text(next) !== ":") {
        next += 1;
      }
      return next + 1;
    }
    return this.plain(at, loop);
  }

  forOrWhile(at, fn, loop) {
    const word = this.text(at);
    const close = closing(this.tokens, at + 1);
    const inside = this.tokens.slice(at + 2, close);
    const parts = word === "for" ? split(inside, ";") : null;
    const line = this.lineOf(at);
    const found = { kind: word, line, test: line, function: fn, parent: loop, assigned: new Set() };
    Object.assign(found, { braces: this.text(close + 1) === "{", parts, condition: parts ? (parts[1] ?? []) : inside });
    this.loops.push(found);
    const end = this.statement(close + 1, fn, this.loops.length - 1);
    Object.assign(found, {
      first: found.line,
      last: this.lineOf(end - 1),
      body: { first: this.lineOf(close + 1), last: this.lineOf(end - 1) },
    });
    return end;
  }

  doWhile(at, fn, loop) {
    const found = { kind: "do-while", line: this.lineOf(at), function: fn, parent: loop, assigned: new Set() };
    found.braces = this.text(at + 1) === "{";
    this.loops.push(found);
    const end = this.statement(at + 1, fn, this.loops.length - 1);
    found.body = { first: this.lineOf(at + 1), last: this.lineOf(end - 1) };
    if (this.text(end) !== "while" || this.text(end + 1) !== "(") {
      Object.assign(found, { test: found.body.last, condition: [], first: found.line, last: found.body.last });
      return end;
    }
    const close = closing(this.tokens, end + 1);
    const semicolon = this.text(close + 1) === ";" ? 1 : 0;
    Object.assign(found, { test: this.lineOf(end), condition: this.tokens.slice(end + 2, close), parts: null });
    Object.assign(found, { first: found.line, last: this.lineOf(close + semicolon) });
    return close + semicolon + 1;
  }

  ifOrSwitch(at, fn, loop) {
    const close = closing(this.tokens, at + 1);
    const found = { line: this.lineOf(at), function: fn, loop, condition: this.tokens.slice(at + 2, close) };
    if (this.text(at) === "if") {
      this.ifs.push(found);
    }
    let end = this.statement(close + 1, fn, loop);
    found.body = { first: this.lineOf(close + 1), last: this.lineOf(end - 1) };
    if (this.text(end) === "else") {
      end = this.statement(end + 1, fn, loop);
    }
    return end;
  }

  // A plain statement, to its semicolon: braces within it are an
  // initialiser's. The name it begins by assigning to is assigned within
  // each loop around it.
  plain(at, loop) {
    const tokens = this.tokens;
    const word = this.text(at);
    if (tokens[at].kind === "word" && this.text(at + 1) === "=" && this.text(at + 2) !== "=") {
      for (let k = loop; k !== null; k = this.loops[k].parent) {
        this.loops[k].assigned.add(word);
      }
    }
    let depth = 0;
    for (let next = at; next < tokens.length; next++) {
      const t = this.text(next);
      if (depth === 0 && t === "}") {
        return next;
      }
      if (depth === 0 && t === ";") {
        return next + 1;
      }
      depth = Math.max(0, depth + ("([{".includes(t) ? 1 : ")]}".includes(t) ? -1 : 0));
    }
    return tokens.length;
  }
}

// A parameter from its tokens: its name, whether it is an array (or a
// pointer) and whether a reference; none for "void" or "".
function parameter(tokens) {
  const before = tokens.findIndex((t) => t.text === "=");
  const declared = before < 0 ? tokens : tokens.slice(0, before);
  const names = declared.filter((t) => t.kind === "word" && !KEYWORDS.has(t.text));
  const texts = declared.map((t) => t.text);
  if (!names.length || (texts.length === 1 && texts[0] === "void")) {
    return [];
  }
  const name = names[names.length - 1].text;
  return [{ name, array: texts.includes("[") || texts.includes("*"), reference: texts.includes("&") }];
}

// The tokens without the parentheses around all of them.
function bare(tokens) {
  let inner = tokens;
  while (inner.length >= 2 && inner[0].text === "(" && closing(inner, 0) === inner.length - 1) {
    inner = inner.slice(1, -1);
  }
  return inner;
}

// A cell of an array as written, name[index]: {name, index (its tokens),
// text}, or null.
export function element(tokens) {
  const inner = bare(tokens);
  if (inner.length < 4 || inner[0].kind !== "word" || inner[1].text !== "[") {
    return null;
  }
  if (closing(inner, 1) !== inner.length - 1) {
    return null;
  }
  return { name: inner[0].text, index: inner.slice(2, -1), text: joined(inner) };
}

// The comparison that a condition is, {operator, operands: [left, right]}
// each an element(), where it compares two cells of one array with <, >, <=
// or >= and nothing else; else null.
export function relation(tokens) {
  const inner = bare(tokens);
  const found = [];
  let depth = 0;
  for (let at = 0; at < inner.length; at++) {
    const t = inner[at].text;
    if ("([".includes(t)) {
      depth += 1;
    } else if (")]".includes(t)) {
      depth -= 1;
    } else if (depth === 0 && "<>".includes(t)) {
      const wide = inner[at + 1]?.text === "=" || inner[at + 1]?.text === t;
      found.push({ at, operator: wide ? t + inner[at + 1].text : t, width: wide ? 2 : 1 });
      at += wide ? 1 : 0;
    } else if (depth === 0 && "=!&|?".includes(t)) {
      return null;
    }
  }
  if (found.length !== 1 || !["<", ">", "<=", ">="].includes(found[0].operator)) {
    return null;
  }
  const [{ at, operator, width }] = found;
  const operands = [element(inner.slice(0, at)), element(inner.slice(at + width))];
  if (operands.some((o) => o === null) || operands[0].name !== operands[1].name) {
    return null;
  }
  return { operator, operands };
}

// A for loop's counter: the name that its third part steps, and by how
// much, {name, by}; by is null where the step is not a constant one.
export function counter(loop) {
  if (loop.kind !== "for" || loop.parts === null || loop.parts.length !== 3) {
    return null;
  }
  const texts = loop.parts[2].map((t) => t.text);
  const words = loop.parts[2].filter((t) => t.kind === "word");
  if (!words.length) {
    return null;
  }
  const name = words[0].text;
  const at = texts.indexOf(name);
  const rest = [...texts.slice(0, at), "@", ...texts.slice(at + 1)].join(" ");
  const by = {
    "@ + +": 1,
    "+ + @": 1,
    "@ - -": -1,
    "- - @": -1,
  }[rest];
  if (by !== undefined) {
    return { name, by };
  }
  const step = /^@ ([+-]) = (\d+)$/.exec(rest) ?? /^@ = @ ([+-]) (\d+)$/.exec(rest.replace(` ${name} `, " @ "));
  return { name, by: step ? Number(step[2]) * (step[1] === "-" ? -1 : 1) : null };
}

// The value of an integer expression of names, integer literals, + - * / %
// and parentheses, as C++ works it out, with the names' values; null where
// it holds anything else, a name with no number, or a division by zero.
export function evaluated(tokens, values) {
  const evaluation = new Evaluation(tokens, values);
  try {
    const value = evaluation.sum();
    return evaluation.at === tokens.length ? value : null;
  } catch (thrown) {
    if (thrown === NO_VALUE) {
      return null;
    }
    throw thrown;
  }
}

// Thrown within an evaluation where the expression has no value.
const NO_VALUE = {};

// An integer expression worked out from its first token on: each method
// takes what it reads and throws NO_VALUE where that has no value.
class Evaluation {
  constructor(tokens, values) {
    this.tokens = tokens;
    this.values = values;
    this.at = 0;
  }

  peek() {
    return this.tokens[this.at]?.text;
  }

  sum() {
    let value = this.product();
    while (this.peek() === "+" || this.peek() === "-") {
      const operator = this.tokens[this.at].text;
      this.at += 1;
      const right = this.product();
      value = operator === "+" ? value + right : value - right;
    }
    return value;
  }

  product() {
    let value = this.primary();
    while (["*", "/", "%"].includes(this.peek())) {
      const operator = this.tokens[this.at].text;
      this.at += 1;
      const right = this.primary();
      if (operator !== "*" && right === 0) {
        throw NO_VALUE;
      }
      value = operator === "*" ? value * right : operator === "/" ? Math.trunc(value / right) : value % right;
    }
    return value;
  }

  primary() {
    const t = this.tokens[this.at];
    if (t === undefined) {
      throw NO_VALUE;
    }
    this.at += 1;
    if (t.text === "(") {
      const value = this.sum();
      if (this.peek() !== ")") {
        throw NO_VALUE;
      }
      this.at += 1;
      return value;
    }
    if (t.text === "-" || t.text === "+") {
      const value = this.primary();
      return t.text === "-" ? -value : value;
    }
    if (t.kind === "number") {
      return integer(t.text);
    }
    const value = t.kind === "word" && Object.hasOwn(this.values, t.text) ? this.values[t.text] : null;
    if (typeof value !== "number") {
      throw NO_VALUE;
    }
    return value;
  }
}

// The value of an integer literal, with its separators and suffixes.
function integer(text) {
  const literal = text.replace(/'/g, "").replace(/[uUlL]+$/, "");
  if (!/^(0[xX][0-9a-fA-F]+|0[bB][01]+|0[0-7]*|[1-9][0-9]*)$/.test(literal)) {
    throw NO_VALUE;
  }
  return /^0[0-7]+$/.test(literal) ? parseInt(literal, 8) : Number(literal);
}

// How many loops are around a construct, from the index of the innermost.
function depthOf(loops, at) {
  let depth = 0;
  for (let k = at; k !== null; k = loops[k].parent) {
    depth += 1;
  }
  return depth;
}

// The sort's parts in the structure, as Source.sort() gives them.
function sortOf({ loops, ifs }) {
  const compared = ifs.flatMap((found) => {
    const rel = relation(found.condition);
    return rel === null ? [] : [{ ...found, ...rel }];
  });
  if (!compared.length) {
    const near = ifs.find((found) =>
      found.condition.some((t, k) => t.kind === "word" && found.condition[k + 1]?.text === "["),
    );
    return { missing: { what: "comparison", line: near ? near.line : null } };
  }
  const deepest = Math.max(...compared.map((c) => (c.loop === null ? 0 : depthOf(loops, c.loop))));
  const comparison = compared.find((c) => (c.loop === null ? 0 : depthOf(loops, c.loop)) === deepest);
  if (comparison.loop === null) {
    return { missing: { what: "inner", line: comparison.line } };
  }
  const inner = loops[comparison.loop];
  const outer = inner.parent === null ? null : loops[inner.parent];
  const array = comparison.operands[0].name;
  // A flag is tested by the outer loop and assigned within it.
  const tested = outer === null ? [] : outer.condition.filter((t) => t.kind === "word").map((t) => t.text);
  const flags = [...new Set(tested)].filter((name) => outer.assigned.has(name));
  return { comparison, inner, outer, array, function: comparison.function, flags };
}

// The tokens after a name or its cell, past the brackets of an index.
function pastIndex(rest) {
  if (rest[0] !== "[") {
    return rest;
  }
  const close = rest.indexOf("]");
  return close >= 0 ? rest.slice(close + 1) : [];
}

function givesNoValue(rest) {
  const after = pastIndex(rest)[0];
  return after === ";" || after === ",";
}

function assigning(rest) {
  const [first, second] = pastIndex(rest);
  return (first === "=" && second !== "=") || (second === "=" && ["+", "-", "*", "/"].includes(first));
}

// The words before a name that cannot be the type it is declared with.
const NOT_TYPES = new Set(["return", "delete", "throw", "goto", "case"]);

// What the recorder needs to know of each line of main.cpp, so that it reads
// main.cpp with this lexer alone: for line n (at n - 1), the arrays that its
// statement indexes with their index text, the name that the statement
// begins by assigning to or null, and the names whose declaration on it gives
// them no value (Source.declaresEmpty).
export function reading(lines) {
  const source = new Source(lines);
  return lines.map((_, at) => {
    const n = at + 1;
    const first = source.words(...source.statement(n))[0];
    const names = source
      .significant(n)
      .filter((t) => t.kind === "word")
      .map((t) => t.text);
    const uninitialised = [...new Set(names)].filter((name) => source.declaresEmpty(n, name));
    return {
      line: n,
      indexes: source.indexes(n),
      assigns: first !== undefined && first.kind === "word" && source.assigns(n, first.text) ? first.text : null,
      uninitialised,
    };
  });
}

// A string literal's escapes, each \xHH as its byte's character in code page
// 852 or null where it makes no byte, the rest as C++ reads them.
const ESCAPES = /\\(?:x([0-9A-Fa-f]+)|([^\n]))/gu;

// The text that one operand of << writes: strings one after another, a
// variable, or an element of an array with a variable or a number for its
// index; null for anything else.
export function spoken(operand, values) {
  if (operand.every((t) => t.kind === "string")) {
    let text = "";
    for (const t of operand) {
      const body = t.text.slice(1, -1);
      let start = 0;
      for (const found of body.matchAll(ESCAPES)) {
        text += body.slice(start, found.index);
        if (found[1] !== undefined) {
          const escaped = escape(found[1]);
          if (escaped === null) {
            return null;
          }
          text += escaped.character;
        } else {
          text += { n: "\n", t: "\t" }[found[2]] ?? found[2];
        }
        start = found.index + found[0].length;
      }
      text += body.slice(start);
    }
    return text;
  }
  const texts = operand.map((t) => t.text);
  // A bool goes out as 1 or 0, as std::cout writes it.
  const scalar = (value) => (typeof value === "boolean" ? Number(value) : typeof value === "number" ? value : null);
  const has = (name) => Object.hasOwn(values, name);
  if (texts.length === 1 && has(texts[0]) && scalar(values[texts[0]]) !== null) {
    return String(scalar(values[texts[0]]));
  }
  if (texts.length === 4 && texts[1] === "[" && texts[3] === "]" && has(texts[0]) && Array.isArray(values[texts[0]])) {
    const index = has(texts[2]) ? scalar(values[texts[2]]) : /^[0-9]+$/.test(texts[2]) ? Number(texts[2]) : null;
    const array = values[texts[0]];
    if (Number.isInteger(index) && index >= 0 && index < array.length) {
      return String(array[index]);
    }
  }
  return null;
}

// Tokens as C++ text again: a space only between two words or numbers.
export function joined(tokens) {
  const spaced = (t) => t.kind === "word" || t.kind === "number";
  return tokens.map((t, i) => (i > 0 && spaced(tokens[i - 1]) && spaced(t) ? " " : "") + t.text).join("");
}

export const KEYWORDS = new Set(
  (
    "auto bool break case char const continue default do double else false float for if int long " +
    "return short signed sizeof static struct switch true unsigned void while"
  ).split(" "),
);

// A string literal's pieces to colour: its \x escapes apart, each with the
// character that its byte is in code page 852, which the Polish Windows
// console shows, where that byte shows as a letter or a sign. Every escape is
// matched, so that the backslash of an escaped backslash starts none.
function escaped(text) {
  const pieces = [];
  let start = 0;
  for (const found of text.matchAll(ESCAPES)) {
    if (found[1] === undefined) {
      continue;
    }
    if (found.index > start) {
      pieces.push(["string", text.slice(start, found.index)]);
    }
    const piece = ["escape", found[0]];
    const byte = escape(found[1]);
    if (byte !== null && (byte.byte >= 0x80 || (byte.byte >= 0x20 && byte.byte < 0x7f))) {
      piece.push(byte.character);
    }
    pieces.push(piece);
    start = found.index + found[0].length;
  }
  if (start < text.length) {
    pieces.push(["string", text.slice(start)]);
  }
  return pieces;
}

// A line's pieces to colour, from its tokens: plain text as a string, the
// rest as [kind, text], or ["escape", text, character].
export function pieces(tokens) {
  const out = [];
  for (const token of tokens) {
    if (token.kind === "string") {
      out.push(...escaped(token.text));
    } else if (["directive", "comment", "number"].includes(token.kind)) {
      out.push([token.kind, token.text]);
    } else if (token.kind === "word" && KEYWORDS.has(token.text)) {
      out.push(["keyword", token.text]);
    } else if (out.length && typeof out[out.length - 1] === "string") {
      out[out.length - 1] += token.text;
    } else {
      out.push(token.text);
    }
  }
  return out;
}

// The names that the statement at line n reads into with cin >>: the first
// word of each operand after a >>, up to the statement's end.
export function extracts(source, n) {
  const texts = source
    .words(...source.statement(n))
    .filter((t) => t.kind !== "string")
    .map((t) => t.text);
  const shift = (k) => texts[k] === ">" && texts[k + 1] === ">";
  const names = new Set();
  texts.forEach((text, k) => {
    if (text !== "cin" || !shift(k + 1)) {
      return;
    }
    let depth = 0;
    for (let at = k + 1; at < texts.length && !(depth === 0 && texts[at] === ";"); at++) {
      if (depth === 0 && shift(at)) {
        if (/^[A-Za-z_]/.test(texts[at + 2] ?? "")) {
          names.add(texts[at + 2]);
        }
        at += 1;
        continue;
      }
      depth += "([".includes(texts[at]) ? 1 : ")]".includes(texts[at]) ? -1 : 0;
    }
  });
  return [...names];
}
