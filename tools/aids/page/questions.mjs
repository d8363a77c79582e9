// The questions' mode: each question waits at its step until it is
// answered, an answer once given stays, and the verdict gives the reason
// from the recording. Here the answer is judged, and the question, the
// verdict, the score and the summary at the end are drawn.
import { PAGE } from "../words.mjs";
import { element } from "./code.mjs";
import { questionsOf, stepsOf } from "./runs.mjs";
import { address, answer, answerOf, asked, due, forgotten, given, go, keep, previous, run, total } from "./state.mjs";

const byId = (id) => document.getElementById(id);
const panel = byId("question");
const boxes = byId("array-boxes");
const summary = byId("summary");
const body = byId("summary-body");
const learner = byId("learner");
const number = byId("number-box");
const result = byId("result");
const handed = byId("handed");
// What is drawn now: the run whose boxes are there, what they were last
// filled for, the summary's text and whether it is new, and the wrong
// array compared.
const drawn = { entry: null, filled: "", summary: "", arrived: false, compared: "" };

export const byArray = (question) => question.kind === "array-after-pass";
export const byNumber = (question) => question.after !== undefined;
export const byYesNo = (question) => !byArray(question) && !byNumber(question);

// Whether a harder question waits: the cells already in their places would
// tell its answer, and are not marked until it is given.
export const harderWaits = (state) => {
  const question = asked(state);
  return question !== undefined && byNumber(question) && answer(state) === undefined;
};

// The step's sentence and brief, told without the flag's value while the
// question whether another pass follows waits.
export function toldAt(state) {
  const step = stepsOf(run(state))[state.step];
  const question = asked(state);
  const hides = question?.kind === "another-pass" && answer(state) === undefined;
  return hides && step.veiled ? step.veiled : step;
}

// The first control of the question that waits, for the focus to go on to.
export function firstControl(state) {
  const question = asked(state);
  if (!question || answer(state) !== undefined) return null;
  if (byArray(question)) return boxes.querySelector("input");
  return byNumber(question) ? number : byId("yes");
}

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
  // Another question of the same step waits where it has one.
  if (answer(state) !== undefined) go(state, state.step + 1);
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

// A question's verdict shows at its step, and where answering goes on to,
// the next question of the step or the step after it, there as the
// previous question's where another waits: {said, right, question} of the
// answer it is about, or null.
function judged(state, question, found) {
  if (found) return { said: found.said, right: found.right, question };
  const before = previous(state);
  if (before === null) return null;
  const [asked, last] = before;
  return { said: question ? PAGE.earlier(last.said) : last.said, right: last.right, question: asked };
}

// Right and wrong told apart by a sign and a colour as well as by words.
function drawVerdict(state, question, found) {
  const shown = byId("verdict");
  const about = state.warning ? null : judged(state, question, found);
  shown.classList.toggle("right", about?.right === true);
  shown.classList.toggle("wrong", about?.right === false);
  if (state.warning || about === null) {
    shown.textContent = state.warning;
  } else {
    const sign = element("span", "sign", about.right ? PAGE.rightSign : PAGE.wrongSign);
    sign.setAttribute("aria-hidden", "true");
    shown.replaceChildren(sign, about.said);
  }
  drawCompared(state, about);
}

// A wrong array: what was typed beside what was right, the cells that
// differ marked, and one hint of why, by the way the run sorts.
function drawCompared(state, about) {
  const box = byId("compared-answer");
  const asked = about && !about.right ? about.question : undefined;
  const key = asked && byArray(asked) ? JSON.stringify([state.shown, asked.id]) : "";
  box.hidden = key === "";
  if (key === drawn.compared) return;
  drawn.compared = key;
  box.replaceChildren();
  if (key === "") return;
  const typed = answerOf(state, asked).given;
  for (const [label, values] of [
    [PAGE.typed, typed],
    [PAGE.rightArray, asked.answer],
  ]) {
    const row = element("div", "row");
    row.appendChild(element("span", "label", label));
    values.forEach((value, i) => {
      const cell = element("span", "cell", String(value));
      if (typed[i] !== asked.answer[i]) cell.classList.add("differs");
      row.appendChild(cell);
    });
    box.appendChild(row);
  }
  const order = orderOf(run(state));
  if (order) box.appendChild(element("p", "why", PAGE.passHint(order)));
}

// "ascending" or "descending", by the run's last array, or "" where it is
// neither.
function orderOf(entry) {
  const last = stepsOf(entry).findLast((step) => step.tablica !== null)?.tablica ?? [];
  const by = (holds) => last.every((v, i) => i === 0 || holds(last[i - 1], v));
  if (by((a, b) => a <= b)) return "ascending";
  return by((a, b) => a >= b) ? "descending" : "";
}

const scored = (all) => PAGE.score(all.filter(([, one]) => one.right).length, all.length);

// The questions answered wrong or not at all, each [question, answer or
// undefined], in order.
const missedIn = (state, entry = run(state)) =>
  due(state, entry)
    .map((q) => [q, answerOf(state, q, entry)])
    .filter(([, one]) => !one?.right);

