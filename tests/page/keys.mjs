// The questions of a page's first run answered by the keyboard alone, as a
// learner does, in one browser engine driven by puppeteer-core over
// WebDriver BiDi:
//
//   node keys.mjs ENGINE BROWSER PAGE
//
// ENGINE is "firefox" or "chrome", BROWSER the browser's program. With
// fresh storage and the questions on, Tab leads to the forward button and
// Enter presses it; where a question stops the way on, the focus is in it
// and T answers a yes-or-no question, zeros and Enter the others. Every key
// leads on or answers, none goes back, and the run ends at its last step.
// A failure is one line, "FAIL: ", the engine, the step and what the key
// did, and the status is 1.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { browsed } from "./browse.mjs";

const [engine, executable, file] = process.argv.slice(2);
let doing = "starting the browser";

class Failure extends Error {}

const where = (page) =>
  page.evaluate(() => ({
    step: Number(document.getElementById("slider").value),
    last: Number(document.getElementById("slider").max),
    focused: document.activeElement.id || document.activeElement.tagName.toLowerCase(),
    inQuestion: document.getElementById("question").contains(document.activeElement),
    boxes: document.activeElement.closest("#array-boxes") !== null,
    number: document.activeElement.closest("#number-answer") !== null,
  }));

// The keys that answer the question whose control has the focus.
async function answer(page, at) {
  if (at.focused === "yes") {
    await page.keyboard.press("t");
    return "T";
  }
  if (at.boxes) {
    const count = await page.evaluate(() => document.querySelectorAll("#array-boxes input").length);
    for (let n = 0; n < count; n++) {
      await page.keyboard.type("0");
      if (n < count - 1) await page.keyboard.press("Tab");
    }
  } else await page.keyboard.type("0");
  await page.keyboard.press("Enter");
  return "zeros and Enter";
}

async function walked(page) {
  let at = await where(page);
  for (let tabs = 0; at.focused !== "next"; tabs++) {
    if (tabs === 40) throw new Failure(`40 presses of Tab never reached the forward button`);
    await page.keyboard.press("Tab");
    at = await where(page);
  }
  for (let keys = 0; at.step < at.last; keys++) {
    if (keys === 4 * at.last) throw new Failure(`${keys} keys did not reach the last step, stopped at ${at.step}`);
    doing = `leaving step ${at.step}`;
    if (at.focused === "previous")
      throw new Failure(`at step ${at.step} the focus is on the back button, so the next Enter goes back`);
    const asking = at.inQuestion && (at.focused === "yes" || at.boxes || at.number);
    const keyed = asking ? await answer(page, at) : "Enter";
    if (!asking) {
      if (at.focused !== "next") throw new Failure(`at step ${at.step} the focus is on #${at.focused}, not the way on`);
      await page.keyboard.press("Enter");
    }
    const then = await where(page);
    if (then.step < at.step) throw new Failure(`at step ${at.step}, ${keyed} went back to step ${then.step}`);
    if (!asking && then.step === at.step && !then.inQuestion)
      throw new Failure(`at step ${at.step}, Enter on the forward button neither went on nor led into a question`);
    at = then;
  }
}

async function main() {
  const url = pathToFileURL(resolve(file)).href;
  await browsed(engine, executable, async (page) => {
    await page.setViewport({ width: 1300, height: 800 });
    doing = "opening the page with its questions";
    await page.goto(`${url}#tryb=pytania`);
    await page.evaluate("localStorage.clear()");
    await page.reload();
    await walked(page);
  });
}

main().then(
  () => console.log(`in ${engine}, the keyboard alone answers every question and reaches the last step`),
  (error) => {
    const said =
      error instanceof Failure
        ? error.message
        : `the browser failed while ${doing}: ${String(error.message || error).split("\n")[0]}`;
    console.log(`FAIL: in ${engine}, ${said}`);
    process.exitCode = 1;
  },
);
