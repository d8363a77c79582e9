// The page's behaviour in one browser engine, driven by puppeteer-core over
// WebDriver BiDi, against the data that the page holds:
//
//   node engines.mjs ENGINE BROWSER PAGE
//
// ENGINE is "firefox" or "chrome", BROWSER the browser's program and PAGE
// the page's file, which a server of the test's own, on the loopback
// address, hands out, so that it sees what the page asks for whatever the
// engine tells. Beside it, NAME.shown.json, what `views.mjs shown` makes of
// the run, and its recording NAME.json say what the page should show. Every
// step by ArrowRight and back by ArrowLeft, End and Home, the address, the
// slider, the buttons and playing show that; in the boxes that scroll the
// keys do not step, and the focus never falls to the body; the page logs
// nothing and asks for nothing but itself. A
// failure is one line, "FAIL: ", the engine, the step and what the test
// was doing, and the status is 1.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { browsed } from "./browse.mjs";
import { ABSENT } from "../../tools/aids/words.mjs";

const [engine, executable, file] = process.argv.slice(2);
let doing = "starting the browser";

class Failure extends Error {}

// What the page should show, beside the page's file: what `views.mjs
// shown` made of the run (NAME.shown.json) and the recording itself
// (NAME.json), for the output, the status and whether it stopped early.
function data() {
  const base = file.replace(/[.]html$/, "");
  const read = (name) => {
    try {
      return JSON.parse(readFileSync(name, "utf8"));
    } catch (error) {
      throw new Failure(`${name}, beside the page, cannot be read: ${error.message.split("\n")[0]}`);
    }
  };
  const shown = read(`${base}.shown.json`);
  const recording = read(`${base}.json`);
  return {
    ...shown,
    absent: ABSENT,
    output: recording.output,
    status: recording.status,
    stopped: recording.stopped !== null,
  };
}

// What the page shows now, read from its DOM, as tests/page/dom.py reads it.
// The file is one arrow function, which Prettier ends with a semicolon.
const shownNow = readFileSync(new URL("shown.js", import.meta.url), "utf8")
  .trim()
  .replace(/;$/, "");

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const numbers = (text) => (text.match(/-?\d+/g) || []).map(Number);
const indices = (cells, key) => cells.flatMap((cell, i) => (cell[key] ? [i] : []));

// A variable as the page should show it, or what stands for no value.
function written(run, step, name, value) {
  if (value === null) return run.absent[step.absent[name]];
  return Array.isArray(value) ? `{${value.join(", ")}}` : String(value);
}

// Each way in which what the page shows is not step k of what it should,
// in the run named in the address, or the first.
function problems(run, k, got, name = "") {
  const step = run.steps[k];
  const total = run.steps.length;
  const pair = step.pair;
  const paired = pair === null ? [] : [pair.left, pair.left + 1];
  const range = (first, last) => Array.from({ length: last - first + 1 }, (_, i) => String(first + i));
  const wanted = [
    ["the position's numbers", numbers(got.position), [k + 1, total]],
    ["the address", got.hash, name ? `#dane=${name}&krok=${k + 1}` : `#krok=${k + 1}`],
    ["the slider", got.slider, String(k + 1)],
    ["the line at which gdb stopped", got.current, [String(step.line)]],
    ["the lines highlighted", got.highlighted, range(step.first, step.last)],
    [
      "tablica",
      got.cells.map((c) => c.value),
      step.tablica === null ? got.cells.map(() => "?") : step.tablica.map(String),
    ],
    [
      "the cell that licznik marks",
      indices(got.cells, "mark"),
      got.cells.flatMap((_, i) => (i === step.variables.licznik ? [i] : [])),
    ],
    [
      "the variables",
      got.variables,
      Object.fromEntries(
        Object.entries(step.variables).map(([name, value]) => [name, written(run, step, name, value)]),
      ),
    ],
    ["the fault shown", got.fault, step.faults.map((found) => found.text).join("; ") || null],
    [
      "the counts",
      got.counts,
      `przebiegi: ${step.counts[0]}, porównania: ${step.counts[1]}, zamiany: ${step.counts[2]}`,
    ],
    ["the console", got.console, run.output.slice(0, step.written)],
    ["the cells compared", indices(got.cells, "compared"), pair !== null && !pair.exchanged ? paired : []],
    ["the cells exchanged", indices(got.cells, "exchanged"), pair !== null && pair.exchanged ? paired : []],
    ["the cells changed", indices(got.cells, "changed"), step.changed],
    [
      "the cells in their places",
      indices(got.cells, "finished"),
      got.cells.flatMap((_, i) => (i >= got.cells.length - step.finished ? [i] : [])),
    ],
    [
      "the exit status shown",
      got.status === null ? null : numbers(got.status).slice(0, 1),
      k === total - 1 ? (run.stopped ? [] : [run.status]) : null,
    ],
  ];
  return wanted
    .filter(([, seen, value]) => !same(seen, value))
    .map(
      ([what, seen, value]) =>
        `${what} is ${JSON.stringify(seen)}, expected ${JSON.stringify(value)} (views.mjs shown)`,
    );
}

