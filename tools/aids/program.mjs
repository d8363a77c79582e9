// A learner's main.cpp read into a tree that machine.mjs runs: the tokens
// come from the aids' one lexer (source.mjs), and the parser is this file's
// own recursive descent over the C++ that lessons use. Anything else is
// refused before the run, in one Polish line that names the line, the column
// and the construct; a syntax error is told as a compiler tells it, with the
// line and what was expected.

import { Failure, lexed } from "./source.mjs";

// Where to go for what the page cannot run.
const ELSEWHERE = "taki program nagrać można tylko narzędziem tools/page ze źródeł projektu, na Linuksie z gdb";

// The headers whose parts that lessons use are run here.
const HEADERS = new Set(["iostream", "cstdint", "utility", "algorithm", "climits", "cstddef"]);

// The integer types as g++ has them on x86-64 Linux: bits, signedness and
// the rank that the usual arithmetic conversions compare.
export const TYPES = {
  bool: { name: "bool", bits: 1, signed: false, rank: 0 },
  char: { name: "char", bits: 8, signed: true, rank: 1, character: true },
  "signed char": { name: "signed char", bits: 8, signed: true, rank: 1, character: true },
  "unsigned char": { name: "unsigned char", bits: 8, signed: false, rank: 1, character: true },
  short: { name: "short", bits: 16, signed: true, rank: 2 },
  "unsigned short": { name: "unsigned short", bits: 16, signed: false, rank: 2 },
  int: { name: "int", bits: 32, signed: true, rank: 3 },
  unsigned: { name: "unsigned", bits: 32, signed: false, rank: 3 },
  long: { name: "long", bits: 64, signed: true, rank: 4 },
  "unsigned long": { name: "unsigned long", bits: 64, signed: false, rank: 4 },
  "long long": { name: "long long", bits: 64, signed: true, rank: 5 },
  "unsigned long long": { name: "unsigned long long", bits: 64, signed: false, rank: 5 },
};

// <cstdint>'s names and std::size_t, for the types they stand for in g++.
const ALIASES = {
  int8_t: "signed char",
  uint8_t: "unsigned char",
  int16_t: "short",
  uint16_t: "unsigned short",
  int32_t: "int",
  uint32_t: "unsigned",
  int64_t: "long",
  uint64_t: "unsigned long",
  size_t: "unsigned long",
};

// What std:: holds that the page runs, beside the types.
const LIBRARY = new Set(["cout", "cin", "endl", "swap"]);

const TYPE_WORDS = new Set(["signed", "unsigned", "short", "long", "int", "char", "bool"]);

// Words of C++ that the page does not run, with what each is.
const UNSUPPORTED = {
  float: "typ float",
  double: "typ double",
  auto: "auto",
  struct: "struct",
  class: "class",
  enum: "enum",
  union: "union",
  switch: "instrukcja switch",
  case: "instrukcja switch",
  goto: "goto",
  new: "new",
  delete: "delete",
  template: "szablon (template)",
  typedef: "typedef",
  static: "static",
  sizeof: "sizeof",
  nullptr: "wskaźnik (nullptr)",
  string: "std::string",
  vector: "std::vector",
  void: null,
};

