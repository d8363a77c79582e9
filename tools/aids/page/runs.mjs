// The runs as the page carries them: each run's recording, packed small, and
// a recording that the learner opens from the disk, checked before the model
// sees it. The builder packs with these functions under node, the page
// unpacks with them, so the two cannot disagree on the shape.
import { Run } from "../model.mjs";
import { pieces } from "../source.mjs";
import { told } from "../told.mjs";

// A value repeated from one step to the next is held once, with how many
// steps it lasts: [value, count, value, count...].
function squeezed(values) {
  const held = [];
  for (const value of values) {
    const last = held.length - 2;
    if (last >= 0 && same(held[last], value)) held[last + 1] += 1;
    else held.push(value, 1);
  }
  return held;
}

function stretched(held) {
  const values = [];
  for (let n = 0; n < held.length; n += 2) {
    for (let k = 0; k < held[n + 1]; k++) values.push(held[n]);
  }
  return values;
}

function same(a, b) {
  return a === b || (Array.isArray(a) && Array.isArray(b) && JSON.stringify(a) === JSON.stringify(b));
}

// The steps at which a variable is in scope, as [start, stop, start, stop...].
function spans(steps, name) {
  const found = [];
  steps.forEach((step, k) => {
    if (!Object.hasOwn(step.variables, name)) return;
    if (found.length && found[found.length - 1] === k) found[found.length - 1] = k + 1;
    else found.push(k, k + 1);
  });
  return found;
}

function inSpans(found, k) {
  for (let n = 0; n < found.length; n += 2) {
    if (k >= found[n] && k < found[n + 1]) return true;
  }
  return false;
}

// The variables as columns by name, in the order first seen; a step that
// lists them in another order keeps its own order beside them.
function columns(steps) {
  const names = [...new Set(steps.flatMap((step) => Object.keys(step.variables)))];
  const variables = names.map((name) => {
    const found = spans(steps, name);
    const values = steps.filter((step) => Object.hasOwn(step.variables, name)).map((step) => step.variables[name]);
    return [name, found, squeezed(values)];
  });
  const order = {};
  steps.forEach((step, k) => {
    const listed = Object.keys(step.variables);
    const usual = names.filter((name) => listed.includes(name));
    if (!same(listed, usual)) order[k] = listed;
  });
  return { variables, order };
}

// What a step holds besides its line, variables and written bytes, where
// the program was in a function of its own or read its input: the
// recording's keys in its order, and the others' values, a step a column.
const MORE = ["function", "views", "callers", "read"];

function more(steps) {
  const keys = squeezed(steps.map((step) => Object.keys(step).join(",")));
  const values = squeezed(steps.map((step) => MORE.filter((key) => Object.hasOwn(step, key)).map((key) => step[key])));
  return keys.length === 2 && keys[0] === "line,variables,written" ? null : { keys, values };
}

// One run as the page holds it. A page's later runs are of the first's
// main.cpp built with other numbers: where the first run's recording is
// given, the source goes by the first's name, and each line that is the same
// as the first's is null.
export function packed(name, recording, first = null) {
  const { steps } = recording;
  const lines = recording.lines.map((line, n) => (first !== null && first.lines[n] === line ? null : line));
  return {
    name,
    source: first === null ? recording.source : null,
    lines,
    output: recording.output,
    status: recording.status,
    stopped: recording.stopped,
    ...(Object.hasOwn(recording, "input") ? { input: recording.input } : {}),
    line: squeezed(steps.map((step) => step.line)),
    written: squeezed(steps.map((step) => step.written)),
    more: more(steps),
    ...columns(steps),
  };
}

