// Times the page's own run of a program in node: main.cpp as it stands,
// and main.cpp without the line that sets its flag to false, whose sort
// never ends and is stopped at the recorder's most steps. Prints the first
// run and the median of ten for each; wall-clock times, so run it on a
// quiet machine.
//
//   node bench/interpreter.mjs
import { readFileSync } from "node:fs";
import { MAX_STEPS, runProgram } from "../tools/aids/machine.mjs";

const main = readFileSync(new URL("../main.cpp", import.meta.url), "utf8");
const endless = main.replace(/\n[ \t]*czyKolejnyPrzebieg = false;/, "");
if (endless === main) {
  throw new Error("main.cpp has no line czyKolejnyPrzebieg = false; to leave out");
}

function timed(what, text, check) {
  const times = [];
  for (let n = 0; n < 11; n++) {
    const start = performance.now();
    const { recording } = runProgram(text);
    times.push(performance.now() - start);
    check(recording);
  }
  const [first, ...rest] = times;
  rest.sort((a, b) => a - b);
  const median = (rest[4] + rest[5]) / 2;
  process.stdout.write(`${what}: first run ${first.toFixed(1)} ms, then the median of 10 ${median.toFixed(1)} ms\n`);
}

timed("main.cpp run by the page", main, (recording) => {
  if (recording.status !== 0) throw new Error(`main.cpp ended with status ${recording.status}`);
});
timed(`the endless sort stopped at ${MAX_STEPS} steps`, endless, (recording) => {
  if (recording.stopped?.why !== "limit") throw new Error("the endless sort was not stopped at the most steps");
});
