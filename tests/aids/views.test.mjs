// The views of a saved recording, as views.mjs makes them with no gdb: the recording view gives the recording back,
// a view that does not exist is refused in one line, the committed page's first run is what the saved recording
// gives, and the page holds its data safely whatever the source's text.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { page } from "../../tools/aids/page/build.mjs";
import { unpacked } from "../../tools/aids/page/runs.mjs";
import { ROOT, SAVED, read } from "./faulty.mjs";

const REMAKE = "if the change to main.cpp or to the views is meant, remake the committed views with tools/remake";
const VIEWS = fileURLToPath(new URL("tools/aids/views.mjs", ROOT));
const SAVED_FILE = fileURLToPath(new URL("tests/recording.json", ROOT));
const copy = (value) => JSON.parse(JSON.stringify(value));

// The runs that a page carries, as its script reads them.
function runsOf(html) {
  const found = html.match(/<script type="application\/json" id="recording">([^<]*)<\/script>/);
  assert.ok(found, "the page holds no runs' data");
  return JSON.parse(found[1]).runs;
}

// views.mjs as the tools run it: its status, what it said and what it wrote.
function views(...given) {
  const work = mkdtempSync(join(tmpdir(), "views-test-"));
  try {
    const out = join(work, "out");
    const done = spawnSync(process.execPath, [VIEWS, ...given.map((arg) => (arg === "OUT" ? out : arg))], {
      encoding: "utf8",
    });
    let written = null;
    try {
      written = readFileSync(out, "utf8");
    } catch {
      written = null;
    }
    return { status: done.status, said: done.stderr, written };
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

test("the recording view gives back the recording, key for key", () => {
  const { status, said, written } = views("recording", SAVED_FILE, "OUT");
  assert.equal(status, 0, `views.mjs recording ended with status ${status}: ${said.trim()}`);
  assert.deepEqual(JSON.parse(written), SAVED);
});

test("a view that does not exist, or a recording that cannot be read, is refused in one line", async (t) => {
  const cases = [
    ["a view with no such name", ["pdf", SAVED_FILE, "OUT"], /^views\.mjs: nie ma widoku 'pdf'/],
    [
      "a recording that is not there",
      ["trace", "/nonexistent/recording.json", "OUT"],
      /^views\.mjs: nie można przeczytać /,
    ],
    [
      "a file that is not JSON",
      ["svg", fileURLToPath(new URL("main.cpp", ROOT)), "OUT"],
      /nie jest nagraniem zapisanym jako JSON/,
    ],
  ];
  for (const [what, given, words] of cases) {
    await t.test(what, () => {
      const { status, said, written } = views(...given);
      assert.equal(status, 1, `views.mjs ${given[0]} ended with status ${status}, expected 1`);
      const lines = said.trimEnd().split("\n");
      assert.ok(lines.length === 1 && words.test(lines[0]), `views.mjs said '${said.trim()}', expected ${words}`);
      assert.equal(written, null, "views.mjs wrote a file all the same");
    });
  }
});

test("the committed page's first run is what the saved recording gives", () => {
  const committed = runsOf(read("docs/sortowanie.html"))[0];
  const made = runsOf(page([{ name: "wbudowane", recording: SAVED }]))[0];
  assert.ok(
    JSON.stringify(committed) === JSON.stringify(made),
    `the first run of docs/sortowanie.html is not what tests/recording.json gives; ${REMAKE}`,
  );
});

test("the page holds each recorded step and the whole output", () => {
  const [held] = runsOf(page([{ name: "wbudowane", recording: SAVED }]));
  const back = unpacked(held);
  assert.deepEqual(
    back.steps.map((step) => step.line),
    SAVED.steps.map((step) => step.line),
  );
  assert.equal(back.output, SAVED.output);
});

test("text that could end the page's data or script stays in it", async (t) => {
  const texts = [
    "</script><b>x</b>",
    "</SCRIPT >",
    "<!-- <script>",
    "]]> &amp; &lt;",
    "\u2028 \u2029",
    "</pre> @NAME@",
  ];
  // In a comment, and in a string literal of the code.
  const places = [(text) => ` // ${text}`, (text) => ` std::cout << "${text}";`];
  for (const text of texts) {
    for (const place of places) {
      const written = place(text);
      await t.test(written, () => {
        const changed = copy(SAVED);
        changed.lines[0] += written;
        changed.output += text;
        const html = page([{ name: "wbudowane", recording: changed }]);
        assert.equal((html.match(/<\/script/gi) ?? []).length, 2, "a script element ends early");
        assert.equal((html.match(/<!--/g) ?? []).length, 0, "a comment opens in the page");
        const back = unpacked(runsOf(html)[0]);
        assert.equal(back.lines[0], changed.lines[0], "the page's data holds another first line");
        assert.equal(back.output, changed.output, "the page's data holds other output");
        const plain = [...html.matchAll(/<pre class="plain">([^]*?)<\/pre>/g)].map((found) => found[1]);
        assert.equal(plain.length, 1, "the source shown without the script is not one pre element");
        assert.ok(!plain[0].includes("<"), "the source shown without the script holds markup");
        const unescaped = plain[0]
          .replaceAll("&lt;", "<")
          .replaceAll("&gt;", ">")
          .replaceAll("&quot;", '"')
          .replaceAll("&amp;", "&");
        assert.equal(unescaped, changed.lines.join("\n"), "the source shown without the script is not the source");
      });
    }
  }
});
