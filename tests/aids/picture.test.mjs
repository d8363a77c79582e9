// The picture: the committed one is what the saved recording gives; each comparison's row holds tablica as it
// stood before the comparison and frames exactly the two cells compared, solid where they were exchanged; the
// last row holds tablica at the end; a fault is told below all the rows.
import { test } from "node:test";
import assert from "node:assert/strict";
import { Run } from "../../tools/aids/model.mjs";
import { svg } from "../../tools/aids/picture.mjs";
import { NO_SORT, RUNS, SAVED, WRITTEN, change, compared, learner, orderOf, read } from "./faulty.mjs";
import { Failure } from "../../tools/aids/source.mjs";

const REMAKE = "if the change to main.cpp or to the views is meant, remake the committed views with tools/remake";
const TEXT = /<text x="(\d+)" y="(\d+)" font-size="\d+"([^>]*)>([^<]*)<\/text>/g;
const RECT = /<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"([^>]*)\/>/g;
const FAULT = 'fill="#a00000"';

const shown = (values) => values.join(" ");
// Equal, or the message alone.
const same = (actual, expected, message) => assert.ok(actual === expected, message);

// The picture's texts and boxes, and its rows: each text of a comparison's number in the column headed "nr", with
// the boxes that its line runs through, left to right, and the texts in them.
function drawn(picture) {
  const texts = [...picture.matchAll(TEXT)].map(([, x, y, style, content]) => ({ x: +x, y: +y, style, content }));
  const boxes = [...picture.matchAll(RECT)].map(([, x, y, w, h, style]) => ({ x: +x, y: +y, w: +w, h: +h, style }));
  const across = (y) => boxes.filter((box) => box.y < y && y <= box.y + box.h).sort((a, b) => a.x - b.x);
  const within = (box) => texts.find((t) => box.y < t.y && t.y <= box.y + box.h && box.x < t.x && t.x < box.x + box.w);
  const heading = texts.find((t) => t.content === "nr");
  assert.ok(heading, 'the picture has no column headed "nr"');
  const cells = (y) => across(y).map((box) => ({ ...box, value: within(box)?.content }));
  const rows = texts
    .filter((t) => t.x === heading.x && t.y > heading.y && /^\d+$/.test(t.content))
    .map((t) => ({ number: Number(t.content), y: t.y, cells: cells(t.y) }));
  return { texts, boxes, rows, cells };
}

test("docs/sortowanie.svg is what tests/recording.json gives", () => {
  const made = svg(new Run(SAVED));
  assert.ok(
    made === read("docs/sortowanie.svg"),
    `docs/sortowanie.svg is not what tests/recording.json gives; ${REMAKE}`,
  );
});

for (const { name, recording, faults } of RUNS) {
  test(`${name}: each comparison's row frames exactly the two cells compared`, () => {
    const { rows } = drawn(svg(new Run(recording)));
    const made = compared(recording);
    same(rows.length, made.length, `the picture has ${rows.length} comparisons' rows, the recording ${made.length}`);
    for (const [n, c] of made.entries()) {
      const at = `comparison ${c.number} (step ${c.step + 1})`;
      const row = rows[n];
      same(row.number, c.number, `the row of ${at} is numbered ${row.number}`);
      const values = shown(row.cells.map((cell) => cell.value));
      same(values, shown(c.before), `the row of ${at} holds ${values}, the recording ${shown(c.before)}`);
      const framed = row.cells.flatMap((cell, k) => (cell.style.includes('stroke-width="3"') ? [k] : []));
      const pair = [c.left, c.left + 1];
      same(shown(framed), shown(pair), `the row of ${at} frames cells ${shown(framed)}, not ${shown(pair)}`);
      const dashed = framed.filter((k) => row.cells[k].style.includes("stroke-dasharray"));
      const exchanged = change(c) === "exchange";
      same(
        dashed.length,
        exchanged ? 0 : 2,
        `the row of ${at} frames its pair ${dashed.length ? "dashed" : "solid"}, where they were ${exchanged ? "" : "not "}exchanged`,
      );
    }
  });

  test(`${name}: the last row holds tablica at the end, and each fault is told below the rows`, () => {
    const { texts, boxes, rows, cells } = drawn(svg(new Run(recording)));
    const last = recording.steps.at(-1).variables.tablica;
    const lowest = Math.max(...boxes.map((box) => box.y));
    const end = cells(lowest + 1).map((cell) => cell.value);
    assert.ok(lowest > Math.max(...rows.map((row) => row.y)), "the picture has no row below the comparisons' rows");
    same(shown(end), shown(last), `the last row holds ${shown(end)}, tablica at the end is ${shown(last)}`);
    const told = texts.filter((t) => t.style.includes(FAULT) && /^krok \d+:/.test(t.content));
    const said = shown(told.map((t) => /^krok (\d+):/.exec(t.content)[1])) || "none";
    const expected = shown(faults.map((k) => k + 1)) || "none";
    same(said, expected, `the picture tells faults at steps ${said}, the run has them at ${expected}`);
    const bottom = Math.max(...boxes.map((box) => box.y + box.h));
    for (const t of told) {
      assert.ok(
        t.y > bottom,
        `the fault "${t.content}" is told at y ${t.y}, not below the rows, which end at ${bottom}`,
      );
    }
  });
}

