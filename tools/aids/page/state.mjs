// The page's one state, what follows from it, the moves between steps, and
// the address, which is read and written here alone.
import { PAGE } from "../words.mjs";
import { questionById, questionsOf, stepsOf } from "./runs.mjs";

// Everything that the page shows follows from this; the handlers change it
// and nothing else, and the page draws it again after each change.
export function created(runs, speed) {
  return {
    runs,
    // The run shown, by index, and its step, from 0; -1 before the first.
    shown: 0,
    step: -1,
    asking: false,
    // Answers by run and step, each {right, given, said}.
    answers: new Map(),
    playing: false,
    speed,
    // What the live region says, a new object each time it is to say it.
    said: { text: "" },
    // Why a file was not opened, or "".
    refusal: "",
    // For the drawing after one change alone: "onward", the control to
    // go on with, or {box}, a box of the array's answer.
    focus: null,
    // For the drawing after one change alone: what the verdict says in
    // place of the answer's.
    warning: "",
    // The learner's name, for the result to hand in.
    learner: "",
    // Whether the list of the page's keys is open.
    help: false,
    more: false,
  };
}

export const run = (state) => state.runs[state.shown];
export const total = (state) => stepsOf(run(state)).length;
const key = (entry, question) => `${entry.name}:${question.id}`;

// The answer given to question, of the run shown or of entry, or undefined.
export function answerOf(state, question, entry = run(state)) {
  return state.answers.get(key(entry, question));
}

const easy = (question) => question.after === undefined;

// The questions that the run asks the learner, in order: every easier one,
// and the harder ones of a pass where each easier one of the pass before
// was answered right; how many passes the sort takes, only the first time
// that it is due.
export function due(state, entry = run(state)) {
  const all = questionsOf(entry);
  const earned = new Map();
  for (const q of all.filter(easy)) {
    earned.set(q.pass, (earned.get(q.pass) ?? true) && answerOf(state, q, entry)?.right === true);
  }
  let counted = false;
  return all.filter((q) => {
    if (easy(q)) return true;
    if (!earned.get(q.after) || (q.kind === "passes-needed" && counted)) return false;
    counted ||= q.kind === "passes-needed";
    return true;
  });
}

// The question of the current step: the first there not answered yet, or,
// where each is answered, the last; undefined where none is asked.
function atStep(state) {
  const here = due(state).filter((q) => q.step === state.step);
  return here.find((q) => answerOf(state, q) === undefined) ?? here[here.length - 1];
}

// The question asked at the current step, in the questions' mode.
export function asked(state) {
  return state.asking ? atStep(state) : undefined;
}

// The answer to the question of the current step, or undefined.
export function answer(state) {
  const question = asked(state);
  return question && answerOf(state, question);
}

export function keep(state, judged) {
  state.answers.set(key(run(state), asked(state)), judged);
}

// The questions answered in the run shown, or in the run entry, each
// [question, answer], in order.
export function given(state, entry = run(state)) {
  return due(state, entry).flatMap((q) => {
    const one = answerOf(state, q, entry);
    return one === undefined ? [] : [[q, one]];
  });
}

// The question answered just before the current one, where it was asked at
// this step or the one before, with its answer: [question, answer] or null.
export function previous(state) {
  const all = due(state);
  const now = asked(state);
  const waits = now !== undefined && answerOf(state, now) === undefined;
  const before = waits ? all[all.indexOf(now) - 1] : all.findLast((q) => q.step === state.step - 1);
  const one = before && answerOf(state, before);
  return one && before.step >= state.step - 1 && !(now && !waits) ? [before, one] : null;
}

// Whether a question waits for its answer at the current step: it holds
// every way on.
export function held(state) {
  return asked(state) !== undefined && answer(state) === undefined;
}

// The step of the kind's mark ("comparison" or "pass") before (way -1) or
// after (way 1) the current one, or null where there is none.
export function jump(state, kind, way) {
  const marks = kind === "comparison" ? run(state).comparisons : run(state).passes;
  const found = way > 0 ? marks.find((k) => k > state.step) : marks.findLast((k) => k < state.step);
  return found ?? null;
}

