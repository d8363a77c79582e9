"""The web page that steps through a run, or several: page.html with
page.css, page.js and the runs' data put into it. The page loads nothing: its
policy allows only its own script and style, by their hashes, and the
same run always gives the same bytes. What it shows without its script,
the source and what the run was, stands in the HTML itself."""

import base64
import hashlib
import html as markup
import json
import os
import re

from .. import polish
from ..run import Run
from . import colour, steps

HERE = os.path.dirname(os.path.abspath(__file__))


def asset(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as file:
        return file.read()


def inline(text):
    """JSON that can stand in a script element: no <, > or & in it can end
    the element or open a comment."""
    return text.replace("<", "\\u003c").replace(">", "\\u003e").replace("&", "\\u0026")


def as_text(written):
    """Text as the content of an element: none of it can be markup."""
    return markup.escape(written, quote=False)


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode("ascii") + "'"


def about(run, name=None):
    """What the run is; name is the file that it was built from, as the
    page's first run names it: the other runs of a page are of main.cpp
    built with other numbers."""
    said = (
        f"Nagranie działania programu z pliku {name or run.source.name}: {polish.steps(len(run.steps))}, "
        "każdy to chwila tuż przed wykonaniem kolejnej instrukcji funkcji main. "
        f"Liczby w tablicy: {' '.join(map(str, run.first))}. "
        "Podczas nagrywania wejście programu było puste, więc program nie czekał na naciśnięcie ENTER."
    )
    if name is not None:
        said += " To ten sam program, tylko z innymi liczbami w tablicy."
    if run.stopped is not None and run.stopped["why"] == "limit":
        said += f" Nagranie obejmuje tylko pierwsze {polish.steps(run.stopped['steps'])}, bo program się nie skończył."
    elif run.stopped is not None:
        said += " Nagranie urywa się przed instrukcją, która sięgnęłaby poza tablicę."
    if run.faults:
        said += f" {polish.form(len(run.faults), 'Błąd', 'Błędy', 'Błędy')} w działaniu programu: "
        said += "; ".join(f"{polish.fault(f)} (krok {f.step + 1})" for f in run.faults) + "."
    return said


# The runs that a page of several may hold, in the order shown, with what
# the page calls them; a run of another name is called by its numbers.
NAMED = {
    "wbudowane": "liczby wbudowane w program",
    "posortowane": "liczby już posortowane rosnąco",
    "odwrotne": "liczby posortowane malejąco",
    "rowne": "sześć równych liczb",
    "powtorzenia": "liczby z powtórzeniami",
    "skrajne": "największa i najmniejsza liczba 32-bitowa, 0 i -1",
}


def columns(rows, names):
    """The steps as the page holds them: one list for each field, which is
    a fraction of the size of a dict for each step; the variables as a
    list in the order of names, the pair as [left, exchanged]."""
    held = {key: [row[key] for row in rows] for key in rows[0]}
    held["variables"] = [[row["variables"][name] for name in names] for row in rows]
    held["pair"] = [None if row["pair"] is None else [row["pair"]["left"], row["pair"]["exchanged"]] for row in rows]
    return held


def data(run, first=None, name=None):
    """Everything the page's script shows of one run, as it holds it; of a
    run after the first, only the lines that differ from the first's."""
    lines = [colour.pieces(run.source.line_tokens(n)) for n in range(1, len(run.source.lines) + 1)]
    names = list(steps.names(run))
    if first is not None:
        lines = {str(n + 1): line for n, line in enumerate(lines) if n >= len(first) or first[n] != line}
    return {
        "lines": lines,
        "count": len(run.source.lines),
        "size": len(run.first),
        "about": about(run, None if first is None else name),
        "output": run.recording["output"],
        "status": run.recording["status"],
        "stopped": run.stopped is not None,
        "totals": list(run.totals()),
        "comparisons": [c.step for c in run.comparisons],
        "passes": [p.begins for p in run.passes],
        "questions": steps.questions(run),
        "names": names,
        "steps": columns([shown for shown, _ in steps.shown(run)], names),
    }


def html(recording):
    return pages([("wbudowane", recording)])


def pages(recordings):
    """The page of the runs, each (name, recording): the first is shown
    first, and a page of several lets the learner choose and compare."""
    style = asset("page.css")
    script = asset("page.js")
    runs = [Run(recording) for _, recording in recordings]
    first = data(runs[0])
    held = [dict(first, name=recordings[0][0])]
    for (name, _), run in zip(recordings[1:], runs[1:]):
        held.append(dict(data(run, first["lines"], runs[0].source.name), name=name))
    for run, one in zip(runs, held):
        one["label"] = NAMED.get(one["name"], "liczby") + ": " + " ".join(map(str, run.first))
    policy = f"default-src 'none'; script-src {digest(script)}; style-src {digest(style)}; base-uri 'none'; form-action 'none'"
    parts = {
        "@POLICY@": policy,
        "@STYLE@": style,
        "@NAME@": as_text(runs[0].source.name),
        "@ABOUT@": as_text(about(runs[0])),
        "@SOURCE@": as_text("\n".join(runs[0].source.lines)),
        "@DATA@": inline(json.dumps({"absent": steps.ABSENT, "runs": held}, ensure_ascii=False, separators=(",", ":"))),
        "@SCRIPT@": script,
    }
    return re.sub("|".join(parts), lambda found: parts[found.group()], asset("page.html"))
