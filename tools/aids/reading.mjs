// What the recorder needs to know of main.cpp's text, printed as JSON, so
// that the recorder inside gdb reads main.cpp with the views' own lexer:
//
//   node tools/aids/reading.mjs PATH
//
// prints {"reads": ..., "limit": ..., "lines": [...]}: limit, the most steps
// that a run is recorded for, the page's own (machine.mjs); reads, whether
// any statement of PATH reads numbers with cin >>, so that the tools give
// the numbers to its standard input; and reading()'s entry for each line
// of PATH in order from line 1: line, its number; indexes, the arrays that
// its statement indexes, each [name, index as C++ text]; assigns, the name
// that its statement begins by assigning to (or to an element of), or null;
// uninitialised, the names that it declares with no value, as in "int
// pomocnicza;"; extracts, the names that its statement reads into with
// cin >> (a variable, or a cell of an array); and unsure, those of its
// indexes that its statement may not evaluate. What keeps it from reading PATH is said in one line on
// standard error, with status 1.
import { readFileSync } from "node:fs";
import { MAX_STEPS } from "./machine.mjs";
import { Source, extracts, reading } from "./source.mjs";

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
  process.stderr.write("użycie: reading.mjs PLIK\n");
  process.exit(1);
}
const path = process.argv[2];
let read;
try {
  read = lines(path);
} catch (failure) {
  process.stderr.write(`reading.mjs: nie można przeczytać ${path}: ${failure.message}\n`);
  process.exit(1);
}
const source = new Source(read);
const reads = read.some((_, at) => source.calls(at + 1, "cin", ">", ">"));
const entries = reading(read).map((entry) => ({
  ...entry,
  extracts: extracts(source, entry.line),
  unsure: source.unsureIndexes(entry.line),
}));
process.stdout.write(JSON.stringify({ reads, limit: MAX_STEPS, lines: entries }) + "\n");
