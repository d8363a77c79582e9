"""Makes a view of a recording saved as JSON (by tools/record), with no
gdb:

  views.py VIEW RECORDING.json OUT

VIEW is "trace", "svg", "html" or "recording". What keeps the view from
being made is said in one line on standard error, with status 1; what went
wrong in the run, if anything, in one line there too, with status 0."""

import json
import os
import sys

# The tools leave nothing in the tree they run from.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aids import Failure, faults, render  # noqa: E402

if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: views.py VIEW RECORDING.json OUT")
    try:
        with open(sys.argv[2], encoding="utf-8") as saved:
            made = render(sys.argv[1], json.load(saved))
    except (Failure, OSError, ValueError) as failure:
        sys.exit(f"views.py: {failure}")
    try:
        with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as file:
            file.write(made)
    except OSError as failure:
        sys.exit(f"views.py: cannot write {sys.argv[3]}: {failure.strerror}")
    with open(sys.argv[2], encoding="utf-8") as saved:
        found = faults(json.load(saved))
    if found:
        print(f"views.py: {found}", file=sys.stderr)
