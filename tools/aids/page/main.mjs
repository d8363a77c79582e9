// The page's script: the runs' recordings rebuilt from the page's data and
// worked out by the same model and words as the tools, one state, and one
// render of it after every change.
import { PAGE, about } from "../words.mjs";
import { drawCode, reveal } from "./code.mjs";
import { clock, drawControls, refocus, wire } from "./controls.mjs";
import { wireOwn } from "./own.mjs";
import { drawPanel, wirePanel } from "./panel.mjs";
import { drawQuestions, greet, wireResult } from "./questions.mjs";
import { prepared, unpacked } from "./runs.mjs";
import { created, kept, read, recalled, switched, write } from "./state.mjs";
import { drawStep } from "./step.mjs";

// The page's data is text: none of it is ever markup.
const held = JSON.parse(document.getElementById("recording").textContent);
const first = unpacked(held.runs[0]);
// The other runs of a page are of the first's source built with other
// numbers, which their lines tell apart.
const runs = held.runs.map((one, n) =>
  prepared(one.name, n === 0 ? first : unpacked(one, first), (model) => ({
    label: PAGE.label(one.name, model.first),
    about: n === 0 ? about(model) : about(model, first.source),
  })),
);
const current = created(runs, Number(document.getElementById("speed").value));
const live = document.getElementById("told");
// What was last said and revealed, so that each is done once for each
// change that asks for it.
const done = { said: null, revealed: "" };

function render(state) {
  const focused = document.activeElement;
  const line = drawCode(state);
  drawStep(state);
  drawControls(state);
  drawQuestions(state);
  drawPanel(state);
  if (done.said !== state.said) {
    done.said = state.said;
    live.textContent = state.said.text;
  }
  const at = `${state.shown}:${state.step}`;
  if (at !== done.revealed) {
    done.revealed = at;
    reveal(line);
  }
  refocus(state, focused);
  greet();
}

// Every handler changes the state through this alone.
function update(change) {
  current.focus = null;
  current.warning = "";
  change(current);
  render(current);
  write(current);
  kept(current);
  clock(current, update);
}

// The page brings the step into view itself, a reload too.
history.scrollRestoration = "manual";
// Without the script the page shows the source as plain text and none of
// the controls, which cannot work then.
for (const part of document.querySelectorAll("[data-steps]")) part.hidden = false;
wire(current, update);
wirePanel(update);
wireOwn(runs[0], update);
wireResult(current, update);
recalled(current);
const opening = read(current) ?? { run: 0, step: null, asking: false };
update((changed) => {
  changed.asking = opening.asking;
  switched(changed, opening.run, opening.step ?? 0);
});
