// Whether two pages say the same, read in headless Chromium through
// puppeteer-core:
//
//   node same-text.mjs OLD.html NEW.html [CHROMIUM]
//
// For every run of each page, in the order its chooser offers them: what
// the page says of the run, and at every step, reached by the arrow key,
// the step's sentence, the variables, tablica, the counts, the console, the
// exit status, the fault, and what the live region says; then, in the
// questions' mode, each question as it comes, answered "yes" or with
// tablica as it is at the question, and the verdict, the score and the live
// region after the answer. Each difference is one line naming the run, the
// step and what differs; the status is 1 if there is any. CHROMIUM is
// /usr/bin/chromium unless given.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [older, newer, chromium = "/usr/bin/chromium"] = process.argv.slice(2);
// A busy machine may take seconds for one command.
const LIMIT = 60000;
// The differences told, at most; the count says how many more there were.
const TOLD = 40;

// What the page says now, each part by its name; a part hidden is null.
function said() {
  const text = (id) => {
    const found = document.getElementById(id);
    return found === null ? "(none)" : found.hidden ? null : found.textContent;
  };
  return {
    position: text("position"),
    note: text("note"),
    variables: [...document.querySelectorAll("#variables dt")]
      .map((term) => `${term.textContent} = ${term.nextElementSibling?.textContent}`)
      .join("; "),
    tablica: [...document.querySelectorAll("#cells li")]
      .map((cell) => cell.querySelector(".value")?.textContent)
      .join(" "),
    "what stands for tablica": text("array-state"),
    counts: text("counts"),
    console: text("console"),
    status: text("status"),
    fault: text("fault"),
    "live region": text("told"),
  };
}

// Every step of the run shown, each as said() reads it after the key
// that reached it: Home, then ArrowRight to the last.
function walked(read) {
  const key = (name) =>
    document.body.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));
  const total = Number(document.getElementById("slider").max);
  key("Home");
  const seen = [read()];
  for (let k = 1; k < total; k++) {
    key("ArrowRight");
    seen.push(read());
  }
  return seen;
}

// Each question of the run shown in the questions' mode, reached by End,
// and what follows its answer: "yes" to a question of yes or no, tablica
// as shown for one of the array's look.
function asked() {
  const text = (id) => {
    const found = document.getElementById(id);
    return found === null ? "(none)" : found.hidden ? null : found.textContent;
  };
  const code = document.getElementById("code");
  const key = (name, on = code) =>
    on.dispatchEvent(new KeyboardEvent("keydown", { key: name, bubbles: true, cancelable: true }));
  const slider = document.getElementById("slider");
  const total = Number(slider.max);
  const seen = [];
  for (let n = 0; n <= total; n++) {
    key("End");
    const at = Number(slider.value);
    const question = text("asked");
    if (!question) break;
    const boxes = [...document.querySelectorAll("#array-boxes input")];
    const form = document.getElementById("array-answer");
    const byArray = form !== null && !form.hidden;
    if (byArray) {
      const cells = [...document.querySelectorAll("#cells li .value")].map((value) => value.textContent);
      boxes.forEach((box, i) => {
        box.value = cells[i] ?? "";
      });
      form.requestSubmit();
    } else {
      key("t");
    }
    seen.push({
      step: at,
      question,
      answered: byArray ? "tablica as shown" : "tak",
      verdict: text("verdict"),
      score: text("score"),
      "live region": text("told"),
      position: text("position"),
    });
  }
  key("End");
  seen.push({ step: Number(slider.value), summary: text("summary"), score: text("score") });
  return seen;
}

// Everything that the page says of each of its runs.
async function read(browser, file) {
  const page = await browser.newPage();
  page.setDefaultTimeout(LIMIT);
  const logged = [];
  page.on("pageerror", (error) => logged.push(String(error)));
  const address = pathToFileURL(resolve(file)).href;
  await page.goto(address);
  const runs = await page.$$eval("#run option", (options) => options.map((o) => [o.value, o.textContent]));
  const first = runs.length ? runs[0][0] : null;
  const found = [];
  for (const [index, [name, label]] of (runs.length ? runs : [[null, null]]).entries()) {
    const part = name === null || name === first ? "" : `dane=${name}&`;
    await page.goto(`${address}?${index}#${part}krok=1`);
    const about = await page.$eval("#about", (e) => e.textContent);
    const panel = await page.$eval("#work", (e) => e.textContent).catch(() => null);
    const steps = await page.evaluate(`(${walked})(${said})`);
    await page.goto(`${address}?asked${index}#${part}krok=1&tryb=pytania`);
    const questions = await page.evaluate(asked);
    found.push({ name: name ?? "(the one run)", label, about, panel, steps, questions });
  }
  await page.close();
  return { runs: found, logged };
}

const differences = [];
const differ = (where, what, old, now) =>
  differences.push(`${where}: ${what} is ${JSON.stringify(now)}, and was ${JSON.stringify(old)}`);

function compared(old, now) {
  const names = (page) => page.runs.map((run) => run.name);
  if (JSON.stringify(names(old)) !== JSON.stringify(names(now)))
    differ("the page", "the list of runs", names(old), names(now));
  for (const logged of now.logged) differences.push(`the new page: the browser reports ${logged}`);
  for (const run of old.runs) {
    const other = now.runs.find((one) => one.name === run.name);
    if (other === undefined) continue;
    const where = `run ${run.name}`;
    for (const part of ["label", "about", "panel"])
      if (run[part] !== other[part]) differ(where, `its ${part}`, run[part], other[part]);
    if (run.steps.length !== other.steps.length)
      differ(where, "the number of steps", run.steps.length, other.steps.length);
    run.steps.forEach((step, k) => {
      const shown = other.steps[k];
      if (shown === undefined) return;
      for (const [part, text] of Object.entries(step))
        if (text !== shown[part]) differ(`${where}, step ${k + 1}`, part, text, shown[part]);
    });
    const count = Math.max(run.questions.length, other.questions.length);
    for (let n = 0; n < count; n++) {
      const [a, b] = [run.questions[n] ?? {}, other.questions[n] ?? {}];
      const at = `${where}, questions' mode, ${n < run.questions.length - 1 ? `question ${n + 1} (step ${a.step})` : "the end"}`;
      for (const part of new Set([...Object.keys(a), ...Object.keys(b)]))
        if (a[part] !== b[part]) differ(at, part, a[part], b[part]);
    }
  }
}

async function main() {
  if (!older || !newer) throw new Error("usage: node same-text.mjs OLD.html NEW.html [CHROMIUM]");
  const profile = mkdtempSync(join(tmpdir(), "same-text-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    protocolTimeout: LIMIT,
    userDataDir: profile,
    args: [
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    ],
  });
  try {
    const [old, now] = [await read(browser, older), await read(browser, newer)];
    compared(old, now);
    const steps = old.runs.reduce((n, run) => n + run.steps.length, 0);
    const questions = old.runs.reduce((n, run) => n + run.questions.length - 1, 0);
    const what = `${old.runs.length} runs, ${steps} steps and ${questions} questions`;
    if (!differences.length) {
      console.log(`the same text in ${what}`);
      return;
    }
    for (const line of differences.slice(0, TOLD)) console.log(`FAIL: ${line}`);
    if (differences.length > TOLD) console.log(`FAIL: and ${differences.length - TOLD} more differences`);
    console.log(`${differences.length} differences in ${what}`);
    process.exitCode = 1;
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`FAIL: ${String(error.message || error).split("\n")[0]}`);
  process.exitCode = 1;
});
