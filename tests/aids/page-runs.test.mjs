// The runs as the page carries them: a recording packed and unpacked is the
// recording again, key for key and in the same order, and a file that does
// not fit the recording's format is refused for the first thing that does
// not fit. The recordings are the saved recording of the built-in run and
// changes made to it here.
import { test } from "node:test";
import assert from "node:assert/strict";
import { LIMITS, opened, packed, tooBig, unfit, unpacked } from "../../tools/aids/page/runs.mjs";
import { SAVED } from "./faulty.mjs";

const copy = (value) => JSON.parse(JSON.stringify(value));

// The saved recording with change applied to a copy of it.
function changed(change) {
  const made = copy(SAVED);
  change(made);
  return made;
}

// Through the page's data and back: packed, as JSON, unpacked.
function carried(recording, first = null) {
  return unpacked(JSON.parse(JSON.stringify(packed("x", recording, first))), first);
}

test("a recording packed and unpacked is the recording, key for key", () => {
  const steps = SAVED.steps.length;
  const cases = [
    ["the saved recording", SAVED, null],
    [
      "a variable of a block that comes and goes twice",
      changed((r) => {
        for (const k of [5, 6, 7, 40, 41]) r.steps[k].variables.pomocnicza = k;
      }),
      null,
    ],
    [
      "a step that lists its variables in another order",
      changed((r) => {
        const { tablica, czyKolejnyPrzebieg } = r.steps[20].variables;
        r.steps[20].variables = { tablica, czyKolejnyPrzebieg };
      }),
      null,
    ],
    [
      "a pointer to nothing, then to a value, then to nothing again",
      changed((r) => {
        r.steps.forEach((step, k) => (step.variables["*wskaznik"] = k > 10 && k < 20 ? 7 : "nullptr"));
      }),
      null,
    ],
    [
      "a run after the first, one of its lines other and one more",
      changed((r) => {
        r.lines[7] = "    std::int32_t tablica[6] = {1, 2, 3, 4, 5, 6};";
        r.lines.push("// koniec");
      }),
      SAVED,
    ],
    [
      "a stopped run of one step",
      { ...copy(SAVED), steps: [SAVED.steps[0]], status: null, stopped: { why: "limit", steps: 1 } },
      null,
    ],
  ];
  for (const [what, recording, first] of cases) {
    const back = carried(recording, first);
    assert.equal(JSON.stringify(back), JSON.stringify(recording), `${what}: unpacked, it is not the recording`);
  }
  assert.equal(SAVED.steps.length, steps, "the saved recording was changed by the test");
});

test("the page holds a recording in a third of its JSON, and of a later run its own lines alone", () => {
  const size = (value) => JSON.stringify(value).length;
  const held = size(packed("wbudowane", SAVED));
  assert.ok(held * 3 <= size(SAVED), `the packed recording is ${held} bytes, the recording ${size(SAVED)}`);
  const other = changed((r) => (r.lines[7] = "    std::int32_t tablica[6] = {1, 2, 3, 4, 5, 6};"));
  const kept = packed("posortowane", other, SAVED).lines.flatMap((line, n) => (line === null ? [] : [n + 1]));
  assert.deepEqual(kept, [8], `a run after the first holds its lines ${kept}, not line 8 alone`);
});

