// The step view: tablica's cells with their marks, the other variables,
// the fault found at the step, the counts so far, the console, the exit
// status at the end, and the step's sentence.
import { ABSENT, PAGE, closing, shown } from "../words.mjs";
import { element } from "./code.mjs";
import { stepsOf } from "./runs.mjs";
import { run, total } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const list = byId("cells");
const terms = byId("variables");
// The run whose cells and variables are drawn, and their elements.
const drawn = { entry: null, cells: [], values: [] };

function cellsOf(entry) {
  const widths = stepsOf(entry).flatMap((step) => (step.tablica ?? []).map((v) => String(v).length));
  list.style.setProperty("--digits", String(Math.max(1, ...widths)));
  list.style.setProperty("--count", String(entry.size));
  return Array.from({ length: entry.size }, (_, i) => {
    const cell = element("li", "cell");
    const value = element("span", "value");
    const mark = element("span", "mark");
    cell.append(element("span", "index", `[${i}]`), value, mark);
    return { cell, value, mark };
  });
}

// Every variable of main besides tablica, in the order first seen.
function valuesOf(entry) {
  return Object.keys(stepsOf(entry)[0].variables).map((name) => {
    const term = element("dt");
    term.appendChild(element("code", "", name));
    const value = element("dd");
    value.dataset.name = name;
    terms.append(term, value);
    return [name, value];
  });
}

function drawCells(entry, step) {
  const pair = step.pair;
  drawn.cells.forEach(({ cell, value, mark }, i) => {
    const number = step.tablica === null ? null : step.tablica[i];
    value.textContent = number === null ? "?" : String(number);
    cell.classList.toggle("unset", number === null);
    cell.classList.toggle("changed", step.changed.includes(i));
    cell.classList.toggle("finished", i >= entry.size - step.finished);
    const paired = pair !== null && (i === pair.left || i === pair.left + 1);
    cell.classList.toggle("compared", paired && !pair.exchanged);
    cell.classList.toggle("exchanged", paired && pair.exchanged);
    mark.textContent = step.variables.licznik === i ? PAGE.counter : "";
  });
  byId("array-state").textContent = step.tablica === null ? ABSENT[step.absent.tablica] : "";
}

function drawValues(step) {
  for (const [name, shownValue] of drawn.values) {
    const value = step.variables[name];
    shownValue.textContent = value === null ? ABSENT[step.absent[name]] : shown(value);
    shownValue.className = value === null ? "unset" : typeof value === "boolean" ? String(value) : "";
  }
}

export function drawStep(state) {
  const entry = run(state);
  const step = stepsOf(entry)[state.step];
  if (drawn.entry !== entry) {
    drawn.entry = entry;
    list.replaceChildren();
    terms.replaceChildren();
    drawn.cells = cellsOf(entry);
    list.append(...drawn.cells.map(({ cell }) => cell));
    drawn.values = valuesOf(entry);
  }
  drawCells(entry, step);
  drawValues(step);
  const fault = byId("fault");
  fault.hidden = step.faults.length === 0;
  fault.textContent = step.faults.map((found) => found.text).join("; ");
  byId("counts").textContent = closing(...step.counts);
  byId("console").textContent = entry.output.slice(0, step.written);
  const status = byId("status");
  status.hidden = state.step !== total(state) - 1;
  status.textContent = entry.stopped ? PAGE.cutOff : PAGE.ended(entry.status);
  byId("note").textContent = step.note;
}
