// Every step of every run of each page, in each window the page is held
// to, plain and with its questions, in one browser engine, driven by
// puppeteer-core over WebDriver BiDi:
//
//   node walk.mjs ENGINE BROWSER PAGE...
//
// ENGINE is "firefox" or "chrome", BROWSER the browser's program. At every
// step, and before and after each answer, the line at which gdb stopped,
// each of the array's cells, the step's sentence and the way on are in
// view together (walk.js measures it in the page). A failure is one line,
// "FAIL: ", the engine, the window, the page, the run, the mode, the step
// and what was out of view, and the status is 1.
import { readFileSync } from "node:fs";
import { basename, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { browsed } from "./browse.mjs";

const [engine, executable, ...files] = process.argv.slice(2);
// Each window as wide and tall as CSS sees it, and its scale: 650 by 400
// at scale 2 is a window of 1300 by 800 zoomed to 200 %.
const WINDOWS = [
  [1300, 800, 1],
  [900, 700, 1],
  [360, 640, 1],
  [650, 400, 2],
];
const MODES = [
  ["plain", ""],
  ["questions", "&tryb=pytania"],
];
const walking = readFileSync(new URL("walk.js", import.meta.url), "utf8")
  .trim()
  .replace(/;$/, "");
let doing = "starting the browser";

class Failure extends Error {}

async function walked(page, url, names) {
  const found = [];
  for (const name of names) {
    for (const [mode, extra] of MODES) {
      doing = `walking the run ${name} of ${basename(url)}, ${mode}`;
      await page.goto(`${url}#dane=${name}${extra}`);
      await page.evaluate("localStorage.clear()");
      await page.reload();
      const misfits = await page.evaluate(`(${walking})()`);
      if (misfits.length)
        found.push({ name: `${name} of ${basename(url)}`, mode, ...misfits[0], more: misfits.length - 1 });
    }
  }
  return found;
}

async function main() {
  const urls = files.map((file) => pathToFileURL(resolve(file)).href);
  await browsed(engine, executable, async (page) => {
    const runs = [];
    for (const url of urls) {
      await page.goto(url);
      const names = await page.evaluate(() =>
        JSON.parse(document.getElementById("recording").textContent).runs.map((run) => run.name),
      );
      runs.push([url, names]);
    }
    const failed = [];
    for (const [width, height, scale] of WINDOWS) {
      await page.setViewport({ width, height, deviceScaleFactor: scale });
      const window = `${width}×${height} px at scale ${scale}`;
      for (const [url, names] of runs)
        for (const one of await walked(page, url, names)) failed.push({ window, ...one });
    }
    if (failed.length) {
      const [first] = failed;
      const when = first.when ? ` ${first.when}` : "";
      const more = failed.length - 1 + first.more;
      throw new Failure(
        `in the ${first.window} window, run ${first.name}, ${first.mode}, at step ${first.step}${when}: ` +
          `${first.out.join("; ")}${more ? ` (and ${more} more steps elsewhere)` : ""}`,
      );
    }
  });
}

main().then(
  () => console.log(`in ${engine}, every step of every run of every page is in view in every window`),
  (error) => {
    const said =
      error instanceof Failure
        ? error.message
        : `the browser failed while ${doing}: ${String(error.message || error).split("\n")[0]}`;
    console.log(`FAIL: in ${engine}, ${said}`);
    process.exitCode = 1;
  },
);
