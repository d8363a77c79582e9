#!/usr/bin/env bash
# Times the committed page of six runs in headless Chromium, ten times each,
# and prints the medians: its opening, from the start of the navigation to
# the end of its script's first step shown; a run of main.cpp that the page
# makes itself under "Twój program", from the press of "Uruchom" to the run
# shown, pressed once the page has drawn what it showed before, as a learner
# presses it on a page in sight; and the same for a program that never ends,
# which the page stops at 1000 steps; then, in node, the interpreter's run
# alone of main.cpp and of a sort that never ends (bench/interpreter.mjs).
# Wall-clock times, so run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 - docs/sortowanie.html main.cpp tests/learners/print-loop-endless.cpp <<'PY'
import os
import statistics
import sys

from selenium import webdriver

page, *programs = sys.argv[1:]
# The page's own run of a program pasted into the box, timed in the page.
RUN = """
const [text] = arguments;
document.getElementById('program-text').value = text;
const start = performance.now();
document.getElementById('program-run').click();
const took = performance.now() - start;
const said = document.getElementById('program-said').textContent;
return [took, said, document.getElementById('position').textContent];
"""
# Waits until the page has drawn a frame, after its load or the run before.
DRAWN = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(done, 0));
"""

options = webdriver.ChromeOptions()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
    options.add_argument(argument)
session = webdriver.Chrome(options=options)
times = []
runs = {program: [] for program in programs}
# Where each run ended, as the page says: its last step of how many.
ended = {}
try:
    for n in range(10):
        session.get(f"file://{os.path.abspath(page)}?{n}")
        times.append(session.execute_script("return performance.getEntriesByType('navigation')[0].loadEventEnd"))
        for program, took in runs.items():
            with open(program, encoding="utf-8") as file:
                text = file.read()
            session.execute_async_script(DRAWN)
            ms, said, position = session.execute_script(RUN, text)
            if said:
                sys.exit(f"bench/page.sh: the page did not run {program}: {said}")
            took.append(ms)
            ended[program] = position
finally:
    session.quit()
print(f"{page} opens in {statistics.median(times):.0f} ms (median of 10 loads)")
for program, took in runs.items():
    print(f"{program} run by the page and shown ({ended[program]}): {statistics.median(took):.1f} ms (median of 10 runs)")
PY
# The interpreter's run of a program alone, in node: main.cpp, and a sort
# that never ends, stopped at the most steps.
node bench/interpreter.mjs
