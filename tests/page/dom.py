"""What the page shows in the browser, read from its DOM, and how it differs
from what it should show at a step, as `views.mjs shown` says."""

import os
import re

# What the page shows now, as a function of the page's own.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "shown.js"), encoding="utf-8") as file:
    # One arrow function, which Prettier ends with a semicolon.
    SHOWN = file.read().strip().removesuffix(";")


def shown(session):
    return session.execute_script(f"return ({SHOWN})();")


def watched(session):
    """From now on, what the page shows after each key, as the key comes
    up: a key's own handler has run by then."""
    session.execute_script(
        f"window.seen = []; const shown = {SHOWN}; document.addEventListener('keyup', () => seen.push(shown()));"
    )


def closing(passes, comparisons, exchanges):
    """The line that counts the sort's work, as the page writes it."""
    return f"przebiegi: {passes}, porównania: {comparisons}, zamiany: {exchanges}"


def written(step, name, absent):
    """A variable as the page should show it: C++'s true and false, an
    array as its initialiser, or what absent says for no value."""
    value = step["variables"][name]
    if value is None:
        return absent[step["absent"][name]]
    if isinstance(value, bool):
        return str(value).lower()
    if isinstance(value, list):
        return "{" + ", ".join(map(str, value)) + "}"
    return str(value)


def problems(data, k, got, run=""):
    """Each way in which what the page shows, got, is not step k (from 0) of
    what it should show, data, of the run named in the address, or of the
    first."""
    step = data["steps"][k]
    n, total = k + 1, len(data["steps"])
    cells = got["cells"]
    pair = step["pair"]
    paired = [] if pair is None else [pair["left"], pair["left"] + 1]
    wanted = {
        "the position's numbers": [n, total],
        "the address": f"#dane={run}&krok={n}" if run else f"#krok={n}",
        "the slider": str(n),
        "the line at which gdb stopped": [str(step["line"])],
        "the lines highlighted": [str(line) for line in range(step["first"], step["last"] + 1)],
        "tablica": ["?"] * len(cells) if step["tablica"] is None else [str(v) for v in step["tablica"]],
        "what stands for tablica": data["absent"].get(step["absent"].get("tablica"), ""),
        "the cell that licznik marks": [i for i in range(len(cells)) if i == step["variables"].get("licznik")],
        "the variables": {name: written(step, name, data["absent"]) for name in step["variables"]},
        "the fault shown": "; ".join(f["text"] for f in step["faults"]) or None,
        "the counts": closing(*step["counts"]),
        "the console": data["output"][: step["written"]],
        "the sentence": step["note"],
        "the cells compared": paired if pair is not None and not pair["exchanged"] else [],
        "the cells exchanged": paired if pair is not None and pair["exchanged"] else [],
        "the cells changed": step["changed"],
        "the cells in their places": [i for i in range(len(cells)) if i >= len(cells) - step["finished"]],
        "the exit status shown": [data["status"]] if n == total and not data["stopped"] else [] if n == total else None,
    }
    seen = {
        "the position's numbers": [int(v) for v in re.findall(r"\d+", got["position"])],
        "the address": got["hash"],
        "the slider": got["slider"],
        "the line at which gdb stopped": got["current"],
        "the lines highlighted": got["highlighted"],
        "tablica": [cell["value"] for cell in cells],
        "what stands for tablica": got["array"],
        "the cell that licznik marks": [i for i, cell in enumerate(cells) if cell["mark"]],
        "the variables": got["variables"],
        "the fault shown": got["fault"],
        "the counts": got["counts"],
        "the console": got["console"],
        "the sentence": got["note"],
        "the cells compared": [i for i, cell in enumerate(cells) if cell["compared"]],
        "the cells exchanged": [i for i, cell in enumerate(cells) if cell["exchanged"]],
        "the cells changed": [i for i, cell in enumerate(cells) if cell["changed"]],
        "the cells in their places": [i for i, cell in enumerate(cells) if cell["finished"]],
        "the exit status shown": None
        if got["status"] is None
        else [int(v) for v in re.findall(r"-?\d+", got["status"])][:1],
    }
    return [
        f"{what} is {seen[what]!r}, expected {value!r} (views.mjs shown)"
        for what, value in wanted.items()
        if seen[what] != value
    ]
