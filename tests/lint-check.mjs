// The lint of the project's JavaScript and CSS, one line for each fault:
//   node tests/lint-check.mjs prettier FILE...   each file as Prettier writes it
//   node tests/lint-check.mjs eslint FILE...     ESLint's recommended rules
// Paths are told relative to the top folder, whose configurations both use.
import { readFile } from "node:fs/promises";
import { relative } from "node:path";
import { fileURLToPath } from "node:url";
import { ESLint } from "eslint";
import * as prettier from "prettier";

const top = fileURLToPath(new URL("..", import.meta.url));
const [tool, ...files] = process.argv.slice(2);
const faults = [];

if (tool === "prettier") {
  for (const file of files) {
    const options = { ...(await prettier.resolveConfig(file)), filepath: file };
    if (!(await prettier.check(await readFile(file, "utf8"), options))) {
      const name = relative(top, file);
      faults.push(`${name} is not as Prettier writes it (npx prettier --write ${name})`);
    }
  }
} else if (tool === "eslint") {
  const results = await new ESLint({ cwd: top, errorOnUnmatchedPattern: true }).lintFiles(files);
  for (const result of results) {
    for (const message of result.messages) {
      const where = `${relative(top, result.filePath)}:${message.line ?? 0}:${message.column ?? 0}`;
      faults.push(`${where}: ${message.message}${message.ruleId ? ` (${message.ruleId})` : ""}`);
    }
  }
} else {
  faults.push(`the tool is prettier or eslint, not '${tool}'`);
}

for (const fault of faults) console.log(`FAIL: ${fault}`);
process.exitCode = faults.length ? 1 : 0;
