"""Checks the views of a build of main.cpp changed as a learner might
change it, from one recording of its run and the views made from it:

  variant-check.py fault WORDS RECORDING TRACE SVG PAGE
      the run has one fault, whose words hold WORDS; the trace tells it
      with its step, the picture tells it, and the page tells it at that
      step, in its sentence and in the box for faults; neither the trace
      nor the picture calls tablica sorted
  variant-check.py by-hand NAME RECORDING TRACE SVG PAGE
      an exchange written out through the variable NAME: the run has no
      fault, the page shows NAME, and tells of each exchange the cell
      written while the other value waits in NAME, then the end of the
      exchange
  variant-check.py aliases N RECORDING TRACE SVG PAGE
      a reference pierwsza to tablica[0] and a pointer ostatnia to
      tablica[N]: once set, the page shows them at every step as those
      cells' values

Either way the page's data holds to the recording (tests/page/oracle.py).
A failure is one line, "FAIL: " and its cause, and exit status 1."""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path[:0] = [os.path.join(HERE, "page"), os.path.join(os.path.dirname(HERE), "tools")]
import oracle  # noqa: E402
from aids import polish  # noqa: E402
from aids.run import Run  # noqa: E402


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


mode, given, recording_file, trace_file, svg_file, page_file = sys.argv[1:]
with open(recording_file, encoding="utf-8") as file:
    recording = json.load(file)
texts = {}
for name, path in (("trace", trace_file), ("picture", svg_file)):
    with open(path, encoding="utf-8") as file:
        texts[name] = file.read()
run = Run(recording)
try:
    oracle.check(page_file, recording)
except oracle.Failure as failure:
    fail(f"the page: {failure}")
data = oracle.page_data(page_file)

if mode == "fault":
    if len(run.faults) != 1 or given not in polish.fault(run.faults[0]):
        fail(f"the run's faults are {[polish.fault(f) for f in run.faults]}, expected one that says '{given}'")
    fault = run.faults[0]
    said = polish.fault(fault)
    if f"krok {fault.step + 1}: {said}\n" not in texts["trace"]:
        fail(f"the trace does not say 'krok {fault.step + 1}: {said}'")
    if "tablica posortowana" in texts["trace"]:
        fail("the trace calls tablica sorted: 'tablica posortowana'")
    # The picture wraps the words over lines of its own.
    drawn = " ".join(re.findall(r"<text [^>]*>([^<]*)</text>", texts["picture"])).replace("&gt;", ">")
    if said.split()[0] not in drawn or given not in drawn:
        fail(f"the picture does not say '{given}'")
    if re.search(r">posortowana</text>", texts["picture"]):
        fail("the picture calls tablica sorted: 'posortowana'")
    step = data["steps"][fault.step]
    if [f["text"] for f in step["faults"]] != [said] or said not in step["note"]:
        fail(f"the page does not tell the fault at step {fault.step + 1}: its sentence is '{step['note']}'")
    told = [k + 1 for k, s in enumerate(data["steps"]) if s["faults"]]
    if told != [fault.step + 1]:
        fail(f"the page tells a fault at steps {told}, expected at step {fault.step + 1} alone")
elif mode == "by-hand":
    if run.faults:
        fail(f"the run has faults: {[polish.fault(f) for f in run.faults]}")
    if given not in data["steps"][0]["variables"]:
        fail(f"the page shows the variables {list(data['steps'][0]['variables'])}, and not {given}")
    for c in run.comparisons:
        if not c.exchanged:
            continue
        kinds = []
        for k in range(c.step + 1, c.done + 1):
            events = oracle.steps.facts(run, k)["past"]["events"]
            kinds += [e["event"] for e in events if e["event"] in ("cells", "finished", "exchanged")]
            waiting = [e for e in events if e["event"] == "cells" and [v for v, name in e["waiting"] if name == given]]
            if waiting and f"czeka w zmiennej {given}" not in data["steps"][k]["note"]:
                fail(f"step {k + 1} does not say that a value waits in {given}: '{data['steps'][k]['note']}'")
        if kinds != ["cells", "finished"]:
            fail(
                f"comparison {c.number}'s exchange is told as {kinds}, expected a cell written, then the exchange done"
            )
elif mode == "aliases":
    if run.faults:
        fail(f"the run has faults: {[polish.fault(f) for f in run.faults]}")
    seen = 0
    for k, (step, shown) in enumerate(zip(run.steps, data["steps"])):
        for name, cell in (("pierwsza", 0), ("*ostatnia", int(given))):
            value = shown["variables"].get(name)
            if name not in shown["variables"]:
                fail(f"the page shows the variables {list(shown['variables'])}, and not {name}")
            if value is not None and value != step["tablica"][cell]:
                fail(f"at step {k + 1} the page shows {name} = {value}, and tablica[{cell}] is {step['tablica'][cell]}")
            seen += value is not None
    if seen < len(run.steps):
        fail(f"the page shows pierwsza and *ostatnia at {seen} steps in all, of {2 * len(run.steps)}")
else:
    fail(f"unknown mode '{mode}'")
