import js from "@eslint/js";
import globals from "globals";

// The aids' shared modules and the page's own are joined into the page, so
// they see the browser's globals alone: one that reached for node's would
// not run there. The tools' command-line modules, the page's builder and the
// tests run under node; the browser tests also hold functions that run
// inside the page.
const browser = ["tools/aids/**/*.mjs", "tools/aids/**/*.js"];
const nodeOnly = ["tools/aids/views.mjs", "tools/aids/reading.mjs", "tools/aids/page/build.mjs"];

export default [
  { ignores: ["build/", "node_modules/"] },
  js.configs.recommended,
  { files: ["**/*.js"], languageOptions: { sourceType: "script" } },
  { files: browser, ignores: nodeOnly, languageOptions: { globals: globals.browser } },
  { ignores: browser, languageOptions: { globals: globals.node } },
  { files: nodeOnly, languageOptions: { globals: globals.node } },
  { files: ["tests/page/**"], languageOptions: { globals: globals.browser } },
  // A function of the tools reads on one screen.
  {
    files: ["tools/**/*.mjs"],
    rules: { "max-lines-per-function": ["error", { max: 45, skipBlankLines: true, skipComments: true }] },
  },
];