const OPERATORS = ["<<=", ">>=", "::", "<<", ">>", "<=", ">=", "==", "!=", "&&", "||", "++", "--"]
  .concat(["+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "->"])
  .sort((a, b) => b.length - a.length);

// The significant tokens of text, each {kind, text, line, column}, with the
// punctuation joined into C++'s operators. A directive is one token.
export function tokens(text) {
  const out = [];
  lexed(text).forEach((line, at) => {
    let column = 1;
    for (let k = 0; k < line.length; k++) {
      const t = line[k];
      const place = { line: at + 1, column };
      column += t.text.length;
      if (t.kind === "space" || t.kind === "comment") {
        continue;
      }
      if (t.kind === "punct") {
        const rest = line.slice(k, k + 3).map((u) => (u.kind === "punct" ? u.text : " "));
        const op = OPERATORS.find((o) => rest.join("").startsWith(o)) ?? t.text;
        column += op.length - 1;
        k += op.length - 1;
        out.push({ kind: "punct", text: op, ...place });
        continue;
      }
      out.push({ kind: t.kind, text: t.text, ...place });
    }
  });
  return out;
}

function where(token) {
  return `wiersz ${token.line}, kolumna ${token.column}`;
}

// A construct that the page does not run, at token.
export function refused(token, what, how = "nie jest obsługiwany") {
  return new Failure(`${where(token)}: ${what} ${how} na stronie; ${ELSEWHERE}`);
}

// A syntax error at token, as a compiler says it.
export function syntax(token, said) {
  return new Failure(`${where(token)}: ${said}`);
}

function quoted(token) {
  return token.kind === "end" ? "końcem pliku" : `„${token.text}”`;
}

// A string literal's bytes, its escapes as C++ reads them: \x with all the
// hex digits that follow, up to three octal digits, and the simple ones.
const SIMPLE = { n: 10, t: 9, r: 13, 0: 0, a: 7, b: 8, f: 12, v: 11, "\\": 92, "'": 39, '"': 34, "?": 63 };

export function literalBytes(token) {
  const body = token.text.slice(1, -1);
  const bytes = [];
  for (let at = 0; at < body.length; at++) {
    const c = body[at];
    if (c !== "\\") {
      const code = c.codePointAt(0);
      if (code > 0x7f) {
        throw refused(token, "znak spoza ASCII w napisie (zapisz go jako \\x i bajt strony kodowej 852)", "nie jest");
      }
      bytes.push(code);
      continue;
    }
    const escaped = /^x([0-9A-Fa-f]+)|^([0-7]{1,3})|^(.)/.exec(body.slice(at + 1));
    const [all, hex, octal, simple] = escaped;
    const value = hex ? parseInt(hex, 16) : octal ? parseInt(octal, 8) : SIMPLE[simple];
    if (value === undefined || value > 0xff) {
      throw syntax(token, `nieznana albo za duża sekwencja \\${all} w napisie`);
    }
    bytes.push(value);
    at += all.length;
  }
  return bytes;
}

// An integer literal's value and type, as C++ gives it the first type of its
// list in which it fits.
export function literal(token) {
  const text = token.text.replace(/'/g, "");
  const found = /^(0[xX][0-9A-Fa-f]+|0[bB][01]+|0[0-7]*|[1-9][0-9]*)([uU]?(?:ll|LL|l|L)?|(?:ll|LL|l|L)[uU])$/.exec(
    text,
  );
  if (!found) {
    throw syntax(token, `niepoprawna liczba ${quoted(token)}`);
  }
  const [, digits, suffix] = found;
  const value = /^0[bB]/.test(digits)
    ? BigInt(digits)
    : digits.length > 1 && digits[0] === "0" && !/^0[xX]/.test(digits)
      ? BigInt(`0o${digits.slice(1)}`)
      : BigInt(digits);
  const unsigned = /u/i.test(suffix);
  const longs = (suffix.match(/l/gi) ?? []).length;
  const decimal = /^[1-9]/.test(digits) || digits === "0";
  const order = ["int", "unsigned", "long", "unsigned long", "long long", "unsigned long long"]
    .filter((name) => (unsigned ? name.startsWith("unsigned") : decimal ? !name.startsWith("unsigned") : true))
    .filter((name) => (longs === 2 ? name.endsWith("long long") : longs === 1 ? name.includes("long") : true));
  const type = order.find((name) => value < 2n ** BigInt(TYPES[name].bits - (TYPES[name].signed ? 1 : 0)));
  if (type === undefined) {
    throw syntax(token, `liczba ${token.text} jest za duża dla każdego typu całkowitego`);
  }
  return { k: "num", type: TYPES[type], value, line: token.line, token };
}

// A character literal's value, of type char.
export function character(token) {
  const bytes = literalBytes({ ...token, text: `"${token.text.slice(1, -1)}"` });
  if (bytes.length !== 1 || !token.text.endsWith("'")) {
    throw refused(token, `znak ${token.text}`, "nie jest obsługiwany (tylko jeden bajt)");
  }
  return { k: "num", type: TYPES.char, value: BigInt.asIntN(8, BigInt(bytes[0])), line: token.line, token };
}

// The tree of a whole program: its functions by name, main among them,
// each with its blocks and the variables each block declares.
export function parse(text) {
  return new Parser(tokens(text)).program();
}

// An index as the recorder's check reads it, in the scope of the variables
// given by name; null where it is no expression of them.
export function parseIndex(text, symbols) {
  const parser = new Parser(tokens(text));
  parser.scopes = [symbols];
  parser.std = true;
  try {
    const e = parser.expression();
    return parser.peek().kind === "end" ? e : null;
  } catch {
    return null;
  }
}

class Parser {
  constructor(list) {
    this.toks = list;
    const last = list.at(-1) ?? { line: 1, column: 0, text: "" };
    this.end = { kind: "end", text: "", line: last.line, column: last.column + last.text.length };
    this.at = 0;
    this.std = false;
    this.functions = new Map();
    this.globals = this.block0();
    this.scopes = [new Map()];
    this.blocks = 0;
    this.longs = [];
  }

  peek(ahead = 0) {
    return this.toks[this.at + ahead] ?? this.end;
  }

  next() {
    const token = this.peek();
    this.at += 1;
    return token;
  }

  is(text, ahead = 0) {
    const token = this.peek(ahead);
    return token.kind !== "string" && token.text === text;
  }

  take(text) {
    if (this.is(text)) {
      return this.next();
    }
    return null;
  }

  // A token that must come next; as g++ does, a missing ; or closing
  // bracket is told right after the token before it.
  expect(text) {
    return this.take(text) ?? this.expected(`„${text}”`, [";", ")", "]", "}"].includes(text) && this.at > 0);
  }

  expected(what, after = false) {
    const before = this.toks[this.at - 1];
    const token = after ? { line: before.line, column: before.column + before.text.length } : this.peek();
    throw syntax(token, `oczekiwano ${what} przed ${quoted(this.peek())}`);
  }

  program() {
    while (this.peek().kind !== "end") {
      const token = this.peek();
      if (token.kind === "directive") {
        this.directive(this.next());
      } else if (this.is("using")) {
        this.using();
      } else {
        this.topLevel();
      }
    }
    const main = this.functions.get("main");
    if (!main?.body) {
      throw new Failure("w programie nie ma funkcji int main()");
    }
    return { functions: this.functions, main, longs: this.longs, globals: this.globals.symbols };
  }

  directive(token) {
    const include = /^\s*#\s*include\s*([<"])([^>"]*)[>"]\s*(?:\/\/.*|\/\*.*\*\/\s*)?$/.exec(token.text);
    if (!include) {
      throw refused(token, `dyrektywa ${token.text.trim()}`, "nie jest obsługiwana");
    }
    const [, bracket, name] = include;
    if (bracket !== "<" || !HEADERS.has(name)) {
      throw refused(token, `nagłówek ${bracket === "<" ? `<${name}>` : `"${name}"`}`);
    }
  }

  using() {
    const token = this.next();
    if (!(this.take("namespace") && this.take("std") && this.take(";"))) {
      throw refused(token, "using inne niż using namespace std;", "nie jest obsługiwane");
    }
    this.std = true;
  }

  topLevel() {
    const start = this.peek();
    const type = this.type();
    if (type === null) {
      this.unknown(start);
    }
    if (this.is("(", 1)) {
      this.func(type, this.name());
      return;
    }
    if (!type.constant) {
      throw refused(this.peek(), "zmienna globalna (inna niż stała)", "nie jest obsługiwana");
    }
    const declaration = this.declaration(type, this.globals, start);
    this.expect(";");
    for (const { symbol, init } of declaration.items) {
      if (init.k !== "value" || constant(init.expr) === null) {
        throw refused(symbol.token, "stała globalna, której wartość nie jest liczbą,", "nie jest obsługiwana");
      }
      symbol.global = true;
    }
  }

  name() {
    const token = this.peek();
    if (token.kind !== "word") {
      this.expected("nazwy");
    }
    if (TYPE_WORDS.has(token.text) || token.text in UNSUPPORTED) {
      this.unknown(token);
    }
    return this.next();
  }

  // A word that is no type, variable or function the page knows.
  unknown(token) {
    if (token.kind === "word" && UNSUPPORTED[token.text]) {
      throw refused(token, UNSUPPORTED[token.text]);
    }
    if (token.kind === "word" && !TYPE_WORDS.has(token.text) && token.text !== "void") {
      throw syntax(token, `nazwa ${quoted(token)} nie została zadeklarowana w tym zakresie`);
    }
    this.expected("wyrażenia");
  }

  // A type, or null where none begins here: const, the integer words in
  // any order, or a name of <cstdint>, with std:: or, under using
  // namespace std or as g++ has them too, without.
  type() {
    const start = this.at;
    const constant = Boolean(this.take("const"));
    const token = this.peek();
    let alias = null;
    if (this.is("std") && this.is("::", 1) && this.peek(2).text in ALIASES) {
      alias = ALIASES[this.peek(2).text];
      this.at += 3;
    } else if (token.kind === "word" && token.text in ALIASES) {
      alias = ALIASES[token.text];
      this.at += 1;
    }
    const words = [];
    while (alias === null && this.peek().kind === "word" && TYPE_WORDS.has(this.peek().text)) {
      words.push(this.next().text);
    }
    const after = Boolean(this.take("const"));
    if (alias === null && !words.length) {
      if (this.is("void") && !constant) {
        this.next();
        return { name: "void", void: true };
      }
      this.at = start;
      return null;
    }
    const type = alias === null ? this.spelled(words, token) : TYPES[alias];
    if (type.name.includes("long") && !type.name.includes("long long") && alias === null) {
      this.longs.push(token);
    }
    return { ...type, constant: constant || after };
  }

  spelled(words, token) {
    const count = (w) => words.filter((x) => x === w).length;
    const sign = count("unsigned") ? "unsigned" : "";
    const longs = count("long");
    const size = count("char") ? "char" : count("short") ? "short" : longs === 2 ? "long long" : longs ? "long" : "";
    const bad =
      count("unsigned") + count("signed") > 1 ||
      longs > 2 ||
      count("char") + count("short") + (longs ? 1 : 0) + count("bool") > 1 ||
      count("int") > 1 ||
      (count("bool") && words.length > 1) ||
      (count("char") && count("int"));
    if (bad) {
      throw syntax(token, `niepoprawny typ „${words.join(" ")}”`);
    }
    if (count("bool")) {
      return TYPES.bool;
    }
    if (size === "char") {
      return TYPES[count("signed") ? "signed char" : sign ? "unsigned char" : "char"];
    }
    return TYPES[[sign, size].filter(Boolean).join(" ") || (sign ? "unsigned" : "int")] ?? TYPES.unsigned;
  }

  func(type, name) {
    if (this.functions.get(name.text)?.body) {
      throw syntax(name, `funkcja ${quoted(name)} jest już zdefiniowana`);
    }
    this.expect("(");
    const block = this.block0();
    const params = [];
    if (!this.take(")")) {
      if (this.is("void") && this.is(")", 1)) {
        this.next();
      } else {
        do {
          params.push(this.param(block));
        } while (this.take(","));
      }
      this.expect(")");
    }
    if (name.text === "main" && (type.name !== "int" || params.length)) {
      throw refused(name, "main inna niż int main()", "nie jest obsługiwana");
    }
    const fn = this.functions.get(name.text) ?? { name: name.text, type, params, line: name.line, token: name };
    fn.params = params;
    this.functions.set(name.text, fn);
    if (this.take(";")) {
      return;
    }
    if (!this.is("{")) {
      this.expected("„{”");
    }
    this.fn = fn;
    this.scopes.push(new Map(params.map((p) => [p.name, p])));
    fn.block = block;
    fn.body = this.compound(block, true);
    fn.close = this.toks[this.at - 1].line;
    this.scopes.pop();
  }

  block0() {
    this.blocks += 1;
    return { id: this.blocks, symbols: [] };
  }

  param(block) {
    const token = this.peek();
    const type = this.type();
    if (type === null || type.void) {
      this.unknown(token);
    }
    if (this.is("*")) {
      throw refused(this.peek(), "wskaźnik", "nie jest obsługiwany");
    }
    const ref = Boolean(this.take("&"));
    const name = this.name();
    let array = false;
    if (this.take("[")) {
      array = true;
      if (!this.is("]")) {
        this.conditional();
      }
      this.expect("]");
    }
    if (ref && array) {
      throw refused(name, "tablica referencji", "nie jest obsługiwana");
    }
    const symbol = { name: name.text, type, line: name.line, param: true, ref, array, token: name };
    block.symbols.push(symbol);
    return symbol;
  }

  // { statements }: a block of its own, unless it is a function's body,
  // whose block holds its parameters too.
  compound(block = this.block0(), body = false) {
    this.expect("{");
    if (!body) {
      this.scopes.push(new Map());
    }
    const statements = [];
    while (!this.is("}")) {
      if (this.peek().kind === "end") {
        this.expected("„}”");
      }
      statements.push(this.statement(block));
    }
    this.next();
    if (!body) {
      this.scopes.pop();
    }
    return { k: "block", block, statements };
  }

  lookup(name) {
    for (let at = this.scopes.length - 1; at >= 0; at--) {
      if (this.scopes[at].has(name)) {
        return this.scopes[at].get(name);
      }
    }
    return null;
  }

  statement(block) {
    const token = this.peek();
    const keyword = token.kind === "word" ? token.text : null;
    const handlers = {
      if: () => this.ifStatement(),
      while: () => this.whileStatement(),
      do: () => this.doStatement(),
      for: () => this.forStatement(),
      return: () => this.returnStatement(),
      break: () => this.jump("break"),
      continue: () => this.jump("continue"),
    };
    if (keyword in handlers) {
      return handlers[keyword]();
    }
    if (this.is("{")) {
      return this.compound();
    }
    if (this.take(";")) {
      return { k: "empty" };
    }
    if (keyword && UNSUPPORTED[keyword] && !(keyword in ALIASES)) {
      throw refused(
        token,
        UNSUPPORTED[keyword],
        UNSUPPORTED[keyword].startsWith("instrukcja") ? "nie jest obsługiwana" : "nie jest obsługiwany",
      );
    }
    const type = this.type();
    if (type !== null) {
      const declaration = this.declaration(type, block, token);
      this.expect(";");
      return declaration;
    }
    const expr = this.expression();
    this.expect(";");
    return { k: "expr", expr };
  }

  jump(kind) {
    const token = this.next();
    if (!this.loops) {
      throw syntax(token, `instrukcja ${kind} poza pętlą`);
    }
    this.expect(";");
    return { k: kind, line: token.line };
  }

  returnStatement() {
    const token = this.next();
    const expr = this.is(";") ? null : this.expression();
    if ((expr === null) !== Boolean(this.fn.type.void)) {
      throw syntax(
        token,
        expr === null ? "return bez wartości w funkcji, która ją zwraca" : "return z wartością w funkcji void",
      );
    }
    this.expect(";");
    return { k: "return", expr, line: token.line };
  }

  condition() {
    this.expect("(");
    const cond = this.expression();
    this.expect(")");
    return cond;
  }

  ifStatement() {
    const token = this.next();
    const cond = this.condition();
    const then = this.substatement();
    const otherwise = this.take("else") ? this.substatement() : null;
    return { k: "if", cond, then, otherwise, line: token.line };
  }

  // The body of an if or a loop: a statement in a block of its own.
  substatement() {
    const block = this.block0();
    this.scopes.push(new Map());
    const statement = this.statement(block);
    this.scopes.pop();
    return block.symbols.length ? { k: "block", block, statements: [statement] } : statement;
  }

  looped(parse) {
    this.loops = (this.loops ?? 0) + 1;
    const body = parse();
    this.loops -= 1;
    return body;
  }

  whileStatement() {
    const token = this.next();
    const cond = this.condition();
    return { k: "while", cond, body: this.looped(() => this.substatement()), line: token.line };
  }

  doStatement() {
    const token = this.next();
    const body = this.looped(() => this.substatement());
    const test = this.expect("while");
    const cond = this.condition();
    this.expect(";");
    return { k: "do", cond, body, line: token.line, test: test.line };
  }

  forStatement() {
    const token = this.next();
    this.expect("(");
    const block = this.block0();
    this.scopes.push(new Map());
    let init = null;
    if (!this.take(";")) {
      const start = this.peek();
      const type = this.type();
      init = type === null ? { k: "expr", expr: this.expression() } : this.declaration(type, block, start);
      this.expect(";");
    }
    const cond = this.is(";") ? null : this.expression();
    this.expect(";");
    const inc = this.is(")") ? null : this.expression();
    this.expect(")");
    const body = this.looped(() => this.substatement());
    this.scopes.pop();
    return { k: "for", block, init, cond, inc, body, line: token.line };
  }

  // A declaration of one or more variables of type, each its own symbol of
  // block: a scalar, or an array of up to 64 cells, with or without a value.
  declaration(type, block, start) {
    if (type.void) {
      throw syntax(start, "zmienna nie może mieć typu void");
    }
    const items = [];
    do {
      if (this.is("*") || this.is("&")) {
        const [what, how] = this.is("*")
          ? ["wskaźnik", "nie jest obsługiwany"]
          : ["zmienna referencja", "nie jest obsługiwana"];
        throw refused(this.peek(), what, how);
      }
      const name = this.name();
      if (this.scopes.at(-1).has(name.text)) {
        throw syntax(name, `ponowna deklaracja ${quoted(name)}`);
      }
      const symbol = { name: name.text, type, line: name.line, token: name };
      if (this.take("[")) {
        symbol.size = this.arraySize(name);
      }
      const init = this.initializer(symbol);
      if (type.constant && init?.k === "value" && constant(init.expr) !== null) {
        symbol.constantValue = constant(init.expr);
      }
      if (type.constant && !init) {
        throw syntax(name, `stała ${quoted(name)} musi mieć wartość początkową`);
      }
      this.scopes.at(-1).set(name.text, symbol);
      block.symbols.push(symbol);
      items.push({ symbol, init, line: name.line });
    } while (this.take(","));
    return { k: "decl", items };
  }

  arraySize(name) {
    if (this.is("]")) {
      this.next();
      return null;
    }
    const size = this.conditional();
    this.expect("]");
    const value = constant(size);
    if (value === null) {
      throw refused(name, "tablica o rozmiarze, który nie jest stałą", "nie jest obsługiwana");
    }
    if (value < 1n || value > 64n) {
      throw refused(name, `tablica o ${value} komórkach (najwyżej 64)`, "nie jest obsługiwana");
    }
    return Number(value);
  }

  initializer(symbol) {
    if (!this.take("=")) {
      if (this.is("{")) {
        return this.list(symbol);
      }
      if (symbol.size === null) {
        this.expected("„=”");
      }
      return null;
    }
    if ("size" in symbol) {
      if (!this.is("{")) {
        this.expected("„{”");
      }
      return this.list(symbol);
    }
    return { k: "value", expr: this.assignment() };
  }

  list(symbol) {
    const open = this.expect("{");
    const values = [];
    while (!this.is("}")) {
      values.push(this.assignment());
      if (!this.take(",")) {
        break;
      }
    }
    this.expect("}");
    if (!("size" in symbol)) {
      if (values.length > 1) {
        throw syntax(open, `za dużo wartości dla ${symbol.name}`);
      }
      return { k: "value", expr: values[0] ?? { k: "num", type: TYPES.int, value: 0n, line: open.line } };
    }
    symbol.size ??= values.length;
    if (values.length > symbol.size || !symbol.size) {
      throw syntax(open, `za dużo wartości dla tablicy ${symbol.name}[${symbol.size}]`);
    }
    return { k: "list", values };
  }

  expression() {
    const first = this.assignment();
    if (this.is(",")) {
      throw refused(this.peek(), "operator przecinka", "nie jest obsługiwany");
    }
    return first;
  }

  assignment() {
    const target = this.conditional();
    const op = this.peek();
    if (op.kind === "punct" && ["=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="].includes(op.text)) {
      this.next();
      lvalue(target, op);
      return used({ k: "assign", op: op.text, target, value: this.assignment(), line: op.line }, "value");
    }
    return target;
  }

  conditional() {
    const cond = this.binary(0);
    const mark = this.take("?");
    if (!mark) {
      return cond;
    }
    const yes = this.assignment();
    this.expect(":");
    const no = this.conditional();
    return used({ k: "cond", cond, yes, no, line: mark.line }, "cond");
  }

  binary(level) {
    if (level === LEVELS.length) {
      return this.unary();
    }
    let left = this.binary(level + 1);
    while (LEVELS[level].includes(this.peek().text) && this.peek().kind === "punct") {
      const op = this.next();
      if (left.k === "stream" || left.k === "write" || left.k === "readin") {
        left = this.streamed(left, op, level);
        continue;
      }
      left = used({ k: "bin", op: op.text, left, right: this.binary(level + 1), line: op.line }, "left", "right");
    }
    return left;
  }

  // One more operand of std::cout << or std::cin >>.
  streamed(left, op, level) {
    const which = left.k === "stream" ? left.which : left.k === "write" ? "cout" : "cin";
    if ((which === "cout") !== (op.text === "<<")) {
      throw refused(op, `std::${which} ${op.text}`, "nie jest obsługiwane");
    }
    const items = left.k === "stream" ? [] : left.items;
    const operand = this.binary(level + 1);
    if (which === "cin") {
      lvalue(operand, op, "po prawej stronie");
      addressed(operand);
    } else if (operand.k === "stream") {
      throw syntax(op, `nie można wypisać std::${operand.which}`);
    }
    items.push({ e: operand, line: operand.line });
    if (which === "cout") {
      placed(items);
    }
    return { k: which === "cout" ? "write" : "readin", items, line: op.line };
  }

  unary() {
    const op = this.peek();
    if (op.kind === "punct" && ["-", "+", "!", "~", "++", "--"].includes(op.text)) {
      this.next();
      const operand = this.unary();
      if (op.text === "++" || op.text === "--") {
        lvalue(operand, op);
        return { k: "pre", op: op.text, e: operand, line: op.line };
      }
      return used({ k: "unary", op: op.text, e: operand, line: op.line }, "e");
    }
    if (op.kind === "punct" && ["*", "&"].includes(op.text)) {
      throw refused(op, op.text === "*" ? "wskaźnik (operator *)" : "adres (operator &)");
    }
    return this.postfix();
  }

  postfix() {
    let e = this.primary();
    for (;;) {
      const op = this.peek();
      if (this.take("[")) {
        const index = this.expression();
        this.expect("]");
        if (e.k !== "var" || !("size" in e.symbol || e.symbol.array)) {
          throw syntax(op, "indeksować można tylko tablicę");
        }
        e = { k: "index", array: e, index, line: op.line };
      } else if (op.kind === "punct" && (op.text === "++" || op.text === "--")) {
        this.next();
        lvalue(e, op);
        e = { k: "post", op: op.text, e, line: op.line };
      } else if (op.text === "." || op.text === "->") {
        e = this.member(e, op);
      } else {
        break;
      }
    }
    e.next = this.peek().line;
    return e;
  }

  member(e, op) {
    this.next();
    const name = this.peek();
    if (e.k === "stream" && e.which === "cin" && name.text === "get" && this.is("(", 1) && this.is(")", 2)) {
      this.at += 3;
      return { k: "get", line: name.line };
    }
    const owner = e.k === "stream" ? `std::${e.which}` : (e.symbol?.name ?? "");
    throw refused(name, `${owner}${op.text}${name.text}`, "nie jest obsługiwane");
  }

  primary() {
    const token = this.peek();
    if (token.kind === "number") {
      this.next();
      return literal(token);
    }
    if (token.kind === "string") {
      return this.text();
    }
    if (this.take("(")) {
      const inner = this.expression();
      this.expect(")");
      return inner;
    }
    if (token.kind === "word" && (token.text === "true" || token.text === "false")) {
      this.next();
      return { k: "num", type: TYPES.bool, value: token.text === "true" ? 1n : 0n, line: token.line, token };
    }
    if (token.kind === "word") {
      return this.named();
    }
    this.expected("wyrażenia");
  }

  // Adjacent string literals, one string; a character literal.
  text() {
    const first = this.peek();
    if (first.text.startsWith("'")) {
      this.next();
      return character(first);
    }
    const bytes = [];
    let last = first;
    while (this.peek().kind === "string" && this.peek().text.startsWith('"')) {
      last = this.next();
      if (last.text.length < 2 || !last.text.endsWith('"')) {
        throw syntax(last, 'brakuje zamykającego znaku "');
      }
      bytes.push(...literalBytes(last));
    }
    return { k: "str", bytes, line: last.line, token: first };
  }

  // A name: a variable, a function called, or what std:: holds.
  named() {
    const token = this.peek();
    const qualified = this.is("std") && this.is("::", 1);
    if (qualified) {
      this.at += 2;
    }
    const name = this.next();
    if (name.kind !== "word") {
      this.expected("nazwy");
    }
    const own = qualified ? null : this.lookup(name.text);
    if (own) {
      const whole = ("size" in own || own.array) && !this.is("[");
      if (whole && !(this.arrayArgument && [",", ")"].includes(this.peek().text))) {
        throw refused(name, `tablica ${name.text} bez indeksu, jak wskaźnik,`, "nie jest obsługiwana");
      }
      return { k: "var", symbol: own, line: name.line, token: name };
    }
    if (!qualified && this.functions.has(name.text)) {
      return this.call(this.functions.get(name.text), name);
    }
    if (LIBRARY.has(name.text) && (qualified || this.std)) {
      return this.library(name);
    }
    if (qualified || (this.std && (UNSUPPORTED[name.text] || name.text in ALIASES))) {
      throw refused(token, `std::${name.text}`);
    }
    if (name.text in UNSUPPORTED || TYPE_WORDS.has(name.text)) {
      this.unknown(name);
    }
    const hint = LIBRARY.has(name.text) ? `; czy chodziło o std::${name.text}?` : "";
    throw syntax(name, `nazwa ${quoted(name)} nie została zadeklarowana w tym zakresie${hint}`);
  }

  library(name) {
    if (name.text === "cout" || name.text === "cin") {
      return { k: "stream", which: name.text, line: name.line };
    }
    if (name.text === "endl") {
      return { k: "endl", line: name.line };
    }
    this.expect("(");
    const args = [this.assignment()];
    this.expect(",");
    args.push(this.assignment());
    this.expect(")");
    args.forEach((arg) => {
      lvalue(arg, name);
      addressed(arg);
    });
    return { k: "swap", args, line: name.line };
  }

  call(fn, name) {
    this.expect("(");
    const args = [];
    const outer = this.arrayArgument;
    if (!this.take(")")) {
      do {
        this.arrayArgument = Boolean(fn.params[args.length]?.array);
        args.push(this.assignment());
      } while (this.take(","));
      this.arrayArgument = outer;
      this.expect(")");
    }
    this.arrayArgument = outer;
    if (args.length !== fn.params.length) {
      throw syntax(
        name,
        `za ${args.length > fn.params.length ? "dużo" : "mało"} argumentów w wywołaniu funkcji ${quoted(name)}`,
      );
    }
    args.forEach((arg, at) => {
      const param = fn.params[at];
      if (param.array && !(arg.k === "var" && ("size" in arg.symbol || arg.symbol.array))) {
        throw syntax(name, `argument ${at + 1} funkcji ${quoted(name)} musi być tablicą`);
      }
      if (param.ref) {
        lvalue(arg, name);
        addressed(arg);
      }
    });
    return { k: "call", fn, args, line: name.line };
  }
}

// The operators of each level of precedence, from the loosest.
const LEVELS = [
  ["||"],
  ["&&"],
  ["|"],
  ["^"],
  ["&"],
  ["==", "!="],
  ["<", ">", "<=", ">="],
  ["<<", ">>"],
  ["+", "-"],
  ["*", "/", "%"],
];

// Whether e can be assigned to: a variable that is no constant and no
// array, or a cell of an array.
function lvalue(e, op, side = "po lewej stronie") {
  const symbol = e.k === "var" ? e.symbol : e.k === "index" ? e.array.symbol : null;
  if (symbol === null || (e.k === "var" && ("size" in symbol || symbol.array))) {
    throw syntax(op, `${side} ${quoted(op)} musi stać zmienna`);
  }
  if (symbol.type.constant) {
    throw syntax(op, `nie można zmienić stałej ${quoted(symbol.token)}`);
  }
}

// The line of each call of << in a chain of them, as g++ places it: a
// call whose value goes on to a << that is no member of the stream (of a
// text or a character) at the place of that one; and the line of the next
// call, where a value kept in memory is loaded for this one.
function placed(items) {
  let next = null;
  for (let at = items.length - 1; at >= 0; at--) {
    const item = items[at];
    item.free = free(item.e);
    item.call = next !== null && next.free ? next.call : item.line;
    item.after = next?.call ?? item.line;
    next = item;
  }
}

function free(e) {
  if (e.k === "str" || (e.k === "cond" && (e.yes.k === "str" || e.no.k === "str"))) {
    return true;
  }
  const symbol = e.k === "var" ? e.symbol : e.k === "index" ? e.array.symbol : null;
  return Boolean((e.k === "num" && e.type.character) || symbol?.type.character);
}

// A node whose operands (by these keys) are used by its own code, at its
// line: a value kept in memory is loaded there.
function used(node, ...keys) {
  keys.forEach((key) => (node[key].use = node.line));
  return node;
}

// A variable whose address a reference takes: g++ keeps it in memory, and
// stores a call's value into it apart from the call.
function addressed(e) {
  if (e.k === "var") {
    e.symbol.addressable = true;
  }
}

// The value of an expression made of literals alone, as an array's size.
function constant(e) {
  if (e.k === "num") {
    return e.value;
  }
  if (e.k === "var" && e.symbol.type.constant && e.symbol.constantValue !== undefined) {
    return e.symbol.constantValue;
  }
  if (e.k === "bin" && ["+", "-", "*"].includes(e.op)) {
    const [a, b] = [constant(e.left), constant(e.right)];
    return a === null || b === null ? null : e.op === "+" ? a + b : e.op === "-" ? a - b : a * b;
  }
  return null;
}
