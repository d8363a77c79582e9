"""The SVG picture of the run: a row for each comparison, with the array as
it stood before it and the two neighbours framed, filled with arrows when
they were exchanged, dashed when not; the array at the end last, and what
went wrong in the run, if anything, below. It holds integers and fixed
text alone, so the same run always gives the same bytes."""

import textwrap

from . import polish
from .run import Run

DARK = "#8a3c00"
FAULT = "#a00000"
MARGIN, CH, PITCH, APART, GAP = 24, 34, 42, 20, 8


class Drawing:
    """SVG elements, one a line, and where the cells stand."""

    def __init__(self, cell_width):
        self.out = []
        self.cw = cell_width
        self.numbers = MARGIN + 174
        self.cells = self.numbers + 16

    def text(self, x, y, size, content, style=""):
        self.out.append(f'<text x="{x}" y="{y}" font-size="{size}"{style}>{content}</text>')

    def box(self, x, y, w, fill, stroke, thickness, style=""):
        self.out.append(
            f'<rect x="{x}" y="{y}" width="{w}" height="{CH}" rx="5" fill="{fill}" stroke="{stroke}" '
            f'stroke-width="{thickness}"{style}/>'
        )

    def arrows(self, x, y):
        self.out.append(
            f'<path d="M{x} {y + 9}h24m-7 -6l7 6l-7 6M{x + 24} {y + 23}h-24m7 -6l-7 6l7 6" fill="none" '
            f'stroke="{DARK}" stroke-width="3"/>'
        )

    def cell_x(self, k):
        return self.cells + k * (self.cw + GAP)

    def array(self, values, y, pair=None, exchange=False, ended=False):
        """The array as boxes: the pair compared framed, or, ended, all of
        it as sorted."""
        for k, v in enumerate(values):
            fill, stroke, thickness, style, weight = "#f2f2f2", "#b7b7b7", 1, "", ""
            if pair is not None and k in (pair, pair + 1):
                thickness, weight = 3, ' font-weight="bold"'
                if exchange:
                    fill, stroke = "#f9cb9c", DARK
                else:
                    fill, stroke, style = "#ffffff", "#1c5aa6", ' stroke-dasharray="7 4"'
            elif ended:
                fill, stroke, thickness, weight = "#d9ead3", "#38761d", 2, ' font-weight="bold"'
            self.box(self.cell_x(k), y, self.cw, fill, stroke, thickness, style)
            self.text(self.cell_x(k) + self.cw // 2, y + 23, 18, v, ' text-anchor="middle"' + weight)


def svg(recording):
    run = Run(recording)
    size = len(run.first)
    widest = max(len(str(v)) for v in [v for c in run.comparisons for v in c.before + c.after] + run.first + run.last)
    draw = Drawing(max(64, 12 * widest + 24))
    outcome = draw.cells + size * (draw.cw + GAP) + 10
    title = "Sortowanie bąbelkowe: " + " ".join(map(str, run.first))
    # Bold DejaVu Sans at 24 px: no character is wider than 17 px.
    width = max(830, outcome + 36 + 110 + MARGIN, 2 * MARGIN + 17 * len(title))
    top = MARGIN + 150
    bottom = top + len(run.comparisons) * PITCH + max(len(run.passes) - 1, 0) * APART + APART
    # Bold DejaVu Sans at 15 px: 9 px a character, on average.
    told = [
        text
        for f in run.faults
        for text in textwrap.wrap(f"krok {f.step + 1}: {polish.fault(f)}", (width - 2 * MARGIN) // 9)
    ]
    height = bottom + PITCH + 44 + len(told) * 22 + MARGIN
    draw.out.append(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}"'
        ' font-family="DejaVu Sans, Verdana, Arial, sans-serif" fill="#1a1a1a">'
    )
    draw.out.append(f"<title>{title}</title>")
    draw.out.append(f'<rect width="{width}" height="{height}" fill="#ffffff"/>')
    draw.text(MARGIN, MARGIN + 24, 24, title, ' font-weight="bold"')
    key(draw, size, top)
    y = top
    for p in run.passes:
        if p.number > 1:
            draw.out.append(
                f'<path d="M{MARGIN} {y + APART // 2 - (PITCH - CH) // 2}H{width - MARGIN}" stroke="#cccccc" '
                'stroke-width="2"/>'
            )
            y += APART
        y = one_pass(draw, p, p.number == len(run.passes) and run.stopped is None, y, outcome)
    draw.text(MARGIN, bottom + 15, 15, "tablica", ' font-weight="bold"')
    draw.text(MARGIN, bottom + 33, 15, "posortowana" if run.sorted else "na końcu", ' font-weight="bold"')
    draw.array(run.last, bottom, ended=run.sorted)
    draw.text(MARGIN, bottom + PITCH + 34, 16, polish.closing(*run.totals()))
    for n, text in enumerate(told):
        draw.text(MARGIN, bottom + PITCH + 34 + 22 * (n + 1), 15, text, f' font-weight="bold" fill="{FAULT}"')
    draw.out.append("</svg>")
    return "".join(f"{line}\n" for line in draw.out)


def key(draw, size, top):
    """What the frames mean, and the columns' headings."""
    y = MARGIN + 44
    draw.box(MARGIN, y, 44, "#f9cb9c", DARK, 3)
    draw.arrows(MARGIN + 56, y)
    draw.text(MARGIN + 92, y + 23, 16, "zamiana", ' font-weight="bold"')
    draw.box(MARGIN + 200, y, 44, "#ffffff", "#1c5aa6", 3, ' stroke-dasharray="7 4"')
    draw.text(MARGIN + 256, y + 23, 16, "bez zamiany")
    draw.text(draw.cells, top - 38, 15, "tablica przed porównaniem", ' fill="#444444"')
    draw.text(draw.numbers, top - 12, 15, "nr", ' text-anchor="end" fill="#666666"')
    for k in range(size):
        draw.text(draw.cell_x(k) + draw.cw // 2, top - 12, 15, f"[{k}]", ' text-anchor="middle" fill="#666666"')


def one_pass(draw, p, last, y, outcome):
    """The rows of pass p from y, with its name and exchanges on the left;
    gives the y below them."""
    draw.text(MARGIN, y + 23, 18, f"przebieg {p.number}", ' font-weight="bold"')
    draw.text(MARGIN, y + 23 + PITCH, 16, polish.made(p.exchanges), ' fill="#444444"')
    if last:
        draw.text(MARGIN, y + 23 + 2 * PITCH, 16, "koniec", ' fill="#38761d" font-weight="bold"')
        draw.text(MARGIN, y + 43 + 2 * PITCH, 16, "sortowania", ' fill="#38761d" font-weight="bold"')
    for c in p.comparisons:
        draw.text(draw.numbers, y + 23, 15, c.number, ' text-anchor="end" fill="#666666"')
        draw.array(c.before, y, c.left, c.exchanged)
        if c.exchanged:
            draw.arrows(outcome, y)
            draw.text(outcome + 36, y + 23, 16, polish.outcome(True), ' font-weight="bold"')
        elif c.wrong:
            draw.text(outcome + 36, y + 23, 16, polish.outcome(False, True), f' font-weight="bold" fill="{FAULT}"')
        else:
            draw.text(outcome + 36, y + 23, 16, polish.outcome(False), ' fill="#444444"')
        y += PITCH
    return y
