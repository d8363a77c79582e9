"""The text trace: every pass, comparison and exchange as lines of text,
each comparison with the array after it."""

from . import polish
from .run import Run


def text(recording):
    run = Run(recording)
    numbers = [v for c in run.comparisons for v in c.before + c.after]
    width = max(len(str(v)) for v in numbers)
    size = len(run.first)
    index_width = len(str(size - 1))
    count_width = len(str(len(run.comparisons)))
    flag = run.steps[-1]["czyKolejnyPrzebieg"]

    def neighbour(position, value):
        return f"[{str(position).rjust(index_width)}] {str(value).rjust(width)}"

    rows = []
    for p in run.passes:
        rows.append((f"przebieg {p.number}, na początku:", p.comparisons[0].before))
        for c in p.comparisons:
            left, right = c.values
            pair = f"{neighbour(c.left, left)} i {neighbour(c.left + 1, right)}"
            rows.append((f"  porównanie {c.number:>{count_width}}: {pair}  {polish.outcome(c.exchanged):<11}", c.after))
    ending = ("tablica posortowana:", run.last)
    label = max(len(text) for text, _ in rows + [ending])

    def line(text, values):
        return f"{text.ljust(label)}  " + " ".join(str(v).rjust(width) for v in values)

    heading = "tablica po porównaniu".rjust(label + 2 + (width + 1) * size - 1)
    lines = [heading] + [line(*row) for row in rows]
    lines += [
        f"przebieg {len(run.passes)} bez zamian, więc czyKolejnyPrzebieg = {polish.boolean(flag)}: koniec sortowania",
        line(*ending),
        polish.closing(*run.totals()),
    ]
    return "".join(f"{text.rstrip()}\n" for text in lines)
