// The text trace: every pass, comparison and exchange as lines of text, each comparison with the array after it,
// and the run's faults at the steps where they were found. The array and the flag go by the learner's own names.

import { stripEnd } from "./source.mjs";
import { flagDecided } from "./model.mjs";
import { TRACE, closing, fault, missed, outcome } from "./words.mjs";

// How the sort ended, in a line, where it did end: the last pass and the flag after it, or the loop around the
// passes.
function ending(run) {
  if (run.passes.length === 0 || run.stopped !== null) {
    return [];
  }
  const last = run.passes.at(-1);
  const { flag, outer } = run.roles;
  const decided = last.ends === null || flag === null ? null : flagDecided(run, last.ends);
  const told = flag === null ? null : { name: flag.name, value: decided?.value ?? null };
  return [TRACE.ended(last.number, last.exchanges, told, outer)];
}

function widest(values) {
  return values.reduce((most, v) => Math.max(most, String(v).length), 0);
}

export function trace(run) {
  if (run.roles === null) {
    return unsorted(run);
  }
  const name = run.roles.array.name;
  const numbers = [...run.comparisons.flatMap((c) => [...c.before, ...c.after]), ...run.first, ...run.last];
  const width = numbers.length ? widest(numbers) : 1;
  const size = run.first.length;
  const told = faultsTold(run);
  const rows = passRows(run, width, told);
  const end = lastRow(run, name);
  const label = [...rows, end].reduce(
    (most, [text, values]) => (values === null ? most : Math.max(most, text.length)),
    0,
  );

  const line = (text, values) =>
    values === null ? text : `${text.padEnd(label)}  ${values.map((v) => String(v).padStart(width)).join(" ")}`;

  const heading = TRACE.heading(name).padStart(label + 2 + (width + 1) * size - 1);
  const lines = [heading, ...rows.map((row) => line(...row))];
  lines.push(...ending(run), line(...end), ...told(run.steps.length).map(([text]) => text));
  lines.push(closing(...run.totals()));
  return lines.map((text) => `${stripEnd(text)}\n`).join("");
}

// The trace of a run with no sort found in it: why, its faults and its totals.
function unsorted(run) {
  const said = run.missing === null ? [] : [missed(run.missing)];
  const faults = run.faults.map((f) => `${TRACE.step(f.step + 1)} ${fault(f, null)}`);
  return [...said, ...faults, closing(...run.totals())].map((text) => `${stripEnd(text)}\n`).join("");
}

// The faults found up to step upto, each a line of its own, told once: those of the last step only once upto is
// past it, below the array at the end.
function faultsTold(run) {
  const shown = new Set();
  return (upto) => {
    const found = run.faults.filter(
      (f) => f.step <= upto && !shown.has(f) && (f.step < run.steps.length - 1 || upto === run.steps.length),
    );
    for (const f of found) {
      shown.add(f);
    }
    return found.map((f) => [`  ${TRACE.step(f.step + 1)} ${fault(f, run.roles)}`, null]);
  };
}

// The rows of the passes, [text, the array or null], each comparison's with the faults found after it.
function passRows(run, width, told) {
  const indexWidth = String(Math.max(run.first.length - 1, 0)).length;
  const countWidth = String(run.comparisons.length).length;
  const neighbour = (position, value) => `[${String(position).padStart(indexWidth)}] ${String(value).padStart(width)}`;
  const rows = [];
  for (const p of run.passes) {
    rows.push([TRACE.passStart(p.number), p.comparisons[0].before]);
    for (const c of p.comparisons) {
      const [left, right] = c.values;
      const pair = `${neighbour(c.left, left)} i ${neighbour(c.right, right)}`;
      const said = outcome(c.exchanged, c.wrong);
      rows.push([`  ${TRACE.comparison(String(c.number).padStart(countWidth))} ${pair}  ${said.padEnd(11)}`, c.after]);
      const following = c.number < run.comparisons.length ? run.comparisons[c.number].step : run.steps.length;
      rows.push(...told(following - 1));
    }
  }
  return rows;
}

// The row of the array at the end, with what it came to.
function lastRow(run, name) {
  if (run.sorted) {
    return [TRACE.sorted(name, run.roles.order), run.last];
  }
  if (run.stopped !== null) {
    return [TRACE.cut(name), run.last];
  }
  return [TRACE.last(name), run.last];
}
