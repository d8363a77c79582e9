// What the guide (PRZECZYTAJ.txt, in Polish and in English) and README say
// of the page's own runs holds of the page: every name of a part of the
// page that they quote is the page's own text, or the start of one, and
// the limits they give are the page's.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { PAGE } from "../../tools/aids/words.mjs";
import { LIMITS } from "../../tools/aids/page/runs.mjs";

const read = (name) => readFileSync(new URL(`../../${name}`, import.meta.url), "utf8").replace(/\r/g, "");

// A section of the guide: from its heading to the next one.
function section(text, heading) {
  const start = text.indexOf(`\n${heading}\n`);
  assert.ok(start >= 0, `there is no section "${heading}"`);
  const rest = text.slice(start + heading.length + 2);
  const next = rest.search(/\n\n[^\n]+\n-+\n/);
  return next < 0 ? rest : rest.slice(0, next);
}

// README's paragraph that starts so.
function paragraph(text, start) {
  const at = text.indexOf(`\n${start}`);
  assert.ok(at >= 0, `README has no paragraph that starts "${start}"`);
  return text.slice(at + 1).split("\n\n")[0];
}

const TEXTS = [
  ["the Polish guide", () => section(read("PRZECZYTAJ.txt"), "Twój program na stronie"), /„([^”]+)”/g],
  ["the English guide", () => section(read("PRZECZYTAJ.txt"), "Your own program in the page"), /"([^"]+)"/g],
  ["README", () => paragraph(read("README.md"), "The page also runs a program by itself"), /"([^"]+)"/g],
];

const written = Object.values(PAGE)
  .filter((said) => typeof said === "string")
  .map((said) => said.replace(/\s+/g, " "));

test("the guide and README quote the page's own names and give its limits", async (t) => {
  for (const [what, text, quoted] of TEXTS) {
    await t.test(what, () => {
      const said = text().replace(/\s+/g, " ");
      const names = [...said.matchAll(quoted)].map((found) => found[1]);
      assert.ok(names.length > 0, `${what} quotes no part of the page`);
      for (const name of names) {
        assert.ok(
          written.some((one) => one.startsWith(name)),
          `${what} quotes "${name}", which is no text of the page`,
        );
      }
      const kb = /(\d+) KB/.exec(said);
      assert.ok(kb && Number(kb[1]) * 1024 === LIMITS.program, `${what} gives the file limit as ${kb?.[0]}`);
      const steps = /(\d+) (?:krokach|steps)/.exec(said);
      assert.ok(steps && Number(steps[1]) === LIMITS.steps, `${what} gives the steps' limit as ${steps?.[0]}`);
    });
  }
});