// The recording again, as tools/record wrote it, key for key.
export function unpacked(held, first = null) {
  const lines = held.lines.map((line, n) => line ?? first.lines[n]);
  const line = stretched(held.line);
  const written = stretched(held.written);
  const values = held.variables.map(([name, found, squeezedValues]) => [name, found, stretched(squeezedValues)]);
  const taken = values.map(() => 0);
  const keys = held.more && stretched(held.more.keys).map((listed) => listed.split(","));
  const extra = held.more && stretched(held.more.values);
  const steps = line.map((at, k) => {
    const variables = {};
    values.forEach(([name, found, all], n) => {
      if (inSpans(found, k)) variables[name] = all[taken[n]++];
    });
    const order = held.order[k];
    const step = {
      line: at,
      variables: order ? Object.fromEntries(order.map((name) => [name, variables[name]])) : variables,
      written: written[k],
    };
    if (!keys) return step;
    const given = MORE.filter((key) => keys[k].includes(key));
    given.forEach((key, n) => (step[key] = extra[k][n]));
    return Object.fromEntries(keys[k].map((key) => [key, step[key]]));
  });
  const source = held.source ?? first.source;
  const input = Object.hasOwn(held, "input") ? { input: held.input } : {};
  return { source, lines, ...input, steps, output: held.output, status: held.status, stopped: held.stopped };
}

// What a recording may hold: tools/record stops after 1000 steps and records
// arrays of up to 64 cells; the lines and names are kept to sizes that no
// main.cpp comes near. A program that the page runs itself is a lesson's,
// no longer than program bytes.
export const LIMITS = {
  bytes: 8 * 1024 * 1024,
  steps: 1000,
  cells: 64,
  lines: 5000,
  width: 2000,
  variables: 200,
  program: 64 * 1024,
};
const LIMITED = { size: "bytes", lines: "lines", steps: "steps", variables: "variables", value: "cells" };
// A C++ name, as main's variables have; a pointer's is "*" and its name.
// JSON's own "__proto__" would not make a variable of an object.
const NAME = /^(?!__proto__$)\*?[A-Za-z_][A-Za-z0-9_]{0,99}$/;

const isNumber = (value) => Number.isSafeInteger(value);
const isScalar = (value) => isNumber(value) || typeof value === "boolean";
const isCount = (value) => isNumber(value) && value >= 0;
const isObject = (value) => typeof value === "object" && value !== null && !Array.isArray(value);
const hasKeys = (value, keys) => isObject(value) && same(Object.keys(value).sort(), [...keys].sort());

function isValue(value) {
  if (value === null || value === "nullptr" || isScalar(value)) return true;
  return Array.isArray(value) && value.length > 0 && value.length <= LIMITS.cells && value.every(isScalar);
}

// A way in which a file does not fit: [what, step or null, the limit it
// passed or null].
const wrong = (what, step = null) => [what, step, LIMITS[LIMITED[what]] ?? null];

// The first way in which a step does not fit, or null.
// A frame of a function that called the one stopped in.
const isFrame = (frame) =>
  hasKeys(frame, ["function", "line", "variables"]) &&
  NAME.test(frame.function) &&
  isNumber(frame.line) &&
  isObject(frame.variables) &&
  Object.entries(frame.variables).every(([name, value]) => NAME.test(name) && isValue(value));

function unfitMore(step, k, recording) {
  if (Object.hasOwn(step, "function") && !NAME.test(step.function)) return wrong("step", k);
  if (Object.hasOwn(step, "views") && !(isObject(step.views) && Object.values(step.views).every((v) => NAME.test(v))))
    return wrong("step", k);
  if (Object.hasOwn(step, "callers") && !(Array.isArray(step.callers) && step.callers.every(isFrame)))
    return wrong("step", k);
  if (Object.hasOwn(step, "read") && !(isCount(step.read) && step.read <= (recording.input ?? "").length))
    return wrong("step", k);
  return null;
}

function unfitStep(step, k, recording) {
  const known = ["line", "variables", "written"];
  if (!known.every((key) => Object.hasOwn(step, key))) return wrong("step", k);
  if (!Object.keys(step).every((key) => known.includes(key) || MORE.includes(key))) return wrong("step", k);
  const extra = unfitMore(step, k, recording);
  if (extra !== null) return extra;
  if (!isNumber(step.line) || step.line < 1 || step.line > recording.lines.length) return wrong("line", k);
  if (!isCount(step.written) || step.written > recording.output.length) return wrong("written", k);
  if (k > 0 && step.written < recording.steps[k - 1].written) return wrong("written", k);
  if (!isObject(step.variables) || Object.keys(step.variables).length > LIMITS.variables) return wrong("variables", k);
  if (!Object.keys(step.variables).every((name) => NAME.test(name))) return wrong("name", k);
  if (!Object.values(step.variables).every(isValue)) return wrong("value", k);
  return null;
}

