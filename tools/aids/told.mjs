// What the page shows of a run, with its words: each step as the model's
// timeline gives it, every fault found by then with the line it is about,
// its sentence and brief in words (and, where the question whether another
// pass follows waits, both without the flag's value), and the questions of
// the questions' mode with what they ask and why the answer is so. The tools' "shown" view is
// this, for the tests to hold the page to.
import { faultLine, questions, stepsShown } from "./model.mjs";
import { ask, brief, flagged, note, reason } from "./words.mjs";

// The facts with the flag's values left out, or null where none tells one.
function veiled(facts) {
  const events = facts.past?.events ?? [];
  if (!events.some((e) => e.event === "flag")) return null;
  const hidden = events.map((e) => (e.event === "flag" ? { event: "veiled", name: e.name } : e));
  return { ...facts, past: { ...facts.past, events: hidden } };
}

export function told(run) {
  const roles = run.roles;
  const shown = stepsShown(run);
  const steps = shown.map(({ step: { faults, ...data }, facts }, k) => {
    // A fault stays told from its step to the last.
    const found = [...run.faults.filter((f) => f.step < k), ...faults.map(({ fault }) => fault)];
    // A run has up to 1000 steps and the page shows one at a time: each
    // step's facts, sentence and brief are worked out when first read, and
    // kept.
    const said = {};
    return {
      ...data,
      faults: found.map((fault) => ({ text: flagged(fault, roles), line: faultLine(run, fault) })),
      get note() {
        return (said.note ??= note(k + 1, shown.length, facts(), roles));
      },
      get brief() {
        return (said.brief ??= brief(facts(), roles, k === shown.length - 1));
      },
    };
  });
  const asked = questions(run).map((q) => ({
    step: q.step,
    kind: q.kind,
    answer: q.answer,
    pass: q.pass,
    ...(q.after === undefined ? {} : { after: q.after }),
    ask: ask(q, roles),
    reason: reason(q, roles),
  }));
  // While the question whether another pass follows waits, the sentence
  // does not tell the flag's value that answers it.
  for (const q of asked.filter((one) => one.kind === "another-pass")) {
    const facts = veiled(shown[q.step].facts());
    if (facts !== null) {
      const last = q.step === shown.length - 1;
      steps[q.step].veiled = { note: note(q.step + 1, shown.length, facts, roles), brief: brief(facts, roles, last) };
    }
  }
  return { steps, questions: asked };
}
