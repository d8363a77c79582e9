// The runs panel: what the run shown is, the chooser of runs and the table
// that compares their work on a page of several, and a recording opened
// from the disk as one more run, or the one line that says why it was not.
import { PAGE, about } from "../words.mjs";
import { element } from "./code.mjs";
import { waiting } from "./questions.mjs";
import { opened, prepared, stepsOf, tooBig } from "./runs.mjs";
import { recalledRun, run, switched } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const chooser = byId("run");
const picker = byId("file");
// How many runs the chooser and the table were drawn for.
const drawn = { count: 0 };

// Each run's row links to its first step; a bar of nought has no length.
function rows(runs) {
  const most = [0, 1, 2].map((i) => Math.max(1, ...runs.map((one) => one.totals[i])));
  return runs.map((one) => {
    const row = element("tr");
    const name = element("th");
    name.scope = "row";
    const link = element("a", "", one.label);
    link.href = `#dane=${one.name}&krok=1`;
    name.appendChild(link);
    row.appendChild(name);
    one.totals.forEach((n, i) => {
      const cell = element("td");
      const bar = element("span", n === 0 ? "amount none" : "amount");
      bar.style.width = `calc((100% - 3em) * ${n / most[i]})`;
      cell.append(bar, element("span", "tally", String(n)));
      row.appendChild(cell);
    });
    return row;
  });
}

export function drawPanel(state) {
  byId("about").textContent = run(state).about;
  if (drawn.count !== state.runs.length) {
    drawn.count = state.runs.length;
    chooser.replaceChildren(
      ...state.runs.map((one) => {
        const option = element("option", "", one.label);
        option.value = one.name;
        return option;
      }),
    );
    byId("work").replaceChildren(...rows(state.runs));
  }
  chooser.value = run(state).name;
  // The run shown is named in its row, in words as well as by its mark.
  [...byId("work").rows].forEach((row, i) => {
    const shown = i === state.shown;
    row.classList.toggle("shown", shown);
    if (shown) row.setAttribute("aria-current", "true");
    else row.removeAttribute("aria-current");
    const said = row.querySelector(".now");
    if (shown && !said) row.cells[0].appendChild(element("span", "now", ` (${PAGE.workShown})`));
    if (!shown && said) said.remove();
  });
  byId("runs").hidden = byId("compared").hidden = state.runs.length < 2;
  const refused = byId("refused");
  refused.hidden = state.refusal === "";
  refused.textContent = state.refusal;
}

// Shows run number index from its first step, and says which it is.
export function shownFirst(state, index) {
  state.playing = false;
  switched(state, index);
  state.said = { text: PAGE.switched(run(state).label, stepsOf(run(state))[state.step].brief) + waiting(state) };
}

// A name for the address, from base, that no run of the page has yet.
export function unused(state, base) {
  const taken = new Set(state.runs.map((one) => one.name));
  let n = 1;
  while (taken.has(n === 1 ? base : `${base}${n}`)) n += 1;
  return n === 1 ? base : `${base}${n}`;
}

function refuse(state, file, [what, step, limit]) {
  state.refusal = PAGE.refused(file, what, step, limit);
  state.said = { text: state.refusal };
}

// The file read, {recording} or {refused}, as a run of the page; a
// recording that the model cannot follow is refused as well.
function added(state, file, found) {
  if (found.refused) return refuse(state, file, found.refused);
  let entry;
  try {
    entry = prepared(unused(state, PAGE.fileRun), found.recording, (model) => ({
      label: PAGE.fileLabel(file, model.first),
      about: about(model),
      file: true,
    }));
    stepsOf(entry);
  } catch {
    return refuse(state, file, ["model", null, null]);
  }
  state.runs.push(entry);
  recalledRun(state, entry);
  state.refusal = "";
  shownFirst(state, state.runs.length - 1);
}

// Reads the file chosen on the learner's own machine; nothing leaves it.
function reading(file, done) {
  const big = tooBig(file.size);
  if (big !== null) return done({ refused: big });
  const reader = new FileReader();
  reader.addEventListener("load", () => done(opened(String(reader.result))));
  reader.addEventListener("error", () => done({ refused: ["read", null, null] }));
  reader.readAsText(file, "utf-8");
}

export function wirePanel(update) {
  chooser.addEventListener("change", () =>
    update((state) =>
      shownFirst(
        state,
        state.runs.findIndex((one) => one.name === chooser.value),
      ),
    ),
  );
  picker.addEventListener("change", () => {
    const [file] = picker.files;
    if (file === undefined) return;
    // The same file chosen again is read again.
    picker.value = "";
    reading(file, (found) => update((state) => added(state, file.name, found)));
  });
}