function unfitStopped(stopped, recording) {
  if (stopped === null) return recording.status === null || !isNumber(recording.status);
  if (recording.status !== null) return true;
  if (hasKeys(stopped, ["why", "steps"])) return stopped.why !== "limit" || stopped.steps !== recording.steps.length;
  const undefinedBy = { zero: [], unset: ["name"], overflow: ["type"], shift: ["type"] };
  if (Object.hasOwn(undefinedBy, stopped.why) && hasKeys(stopped, ["why", "line", ...undefinedBy[stopped.why]])) {
    const told = undefinedBy[stopped.why].every((key) => typeof stopped[key] === "string" && stopped[key].length <= 80);
    return !(told && isNumber(stopped.line) && stopped.line >= 1 && stopped.line <= recording.lines.length);
  }
  if (!hasKeys(stopped, ["why", "line", "name", "index", "size"]) || stopped.why !== "outside") return true;
  const { line, name, index, size } = stopped;
  return !(
    isNumber(line) &&
    line >= 1 &&
    line <= recording.lines.length &&
    NAME.test(name) &&
    isNumber(index) &&
    isCount(size)
  );
}

// The first way in which a parsed file does not fit the recording's format,
// or null where it fits. The model takes it only then.
export function unfit(recording) {
  const keys = ["source", "lines", "steps", "output", "status", "stopped"];
  const given = isObject(recording) && Object.hasOwn(recording, "input") ? [...keys, "input"] : keys;
  if (!hasKeys(recording, given)) return wrong("shape");
  if (given.length > keys.length && typeof recording.input !== "string") return wrong("shape");
  const { source, lines, steps, output } = recording;
  if (typeof source !== "string" || source.length === 0 || source.length > 255) return wrong("source");
  if (!Array.isArray(lines) || lines.length === 0 || lines.length > LIMITS.lines) return wrong("lines");
  if (!lines.every((line) => typeof line === "string" && line.length <= LIMITS.width)) return wrong("lines");
  if (typeof output !== "string") return wrong("output");
  if (!Array.isArray(steps) || steps.length === 0 || steps.length > LIMITS.steps) return wrong("steps");
  for (const [k, step] of steps.entries()) {
    const unfitting = unfitStep(step, k, recording);
    if (unfitting !== null) return unfitting;
  }
  return unfitStopped(recording.stopped, recording) ? wrong("stopped") : null;
}

// A file's text as a recording, or why it is not one: {recording} or
// {refused}.
export function opened(text) {
  let recording;
  try {
    recording = JSON.parse(text);
  } catch {
    return { refused: wrong("json") };
  }
  const unfitting = unfit(recording);
  return unfitting === null ? { recording } : { refused: unfitting };
}

export const tooBig = (bytes) => (bytes > LIMITS.bytes ? wrong("size") : null);

// One run as the page shows it: its name in the address, what describe
// says it is ({label, about}), its source's lines coloured, and the sort's
// work; its steps and questions, in words, are worked out when first asked
// for, so that a page of many runs opens as soon as its first is ready.
export function prepared(name, recording, describe) {
  const model = new Run(recording);
  return {
    name,
    ...describe(model),
    model,
    lines: recording.lines.map((_, n) => pieces(model.source.lineTokens(n + 1))),
    output: recording.output,
    status: recording.status,
    stopped: recording.stopped !== null,
    size: model.first.length,
    totals: model.totals(),
    comparisons: model.comparisons.map((c) => c.step),
    passes: model.passes.map((p) => p.begins),
    worked: null,
  };
}

// Each question is known by its step and kind, as its answer is kept.
function worked(entry) {
  if (entry.worked === null) {
    const { steps, questions } = told(entry.model);
    const asked = questions.map((q) => ({ ...q, id: `${q.step}:${q.kind}` }));
    entry.worked = { steps, questions: asked, ids: new Map(asked.map((q) => [q.id, q])) };
  }
  return entry.worked;
}

export const stepsOf = (entry) => worked(entry).steps;
export const questionsOf = (entry) => worked(entry).questions;
export const questionById = (entry, id) => worked(entry).ids.get(id);
