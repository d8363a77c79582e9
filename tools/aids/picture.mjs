// The SVG picture of the run: a row for each comparison, with the array as it stood before it and the two cells
// compared framed, filled with arrows when they changed places, dashed when not; the array at the end last, in the
// sort's order where it is sorted, and what went wrong in the run, if anything, below. It holds integers and fixed
// text alone, so the same run always gives the same bytes.

import { PICTURE, TRACE, arrayNamed, closing, fault, made, missed, outcome } from "./words.mjs";
import { Failure, strip } from "./source.mjs";

const DARK = "#8a3c00";
const FAULT = "#a00000";
const MARGIN = 24;
const CH = 34;
const PITCH = 42;
const APART = 20;
const GAP = 8;

// SVG elements, one a line, and where the cells stand.
class Drawing {
  constructor(cellWidth) {
    this.out = [];
    this.cw = cellWidth;
    this.numbers = MARGIN + 174;
    this.cells = this.numbers + 16;
  }

  // A fault's text may quote the learner's code, whose < or & would end the text or start an entity.
  text(x, y, size, content, style = "") {
    const escaped = String(content).replace(/&/g, "&amp;").replace(/</g, "&lt;");
    this.out.push(`<text x="${x}" y="${y}" font-size="${size}"${style}>${escaped}</text>`);
  }

  box(x, y, w, fill, stroke, thickness, style = "") {
    this.out.push(
      `<rect x="${x}" y="${y}" width="${w}" height="${CH}" rx="5" fill="${fill}" stroke="${stroke}" ` +
        `stroke-width="${thickness}"${style}/>`,
    );
  }

  arrows(x, y) {
    this.out.push(
      `<path d="M${x} ${y + 9}h24m-7 -6l7 6l-7 6M${x + 24} ${y + 23}h-24m7 -6l-7 6l7 6" fill="none" ` +
        `stroke="${DARK}" stroke-width="3"/>`,
    );
  }

  cellX(k) {
    return this.cells + k * (this.cw + GAP);
  }

  // The array as boxes: the pair compared framed, or, ended, all of it as sorted.
  array(values, y, { pair = null, exchange = false, ended = false } = {}) {
    values.forEach((v, k) => {
      let [fill, stroke, thickness, style, weight] = ["#f2f2f2", "#b7b7b7", 1, "", ""];
      if (pair !== null && pair.includes(k)) {
        [thickness, weight] = [3, ' font-weight="bold"'];
        if (exchange) {
          [fill, stroke] = ["#f9cb9c", DARK];
        } else {
          [fill, stroke, style] = ["#ffffff", "#1c5aa6", ' stroke-dasharray="7 4"'];
        }
      } else if (ended) {
        [fill, stroke, thickness, weight] = ["#d9ead3", "#38761d", 2, ' font-weight="bold"'];
      }
      this.box(this.cellX(k), y, this.cw, fill, stroke, thickness, style);
      this.text(this.cellX(k) + Math.floor(this.cw / 2), y + 23, 18, v, ' text-anchor="middle"' + weight);
    });
  }
}

// The lines that Python's textwrap.wrap breaks text into with its defaults, which the picture has always used:
// chunks of words and spaces, a word broken after a hyphen between letters, or cut where it is longer than a line.
const SPACES = String.raw`[\t\n\v\f\r ]`;
const WORD = String.raw`[\p{L}\p{N}_]`;
const PUNCTUATED = String.raw`[\p{L}\p{N}_!"'&.,?]`;
const LETTER = String.raw`[\p{L}\p{Nl}\p{No}_]`;
const CHUNK = new RegExp(
  `(${SPACES}+|(?<=${PUNCTUATED})-{2,}(?=${WORD})|[^\\t\\n\\v\\f\\r ]+?(?:-(?:(?<=${LETTER}{2}-)|` +
    `(?<=${LETTER}-${LETTER}-))(?=${LETTER}-?${LETTER})|(?=${SPACES}|$)|(?<=${PUNCTUATED})(?=-{2,}${WORD})))`,
  "u",
);
const blank = (text) => strip(text) === "";

