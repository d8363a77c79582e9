// "Twój program" and "Zmień liczby": the learner's own main.cpp, or the
// page's first program with six numbers of the learner's, run by the page
// itself and shown as one more run, or the one line that says why not.
// What the learner types or opens is text to run and show, and only ever
// goes in as a value or as textContent.
import { PAGE, madeHere } from "../words.mjs";
import { runProgram } from "../machine.mjs";
import { Failure } from "../source.mjs";
import { element } from "./code.mjs";
import { shownFirst, unused } from "./panel.mjs";
import { LIMITS, prepared, stepsOf } from "./runs.mjs";

const byId = (id) => document.getElementById(id);
const box = byId("program-text");
const picker = byId("program-file");
const typed = byId("program-input");
const said = byId("program-said");
const numbers = byId("numbers");
const numbersSaid = byId("numbers-said");

const INT32 = [-(2n ** 31n), 2n ** 31n - 1n];
// The initialiser of six numbers, as the shipped main.cpp writes tablica's.
const SIX = /^(.*\[\s*6\s*\]\s*=\s*\{)([^{}]*)(\}.*)$/;

// The file that the box holds, while it holds the file's text unchanged.
const opened = { name: "main.cpp", text: null };

function tell(where, text, focused = where) {
  where.textContent = text;
  if (text !== "") focused.focus();
}

// A file's bytes as the text of a program, or why they are not one: a NUL
// byte or bytes that are not UTF-8 make no source.
function decoded(bytes) {
  if (bytes.includes(0)) return { refused: "binary" };
  try {
    return { text: new TextDecoder("utf-8", { fatal: true }).decode(bytes) };
  } catch {
    return { refused: "encoding" };
  }
}

async function read(file) {
  if (file.size > LIMITS.program) return { refused: "size" };
  try {
    return decoded(new Uint8Array(await file.arrayBuffer()));
  } catch {
    return { refused: "read" };
  }
}

// The caret at the line and column that a message names, where it names
// them, so that the learner is at the place to mend.
function placed(message) {
  const found = /wiersz (\d+)(?:, kolumna (\d+))?/.exec(message);
  if (found === null) return;
  const lines = box.value.split("\n");
  const line = Math.min(Number(found[1]), lines.length);
  const before = lines.slice(0, line - 1).reduce((sum, one) => sum + one.length + 1, 0);
  const column = Math.min(Number(found[2] ?? 1) - 1, lines[line - 1].length);
  box.focus();
  box.setSelectionRange(before + column, before + column);
  box.scrollTop = lineTop(before) - box.clientHeight / 3;
}

// Chromium leaves the box scrolled where it was when the caret is put in
// it: the top of the line that starts at offset, wrapped as the box wraps
// it, measured on a copy of the box's text laid out as the box lays it out.
function lineTop(offset) {
  const style = getComputedStyle(box);
  const copy = document.createElement("div");
  const kept = ["fontFamily", "fontSize", "fontWeight", "fontStyle", "lineHeight", "tabSize", "letterSpacing"];
  for (const side of ["Top", "Right", "Bottom", "Left"]) kept.push(`padding${side}`);
  for (const name of kept) copy.style[name] = style[name];
  Object.assign(copy.style, {
    position: "absolute",
    visibility: "hidden",
    boxSizing: "border-box",
    width: `${box.clientWidth}px`,
    whiteSpace: "pre-wrap",
    overflowWrap: "break-word",
  });
  const line = document.createElement("span");
  line.textContent = "\u200b";
  copy.append(box.value.slice(0, offset), line);
  document.body.appendChild(copy);
  const top = line.offsetTop;
  copy.remove();
  return top;
}

// The numbers that name a run: where the sort starts, or where some cell
// never got a value, the last ones, "?" for that cell.
const shownCells = (model) => (model.first.includes(null) ? model.last : model.first).map((v) => v ?? "?");