test("a file that does not fit the recording's format is refused for what does not fit", () => {
  const cells = (n) => Array.from({ length: n }, (_, i) => i);
  const cases = [
    ["a list", [1, 2, 3], ["shape", null]],
    ["no stopped", changed((r) => delete r.stopped), ["shape", null]],
    ["a key more", changed((r) => (r.name = "x")), ["shape", null]],
    ["an empty source name", changed((r) => (r.source = "")), ["source", null]],
    ["a line that is a number", changed((r) => (r.lines[3] = 3)), ["lines", null]],
    ["no lines", changed((r) => (r.lines = [])), ["lines", null]],
    ["output that is a list", changed((r) => (r.output = [])), ["output", null]],
    ["no steps", changed((r) => (r.steps = [])), ["steps", null]],
    ["a step too many", changed((r) => (r.steps = cells(LIMITS.steps + 1).map(() => r.steps[0]))), ["steps", null]],
    ["a step with no written", changed((r) => delete r.steps[4].written), ["step", 4]],
    ["line 0", changed((r) => (r.steps[2].line = 0)), ["line", 2]],
    ["a line past the source", changed((r) => (r.steps[9].line = r.lines.length + 1)), ["line", 9]],
    ["a line as text", changed((r) => (r.steps[9].line = "9")), ["line", 9]],
    [
      "written going back",
      changed((r) => (r.steps[r.steps.length - 1].written = 0)),
      ["written", SAVED.steps.length - 1],
    ],
    ["written past the output", changed((r) => (r.steps[0].written = r.output.length + 1)), ["written", 0]],
    ["variables as a list", changed((r) => (r.steps[6].variables = [])), ["variables", 6]],
    ["a name with a space", changed((r) => (r.steps[6].variables["a b"] = 1)), ["name", 6]],
    ["the name __proto__", changed((r) => (r.steps[6].variables = JSON.parse('{"__proto__": 1}'))), ["name", 6]],
    ["numbers as text", changed((r) => (r.steps[7].variables.tablica = "99 -23")), ["value", 7]],
    ["a number past 2^53", changed((r) => (r.steps[7].variables.x = 2 ** 60)), ["value", 7]],
    ["a fraction", changed((r) => (r.steps[7].variables.x = 0.5)), ["value", 7]],
    ["an array too long", changed((r) => (r.steps[7].variables.tablica = cells(LIMITS.cells + 1))), ["value", 7]],
    ["an empty array", changed((r) => (r.steps[7].variables.tablica = [])), ["value", 7]],
    [
      "a status with a stopped run",
      changed((r) => (r.stopped = { why: "limit", steps: r.steps.length })),
      ["stopped", null],
    ],
    ["no status for an ended run", changed((r) => (r.status = null)), ["stopped", null]],
    [
      "a limit that is not the steps",
      changed((r) => Object.assign(r, { status: null, stopped: { why: "limit", steps: 3 } })),
      ["stopped", null],
    ],
    [
      "a stop before a line past the source",
      changed((r) =>
        Object.assign(r, { status: null, stopped: { why: "outside", line: 999, name: "tablica", index: 6, size: 6 } }),
      ),
      ["stopped", null],
    ],
  ];
  for (const [what, recording, [kind, step]] of cases) {
    const found = unfit(recording);
    assert.deepEqual(
      found?.slice(0, 2),
      [kind, step],
      `${what}: refused as ${JSON.stringify(found)}, not ${kind} at ${step}`,
    );
  }
});

test("a recording that fits is taken, and so is one stopped before it indexes outside", () => {
  const outside = changed((r) => {
    r.steps = r.steps.slice(0, 30);
    r.steps.forEach((step) => (step.written = Math.min(step.written, r.output.length)));
    Object.assign(r, { status: null, stopped: { why: "outside", line: 29, name: "tablica", index: 6, size: 6 } });
  });
  for (const [what, recording] of [
    ["the saved recording", SAVED],
    ["a run stopped before line 29", outside],
  ]) {
    assert.equal(unfit(recording), null, `${what} is refused: ${JSON.stringify(unfit(recording))}`);
    assert.deepEqual(opened(JSON.stringify(recording)), { recording }, `${what}, read from its text, is not taken`);
  }
});

test("a file that is not JSON, or too big, is refused before it is read as a recording", () => {
  const cases = [
    ["cut short", opened(JSON.stringify(SAVED).slice(0, 300)).refused, "json"],
    ["empty", opened("").refused, "json"],
    ["one byte past the limit", tooBig(LIMITS.bytes + 1), "size"],
  ];
  for (const [what, refused, kind] of cases)
    assert.equal(refused?.[0], kind, `a file ${what} is refused as ${refused}`);
  assert.equal(tooBig(LIMITS.bytes), null, "a file of the limit's size is refused as too big");
});
