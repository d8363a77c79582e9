// What the page shows of a run, with its words: each step as the model's
// timeline gives it, its faults, sentence and brief in words, and the
// questions of the questions' mode with what they ask and why the answer is
// so. The tools' "shown" view is this, for the tests to hold the page to.
import { questions, timeline } from "./model.mjs";
import { ask, brief, fault, note, reason } from "./words.mjs";

export function told(run) {
  const shown = timeline(run);
  const steps = shown.map(({ faults, facts, ...data }, k) => ({
    ...data,
    faults: faults.map((found) => ({ text: fault(found.fault), line: found.line })),
    note: note(k + 1, shown.length, facts),
    brief: brief(facts),
  }));
  const asked = questions(run).map((q) => ({
    step: q.step,
    kind: q.kind,
    answer: q.answer,
    ask: ask(q),
    reason: reason(q),
  }));
  return { steps, questions: asked };
}
