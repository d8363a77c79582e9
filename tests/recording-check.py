"""Checks one recording of the program's run, as tools/record writes it,
against what the program did on its own and against the counts expected
of its data:

  recording-check.py WHOSE RECORDING OUTPUT TRACE PASSES COMPARISONS EXCHANGES

WHOSE names the data in messages ("the built-in data's"), OUTPUT holds
the program's own output, and TRACE is tools/trace's text of the same
recording. The run must have none of the faults that the model of the run
(tools/aids/run.py) finds: no value lost, an end in ascending order, an
end at all, no index outside tablica. Every comparison must be of two
neighbours, and between it and the next one tablica either stays as it
was, when the two were in order, or has exactly those two exchanged, when
they were not; the last pass exchanges nothing, the flag is false at the
end, the sorted array is the program's own third line, and the trace
states the same counts. A fault is one line, "FAIL: " and its cause, and
exit status 1.
"""

import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
from aids import Failure, polish  # noqa: E402
from aids.run import Run  # noqa: E402


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


whose, recording_file, output_file, trace_file, *expected = sys.argv[1:]
with open(recording_file, encoding="utf-8") as file:
    recording = json.load(file)
with open(output_file, "rb") as file:
    output = file.read().decode("cp852")
with open(trace_file, encoding="utf-8") as file:
    trace = file.read().splitlines()
steps = recording["steps"]

first = steps[0]
if any(value is not None for value in first["variables"].values()):
    fail(f"{whose} recording shows a value at its first step, before any statement has set one: {first}")
written = [step["written"] for step in steps]
if written != sorted(written) or written[-1] != len(recording["output"]):
    fail(f"{whose} recording's output does not grow step by step to all of it: {written}")

try:
    run = Run(recording)
except Failure as failure:
    fail(f"{whose} recording: {failure}")
for f in run.faults:
    at, facts = f"at step {f.step + 1}", f.facts
    if f.kind == "lost":
        fail(
            f"{whose} run loses a value {at}: tablica no longer holds {' '.join(map(str, facts['missing']))}, "
            f"and holds {' '.join(map(str, facts['extra']))} more often than at the start"
        )
    if f.kind == "unsorted":
        fail(f"{whose} run ends with tablica not sorted: {' > '.join(map(str, facts['values']))} at {facts['left']}")
    if f.kind == "endless":
        fail(f"{whose} sort does not end: the recording stopped after {facts['steps']} steps")
    fail(
        f"{whose} run would index {facts['name']}[{facts['index']}] {at}, on line {facts['line']}, "
        f"outside its {facts['size']} cells"
    )
if recording["output"] != output:
    fail(f"{whose} recording's output is not what the program writes when it runs on its own")
if recording["status"] != 0:
    fail(f"{whose} recorded run ended with status {recording['status']}, expected 0")
for c in run.comparisons:
    named = f"{whose} comparison {c.number}, of tablica[{c.left}] and tablica[{c.left + 1}] in {c.before},"
    if not 0 <= c.left < len(c.before) - 1:
        fail(f"{whose} comparison {c.number} is at licznik {c.left}, not at a pair of neighbours of {c.before}")
    if c.wrong:
        fail(f"{named} changed tablica to {c.after}, which is no exchange of the two")
    if c.exchanged != (c.values[0] > c.values[1]):
        if c.exchanged:
            fail(f"{named} found them in order, yet exchanged them: tablica went on to {c.after}")
        fail(f"{named} found them out of order, yet left them as they were")
passes, comparisons, exchanges = run.totals()
if run.passes and run.passes[-1].exchanges:
    fail(f"{whose} sort ended after pass {run.passes[-1].number}, which exchanged neighbours")

counts = f"{passes} {comparisons} {exchanges}"
if counts != " ".join(expected):
    fail(
        f"{whose} passes, comparisons and exchanges are '{counts}', "
        f"expected '{' '.join(expected)}' ({whose} counts, as tests/CMakeLists.txt gives them)"
    )
if run.steps[-1]["czyKolejnyPrzebieg"] is not False:
    fail(f"{whose} sort ended with czyKolejnyPrzebieg {run.steps[-1]['czyKolejnyPrzebieg']}, not false")
listed = output.split("\n")[2].split(": ", 1)[1].split()
if [str(v) for v in run.last] != listed:
    fail(f"{whose} recording ends with tablica {run.last}, but the program's third line lists {' '.join(listed)}")
closing = polish.closing(passes, comparisons, exchanges)
if trace[-1:] != [closing]:
    fail(
        f"tools/trace ends {whose} trace with '{trace[-1] if trace else ''}', expected '{closing}' (the recording's counts)"
    )
