// The questions' mode: each question waits at its step until it is
// answered, an answer once given stays, and the verdict gives the reason
// from the recording. Here the answer is judged, and the question, the
// verdict, the score and the summary at the end are drawn.
import { PAGE } from "../words.mjs";
import { element } from "./code.mjs";
import { questionAt } from "./runs.mjs";
import { address, answer, asked, given, go, keep, run, total } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const panel = byId("question");
const boxes = byId("array-boxes");
const summary = byId("summary");
// What is drawn now: the run whose boxes are there, what they were last
// filled for, and the summary's text.
const drawn = { entry: null, filled: "", summary: "" };

export const byArray = (question) => question.kind === "array-after-pass";

// The question that waits at the current step, for the live region.
export function waiting(state) {
  const question = asked(state);
  return question && answer(state) === undefined ? PAGE.waiting(question.ask) : "";
}

// Judges the answer given to the current question against the recording,
// keeps it with its verdict, and goes on; false where nothing waits for it.
export function answered(state, values) {
  const question = asked(state);
  if (!question || answer(state) !== undefined) return false;
  const right = JSON.stringify(values) === JSON.stringify(question.answer);
  let said = PAGE.verdict(right, question.reason);
  if (byArray(question) && !right) said += PAGE.difference(values.findIndex((v, i) => v !== question.answer[i]));
  keep(state, { right, given: values, said });
  go(state, state.step + 1);
  state.said = { text: said + waiting(state) };
  return true;
}

// The boxes for the array after a pass, one for each cell.
function boxesOf(entry) {
  return Array.from({ length: entry.size }, (_, i) => {
    const label = element("label", "box");
    const box = element("input");
    box.type = "text";
    box.inputMode = "numeric";
    box.autocomplete = "off";
    box.setAttribute("aria-label", PAGE.box(i));
    label.append(element("span", "index", `[${i}]`), box);
    return label;
  });
}

// A question's verdict shows at its step, and at the step after it, to
// which answering goes on, there as the previous question's where another
// waits.
function verdict(state, question, found) {
  if (state.warning) return state.warning;
  if (found) return found.said;
  const last = questionAt(run(state), state.step - 1) && answer(state, state.step - 1);
  if (!last) return "";
  return question ? PAGE.earlier(last.said) : last.said;
}

const scored = (all) => PAGE.score(all.filter(([, one]) => one.right).length, all.length);

function drawSummary(state) {
  const all = given(state);
  const missed = all.filter(([, one]) => !one.right);
  const hidden = !state.asking || state.step !== total(state) - 1 || all.length === 0;
  const key = hidden ? "" : JSON.stringify([state.shown, all.map(([step, one]) => [step, one.said])]);
  summary.hidden = hidden;
  if (key === drawn.summary) return;
  drawn.summary = key;
  summary.replaceChildren();
  if (hidden) return;
  summary.appendChild(element("h2", "", PAGE.summaryTitle));
  summary.appendChild(element("p", "", PAGE.summary(scored(all), missed.length > 0)));
  if (!missed.length) return;
  const list = element("ul");
  for (const [step, one] of missed) {
    const item = element("li");
    const link = element("a", "", PAGE.missed(step + 1, questionAt(run(state), step).ask));
    link.href = address(state, step, true);
    item.append(link, ` ${one.said}`);
    list.appendChild(item);
  }
  summary.appendChild(list);
}

export function drawQuestions(state) {
  const entry = run(state);
  if (drawn.entry !== entry) {
    drawn.entry = entry;
    drawn.filled = "";
    boxes.replaceChildren(...boxesOf(entry));
  }
  const question = asked(state);
  const found = question && answer(state);
  panel.hidden = !state.asking;
  const score = byId("score");
  score.hidden = !state.asking;
  score.textContent = scored(given(state));
  byId("asked").textContent = question ? question.ask : "";
  byId("asked").hidden = !question;
  byId("yes-no").hidden = !question || byArray(question);
  byId("array-answer").hidden = !question || !byArray(question);
  for (const control of panel.querySelectorAll("button, input")) control.disabled = Boolean(found);
  // The boxes are filled anew for another question of the array, or for
  // its answer, and otherwise keep what was typed.
  const filled = question && byArray(question) ? JSON.stringify([state.step, found?.given ?? null]) : "";
  if (filled !== "" && filled !== drawn.filled) {
    boxes.querySelectorAll("input").forEach((box, i) => {
      box.value = found ? String(found.given[i]) : "";
    });
  }
  drawn.filled = filled;
  byId("verdict").textContent = verdict(state, question, found);
  byId("prompt").hidden = !question || Boolean(found);
  drawSummary(state);
}
