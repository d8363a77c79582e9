"""Checks one recording of the program's run, as tools/record writes it,
against what the program did on its own and against the counts expected
of its data:

  recording-check.py WHOSE RECORDING OUTPUT TRACE PASSES COMPARISONS EXCHANGES

WHOSE names the data in messages ("the built-in data's"), OUTPUT holds
the program's output of a plain run, and TRACE is tools/trace's text of the
same recording. Every comparison must be of two neighbours, and between it
and the next one tablica either stays as it was, when the two were in
order, or has exactly those two exchanged, when they were not (as the
model of the run, tools/aids/run.py, finds them); the last pass exchanges
nothing, the flag is false at the end, the sorted array is
the program's own third line, and the trace states the same counts.
A fault is one line, "FAIL: " and its cause, and exit status 1.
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
if any(first[name] is not None for name in ("tablica", "licznik", "czyKolejnyPrzebieg")):
    fail(f"{whose} recording shows a value at its first step, before any statement has set one: {first}")
written = [step["written"] for step in steps]
if written != sorted(written) or written[-1] != len(recording["output"]):
    fail(f"{whose} recording's output does not grow step by step to all of it: {written}")
if recording["output"] != output:
    fail(f"{whose} recording's output is not what the program writes when it runs on its own")
if recording["status"] != 0:
    fail(f"{whose} recorded run ended with status {recording['status']}, expected 0")

try:
    run = Run(recording)
except Failure as failure:
    fail(f"{whose} recording: {failure}")
for c in run.comparisons:
    named = f"{whose} comparison {c.number}, of tablica[{c.left}] and tablica[{c.left + 1}] in {c.before},"
    if not 0 <= c.left < len(c.before) - 1:
        fail(f"{whose} comparison {c.number} is at licznik {c.left}, not at a pair of neighbours of {c.before}")
    if c.exchanged != (c.values[0] > c.values[1]):
        if c.exchanged:
            fail(f"{named} found them in order, yet exchanged them: tablica went on to {c.after}")
        fail(f"{named} found them out of order, yet left them as they were")
passes, comparisons, exchanges = run.totals()

counts = f"{passes} {comparisons} {exchanges}"
if counts != " ".join(expected):
    fail(
        f"{whose} passes, comparisons and exchanges are '{counts}', "
        f"expected '{' '.join(expected)}' ({whose} counts, as tests/CMakeLists.txt gives them)"
    )
if steps[-1]["czyKolejnyPrzebieg"] is not False:
    fail(f"{whose} sort ended with czyKolejnyPrzebieg {steps[-1]['czyKolejnyPrzebieg']}, not false")
listed = output.split("\n")[2].split(": ", 1)[1].split()
if [str(v) for v in steps[-1]["tablica"]] != listed:
    fail(
        f"{whose} recording ends with tablica {steps[-1]['tablica']}, but the program's third line lists {' '.join(listed)}"
    )
closing = polish.closing(passes, comparisons, exchanges)
if trace[-1:] != [closing]:
    fail(
        f"tools/trace ends {whose} trace with '{trace[-1] if trace else ''}', expected '{closing}' (the recording's counts)"
    )