function check(run, k, got, how, name = "") {
  const wrong = problems(run, k, got, name);
  if (wrong.length) {
    const more = wrong.length > 1 ? ` (and ${wrong.length - 1} more)` : "";
    throw new Failure(`step ${k + 1} of ${run.steps.length}, ${how}: ${wrong[0]}${more}`);
  }
}

const shown = (page) => page.evaluate(`(${shownNow})()`);
const itself = "/" + encodeURIComponent(basename(file));
let origin = "";
const address = (extra = "") => origin + itself + extra;

// Hands out the page alone, and notes every other path asked for.
async function served(others) {
  const server = createServer((request, response) => {
    if (request.url.split(/[?#]/)[0] === itself) {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Cache-Control": "no-store" });
      response.end(readFileSync(file));
    } else {
      others.push(request.url);
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
  origin = `http://127.0.0.1:${server.address().port}`;
  return server;
}

async function walk(page, run) {
  const total = run.steps.length;
  await page.goto(address());
  check(run, 0, await shown(page), "as the page opens");
  // What the page shows as each key comes up, when its handler has run.
  await page.evaluate(
    `window.seen = []; const shown = ${shownNow}; document.addEventListener("keyup", () => seen.push(shown()));`,
  );
  // Typed on the forward button: the page takes its keys anywhere but in a
  // field or a box that scrolls, and hands the focus on when a button
  // disables itself. One press more than there are steps each way, to see
  // that the last and the first step stay.
  await page.focus("#next");
  const pressed = [];
  for (const [key, from, by] of [
    ["ArrowRight", 0, 1],
    ["ArrowLeft", total - 1, -1],
  ]) {
    doing = `pressing ${key} ${total} times from step ${from + 1}, from the forward button on`;
    for (let n = 0; n < total; n++) {
      await page.keyboard.press(key);
      const at = Math.min(Math.max(from + n * by, 0), total - 1);
      pressed.push([key, at, Math.min(Math.max(at + by, 0), total - 1)]);
    }
  }
  const seen = await page.evaluate(() => window.seen);
  if (seen.length !== pressed.length)
    throw new Failure(`${pressed.length} presses of the arrow keys came up ${seen.length} times`);
  pressed.forEach(([key, at, k], n) => check(run, k, seen[n], `after ${key} from step ${at + 1}`));
}

async function keysAndAddress(page, run) {
  const total = run.steps.length;
  for (const [key, k] of [
    ["End", total - 1],
    ["Home", 0],
  ]) {
    doing = `pressing ${key}`;
    await page.keyboard.press(key);
    check(run, k, await shown(page), `after ${key}`);
  }
  const opened = [
    ["#krok=24", 24],
    [`#krok=${total}`, total],
    [`#krok=${total + 50}`, total],
    ["#krok=0", 1],
  ];
  for (const [query, [fragment, n]] of opened.entries()) {
    doing = `opening the page at ${fragment}`;
    await page.goto(address(`?${query}${fragment}`));
    check(run, n - 1, await shown(page), `opened as ${fragment}`);
  }
  doing = "changing the address to #krok=50";
  await page.evaluate(() => {
    location.hash = "#krok=50";
  });
  await page.waitForFunction(() => document.getElementById("slider").value === "50");
  check(run, 49, await shown(page), "after the address changed to #krok=50");
  doing = "reloading the page at #krok=50";
  await page.reload();
  check(run, 49, await shown(page), "reloaded at #krok=50");
}

// Opens "Więcej" where the bar is one row, as a learner would to reach the
// slider, playing and its speed behind it.
async function opened(page) {
  await page.evaluate(() => {
    const more = document.getElementById("more-button");
    if (more.getClientRects().length && more.getAttribute("aria-expanded") === "false") more.click();
  });
}

async function controls(page, run) {
  const total = run.steps.length;
  await opened(page);
  await page.focus("#slider");
  for (const [key, n] of [
    ["ArrowRight", 51],
    ["ArrowLeft", 50],
    ["End", total],
    ["Home", 1],
  ]) {
    doing = `pressing ${key} on the slider`;
    await page.keyboard.press(key);
    check(run, n - 1, await shown(page), `after ${key} on the slider`);
  }
  let at = 1;
  for (const [button, n] of [
    ["next", 2],
    ["next", 3],
    ["previous", 2],
    ["last", total],
    ["first", 1],
  ]) {
    doing = `clicking the button '${button}' at step ${at}`;
    await page.click(`#${button}`);
    check(run, n - 1, await shown(page), `after the button '${button}' at step ${at}`);
    at = n;
  }
  doing = "playing from the end at the fastest speed offered";
  await page.goto(address(`?play#krok=${total - 3}`));
  await opened(page);
  const speeds = await page.$$eval("#speed option", (options) => options.map((o) => Number(o.value)));
  const fastest = Math.min(...speeds);
  await page.select("#speed", String(fastest));
  await page.click("#play");
  await page.waitForFunction(() => document.getElementById("play").getAttribute("aria-pressed") === "false");
  check(run, total - 1, await shown(page), `after playing from step ${total - 3}`);
  doing = "choosing each speed offered while playing";
  await page.evaluate(() => {
    const every = window.setInterval;
    window.asked = [];
    window.setInterval = (run, ms) => {
      window.asked.push(ms);
      return every(run, ms);
    };
  });
  const offered = await page.$$eval("#speed option", (options) => options.map((o) => Number(o.value)));
  await page.click("#play");
  for (const value of offered) await page.select("#speed", String(value));
  await page.click("#play");
  const asked = await page.evaluate(() => window.asked);
  if (!same(asked, [fastest, ...offered])) {
    throw new Failure(
      `playing at ${fastest} ms a step, then choosing each speed offered, ${offered}, asked for intervals of ${asked} ms`,
    );
  }
}

// In the code and the console the keys scroll and never step, and Esc
// leaves for a button; a click on a step button that disables it hands
// the focus on, never to the body.
async function boxes(page) {
  for (const [box, key] of [
    ["code", "ArrowRight"],
    ["code", "End"],
    ["code", "ArrowDown"],
    ["console", "ArrowLeft"],
    ["console", "Home"],
  ]) {
    doing = `pressing ${key} with the focus in #${box} at step 10`;
    await page.goto(address(`?${box}${key}#krok=10`));
    await page.focus(`#${box}`);
    await page.keyboard.press(key);
    const at = await page.$eval("#slider", (slider) => slider.value);
    if (at !== "10") throw new Failure(`${key} with the focus in #${box} at step 10 went to step ${at}`);
  }
  doing = "pressing Escape with the focus in #code at step 10";
  await page.focus("#code");
  await page.keyboard.press("Escape");
  const left = await page.evaluate(() => document.activeElement.tagName);
  if (left !== "BUTTON") throw new Failure(`after Escape in #code the focus is on ${left.toLowerCase()}, not a button`);
  const total = await page.$eval("#slider", (slider) => Number(slider.max));
  doing = `clicking the forward button at step ${total - 1}`;
  await page.goto(address(`?forward#krok=${total - 1}`));
  await page.click("#next");
  const focused = await page.evaluate(() => {
    const a = document.activeElement;
    return { tag: a.tagName, id: a.id, disabled: a.disabled === true };
  });
  if (focused.tag === "BODY" || focused.disabled)
    throw new Failure(
      `after the forward button at step ${total - 1}, the focus is on ${focused.tag.toLowerCase()} #${focused.id}`,
    );
}

// The run shown, made by the page, from its first step to its last by
// ArrowRight, against the recorded run of the same program.
async function walkedOwn(page, run, how) {
  const name = await page.$eval("#run", (chooser) => chooser.value);
  check(run, 0, await shown(page), how, name);
  // One listener for every walk in the page as loaded, each from no key seen.
  await page.evaluate(
    `window.seen = []; if (!window.watching) { window.watching = true; const shown = ${shownNow}; ` +
      `document.addEventListener("keyup", () => seen.push(shown())); }`,
  );
  await page.focus("#next");
  doing = `pressing ArrowRight ${run.steps.length - 1} times in the run ${name}, ${how}`;
  for (let n = 1; n < run.steps.length; n++) await page.keyboard.press("ArrowRight");
  const seen = await page.evaluate(() => window.seen);
  if (seen.length !== run.steps.length - 1)
    throw new Failure(`${run.steps.length - 1} presses of ArrowRight in the run ${name} came up ${seen.length} times`);
  seen.forEach((got, n) => check(run, n + 1, got, `${how}, after ArrowRight from step ${n + 1}`, name));
}

// The caret's line is in view when the box's visible part holds it: at the
// test's width no line of main.cpp wraps, so each is one line high.
const ownSaid = (page) =>
  page.evaluate(() => {
    const box = document.getElementById("program-text");
    const style = getComputedStyle(box);
    const high = parseFloat(style.lineHeight);
    const line = box.value.slice(0, box.selectionStart).split("\n").length;
    const top = parseFloat(style.paddingTop) + (line - 1) * high;
    return {
      said: document.getElementById("program-said").textContent.trim(),
      runs: document.getElementById("run").options.length,
      focused: document.activeElement.id,
      text: box.value,
      line,
      seen: top >= box.scrollTop - 0.5 && top + high <= box.scrollTop + box.clientHeight + 0.5,
      scrolled: Math.round(box.scrollTop),
    };
  });

// "Twój program" and "Zmień liczby": main.cpp pasted and run, and the
// page's numbers typed otherwise than C++ writes them, show what the
// recording shows; a header the page does not run is refused in one line
// that names its line; numbers-read.cpp and a binary file opened from the
// disk are read, and refused.
async function own(page, run) {
  const source = readFileSync(new URL("../../main.cpp", import.meta.url), "utf8");
  doing = "pasting main.cpp into 'Twój program' and running it";
  await page.goto(address("?own"));
  await page.$eval("#program-text", (box, text) => (box.value = text), source);
  await page.click("#program-run");
  await walkedOwn(page, run, "main.cpp pasted and run");
  doing = "running main.cpp with #include <vector> on line 2";
  const lines = source.split("\n");
  lines[1] = "#include <vector>";
  // As after a paste, the box is scrolled to its end.
  await page.$eval(
    "#program-text",
    (box, text) => {
      box.value = text;
      box.scrollTop = box.scrollHeight;
    },
    lines.join("\n"),
  );
  const before = await ownSaid(page);
  await page.click("#program-run");
  const after = await ownSaid(page);
  if (
    after.runs !== before.runs ||
    !/\b2\b/.test(after.said) ||
    after.said.includes("\n") ||
    after.focused !== "program-text"
  )
    throw new Failure(
      `main.cpp with #include <vector> on line 2 gets ${JSON.stringify(after.said)}, focus on #${after.focused}`,
    );
  if (after.line !== 2 || !after.seen)
    throw new Failure(
      `main.cpp with #include <vector> on line 2 puts the caret on line ${after.line}, ` +
        `${after.seen ? "in view" : `out of the box's view, scrolled to ${after.scrolled} px`}`,
    );
  const picker = await page.$("#program-file");
  doing = "opening a binary file as a program";
  const disk = mkdtempSync(join(tmpdir(), "own-"));
  const binary = join(disk, "program.exe");
  writeFileSync(binary, Buffer.from([0x4d, 0x5a, 0x90, 0, 3, 0]));
  await picker.uploadFile(binary);
  await page.waitForFunction(() => document.getElementById("program-said").textContent.includes("program.exe"));
  doing = "opening tests/learners/numbers-read.cpp as a program";
  await picker.uploadFile(new URL("../learners/numbers-read.cpp", import.meta.url).pathname);
  await page.waitForFunction(() => document.getElementById("program-text").value.includes("std::cin"));
  rmSync(disk, { recursive: true, force: true });
  doing = "running 'Zmień liczby' with the page's numbers, a leading zero on each";
  const boxes = await page.$$("#numbers input");
  for (const [cell, value] of firstNumbers(run).entries()) {
    await boxes[cell].evaluate((box, typed) => (box.value = typed), value < 0 ? `-0${-value}` : `0${value}`);
  }
  await page.click("#numbers-run");
  await walkedOwn(page, run, "'Zmień liczby' with the page's own numbers");
}

// The numbers that tablica holds once it is set.
const firstNumbers = (run) => run.steps.find((one) => Array.isArray(one.tablica)).tablica;

async function main() {
  const run = data();
  const others = [];
  const server = await served(others);
  await browsed(engine, executable, async (page) => {
    const logged = [];
    page.on("console", (message) => logged.push(message.text()));
    page.on("pageerror", (error) => logged.push(String(error)));
    doing = "opening the page";
    await walk(page, run);
    await keysAndAddress(page, run);
    await controls(page, run);
    await boxes(page);
    await own(page, run);
    // Firefox asks for /favicon.ico of a page served over HTTP by itself,
    // and the page's policy blocks that too.
    const told = logged.filter((said) => !said.includes(`${origin}/favicon.ico`));
    if (told.length)
      throw new Failure(`the page logged '${told[0]}'${told.length > 1 ? ` and ${told.length - 1} more` : ""}`);
    if (others.length)
      throw new Failure(`the page asked for ${others.length} resources besides itself, the first: ${others[0]}`);
  }).finally(() => server.close());
}

main().then(
  () => console.log(`the page behaves in ${engine}`),
  (error) => {
    const said =
      error instanceof Failure
        ? error.message
        : `the browser failed while ${doing}: ${String(error.message || error).split("\n")[0]}`;
    console.log(`FAIL: in ${engine}, ${said}`);
    process.exitCode = 1;
  },
);
