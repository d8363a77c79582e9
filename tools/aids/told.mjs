// What the page shows of a run, with its words: each step as the model's
// timeline gives it, every fault found by then with the line it is about,
// its sentence and brief in words, and the questions of the questions' mode
// with what they ask and why the answer is so. The tools' "shown" view is
// this, for the tests to hold the page to.
import { faultLine, questions, timeline } from "./model.mjs";
import { ask, brief, flagged, note, reason } from "./words.mjs";

export function told(run) {
  const roles = run.roles;
  const shown = timeline(run);
  const steps = shown.map(({ faults, facts, ...data }, k) => {
    // A fault stays told from its step to the last.
    const found = [...facts.standing, ...faults].map(({ fault }) => fault);
    return {
      ...data,
      faults: found.map((fault) => ({ text: flagged(fault, roles), line: faultLine(run, fault) })),
      note: note(k + 1, shown.length, facts, roles),
      brief: brief(facts, roles, k === shown.length - 1),
    };
  });
  const asked = questions(run).map((q) => ({
    step: q.step,
    kind: q.kind,
    answer: q.answer,
    ask: ask(q, roles),
    reason: reason(q, roles),
  }));
  return { steps, questions: asked };
}
