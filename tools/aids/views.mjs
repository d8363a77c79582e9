// Makes a view of a recording saved as JSON (by tools/record), with no gdb:
//
//   node tools/aids/views.mjs VIEW RECORDING.json OUT
//   node tools/aids/views.mjs runs OUT.html NAME=RECORDING.json...
//
// VIEW is "trace", "svg", "html", "shown" or "recording"; "runs" makes the page of several runs, each with its name
// for the page's address (as "odwrotne"), the first shown first. "shown" is JSON of what the page shows of the run
// at each step, with its words, which the tests hold the page to. What keeps the view from being made is said in one
// line on standard error, with status 1; what went wrong in a run, if anything, in one line there too, with status 0.

import { readFileSync, writeFileSync } from "node:fs";
import { Run, names } from "./model.mjs";
import { Failure, pieces } from "./source.mjs";
import { about, faults } from "./words.mjs";
import { told } from "./told.mjs";
import { trace } from "./trace.mjs";
import { svg } from "./picture.mjs";
import { page } from "./page/build.mjs";

const USAGE = "użycie: views.mjs WIDOK NAGRANIE.json PLIK albo views.mjs runs STRONA.html NAZWA=NAGRANIE.json...";

function saved(value) {
  return JSON.stringify(value, null, 1) + "\n";
}

// What the page shows of the run: what it is, the variables it shows, the counts, the steps of the comparisons and
// of the passes' starts, its faults in one line, the coloured pieces of each line of the source, and told()'s steps
// and questions.
function shown(run) {
  const { steps, questions } = told(run);
  return {
    about: about(run),
    names: Object.keys(names(run)),
    totals: [...run.totals()],
    comparisons: run.comparisons.map((c) => c.step),
    passes: run.passes.map((p) => p.begins),
    faults: faults(run),
    lines: run.source.lines.map((_, at) => pieces(run.source.lineTokens(at + 1))),
    steps,
    questions,
  };
}

const VIEWS = {
  trace: (recording) => trace(new Run(recording)),
  svg: (recording) => svg(new Run(recording)),
  html: (recording) => page([{ name: "wbudowane", recording }]),
  shown: (recording) => saved(shown(new Run(recording))),
};

function render(view, recording) {
  if (view === "recording") {
    return saved(recording);
  }
  if (!Object.hasOwn(VIEWS, view)) {
    throw new Failure(`nie ma widoku '${view}': widoki to ${Object.keys(VIEWS).join(", ")} i recording`);
  }
  return VIEWS[view](recording);
}

// What went wrong in the recorded run, in one line, or "": nothing for a recording in which the sort cannot be
// found, which tools/record writes all the same.
function faultsOf(recording) {
  try {
    return faults(new Run(recording));
  } catch (failure) {
    if (failure instanceof Failure) {
      return "";
    }
    throw failure;
  }
}

// The system's words for a failed read or write, as "no such file or directory".
function cause(failure) {
  return failure.message.replace(/^[A-Z]+: /, "").replace(/, \w+ '.*'$/s, "");
}

function loaded(path) {
  let text;
  try {
    text = readFileSync(path, "utf-8");
  } catch (failure) {
    throw new Failure(`nie można przeczytać ${path}: ${cause(failure)}`);
  }
  let recording;
  try {
    recording = JSON.parse(text);
  } catch (failure) {
    throw new Failure(`${path} nie jest nagraniem zapisanym jako JSON: ${failure.message}`);
  }
  if (!Array.isArray(recording?.lines) || !Array.isArray(recording.steps)) {
    throw new Failure(`${path} nie jest nagraniem: nie ma w nim listy wierszy i kroków`);
  }
  return recording;
}

function made(given) {
  if (given[0] === "runs") {
    const named = given.slice(2).map((run) => {
      const at = run.indexOf("=");
      return at < 0 ? ["", ""] : [run.slice(0, at), run.slice(at + 1)];
    });
    if (named.some(([name, path]) => !name || !path)) {
      throw new Failure("każde uruchomienie podaje się jako NAZWA=NAGRANIE.json");
    }
    const runs = named.map(([name, path]) => ({ name, recording: loaded(path) }));
    return { out: given[1], runs, text: page(runs) };
  }
  const recording = loaded(given[1]);
  return { out: given[2], runs: [{ name: "", recording }], text: render(given[0], recording) };
}

function main(given) {
  const several = given[0] === "runs";
  if (given.length < 3 || (!several && given.length !== 3)) {
    process.stderr.write(`${USAGE}\n`);
    return 1;
  }
  let view;
  try {
    view = made(given);
  } catch (failure) {
    if (!(failure instanceof Failure)) {
      throw failure;
    }
    process.stderr.write(`views.mjs: ${failure.message}\n`);
    return 1;
  }
  try {
    writeFileSync(view.out, view.text);
  } catch (failure) {
    process.stderr.write(`views.mjs: nie można zapisać ${view.out}: ${cause(failure)}\n`);
    return 1;
  }
  for (const { name, recording } of view.runs) {
    const found = faultsOf(recording);
    if (found) {
      process.stderr.write(`views.mjs: ${name ? `${name}: ` : ""}${found}\n`);
    }
  }
  return 0;
}

process.exitCode = main(process.argv.slice(2));
