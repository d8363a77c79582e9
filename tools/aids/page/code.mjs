// The code view: the source's lines coloured, the statement about to run,
// the line at which gdb stopped and the lines that a fault is about, the
// legend of the escapes in the strings, and the page moved so that the line
// and the array are in view together.
import { PAGE } from "../words.mjs";
import { stepsOf } from "./runs.mjs";
import { run } from "./state.mjs";

// Every view makes its elements with this: what they say goes in as text
// alone, whatever characters the source, the output or a file hold.
export function element(tag, className = "", text = undefined) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

const box = document.getElementById("code");
const legend = document.getElementById("legend");
// What is drawn now: the run whose lines the box holds, its lines, and
// those marked.
const drawn = { entry: null, lines: [], statement: [], stopped: null, faulty: [], legend: "" };

function coloured(pieces, index) {
  const line = element("div", "line");
  line.appendChild(element("span", "lineno", String(index + 1)));
  const text = element("span", "text");
  // The indentation apart from what the line says, so that a mark of the
  // line's code runs under its code alone.
  const [lead = ""] = typeof pieces[0] === "string" ? /^\s*/.exec(pieces[0]) : [];
  const said = element("span", "said");
  if (lead) text.appendChild(document.createTextNode(lead));
  text.appendChild(said);
  pieces.forEach((piece, n) => {
    if (typeof piece === "string") {
      const rest = n === 0 ? piece.slice(lead.length) : piece;
      if (rest) said.appendChild(document.createTextNode(rest));
      return;
    }
    const [kind, written, character] = piece;
    const span = element("span", kind, written);
    if (character !== undefined) {
      span.title = PAGE.escapeTitle(written, character);
      span.dataset.letter = character;
    }
    said.appendChild(span);
  });
  line.appendChild(text);
  return line;
}

// Each escape that stands for a letter in any run's source, once, with its
// letter, in the order first written.
function escapes(runs) {
  const found = new Map();
  for (const entry of runs) {
    for (const piece of entry.lines.flat()) {
      if (Array.isArray(piece) && piece[2] !== undefined && !found.has(piece[1])) found.set(piece[1], piece[2]);
    }
  }
  return found;
}

function drawLegend(runs) {
  const found = escapes(runs);
  const key = JSON.stringify([...found]);
  if (key === drawn.legend) return;
  drawn.legend = key;
  legend.hidden = found.size === 0;
  legend.replaceChildren();
  if (legend.hidden) return;
  legend.appendChild(document.createTextNode(PAGE.legend));
  [...found].forEach(([written, character], n) => {
    if (n > 0) legend.appendChild(document.createTextNode(", "));
    legend.append(element("code", "escape", written), PAGE.legendIs, element("strong", "letter", character));
  });
  legend.appendChild(document.createTextNode("."));
}

function marked(lines, className, on) {
  for (const line of lines) line.classList.toggle(className, on);
}

// Draws the run's source with the step's marks; gives the line at which
// gdb stopped.
export function drawCode(state) {
  const entry = run(state);
  const step = stepsOf(entry)[state.step];
  if (drawn.entry !== entry) {
    drawn.entry = entry;
    drawn.lines = entry.lines.map(coloured);
    drawn.statement = drawn.faulty = [];
    drawn.stopped = null;
    box.replaceChildren(...drawn.lines);
  }
  marked(drawn.statement, "statement", false);
  drawn.statement = drawn.lines.slice(step.first - 1, step.last);
  marked(drawn.statement, "statement", true);
  drawn.stopped?.removeAttribute("aria-current");
  drawn.stopped = drawn.lines[step.line - 1];
  drawn.stopped.setAttribute("aria-current", "step");
  marked(drawn.faulty, "fault", false);
  drawn.faulty = step.faults.filter((fault) => fault.line !== null).map((fault) => drawn.lines[fault.line - 1]);
  marked(drawn.faulty, "fault", true);
  drawLegend(state.runs);
  return drawn.stopped;
}

// Keeps the line in view inside the code's own scrolling box, then moves
// the page as little as it takes for the array, the question beside or
// under it and the line to be in view together below the bar, which stays
// at the top. It is called once the question's panel has its size.
export function reveal(line) {
  // Where the bar stays at the top, it is there once the header above it
  // has gone up.
  const bar = document.querySelector(".bar");
  const top = getComputedStyle(bar).position === "sticky" ? bar.offsetHeight : 0;
  const root = document.documentElement.style;
  if (root.getPropertyValue("--bar") !== `${top}px`) root.setProperty("--bar", `${top}px`);
  const place = line.getBoundingClientRect();
  const inside = box.getBoundingClientRect();
  if (place.top < inside.top || place.bottom > inside.bottom) {
    box.scrollTop += place.top - inside.top - Math.min(inside.height / 3, 3 * place.height);
  }
  const array = document.getElementById("cells").getBoundingClientRect();
  // Where the two do not fit one above the other, the line goes up in its
  // box.
  const below = line.getBoundingClientRect();
  const over = below.bottom - array.top + 16 - (window.innerHeight - top);
  if (over > 0) box.scrollTop += Math.min(over, below.top - inside.top);
  const shown = line.getBoundingClientRect();
  const from = Math.min(shown.top, array.top) - 8;
  const to = Math.max(shown.bottom, array.bottom) + 8;
  if (from < top) window.scrollBy(0, from - top);
  else if (to > window.innerHeight) window.scrollBy(0, Math.min(to - window.innerHeight, from - top));
}
