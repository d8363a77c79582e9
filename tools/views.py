"""Makes a view of a recording saved as JSON (by tools/record), with no
gdb:

  views.py VIEW RECORDING.json OUT

  views.py runs OUT.html NAME=RECORDING.json...

VIEW is "trace", "svg", "html" or "recording"; "runs" makes the page of
several runs, each with its name for the page's address (as "odwrotne"),
the first shown first. What keeps the view from being made is said in one
line on standard error, with status 1; what went wrong in a run, if
anything, in one line there too, with status 0."""

import json
import os
import sys

# The tools leave nothing in the tree they run from.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aids import Failure, faults, render, render_runs  # noqa: E402


def loaded(path):
    with open(path, encoding="utf-8") as saved:
        return json.load(saved)


if __name__ == "__main__":
    several = sys.argv[1:2] == ["runs"]
    if len(sys.argv) < 4 or (not several and len(sys.argv) != 4):
        sys.exit("usage: views.py VIEW RECORDING.json OUT, or views.py runs OUT.html NAME=RECORDING.json...")
    try:
        if several:
            out = sys.argv[2]
            named = [given.partition("=") for given in sys.argv[3:]]
            if any(not name or not path for name, _, path in named):
                raise Failure("each run is given as NAME=RECORDING.json")
            recordings = [(name, loaded(path)) for name, _, path in named]
            made = render_runs(recordings)
        else:
            out = sys.argv[3]
            recordings = [("", loaded(sys.argv[2]))]
            made = render(sys.argv[1], recordings[0][1])
    except (Failure, OSError, ValueError) as failure:
        sys.exit(f"views.py: {failure}")
    try:
        with open(out, "w", encoding="utf-8", newline="\n") as file:
            file.write(made)
    except OSError as failure:
        sys.exit(f"views.py: cannot write {out}: {failure.strerror}")
    for name, recording in recordings:
        found = faults(recording)
        if found:
            print(f"views.py: {name + ': ' if name else ''}{found}", file=sys.stderr)
