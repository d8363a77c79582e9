#!/usr/bin/env bash
# Times the opening of the committed page of six runs in headless Chromium,
# from the start of the navigation to the end of its script's first step
# shown, ten times, and prints the median; then, in node, the page's own
# run of main.cpp and of a sort that never ends (bench/interpreter.mjs).
# Wall-clock times, so run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 - docs/sortowanie.html <<'PY'
import os
import statistics
import sys

from selenium import webdriver

options = webdriver.ChromeOptions()
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
    options.add_argument(argument)
session = webdriver.Chrome(options=options)
times = []
try:
    for n in range(10):
        session.get(f"file://{os.path.abspath(sys.argv[1])}?{n}")
        times.append(session.execute_script("return performance.getEntriesByType('navigation')[0].loadEventEnd"))
finally:
    session.quit()
print(f"docs/sortowanie.html opens in {statistics.median(times):.0f} ms (median of 10 loads)")
PY
# The page's own run of a program, in node: main.cpp, and a sort that never
# ends, stopped at the most steps.
node bench/interpreter.mjs