function expandTabs(text) {
  let column = 0;
  let expanded = "";
  for (const character of text) {
    if (character === "\t") {
      const spaces = 8 - (column % 8);
      expanded += " ".repeat(spaces);
      column += spaces;
    } else {
      expanded += character;
      column = character === "\n" || character === "\r" ? 0 : column + 1;
    }
  }
  return expanded;
}

function wrap(text, width) {
  const length = (chunk) => [...chunk].length;
  const chunks = expandTabs(text)
    .replace(/[\t\n\v\f\r]/g, " ")
    .split(CHUNK)
    .filter((chunk) => chunk)
    .reverse();
  const lines = [];
  while (chunks.length) {
    const line = [];
    let used = 0;
    if (blank(chunks.at(-1)) && lines.length) {
      chunks.pop();
    }
    while (chunks.length && used + length(chunks.at(-1)) <= width) {
      used += length(chunks.at(-1));
      line.push(chunks.pop());
    }
    if (chunks.length && length(chunks.at(-1)) > width) {
      const room = width - used;
      const characters = [...chunks.at(-1)];
      let end = room;
      if (characters.length > room) {
        const hyphen = characters.slice(0, room).lastIndexOf("-");
        if (hyphen > 0 && characters.slice(0, hyphen).some((c) => c !== "-")) {
          end = hyphen + 1;
        }
      }
      line.push(characters.slice(0, end).join(""));
      chunks[chunks.length - 1] = characters.slice(end).join("");
    }
    if (line.length && blank(line.at(-1))) {
      line.pop();
    }
    if (line.length) {
      lines.push(line.join(""));
    }
  }
  return lines;
}

export function svg(run) {
  if (run.roles === null) {
    const why = run.missing === null ? "w nagraniu nie ma sortowania." : missed(run.missing);
    throw new Failure(`nie ma czego narysować: ${why[0].toLowerCase()}${why.slice(1)}`);
  }
  const name = run.roles.array.name;
  const size = run.first.length;
  const numbers = [...run.comparisons.flatMap((c) => [...c.before, ...c.after]), ...run.first, ...run.last];
  if (!numbers.length) {
    throw new Failure(`nie ma czego narysować: w nagraniu ${arrayNamed(name)} nie ma żadnej liczby.`);
  }
  const widest = numbers.reduce((most, v) => Math.max(most, String(v).length), 0);
  const draw = new Drawing(Math.max(64, 12 * widest + 24));
  const outcomeX = draw.cells + size * (draw.cw + GAP) + 10;
  const title = PICTURE.title(run.first);
  // Bold DejaVu Sans at 24 px: no character is wider than 17 px.
  const width = Math.max(830, outcomeX + 36 + 110 + MARGIN, 2 * MARGIN + 17 * title.length);
  const top = MARGIN + 150;
  const ended = (p) => p.number === run.passes.length && run.stopped === null;
  const rows = run.passes.reduce((sum, p) => sum + rowsOf(p, ended(p)), 0);
  const bottom = top + rows * PITCH + Math.max(run.passes.length - 1, 0) * APART + APART;
  // Bold DejaVu Sans at 15 px: 9 px a character, on average.
  const told = run.faults.flatMap((f) =>
    wrap(`${TRACE.step(f.step + 1)} ${fault(f, run.roles)}`, Math.floor((width - 2 * MARGIN) / 9)),
  );
  const height = bottom + PITCH + 44 + told.length * 22 + MARGIN;
  heading(draw, width, height, title);
  key(draw, size, top, name);
  let y = top;
  for (const p of run.passes) {
    if (p.number > 1) {
      draw.out.push(
        `<path d="M${MARGIN} ${y + APART / 2 - (PITCH - CH) / 2}H${width - MARGIN}" stroke="#cccccc" ` +
          'stroke-width="2"/>',
      );
      y += APART;
    }
    y = onePass(draw, p, ended(p), y, outcomeX);
  }
  result(draw, run, bottom, told);
  draw.out.push("</svg>");
  return draw.out.map((line) => `${line}\n`).join("");
}