test("a fault that quotes code with < and & in it stays text in the picture", () => {
  // Cut in pass 2 after an exchange, the flag last set true by a line that now holds < and &.
  const steps = SAVED.steps.slice(0, compared(SAVED)[8].step + 1);
  const lines = SAVED.lines.map((text) =>
    text.replace("czyKolejnyPrzebieg = true;", "czyKolejnyPrzebieg = 1 < 2 && true;"),
  );
  const recording = { ...SAVED, lines, steps, status: null, stopped: { why: "limit", steps: steps.length } };
  const picture = svg(new Run(recording));
  assert.ok(picture.includes("1 &lt; 2 &amp;&amp; true;"), "the endless run's fault does not quote its line escaped");
  const stray = picture.match(/<(?![a-z/?!])|&(?!(amp|lt|gt|quot|#\d+);)/);
  assert.ok(!stray, `the picture holds a bare "${stray?.[0]}" that is not markup`);
});

const ORDERED = { ascending: "rosnąco", descending: "malejąco" };

test("the picture calls the array as the program does, and the end sorted in the comparison's order", async (t) => {
  for (const written of WRITTEN.filter((w) => w.operator.length === 1)) {
    for (const array of ["tablica", "liczby"]) {
      await t.test(`${written.operator}, cell ${written.first} first, ${array}`, () => {
        const made = learner(
          [99, -23],
          written,
          array === "tablica" ? {} : { array, counter: "i", flag: "zamieniono" },
        );
        const { texts, boxes, cells } = drawn(svg(new Run(made)));
        const noun = array === "tablica" ? "tablica" : `tablica ${array}`;
        const said = texts.map((text) => text.content);
        assert.ok(said.includes(`${noun} przed porównaniem`), `no column is headed "${noun} przed porównaniem"`);
        const lowest = Math.max(...boxes.map((box) => box.y));
        const beside = texts.filter((text) => text.x < boxes.find((box) => box.y === lowest).x && text.y > lowest);
        const label = beside.filter((text) => text.y < lowest + 60).map((text) => text.content);
        const order = ORDERED[orderOf(written)];
        same(label.join(" "), `${noun} posortowana ${order}`, `the last row is labelled "${label.join(" ")}"`);
        const last = made.steps.at(-1).variables[array];
        same(shown(cells(lowest + 1).map((cell) => cell.value)), shown(last), "the last row does not hold the end");
        const other = ORDERED[orderOf(written) === "ascending" ? "descending" : "ascending"];
        assert.ok(!said.some((text) => text.includes(other)), `the picture says "${other}"`);
      });
    }
  }
});

test("a run with no sort to draw is refused in Polish, with what is missing", () => {
  assert.throws(
    () => svg(new Run(NO_SORT)),
    (failure) =>
      failure instanceof Failure && /^nie ma czego narysować: w programie nie ma instrukcji if/.test(failure.message),
    "the picture of a run with no sort is not refused with what is missing",
  );
});
