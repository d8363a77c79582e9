// axe-core on the page in one browser engine, driven by puppeteer-core over
// WebDriver BiDi, with every rule that it runs by default (those of WCAG 2
// A and AA, and its best practices): no violation at all, of any impact, at
// each state tested, 1300 px wide and 650 px wide at 200 %:
//
//   node axe.mjs ENGINE BROWSER PAGE AXE
//
// ENGINE is "firefox" or "chrome", BROWSER the browser's program, PAGE the
// page's file, with NAME.shown.json beside it for the questions and their
// answers, and AXE axe-core's axe.min.js. The states: the first, a middle
// and the last step; in the questions' mode the array's question asked, a
// verdict right, a question of tak or nie asked, a harder question asked,
// a verdict wrong beside it, a wrong array beside the right one, and the
// summary; and the list of keys open. A failure is one line, "FAIL: ", the
// engine, the window, the state and the first violation, and the status is 1.
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { browsed } from "./browse.mjs";

const [engine, executable, file, checker] = process.argv.slice(2);
const WINDOWS = [
  { width: 1300, height: 900, deviceScaleFactor: 1 },
  { width: 650, height: 800, deviceScaleFactor: 2 },
];
let doing = "starting the browser";

class Failure extends Error {}

function read(name) {
  try {
    return readFileSync(name, "utf8");
  } catch (error) {
    throw new Failure(`${name} cannot be read: ${error.message.split("\n")[0]}`);
  }
}

let shown = null;
let axe = "";
const address = (extra) => pathToFileURL(file).href + extra;

// Every violation that axe-core finds in the page as it is now.
async function checked(page, where, state) {
  doing = `checking ${state}, ${where}, with axe-core`;
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.evaluate(axe);
  const found = await page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => [v.id, v.impact, v.help, v.nodes.length, v.nodes[0].target]),
  );
  if (found.length) {
    const [rule, impact, help, nodes, target] = found[0];
    const more = found.length > 1 ? ` (and ${found.length - 1} more rules)` : "";
    throw new Failure(
      `${where}, ${state}: axe-core finds a ${impact} violation of ${rule}, '${help}', in ${nodes} elements, ` +
        `the first ${target.join(" ")}${more}`,
    );
  }
}

// Answers the question that waits, right or wrong, by the keyboard.
async function answered(page, question, right) {
  doing = `answering '${question.ask}' at step ${question.step + 1} ${right ? "right" : "wrong"}`;
  if (question.after !== undefined) {
    await page.type("#number-box", String(right ? question.answer : question.answer + 1));
    await page.keyboard.press("Enter");
  } else if (question.kind === "array-after-pass") {
    const values = right ? question.answer : [...question.answer].reverse();
    const boxes = await page.$$("#array-boxes input");
    for (const [i, box] of boxes.entries()) await box.type(String(values[i]));
    await page.keyboard.press("Enter");
  } else {
    await page.keyboard.press(question.answer === right ? "t" : "n");
  }
}

const asking = (page) => page.$eval("#asked", (asked) => (asked.hidden ? "" : asked.textContent));

// The questions' states: every easier question of pass 1 answered right,
// the harder ones of pass 2 wrong, and the rest right, to the summary.
async function questioned(page, where) {
  await page.goto(address("?axe#tryb=pytania"));
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  const seen = new Set();
  const once = async (state) => {
    if (seen.has(state)) return;
    seen.add(state);
    await checked(page, where, state);
  };
  for (;;) {
    await page.keyboard.press("End");
    const ask = await asking(page);
    const question = shown.questions.find((q) => q.ask === ask && !seen.has(`${q.step}:${q.kind}`));
    if (question === undefined) break;
    seen.add(`${question.step}:${question.kind}`);
    const harder = question.after !== undefined;
    const kind = harder ? "a harder question" : question.kind === "exchange" ? "a question of tak or nie" : "";
    await once(`${kind || "the array's question"} asked`);
    const right = !harder && !(question.kind === "array-after-pass" && question.pass === 2);
    await answered(page, question, right);
    await once(right ? "a verdict right" : harder ? "a harder question's verdict wrong" : "a wrong array's verdict");
  }
  await once("the summary");
  const wanted = ["a harder question asked", "a harder question's verdict wrong", "a wrong array's verdict"];
  const missing = wanted.filter((state) => !seen.has(state));
  if (missing.length) throw new Failure(`${where}, the questions' round never came to ${missing.join(", ")}`);
}

async function main() {
  shown = JSON.parse(read(file.replace(/[.]html$/, ".shown.json")));
  axe = read(checker);
  await browsed(engine, executable, async (page) => {
    const total = shown.steps.length;
    for (const size of WINDOWS) {
      const where = `${size.width} px wide at ${size.deviceScaleFactor * 100} %`;
      doing = `setting the window ${where}`;
      await page.setViewport(size);
      for (const n of [1, Math.floor(total / 2), total]) {
        await page.goto(address(`?${n}#krok=${n}`));
        await checked(page, where, `step ${n} of ${total}`);
      }
      await page.keyboard.press("?");
      await checked(page, where, "the list of keys open");
      await questioned(page, where);
    }
  });
}

main().then(
  () => console.log(`axe-core finds no violation in ${engine}`),
  (error) => {
    const said =
      error instanceof Failure
        ? error.message
        : `the browser failed while ${doing}: ${String(error.message || error).split("\n")[0]}`;
    console.log(`FAIL: in ${engine}, ${said}`);
    process.exitCode = 1;
  },
);
