// main.cpp's text as the aids read it: one lexer for its strings, escapes
// and comments, and what is found with it: the statement that a line is part
// of, the blocks of loops and ifs, the comparison's if, the while loop's test,
// what the recorder needs to know of each line, and the pieces that the page
// colours.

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
  #comparison = null;

  lineTokens(n) {
    return n <= this.tokens.length ? this.tokens[n - 1] : [];
  }

  // Line n's tokens without spaces and comments.
  significant(n) {
    return this.lineTokens(n).filter((t) => t.kind !== "space" && t.kind !== "comment");
  }

  // Line n's code: without its comments or the spaces around it.
  code(n) {
    return strip(
      this.lineTokens(n)
        .filter((t) => t.kind !== "comment")
        .map((t) => t.text)
        .join(""),
    );
  }

  // Whether the statement on line n goes on past it.
  openEnded(n) {
    const tokens = this.significant(n);
    return (
      tokens.length > 0 && tokens[0].kind !== "directive" && ![";", "{", "}"].includes(tokens[tokens.length - 1].text)
    );
  }

  // The first and last line of the statement that line n is part of: gdb
  // stops on one line of a statement written over several.
  statement(n) {
    let first = n;
    let last = n;
    while (first > 1 && this.openEnded(first - 1)) {
      first -= 1;
    }
    while (last < this.lines.length && this.openEnded(last)) {
      last += 1;
    }
    return [first, last];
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

  // The lines from line n, which opens a for, while or if, to the end of its
  // body.
  block(n) {
    const upTo = (m) => Array.from({ length: m - n + 1 }, (_, i) => n + i);
    let depth = 0;
    let opened = false;
    for (let m = n; m <= this.lines.length; m++) {
      const tokens = this.significant(m);
      for (const t of tokens) {
        if (t.kind === "punct" && (t.text === "{" || t.text === "}")) {
          depth += t.text === "{" ? 1 : -1;
          opened = opened || t.text === "{";
        }
      }
      if ((opened && depth <= 0) || (!opened && tokens.length && tokens[tokens.length - 1].text === ";")) {
        return upTo(m);
      }
    }
    return upTo(this.lines.length);
  }

  // The line of the one if that looks at tablica: the sort's comparison.
  comparison() {
    if (this.#comparison === null) {
      const found = [];
      for (let n = 1; n <= this.lines.length; n++) {
        if (this.starts(n, "if", "(") && this.significant(n).some((t) => t.kind === "word" && t.text === "tablica")) {
          found.push(n);
        }
      }
      if (found.length !== 1) {
        throw new Failure(
          `${this.name} has ${found.length} lines with an 'if' on tablica, expected the one comparison`,
        );
      }
      this.#comparison = found[0];
    }
    return this.#comparison;
  }

  // The three parts of the header of the for loop on line n, as written
  // [start, test, step], or null where line n opens no for.
  forParts(n) {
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
    const tokens = this.words(...this.statement(n)).filter((t) => t.kind !== "directive");
    const texts = tokens.map((t) => t.text);
    if (!same(texts.slice(0, 5), ["std", ":", ":", "cout", "<"]) || texts[texts.length - 1] !== ";") {
      return null;
    }
    const pieces = [];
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
          const piece = spoken(operand, values);
          if (piece === null) {
            return null;
          }
          pieces.push(piece);
        }
        operand = [];
      }
    }
    return pieces.join("");
  }

  // Whether line n is the test of the loop that makes a pass while
  // czyKolejnyPrzebieg is true.
  whileTest(n) {
    return this.starts(n, "while", "(", "czyKolejnyPrzebieg", ")");
  }

  // Whether the statement at line n assigns to czyKolejnyPrzebieg.
  setsFlag(n) {
    const texts = this.words(...this.statement(n))
      .slice(0, 3)
      .map((t) => t.text);
    return texts[0] === "czyKolejnyPrzebieg" && texts[1] === "=" && texts[2] !== "=";
  }

  // Whether the statement at line n, outside its strings, holds the tokens
  // names one after another, such as std :: cin . get.
  calls(n, ...names) {
    const texts = this.words(...this.statement(n))
      .filter((t) => t.kind !== "string")
      .map((t) => t.text);
    return texts.some((_, k) => same(texts.slice(k, k + names.length), names));
  }

  readsInput(n) {
    return this.calls(n, "std", ":", ":", "cin", ".", "get", "(", ")");
  }

  writesOutput(n) {
    return this.calls(n, "std", ":", ":", "cout", "<", "<");
  }

  returns(n) {
    return this.starts(this.statement(n)[0], "return");
  }

  // The arrays that the statement at line n indexes, outside its strings,
  // each with its index as C++ text: [name, index].
  indexes(n) {
    if (!this.#indexed.has(n)) {
      const tokens = this.words(...this.statement(n)).filter((t) => t.kind !== "string");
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
          found.push([tokens[at].text, joined(tokens.slice(at + 2, end))]);
        }
      }
      this.#indexed.set(n, found);
    }
    return this.#indexed.get(n);
  }

  // Whether the declaration of name on line n gives it no value, as in
  // "int pomocnicza;" or "int kopia[6];".
  uninitialised(n, name) {
    const tokens = this.significant(n);
    const at = tokens.findIndex((t) => t.kind === "word" && t.text === name);
    return at >= 0 && givesNoValue(tokens.slice(at + 1).map((t) => t.text));
  }

  // Whether the statement at line n begins by assigning to name, or to an
  // element of it.
  assigns(n, name) {
    const texts = this.words(...this.statement(n)).map((t) => t.text);
    return texts[0] === name && assigning(texts.slice(1));
  }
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
// them no value. A name counts as declared where a type, a "*", "&", ">" or
// a comma comes before it, so that "x = y;" and "std::endl;" declare none.
export function reading(lines) {
  const source = new Source(lines);
  return lines.map((_, at) => {
    const n = at + 1;
    const first = source.words(...source.statement(n))[0];
    const tokens = source.significant(n);
    const seen = new Set();
    const uninitialised = [];
    tokens.forEach((token, k) => {
      if (token.kind !== "word" || seen.has(token.text)) {
        return;
      }
      seen.add(token.text);
      const before = tokens[k - 1];
      const declared =
        before !== undefined &&
        ((before.kind === "word" && !NOT_TYPES.has(before.text)) || ["*", "&", ">", ","].includes(before.text));
      if (declared && !KEYWORDS.has(token.text) && source.uninitialised(n, token.text)) {
        uninitialised.push(token.text);
      }
    });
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
