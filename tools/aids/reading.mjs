// What the recorder needs to know of main.cpp's text, printed as JSON, so
// that the recorder inside gdb reads main.cpp with the views' own lexer:
//
//   node tools/aids/reading.mjs PATH
//
// prints {"lines": [...]}, reading()'s entry for each line of PATH in order
// from line 1: line, its number; indexes, the arrays that its statement
// indexes, each [name, index as C++ text]; assigns, the name that its
// statement begins by assigning to (or to an element of), or null; and
// uninitialised, the names that it declares with no value, as in
// "int pomocnicza;". What keeps it from reading PATH is said in one line on
// standard error, with status 1.
import { readFileSync } from "node:fs";
import { reading } from "./source.mjs";

// The file's lines as Python's text mode gives them to the recorder for the
// recording: any line end read as "\n", a byte-order mark kept, and no empty
// line after the last line end.
function lines(path) {
  const text = new TextDecoder("utf-8", { ignoreBOM: true }).decode(readFileSync(path)).replace(/\r\n?/g, "\n");
  const split = text.split("\n");
  if (split.at(-1) === "") {
    split.pop();
  }
  return split;
}

if (process.argv.length !== 3) {
  process.stderr.write("usage: reading.mjs PATH\n");
  process.exit(1);
}
const path = process.argv[2];
let read;
try {
  read = lines(path);
} catch (failure) {
  process.stderr.write(`reading.mjs: cannot read ${path}: ${failure.message}\n`);
  process.exit(1);
}
process.stdout.write(JSON.stringify({ lines: reading(read) }) + "\n");
