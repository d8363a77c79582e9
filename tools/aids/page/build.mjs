// The web page that steps through one run or several: page.html with
// page.css, the runs' recordings and one script, which joins the aids' shared
// modules and the page's own, so that the page works out what it shows with
// the same code as the tools. The page loads nothing: its policy allows only
// its own script and style, by their hashes, and the same runs always give
// the same bytes. What it shows without its script, the source and what the
// run was, stands in the HTML itself.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { Run } from "../model.mjs";
import { PAGE, about } from "../words.mjs";
import { packed } from "./runs.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const AIDS = dirname(HERE);
const IMPORT = /^import \{([^}]*)\} from "(\.{1,2}\/[^"]+\.mjs)";$/;
const EXPORT = /^export (?:async function|function|const|class) ([A-Za-z_$][\w$]*)/;

function asset(name) {
  return readFileSync(join(HERE, name), "utf8");
}

// Text as the content of an element or an attribute: none of it is markup.
function asText(written) {
  return written.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
}

// JSON that can stand in a script element: no <, > or & in it can end the
// element or open a comment.
function inline(text) {
  return text.replace(/</g, "\\u003c").replace(/>/g, "\\u003e").replace(/&/g, "\\u0026");
}

function digest(text) {
  return `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
}

// The name that a module's exports go by in the joined script.
function named(path) {
  return (
    "$" +
    relative(AIDS, path)
      .replace(/\.mjs$/, "")
      .replace(/\W/g, "_")
  );
}

// One module as a function scope of its own: its imports read the exports
// of the modules before it, and it hands back its own. Lines that are only
// a comment or blank, and the indentation, stay in the modules' files: the
// page is mailed and opened often, read as code rarely.
function wrapped(path, text, found) {
  const exported = [];
  const lines = text.split("\n").filter((line) => line.trim() !== "" && !/^\s*\/\//.test(line));
  const body = lines.map((whole) => {
    const line = whole.trimStart();
    const imported = IMPORT.exec(line);
    if (imported) {
      const names = imported[1].split(",").map((name) => name.trim().replace(/\s+as\s+/, ": "));
      return `const { ${names.join(", ")} } = ${named(found(imported[2]))};`;
    }
    const exporting = EXPORT.exec(line);
    if (exporting) {
      exported.push(exporting[1]);
      return line.slice("export ".length);
    }
    if (/^(import|export)\b/.test(line)) throw new Error(`${relative(AIDS, path)}: no way to join '${line}'`);
    return line;
  });
  return `const ${named(path)} = (() => {\n${body.join("\n")}\nreturn { ${exported.join(", ")} };\n})();\n`;
}

// The modules that the page's main module needs, each after those it
// imports, joined into one script: the page's own run of a learner's
// program (machine.mjs) among them, by way of own.mjs.
function script(entry = join(HERE, "main.mjs")) {
  const done = new Set();
  const parts = [];
  function visit(path) {
    if (done.has(path)) return;
    done.add(path);
    const text = readFileSync(path, "utf8");
    const found = (from) => join(dirname(path), from);
    for (const line of text.split("\n")) {
      const imported = IMPORT.exec(line);
      if (imported) visit(found(imported[2]));
    }
    parts.push(wrapped(path, text, found));
  }
  visit(entry);
  return `"use strict";\n{\n${parts.join("")}}\n`;
}

// A text of PAGE as HTML: a list's {code} and {kbd} pieces as those
// elements.
function filled(said) {
  if (typeof said === "string") return asText(said);
  if (!Array.isArray(said)) throw new Error("page.html names a text of the page that is not text");
  return said
    .map((piece) => {
      if (typeof piece === "string") return asText(piece);
      const [tag] = Object.keys(piece);
      if (!["code", "kbd"].includes(tag)) throw new Error(`a text of the page holds a piece <${tag}>, not code or kbd`);
      return `<${tag}>${asText(piece[tag])}</${tag}>`;
    })
    .join("");
}

// The page of the runs, each {name, recording}: the first is shown first,
// and a page of several lets the learner choose and compare.
export function page(runs) {
  // The style's comments, blank lines and indentation, as the script's,
  // stay in its file.
  const style = asset("page.css")
    .replace(/\/\*[\s\S]*?\*\//g, "")
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "")
    .join("\n");
  const code = script();
  const first = runs[0].recording;
  const model = new Run(first);
  // A run that the model cannot follow would break the page as it opens:
  // it is refused here, with the model's own reason.
  for (const { recording } of runs.slice(1)) new Run(recording);
  const held = runs.map(({ name, recording }, n) => packed(name, recording, n === 0 ? null : first));
  const policy =
    `default-src 'none'; script-src ${digest(code)}; style-src ${digest(style)}; ` +
    "base-uri 'none'; form-action 'none'";
  const parts = {
    POLICY: policy,
    STYLE: style,
    NAME: asText(model.source.name),
    ABOUT: asText(about(model)),
    SOURCE: asText(first.lines.join("\n")),
    DATA: inline(JSON.stringify({ runs: held })),
    SCRIPT: code,
  };
  return asset("page.html").replace(/@(\w+)@/g, (_, key) => {
    if (Object.hasOwn(parts, key)) return parts[key];
    if (Object.hasOwn(PAGE, key)) return filled(PAGE[key]);
    throw new Error(`page.html names @${key}@, which is no text of the page`);
  });
}