// The first question of the run shown not answered before step k, or
// undefined.
export function unanswered(state, k) {
  return due(state).find((q) => q.step < k && answerOf(state, q) === undefined);
}

// Goes to step k, or as near as there is. In the questions' mode, going on
// goes no further than the first question not answered, even one left
// behind with the mode off, so that none is skipped.
export function go(state, k) {
  let step = Math.min(Math.max(k, 0), total(state) - 1);
  if (state.asking && step > state.step) {
    const waiting = unanswered(state, step);
    if (waiting) step = waiting.step;
  }
  state.step = step;
}

// Shows run number index from step on: from its first step where it was
// not shown.
export function switched(state, index, step = 0) {
  if (state.shown !== index) {
    state.shown = index;
    state.step = -1;
  }
  go(state, step);
}

// The address of a step: the run where it is not the first, the step, and
// the questions' mode where it is on.
export function address(state, step = state.step, asking = state.asking) {
  const parts = state.shown === 0 ? [] : [`dane=${run(state).name}`];
  parts.push(`krok=${step + 1}`);
  if (asking) parts.push("tryb=pytania");
  return `#${parts.join("&")}`;
}

// What the address asks for: {run, step, asking}, step null where it names
// none; null for an address that is not one of the page's.
export function read(state) {
  const found = { run: 0, step: null, asking: false };
  for (const part of location.hash.replace(/^#/, "").split("&")) {
    const [name, value] = part.split("=");
    const index = state.runs.findIndex((one) => one.name === value);
    if (name === "krok" && /^\d+$/.test(value)) found.step = Number(value) - 1;
    else if (name === "tryb" && value === "pytania") found.asking = true;
    else if (name === "dane" && index >= 0) found.run = index;
    else if (part !== "") return null;
  }
  return found;
}

export function write(state) {
  const hash = address(state);
  if (location.hash !== hash) history.replaceState(null, "", hash);
}

// The answers last in the browser's storage on this computer, for each page
// file and run (by its name and numbers), and the learner's name for the
// page file, until they are forgotten; a browser that keeps nothing keeps
// them for the open page alone.
// A run opened from the disk is known by its file and numbers, whatever
// its place among the runs opened.
const place = (entry) => `sortowanie:${location.pathname}:${entry.file ? PAGE.fileRun : entry.name}:${entry.label}`;
const namePlace = () => `sortowanie:${location.pathname}:imię`;

function stored(key) {
  try {
    return JSON.parse(localStorage.getItem(key) ?? "null");
  } catch {
    return null;
  }
}

function put(key, value) {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, JSON.stringify(value));
  } catch {
    // Storage refused or full: the answers stay in the open page.
  }
}

const judgedShape = (one) =>
  one !== null && typeof one === "object" && typeof one.right === "boolean" && typeof one.said === "string";

// Takes back what storage keeps of a run's answers, to the questions it
// still has.
export function recalledRun(state, entry) {
  const kept = stored(place(entry));
  if (!Array.isArray(kept)) return;
  for (const [id, one] of kept) {
    const question = questionById(entry, id);
    if (question && judgedShape(one)) state.answers.set(key(entry, question), one);
  }
}

// Takes back each run's answers and the learner's name.
export function recalled(state) {
  for (const entry of state.runs) recalledRun(state, entry);
  const name = stored(namePlace());
  if (typeof name === "string") state.learner = name;
}

// Keeps the run shown's answers and the learner's name.
export function kept(state) {
  const answers = given(state).map(([q, one]) => [q.id, one]);
  put(place(run(state)), answers.length ? answers : null);
  put(namePlace(), state.learner || null);
}

// Every answer forgotten, in the page and in storage.
export function forgotten(state) {
  for (const entry of state.runs) put(place(entry), null);
  state.answers.clear();
}
