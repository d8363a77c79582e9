// node --test's reporter for the aids' tests: each failure one line,
// "FAIL: " with the test's name (its suites' names before it) and what is
// wrong, and at the end the runner's count, "N passed, N failed", cancelled
// tests among the failed. Run as
//   node --test --test-reporter=./tests/aids/reporter.mjs tests/aids/NAME.test.mjs
import { basename } from "node:path";
import { inspect } from "node:util";

const shown = (value) => {
  const text = inspect(value, { breakLength: Infinity, depth: 6, maxArrayLength: 40, maxStringLength: 200 });
  return text.length > 400 ? `${text.slice(0, 400)}…` : text;
};

// An assertion's own message when it has one; else the assertion's first
// line and the two values it compared. Any other error by its kind.
function wrong(error) {
  const cause = error?.cause ?? error;
  if (!(cause instanceof Error)) return shown(cause);
  if (cause.code === "ERR_ASSERTION") {
    if (!cause.generatedMessage) return cause.message.split("\n\n")[0].replace(/\s+/g, " ");
    const first = cause.message.split("\n")[0].replace(/:$/, "");
    return `${first}: got ${shown(cause.actual)}, expected ${shown(cause.expected)}`;
  }
  return `${cause.name}: ${cause.message.replace(/\s+/g, " ")}`;
}

export default async function* reporter(source) {
  const names = new Map();
  const errors = new Map();
  const counts = {};
  const files = new Set();
  const tested = new Set();
  for await (const { type, data } of source) {
    if (type === "test:enqueue" && data.name === data.file) files.add(data.file);
    if (type === "test:start") {
      if (data.name !== data.file) tested.add(data.file);
      const path = (names.get(data.file) ?? []).slice(0, data.nesting);
      path[data.nesting] = data.name;
      names.set(data.file, path);
    } else if (type === "test:stderr") {
      // What a file that failed to load said: the error's own line.
      const said = errors.get(data.file) ?? [];
      said.push(...data.message.split("\n").filter((line) => /^\w*Error\b/.test(line)));
      errors.set(data.file, said);
    } else if (type === "test:fail") {
      const error = data.details.error;
      if (error?.failureType === "subtestsFailed") continue;
      if (data.name === data.file) {
        tested.add(data.file);
        const said = errors.get(data.file)?.[0] ?? wrong(error);
        yield `FAIL: ${basename(data.file)}: ${said}\n`;
      } else {
        const path = [...(names.get(data.file) ?? []).slice(0, data.nesting), data.name];
        yield `FAIL: ${path.join(" > ")}: ${wrong(error)}\n`;
      }
    } else if (type === "test:diagnostic" && data.nesting === 0) {
      const [word, number] = data.message.split(" ");
      if (/^\d+$/.test(number)) counts[word] = Number(number);
    }
  }
  // The runner passes a file that holds no test at all.
  for (const file of files) {
    if (tested.has(file)) continue;
    yield `FAIL: ${basename(file)}: it holds no test\n`;
    process.exitCode = 1;
  }
  const skipped = (counts.skipped ?? 0) + (counts.todo ?? 0);
  const failed = (counts.fail ?? 0) + (counts.cancelled ?? 0);
  yield `${counts.pass ?? 0} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ""}\n`;
}