// The summary, at the last step: the score, and each question answered
// wrong or left without an answer, linked to its step. Shown anew, it is to
// be brought into view with the focus on its heading.
function drawSummary(state) {
  const all = given(state);
  const missed = missedIn(state).map(([q, one]) => [q, one?.said ?? PAGE.notAnswered]);
  const hidden = !state.asking || state.step !== total(state) - 1 || all.length === 0;
  const key = hidden ? "" : JSON.stringify([state.shown, missed.map(([q, said]) => [q.id, said]), all.length]);
  summary.hidden = hidden;
  if (key === drawn.summary) return;
  drawn.summary = key;
  drawn.arrived = !hidden;
  body.replaceChildren();
  if (hidden) return;
  body.appendChild(element("p", "", PAGE.summary(scored(all), missed.length > 0)));
  if (!missed.length) return;
  const list = element("ul");
  for (const [question, said] of missed) {
    const item = element("li");
    const link = element("a", "", PAGE.missed(question.step + 1, question.ask));
    link.href = address(state, question.step, true);
    item.append(link, ` ${said}`);
    list.appendChild(item);
  }
  body.appendChild(list);
}

// After the drawing: the summary just shown comes up to just below the
// bar, where the bar stays at the top, the focus on its heading.
export function greet() {
  if (!drawn.arrived) return;
  drawn.arrived = false;
  const bar = document.querySelector(".bar");
  const top = getComputedStyle(bar).position === "sticky" ? bar.getBoundingClientRect().bottom : 0;
  window.scrollBy(0, summary.getBoundingClientRect().top - top - 8);
  byId("summary-title").focus({ preventScroll: true });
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
  score.textContent = scored(given(state));
  // A run with no whole pass asks nothing, and the mode says so.
  const none = state.asking && questionsOf(entry).length === 0;
  byId("asked").textContent = question ? question.ask : none ? PAGE.noQuestions : "";
  byId("asked").hidden = !question && !none;
  score.hidden = !state.asking || none;
  byId("yes-no").hidden = !question || !byYesNo(question);
  byId("array-answer").hidden = !question || !byArray(question);
  byId("number-answer").hidden = !question || !byNumber(question);
  for (const control of panel.querySelectorAll("button, input")) control.disabled = Boolean(found);
  // The boxes are filled anew for another question of the array, or for
  // its answer, and otherwise keep what was typed.
  const filled = question && !byYesNo(question) ? JSON.stringify([question.id, found?.given ?? null]) : "";
  if (filled !== "" && filled !== drawn.filled && byArray(question)) {
    boxes.querySelectorAll("input").forEach((box, i) => {
      box.value = found ? String(found.given[i]) : "";
    });
  } else if (filled !== "" && filled !== drawn.filled) {
    number.value = found ? String(found.given) : "";
  }
  drawn.filled = filled;
  drawVerdict(state, question, found);
  byId("prompt").hidden = !question || Boolean(found);
  drawSummary(state);
  if (document.activeElement !== learner) learner.value = state.learner;
}

const answerShown = (value) => {
  if (Array.isArray(value)) return value.join(" ");
  if (typeof value === "number") return String(value);
  return value ? PAGE.resultYes : PAGE.resultNo;
};

// The result to hand in, as plain text: the name, the date and time, and
// for each run answered in, its score, and each question answered wrong
// or not yet, with the answer given and the right one.
export function handedIn(state, when) {
  const lines = [PAGE.resultTitle, PAGE.resultName(state.learner.trim()), PAGE.resultDate(when)];
  for (const entry of state.runs) {
    const all = given(state, entry);
    if (!all.length) continue;
    lines.push("", PAGE.resultRun(entry.label, all.filter(([, one]) => one.right).length, all.length));
    for (const [question, one] of missedIn(state, entry)) {
      const typed = one ? answerShown(one.given) : PAGE.resultNone;
      lines.push(PAGE.resultMissed(question.step + 1, question.ask, typed, answerShown(question.answer)));
    }
  }
  return `${lines.join("\n")}\n`;
}

const now = () => new Date().toLocaleString("pl-PL", { dateStyle: "long", timeStyle: "short" });

// The result printed as a page of its own: the page shows it alone while
// the browser prints.
function printed(state) {
  result.textContent = handedIn(state, now());
  document.body.classList.add("printing");
  try {
    window.print();
  } finally {
    document.body.classList.remove("printing");
  }
}

// The result copied; where the browser does not let the page copy, it is
// shown selected for the learner to copy.
async function copied(state, update) {
  const text = handedIn(state, now());
  result.textContent = text;
  let done = true;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    done = false;
  }
  result.classList.toggle("shown", !done);
  if (!done) getSelection().selectAllChildren(result);
  update((changed) => {
    changed.said = { text: done ? PAGE.copied : PAGE.copyByHand };
  });
  handed.textContent = done ? PAGE.copied : PAGE.copyByHand;
}

export function wireResult(state, update) {
  learner.addEventListener("input", () =>
    update((changed) => {
      changed.learner = learner.value;
    }),
  );
  byId("print-result").addEventListener("click", () => printed(state));
  byId("copy-result").addEventListener("click", () => copied(state, update));
  byId("restart").addEventListener("click", () =>
    update((changed) => {
      forgotten(changed);
      changed.step = 0;
      handed.textContent = "";
      result.classList.remove("shown");
      changed.said = { text: PAGE.restarted };
    }),
  );
}
