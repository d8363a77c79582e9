"""The text trace: every pass, comparison and exchange as lines of text,
each comparison with the array after it, and the run's faults where they
happened."""

from . import polish
from .run import Run


def ending(run):
    """How the sort ended, in a line, where it did end."""
    if not run.passes or run.stopped is not None:
        return []
    last = run.passes[-1]
    flag = polish.boolean(run.steps[-1]["czyKolejnyPrzebieg"])
    if last.exchanges or any(c.wrong for c in last.comparisons):
        return [f"po przebiegu {last.number} czyKolejnyPrzebieg ma wartość {flag}: koniec sortowania"]
    return [f"przebieg {last.number} bez zamian, więc czyKolejnyPrzebieg ma wartość {flag}: koniec sortowania"]


def text(recording):
    run = Run(recording)
    numbers = [v for c in run.comparisons for v in c.before + c.after] + run.first + run.last
    width = max(len(str(v)) for v in numbers) if numbers else 1
    size = len(run.first)
    index_width = len(str(max(size - 1, 0)))
    count_width = len(str(len(run.comparisons)))

    def neighbour(position, value):
        return f"[{str(position).rjust(index_width)}] {str(value).rjust(width)}"

    def told(upto):
        """The faults found up to step upto, each a line of its own: those
        of the end once upto is past the last step."""
        found = [
            f for f in run.faults if f.step <= upto and f not in shown and (f.kind == "lost" or upto == len(run.steps))
        ]
        shown.extend(found)
        return [(f"  krok {f.step + 1}: {polish.fault(f)}", None) for f in found]

    shown = []
    rows = []
    for p in run.passes:
        rows.append((f"przebieg {p.number}, na początku:", p.comparisons[0].before))
        for c in p.comparisons:
            left, right = c.values
            pair = f"{neighbour(c.left, left)} i {neighbour(c.left + 1, right)}"
            outcome = polish.outcome(c.exchanged, c.wrong)
            rows.append((f"  porównanie {c.number:>{count_width}}: {pair}  {outcome:<11}", c.after))
            following = run.comparisons[c.number].step if c.number < len(run.comparisons) else len(run.steps)
            rows += told(following - 1)
    if run.sorted:
        end = ("tablica posortowana:", run.last)
    elif run.stopped is not None:
        end = ("tablica, gdy nagranie się urwało:", run.last)
    else:
        end = ("tablica na końcu:", run.last)
    label = max(len(text) for text, values in rows + [end] if values is not None)

    def line(text, values):
        if values is None:
            return text
        return f"{text.ljust(label)}  " + " ".join(str(v).rjust(width) for v in values)

    heading = "tablica po porównaniu".rjust(label + 2 + (width + 1) * size - 1)
    lines = [heading] + [line(*row) for row in rows]
    lines += ending(run) + [line(*end)] + [text for text, _ in told(len(run.steps))]
    lines.append(polish.closing(*run.totals()))
    return "".join(f"{text.rstrip()}\n" for text in lines)