// The program run by the page, added as one more run and shown from its
// first step; a refusal of the program is the line returned, "" where
// the run was added.
function ran(update, given, { base, label }) {
  let entry;
  try {
    const { recording, notes } = runProgram(given.text, { input: given.input, name: given.name });
    entry = prepared(base, recording, (model) => ({
      label: label(shownCells(model)),
      about: madeHere(model, notes, given.file),
    }));
    stepsOf(entry);
  } catch (error) {
    return error instanceof Failure ? error.message : PAGE.programBroken;
  }
  update((state) => {
    entry.name = unused(state, base);
    state.runs.push(entry);
    shownFirst(state, state.runs.length - 1);
  });
  return "";
}

function runOwn(update) {
  const text = box.value;
  if (text.trim() === "") return tell(said, PAGE.programEmpty);
  const file = opened.text === text ? opened.name : null;
  const name = file ?? "main.cpp";
  const label = (first) => PAGE.programLabel(name, first);
  // The numbers go in as typed at a console, which ENTER ends with a line
  // end: so the run reads what the recording of the same numbers reads.
  const input = typed.value === "" || typed.value.endsWith("\n") ? typed.value : `${typed.value}\n`;
  const refused = ran(update, { text, input, name, file }, { base: PAGE.programRunName, label });
  tell(said, refused, said);
  if (refused !== "") placed(refused);
}

async function openOwn() {
  const [file] = picker.files;
  if (file === undefined) return;
  // The same file chosen again is read again.
  picker.value = "";
  const found = await read(file);
  if (found.refused) return tell(said, PAGE.programRefused(file.name, found.refused));
  box.value = found.text;
  Object.assign(opened, { name: file.name, text: found.text });
  tell(said, "");
  box.focus();
}

// The six numbers typed, as C++ writes them, or the first that is none:
// {numbers} or {wrong, cell, why}. A leading zero is written as plain
// decimal, 04 as 4, and -0 as 0, so no typed number becomes octal.
function six(cells) {
  const written = [];
  for (const [cell, input] of cells.entries()) {
    const text = input.value.trim();
    if (!/^-?\d+$/.test(text)) return { wrong: text, cell, why: text === "" ? "empty" : "whole" };
    const value = BigInt(text);
    if (value < INT32[0] || value > INT32[1]) return { wrong: text, cell, why: "range" };
    written.push(String(value));
  }
  return { numbers: written };
}

function runNumbers(update, lines, at, name, cells) {
  const found = six(cells);
  if (found.numbers === undefined) {
    return tell(numbersSaid, PAGE.numbersWrong(found), cells[found.cell]);
  }
  const [, start, , end] = SIX.exec(lines[at]);
  const changed = lines.map((line, n) => (n === at ? `${start}${found.numbers.join(", ")}${end}` : line));
  const given = { text: `${changed.join("\n")}\n`, input: "", name, file: name };
  tell(numbersSaid, ran(update, given, { base: PAGE.numbersRunName, label: PAGE.numbersLabel }));
}

// Six boxes for the page's first program, which has them where it gives
// tablica six numbers of its own, first holding those.
function numberBoxes(first, update) {
  const { lines } = first.model.recording;
  const at = lines.findIndex((line) => SIX.test(line) && SIX.exec(line)[2].split(",").length === 6);
  numbers.hidden = at < 0;
  if (at < 0) return;
  const values = SIX.exec(lines[at])[2].split(",");
  const cells = values.map((value, cell) => {
    const input = element("input");
    Object.assign(input, { type: "text", inputMode: "numeric", autocomplete: "off", value: value.trim() });
    input.id = `number-${cell}`;
    const label = element("label", "box", PAGE.numbersBox(cell));
    label.appendChild(input);
    byId("numbers-boxes").appendChild(label);
    return input;
  });
  numbers.addEventListener("submit", (event) => {
    event.preventDefault();
    runNumbers(update, lines, at, first.model.source.name, cells);
  });
}

export function wireOwn(first, update) {
  byId("program-form").addEventListener("submit", (event) => {
    event.preventDefault();
    runOwn(update);
  });
  picker.addEventListener("change", openOwn);
  numberBoxes(first, update);
}
