"""Checks one recording of the program's run, as tools/record writes it,
against what the program did on its own and against the counts expected
of its data:

  recording-check.py WHOSE RECORDING OUTPUT TRACE PASSES COMPARISONS EXCHANGES

WHOSE names the data in messages ("the built-in data's"), OUTPUT holds
the program's output of a plain run, and TRACE is tools/trace's text of the
same recording. Every comparison must be of two neighbours, and between it
and the next one tablica either stays as it was, when the two were in
order, or has exactly those two exchanged, when they were not; the last
pass exchanges nothing, the flag is false at the end, the sorted array is
the program's own third line, and the trace states the same counts.
A fault is one line, "FAIL: " and its cause, and exit status 1.
"""

import json
import re
import sys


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
lines = recording["lines"]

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

compare = [n for n, line in enumerate(lines, 1) if re.match(r"\s*if\s*\(\s*tablica\s*\[", line)]
if len(compare) != 1:
    fail(f"main.cpp has {len(compare)} lines that compare tablica, expected one")
stops = [k for k, step in enumerate(steps) if step["line"] == compare[0]]
passes = comparisons = exchanges = 0
last_pass_exchanges = 0
for n, k in enumerate(stops):
    i = steps[k]["licznik"]
    before = steps[k]["tablica"]
    after = steps[stops[n + 1] if n + 1 < len(stops) else -1]["tablica"]
    named = f"{whose} comparison {n + 1}, of tablica[{i}] and tablica[{i + 1}] in {before},"
    if i is None or before is None or not 0 <= i < len(before) - 1:
        fail(f"{whose} comparison {n + 1} is at licznik {i}, not at a pair of neighbours of {before}")
    if i == 0:
        passes += 1
        last_pass_exchanges = 0
    comparisons += 1
    exchanged = list(before)
    exchanged[i], exchanged[i + 1] = before[i + 1], before[i]
    if before[i] > before[i + 1]:
        if after != exchanged:
            fail(f"{named} found them out of order, yet tablica went on to {after}, not {exchanged}")
        exchanges += 1
        last_pass_exchanges += 1
    elif after != before:
        fail(f"{named} found them in order, yet tablica went on to {after}")

counts = f"{passes} {comparisons} {exchanges}"
if counts != " ".join(expected):
    fail(f"{whose} passes, comparisons and exchanges are '{counts}', expected '{' '.join(expected)}'")
if last_pass_exchanges or steps[-1]["czyKolejnyPrzebieg"] is not False:
    fail(f"{whose} sort ended after a pass with exchanges, or with czyKolejnyPrzebieg not false")
listed = output.split("\n")[2].split(": ", 1)[1].split()
if [str(v) for v in steps[-1]["tablica"]] != listed:
    fail(f"{whose} recording ends with tablica {steps[-1]['tablica']}, but the program's third line lists {' '.join(listed)}")
closing = f"przebiegi: {passes}, porównania: {comparisons}, zamiany: {exchanges}"
if trace[-1:] != [closing]:
    fail(f"tools/trace ends {whose} trace with '{trace[-1] if trace else ''}', expected '{closing}'")