// The picture's start: its size, its title and the white behind it.
function heading(draw, width, height, title) {
  draw.out.push(
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}"` +
      ' font-family="DejaVu Sans, Verdana, Arial, sans-serif" fill="#1a1a1a">',
  );
  draw.out.push(`<title>${title}</title>`);
  draw.out.push(`<rect width="${width}" height="${height}" fill="#ffffff"/>`);
  draw.text(MARGIN, MARGIN + 24, 24, title, ' font-weight="bold"');
}

// Below the passes, from bottom down: the array as the run left it, the totals and the faults told.
function result(draw, run, bottom, told) {
  const below = run.sorted ? PICTURE.sorted(run.roles.order) : PICTURE.last;
  [PICTURE.array(run.roles.array.name), ...below].forEach((text, n) => {
    draw.text(MARGIN, bottom + 15 + 18 * n, 15, text, ' font-weight="bold"');
  });
  draw.array(run.last, bottom, { ended: run.sorted });
  draw.text(MARGIN, bottom + PITCH + 34, 16, closing(...run.totals()));
  told.forEach((text, n) => {
    draw.text(MARGIN, bottom + PITCH + 34 + 22 * (n + 1), 15, text, ` font-weight="bold" fill="${FAULT}"`);
  });
}

// What the frames mean, and the columns' headings.
function key(draw, size, top, name) {
  const y = MARGIN + 44;
  draw.box(MARGIN, y, 44, "#f9cb9c", DARK, 3);
  draw.arrows(MARGIN + 56, y);
  draw.text(MARGIN + 92, y + 23, 16, outcome(true), ' font-weight="bold"');
  draw.box(MARGIN + 200, y, 44, "#ffffff", "#1c5aa6", 3, ' stroke-dasharray="7 4"');
  draw.text(MARGIN + 256, y + 23, 16, outcome(false));
  draw.text(draw.cells, top - 38, 15, PICTURE.before(name), ' fill="#444444"');
  draw.text(draw.numbers, top - 12, 15, PICTURE.number, ' text-anchor="end" fill="#666666"');
  for (let k = 0; k < size; k++) {
    draw.text(draw.cellX(k) + Math.floor(draw.cw / 2), top - 12, 15, `[${k}]`, ' text-anchor="middle" fill="#666666"');
  }
}

// How many rows pass p takes: one for each comparison, and as many as the lines on its left need, its name and
// exchanges, and after the last pass the end.
function rowsOf(p, last) {
  return Math.max(p.comparisons.length, last ? 3 : 2);
}

// The rows of pass p from y, with its name and exchanges on the left; gives the y below them.
function onePass(draw, p, last, y, outcomeX) {
  const below = y + rowsOf(p, last) * PITCH;
  draw.text(MARGIN, y + 23, 18, PICTURE.pass(p.number), ' font-weight="bold"');
  draw.text(MARGIN, y + 23 + PITCH, 16, made(p.exchanges), ' fill="#444444"');
  if (last) {
    draw.text(MARGIN, y + 23 + 2 * PITCH, 16, PICTURE.end[0], ' fill="#38761d" font-weight="bold"');
    draw.text(MARGIN, y + 43 + 2 * PITCH, 16, PICTURE.end[1], ' fill="#38761d" font-weight="bold"');
  }
  for (const c of p.comparisons) {
    draw.text(draw.numbers, y + 23, 15, c.number, ' text-anchor="end" fill="#666666"');
    draw.array(c.before, y, { pair: c.positions, exchange: c.exchanged });
    if (c.exchanged) {
      draw.arrows(outcomeX, y);
      draw.text(outcomeX + 36, y + 23, 16, outcome(true), ' font-weight="bold"');
    } else if (c.wrong) {
      draw.text(outcomeX + 36, y + 23, 16, outcome(false, true), ` font-weight="bold" fill="${FAULT}"`);
    } else {
      draw.text(outcomeX + 36, y + 23, 16, outcome(false), ' fill="#444444"');
    }
    y += PITCH;
  }
  return below;
}
