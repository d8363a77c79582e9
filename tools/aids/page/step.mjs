// The step view: tablica's cells with their marks, the other variables,
// the fault found at the step, the counts so far, the console, the exit
// status at the end, and the step's sentence.
import { ABSENT, PAGE, closing, shown } from "../words.mjs";
import { element } from "./code.mjs";
import { harderWaits, toldAt } from "./questions.mjs";
import { stepsOf } from "./runs.mjs";
import { address, answer, asked, run, total } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const list = byId("cells");
const terms = byId("variables");
// The run whose cells and variables are drawn, their elements, the step
// at which each of its faults was found, and the step whose faults are
// drawn.
const drawn = { entry: null, frame: null, cells: [], values: [], found: new Map(), faults: "" };

// Six numbers of up to three digits fit in a row at any width; longer ones
// go in two rows of three where the array is narrow, the longest sooner.
function cellsOf(entry) {
  const widths = stepsOf(entry).flatMap((step) => (step.tablica ?? []).map((v) => String(v).length));
  const digits = Math.max(1, ...widths);
  const state = list.closest(".state");
  state.style.setProperty("--digits", String(digits));
  state.dataset.long = digits > 7 ? "most" : digits > 3 ? "some" : "none";
  return Array.from({ length: entry.size }, (_, i) => {
    const cell = element("li", "cell");
    const value = element("span", "value");
    const mark = element("span", "mark");
    cell.append(element("span", "index", `[${i}]`), value, mark);
    return { cell, value, mark };
  });
}

// Every variable of the function that the step is in, besides the array,
// in the order first seen; where main called it, the calls lead the list.
function valuesOf(step) {
  terms.replaceChildren();
  if (step.callers.length) {
    const calls = [...step.callers.map((frame) => frame.function), step.function].join(" → ");
    terms.append(element("dt", "calls", PAGE.calls), element("dd", "calls", calls));
  }
  return Object.keys(step.variables).map((name) => {
    const term = element("dt");
    term.appendChild(element("code", "", name));
    const value = element("dd");
    value.dataset.name = name;
    terms.append(term, value);
    return [name, value];
  });
}

function drawCells(entry, step, finished) {
  const pair = step.pair;
  drawn.cells.forEach(({ cell, value, mark }, i) => {
    const number = step.tablica === null ? null : step.tablica[i];
    value.textContent = number === null ? "?" : String(number);
    cell.classList.toggle("unset", number === null);
    cell.classList.toggle("changed", step.changed.includes(i));
    cell.classList.toggle("finished", i >= entry.size - finished);
    const paired = pair !== null && (i === pair.left || i === pair.right);
    cell.classList.toggle("compared", paired && !pair.exchanged);
    cell.classList.toggle("exchanged", paired && pair.exchanged);
    cell.classList.toggle("pair", paired && i === pair.right);
    mark.textContent = step.counter?.value === i ? PAGE.counter(step.counter.name) : "";
  });
  byId("array-state").textContent = step.tablica === null ? ABSENT[step.absent.tablica] : "";
}

// While the question whether another pass follows waits, the flag that
// holds its answer is not shown.
function drawValues(state, step) {
  const question = asked(state);
  const flag =
    question?.kind === "another-pass" && answer(state) === undefined ? (run(state).model.sort?.flag ?? null) : null;
  for (const [name, shownValue] of drawn.values) {
    const value = step.variables[name];
    if (name === flag) {
      shownValue.textContent = PAGE.hiddenValue;
      shownValue.className = "kept";
      continue;
    }
    shownValue.textContent = value === null ? ABSENT[step.absent[name]] : shown(value);
    shownValue.className = value === null ? "unset" : typeof value === "boolean" ? String(value) : "";
  }
}

// The step at which each fault of the run was first found, by its text.
function foundAt(entry) {
  const found = new Map();
  stepsOf(entry).forEach((step, k) => {
    for (const fault of step.faults) if (!found.has(fault.text)) found.set(fault.text, k);
  });
  return found;
}

// A fault stays above the sentence from its step to the last, which does
// not repeat it; after its step it links back to it.
function drawFaults(state, step) {
  const fault = byId("fault");
  const key = JSON.stringify([state.shown, state.step]);
  fault.hidden = step.faults.length === 0;
  if (drawn.faults === key) return;
  drawn.faults = key;
  fault.replaceChildren();
  step.faults.forEach((one, n) => {
    const at = drawn.found.get(one.text);
    if (n > 0) fault.append(" ");
    fault.append(element("span", "said", one.text), ".");
    if (at === state.step) return;
    const link = element("a", "back", PAGE.faultBack(at + 1));
    link.href = address(state, at);
    fault.append(" ", link, ".");
  });
}

export function drawStep(state) {
  const entry = run(state);
  const step = stepsOf(entry)[state.step];
  if (drawn.entry !== entry) {
    drawn.entry = entry;
    drawn.frame = null;
    list.replaceChildren();
    drawn.cells = cellsOf(entry);
    list.append(...drawn.cells.map(({ cell }) => cell));
    drawn.found = foundAt(entry);
  }
  const frame = JSON.stringify([...step.callers.map((caller) => caller.function), step.function]);
  if (drawn.frame !== frame) {
    drawn.frame = frame;
    drawn.values = valuesOf(step);
  }
  // The cells in their places would tell a harder question's answer.
  drawCells(entry, step, harderWaits(state) ? 0 : step.finished);
  drawValues(state, step);
  drawFaults(state, step);
  byId("counts").textContent = closing(...step.counts);
  byId("console").textContent = step.console;
  const status = byId("status");
  status.hidden = state.step !== total(state) - 1;
  status.textContent = entry.stopped ? PAGE.cutOff : PAGE.ended(entry.status);
  byId("note").textContent = toldAt(state).note;
}
