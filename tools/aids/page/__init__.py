"""The web page that steps through the run: page.html with page.css,
page.js and the run's data put into it. The page loads nothing: its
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


def about(run):
    said = (
        f"Nagranie działania programu z pliku {run.source.name}: {polish.steps(len(run.steps))}, "
        "każdy to chwila tuż przed wykonaniem kolejnej instrukcji funkcji main. "
        f"Liczby w tablicy: {' '.join(map(str, run.first))}. "
        "Podczas nagrywania wejście programu było puste, więc program nie czekał na naciśnięcie ENTER."
    )
    if run.stopped is not None and run.stopped["why"] == "limit":
        said += f" Nagranie obejmuje tylko pierwsze {polish.steps(run.stopped['steps'])}, bo program się nie skończył."
    elif run.stopped is not None:
        said += " Nagranie urywa się przed instrukcją, która sięgnęłaby poza tablicę."
    if run.faults:
        said += f" {polish.form(len(run.faults), 'Błąd', 'Błędy', 'Błędy')} w działaniu programu: "
        said += "; ".join(f"{polish.fault(f)} (krok {f.step + 1})" for f in run.faults) + "."
    return said


def data(run):
    """Everything the page's script shows, as it holds it."""
    return {
        "lines": [colour.pieces(run.source.line_tokens(n)) for n in range(1, len(run.source.lines) + 1)],
        "size": len(run.first),
        "output": run.recording["output"],
        "status": run.recording["status"],
        "stopped": run.stopped is not None,
        "absent": steps.ABSENT,
        "comparisons": [c.step for c in run.comparisons],
        "passes": [p.begins for p in run.passes],
        "questions": steps.questions(run),
        "steps": [shown for shown, _ in steps.shown(run)],
    }


def html(recording):
    style = asset("page.css")
    script = asset("page.js")
    run = Run(recording)
    policy = f"default-src 'none'; script-src {digest(script)}; style-src {digest(style)}; base-uri 'none'; form-action 'none'"
    parts = {
        "@POLICY@": policy,
        "@STYLE@": style,
        "@NAME@": as_text(run.source.name),
        "@ABOUT@": as_text(about(run)),
        "@SOURCE@": as_text("\n".join(run.source.lines)),
        "@DATA@": inline(json.dumps(data(run), ensure_ascii=False, separators=(",", ":"))),
        "@SCRIPT@": script,
    }
    return re.sub("|".join(parts), lambda found: parts[found.group()], asset("page.html"))
