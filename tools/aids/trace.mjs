// The text trace: every pass, comparison and exchange as lines of text, each comparison with the array after it,
// and the run's faults where they happened.

import { stripEnd } from "./source.mjs";
import { TRACE, boolean, closing, fault, outcome } from "./words.mjs";

// How the sort ended, in a line, where it did end.
function ending(run) {
  if (run.passes.length === 0 || run.stopped !== null) {
    return [];
  }
  const last = run.passes.at(-1);
  const flag = boolean(run.steps.at(-1).czyKolejnyPrzebieg);
  if (!last.clean) {
    return [TRACE.ended(last.number, flag)];
  }
  return [TRACE.endedClean(last.number, flag)];
}

function widest(values) {
  return values.reduce((most, v) => Math.max(most, String(v).length), 0);
}

export function trace(run) {
  const numbers = [...run.comparisons.flatMap((c) => [...c.before, ...c.after]), ...run.first, ...run.last];
  const width = numbers.length ? widest(numbers) : 1;
  const size = run.first.length;
  const indexWidth = String(Math.max(size - 1, 0)).length;
  const countWidth = String(run.comparisons.length).length;

  const neighbour = (position, value) => `[${String(position).padStart(indexWidth)}] ${String(value).padStart(width)}`;

  // The faults found up to step upto, each a line of its own: those of the end once upto is past the last step.
  const shown = new Set();
  const told = (upto) => {
    const found = run.faults.filter(
      (f) => f.step <= upto && !shown.has(f) && (f.kind === "lost" || upto === run.steps.length),
    );
    for (const f of found) {
      shown.add(f);
    }
    return found.map((f) => [`  ${TRACE.step(f.step + 1)} ${fault(f)}`, null]);
  };

  const rows = [];
  for (const p of run.passes) {
    rows.push([TRACE.passStart(p.number), p.comparisons[0].before]);
    for (const c of p.comparisons) {
      const [left, right] = c.values;
      const pair = `${neighbour(c.left, left)} i ${neighbour(c.left + 1, right)}`;
      const said = outcome(c.exchanged, c.wrong);
      rows.push([`  ${TRACE.comparison(String(c.number).padStart(countWidth))} ${pair}  ${said.padEnd(11)}`, c.after]);
      const following = c.number < run.comparisons.length ? run.comparisons[c.number].step : run.steps.length;
      rows.push(...told(following - 1));
    }
  }
  let end;
  if (run.sorted) {
    end = [TRACE.sorted, run.last];
  } else if (run.stopped !== null) {
    end = [TRACE.cut, run.last];
  } else {
    end = [TRACE.last, run.last];
  }
  const label = [...rows, end].reduce(
    (most, [text, values]) => (values === null ? most : Math.max(most, text.length)),
    0,
  );

  const line = (text, values) =>
    values === null ? text : `${text.padEnd(label)}  ${values.map((v) => String(v).padStart(width)).join(" ")}`;

  const heading = TRACE.heading.padStart(label + 2 + (width + 1) * size - 1);
  const lines = [heading, ...rows.map((row) => line(...row))];
  lines.push(...ending(run), line(...end), ...told(run.steps.length).map(([text]) => text));
  lines.push(closing(...run.totals()));
  return lines.map((text) => `${stripEnd(text)}\n`).join("");
}
