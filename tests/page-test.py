#!/usr/bin/python3
"""Checks the page that tools/page makes of a run in headless Chromium,
driven by chromedriver through Selenium, against what it should show:
what `node tools/aids/views.mjs shown` makes of the run's recording, which
tests/page/oracle.mjs holds to the recording itself.

  page-test.py recorded DIR NAME=PROGRAM... [-- PAGE RUN=NAME...]
      records each PROGRAM with tools/record into DIR/NAME.json, and makes
      its page, DIR/NAME.html, and what the page should show at each step,
      DIR/NAME.shown.json, from that recording; after --, makes
      DIR/PAGE.html of several runs, each RUN the recording of NAME
  page-test.py same DIR NAME FILE
      DIR/NAME.html is FILE, byte for byte
  page-test.py runs DIR NAME CHROMIUM CHROMEDRIVER RUN=RECORDING:P,C,E...
      the page DIR/NAME.html of several runs shows each RUN's last step,
      opened by its address, as DIR/RECORDING.shown.json has it, with P
      passes, C comparisons and E exchanges; the chooser shows each run
      from its first step, and the panel compares the runs' work with
      those numbers
  page-test.py panel DIR NAME CHROMIUM CHROMEDRIVER RUN=RECORDING:P,C,E...
      in narrow and wide windows, each column of the panel that compares
      the runs is headed by the count under it, no heading breaks inside a
      word, each bar is its number over the column's largest (none for
      nought), and none reaches out of its cell; each row links to its run,
      the run shown is named, and on paper there are numbers alone
  page-test.py steps DIR NAME CHROMIUM CHROMEDRIVER
      from step 1, ArrowRight walks every step to the last and ArrowLeft
      every step back, and each shows what it should
  page-test.py controls DIR NAME CHROMIUM CHROMEDRIVER PASSES COMPARISONS EXCHANGES OUTPUT
      End shows the counts given (the built-in data's), the sorted array,
      OUTPUT (the program's bytes) and the exit status; Home, the buttons,
      the address, the slider and playing go to the steps they should
  page-test.py ticks DIR NAME CHROMIUM CHROMEDRIVER COUNTS
      no cell is ticked as in its place until the first pass ends, and from
      the end of pass p the last of COUNTS's p-th (as 1,2,6), both ways
  page-test.py forced DIR NAME CHROMIUM CHROMEDRIVER
      with forced colours, the statement, the pair compared, the pair
      exchanged and a cell changed each keep a border or outline of their
      own
  page-test.py print DIR NAME CHROMIUM CHROMEDRIVER
      on paper, no control, key, hint or question, and the whole source,
      the sentence, the variables, the counts and the console
  page-test.py quiet DIR NAME CHROMIUM CHROMEDRIVER
      the page logs nothing in the browser's console, asks for nothing but
      itself, and its policy forbids every load
  page-test.py markup DIR NAME CHROMIUM CHROMEDRIVER TEXT
      the page of a source whose line holds the markup TEXT shows that line
      as written and runs none of it
  page-test.py output DIR NAME CHROMIUM CHROMEDRIVER TEXT
      the page of a program whose output holds the markup TEXT shows it in
      the console as text at every step, and makes and runs none of it
  page-test.py file DIR NAME CHROMIUM CHROMEDRIVER OTHER
      DIR/OTHER.json opened from the disk shows as one more run, from its
      first step to its last; files that do not fit a recording's format
      are refused, each in one line that says why, and add nothing
  page-test.py fit DIR CHROMIUM CHROMEDRIVER NAME...
      in narrow, short and zoomed windows, after every step the line at
      which gdb stopped and the array are in view together, below the bar
      where it stays at the top; the array's boxes stay on one row and no
      line of the code wraps
  page-test.py access DIR NAME CHROMIUM CHROMEDRIVER
      the focus never falls to the page's body when a button disables
      itself, nor when a key moves away from a question whose control has
      it; a click shows the focus ring; in the code, the console and the
      array the keys scroll and never step, and Esc leaves for a button;
      the list of keys opens and closes by ? and its button, Esc closes it;
      the live region is polite, says nothing while playing, and
      otherwise says the step's brief, with no step number and no code;
      the code and the console are focusable, named regions; a mistyped
      address keeps the step; the headings skip no level
  page-test.py questions DIR CHROMIUM CHROMEDRIVER NAME...
      in the questions' mode of each page, a whole round: each question
      holds the page at its step until it is answered, by its keys, its
      buttons or its boxes, right and wrong in turn; the verdict gives the
      reason, the score counts, the summary at the end links the missed
      ones, and going back to one neither asks it again nor scores it; the
      address's parts open what they name; right and wrong look apart, a
      wrong array is shown beside the right one with a hint, the flag is
      hidden while it would answer, the summary comes into view with the
      focus; no way on skips a question; a run with none says why
  page-test.py plain DIR NAME CHROMIUM CHROMEDRIVER
      without JavaScript the page shows the whole source as written, and
      no control
  page-test.py result DIR NAME CHROMIUM CHROMEDRIVER
      answers last over a reload; the summary copies and prints the
      learner's name, the date, the score and each question answered
      wrong with both answers, alone on paper; "Zacznij od nowa" forgets
      them for good
  page-test.py own DIR NAME CHROMIUM CHROMEDRIVER NUMBERS RUN=SOURCE...
      "Twój program": main.cpp pasted and run by the page shows every step
      as the recorded DIR/NAME.json does, said to be made by the page, and
      so does each learner's SOURCE against DIR/RUN.json; a program read
      from the disk gets the numbers typed; a refusal and a syntax error
      are one line each, with the caret at the line named; a division by
      zero is a fault told at its line; a long is noted with its line;
      files over 64 KB or not text are refused; "Zmień liczby" with the
      numbers of DIR/NUMBERS.json shows that run, and refuses a number
      out of range; the form fits 360 px and is not printed, its run is
  page-test.py fault DIR NAME CHROMIUM CHROMEDRIVER
      the page of a run with a fault, wide and narrow: from the fault's
      step on, its note stands right above the step's sentence and links
      back to its step, and its line is marked on its code alone, which the
      next line does not cover; the link goes back, the focus to the
      sentence

Each failure is one line, "FAIL: " and its cause; a failure in the browser
names the step and what the test was doing there.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(ROOT, "tools")
sys.dont_write_bytecode = True
sys.path[:0] = [os.path.join(ROOT, "tests", "page"), TOOLS]

import dom  # noqa: E402
from browser import Failure, browser, devtools, more, press, step, waited  # noqa: E402


def node():
    """The node that makes the pages and what they show, as the tools run
    it."""
    found = shutil.which("node")
    if found is None:
        raise Failure("node is not installed, and it makes the pages and what they show: apt-get install nodejs")
    return found


def views(what, *given):
    """Runs tools/aids/views.mjs with the arguments given, to make what."""
    made = subprocess.run(
        [node(), os.path.join(TOOLS, "aids", "views.mjs"), *given],
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
    )
    if made.returncode != 0:
        said = (made.stderr.strip().splitlines() or ["it said nothing"])[-1]
        raise Failure(f"tools/aids/views.mjs could not make {what}: {re.sub(r'^views[.]mjs: ', '', said)}")


def recorded(folder, given):
    """Records the programs side by side, then makes each one's page and
    what it shows at each step, and the page of several runs."""
    programs, combined = (given[: given.index("--")], given[given.index("--") + 1 :]) if "--" in given else (given, [])
    os.makedirs(folder, exist_ok=True)
    runs = {}
    for given in programs:
        name, _, program = given.partition("=")
        json_file = os.path.join(folder, f"{name}.json")
        runs[name] = (
            json_file,
            subprocess.Popen([os.path.join(TOOLS, "record"), json_file, program], stderr=subprocess.PIPE, text=True),
        )
    for name, (json_file, run) in runs.items():
        _, told = run.communicate()
        if run.returncode != 0:
            raise Failure(
                f"tools/record of the {name} program failed: {(told.strip().splitlines() or ['it said nothing'])[-1]}"
            )
        views(f"the {name} page", "html", json_file, page(folder, name))
        views(f"what the {name} page shows", "shown", json_file, os.path.join(folder, f"{name}.shown.json"))
    if combined:
        name, runs_given = combined[0], combined[1:]
        named = [
            f"{run}={os.path.join(folder, recording + '.json')}"
            for run, _, recording in (r.partition("=") for r in runs_given)
        ]
        views("the page of several runs", "runs", page(folder, name), *named)


def expected(folder, name):
    """What a page should show of the run recorded as DIR/NAME.json: what
    `views.mjs shown` makes of it (DIR/NAME.shown.json, which the oracle
    holds to the recording), with the recording's output, exit status and
    whether it stopped early."""
    try:
        with open(os.path.join(folder, f"{name}.shown.json"), encoding="utf-8") as file:
            shown = json.load(file)
    except (OSError, ValueError) as failure:
        raise Failure(f"what the {name} page shows cannot be read: {failure}") from None
    recording = load(folder, name)
    return dict(
        shown,
        absent=absent_words(),
        output=recording["output"],
        status=recording["status"],
        stopped=recording["stopped"] is not None,
    )


def absent_words():
    """What the page says of a variable with no value, by why it has none:
    the words of tools/aids/words.mjs."""
    words = "file://" + os.path.join(TOOLS, "aids", "words.mjs")
    made = subprocess.run(
        [
            node(),
            "--input-type=module",
            "-e",
            f"import {{ ABSENT }} from {json.dumps(words)}; console.log(JSON.stringify(ABSENT));",
        ],
        stdin=subprocess.DEVNULL,
        capture_output=True,
        text=True,
    )
    if made.returncode != 0:
        raise Failure(
            f"the words for no value cannot be read from words.mjs: {(made.stderr.strip().splitlines() or [''])[-1]}"
        )
    return json.loads(made.stdout)


def load(folder, name):
    with open(os.path.join(folder, f"{name}.json"), encoding="utf-8") as file:
        return json.load(file)


def page(folder, name):
    return os.path.join(folder, f"{name}.html")


def address(folder, name, fragment=""):
    return "file://" + os.path.abspath(page(folder, name)) + fragment


def console(logged):
    more = f" (and {len(logged) - 1} more)" if len(logged) > 1 else ""
    return f"the browser's console logged {logged[0]['level']} {logged[0]['message']}{more}"


def checked(data, k, got, how, run=""):
    wrong = dom.problems(data, k, got, run)
    if wrong:
        more = f" (and {len(wrong) - 1} more)" if len(wrong) > 1 else ""
        raise Failure(f"step {k + 1} of {len(data['steps'])}, {how}: {wrong[0]}{more}")


def same(folder, name, file):
    with open(page(folder, name), "rb") as made, open(file, "rb") as committed:
        if made.read() != committed.read():
            raise Failure(
                f"{os.path.relpath(file, ROOT)} is not the page that this build's runs give; "
                "if the change to main.cpp or to the page is meant, remake it with tools/remake"
            )


def work_given(given):
    """Each RUN=RECORDING:P,C,E given, as run: (recording, [P, C, E])."""
    work = {}
    for one in given:
        run, _, rest = one.partition("=")
        recording, _, counts = rest.partition(":")
        work[run] = (recording, [int(n) for n in counts.split(",")])
    return work


def run_names(session):
    return session.execute_script("return [...document.querySelectorAll('#run option')].map((o) => o.value)")


def several(folder, name, chromium, chromedriver, *given):
    from selenium.webdriver.support.ui import Select

    work = work_given(given)
    with browser(chromium, chromedriver, page(folder, name)) as session:
        step("opening the page of several runs")
        session.get(address(folder, name))
        if run_names(session) != list(work):
            raise Failure(f"the page of several runs offers {run_names(session)}, expected {list(work)}")
        for n, (run, (recording, counts)) in enumerate(work.items()):
            data = expected(folder, recording)
            total = len(data["steps"])
            fragment = ("" if n == 0 else f"dane={run}&") + f"krok={total}"
            step(f"opening the page of several runs at #{fragment}")
            session.get(address(folder, name, f"?{run}#{fragment}"))
            got = dom.shown(session)
            wrong = dom.problems(data, total - 1, got, "" if n == 0 else run)
            if wrong:
                raise Failure(f"the run {run}, at #{fragment}: {wrong[0]}")
            if got["counts"] != dom.closing(*counts):
                raise Failure(f"the run {run} ends with {got['counts']!r}, expected {dom.closing(*counts)!r}")
        more(session)
        chooser = Select(session.find_element("id", "run"))
        for n, (run, (recording, _)) in enumerate(work.items()):
            step(f"choosing the run {run}")
            chooser.select_by_value(run)
            wrong = dom.problems(expected(folder, recording), 0, dom.shown(session), "" if n == 0 else run)
            if wrong:
                raise Failure(f"the run {run}, chosen: {wrong[0]}")
        step("reading the panel that compares the runs")
        rows = session.execute_script(
            """
            return [...document.querySelectorAll('#work tr')].map((row) => [...row.querySelectorAll('td')].map((cell) => [
              Number(cell.querySelector('.tally').textContent), cell.querySelector('.amount').getBoundingClientRect().width,
            ]));
            """
        )
    counted = [counts for _, counts in work.values()]
    if [[n for n, _ in row] for row in rows] != counted:
        raise Failure(f"the panel compares the work {[[n for n, _ in row] for row in rows]}, expected {counted}")
    for column, said in enumerate(("passes", "comparisons", "exchanges")):
        bars = [row[column] for row in rows]
        for (n, wide), (m, other) in ((a, b) for a in bars for b in bars):
            if (n < m and wide >= other) or (n == m and abs(wide - other) > 0.5):
                raise Failure(
                    f"in the panel, the bar of {n} {said} is {wide:.1f} px long, and that of {m} is {other:.1f} px"
                )


def steps(folder, name, chromium, chromedriver):
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    total = len(data["steps"])
    with browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name))
        checked(data, 0, dom.shown(session), "as the page opens")
        dom.watched(session)
        # One more press than there are steps each way, to see that the
        # last and the first step stay.
        # Typed on the forward button, in one command each way: the page
        # takes its keys anywhere but in a field or a box that scrolls, and
        # hands the focus on when a button disables itself.
        forward = session.find_element("id", "next")
        step(f"pressing ArrowRight {total} times from step 1, on the forward button")
        forward.send_keys(Keys.ARROW_RIGHT * total)
        step(f"pressing ArrowLeft {total} times from step {total}, where the focus went")
        session.switch_to.active_element.send_keys(Keys.ARROW_LEFT * total)
        step("reading what the page showed after each key")
        seen = session.execute_script("return seen")
    if len(seen) != 2 * total:
        raise Failure(f"{2 * total} presses of ArrowRight and ArrowLeft came up {len(seen)} times")
    for k in range(1, total):
        checked(data, k, seen[k - 1], f"after ArrowRight from step {k}")
    checked(data, total - 1, seen[total - 1], "after ArrowRight at the last step")
    for k in range(total - 2, -1, -1):
        checked(data, k, seen[2 * total - 2 - k], f"after ArrowLeft from step {k + 2}")
    checked(data, 0, seen[-1], "after ArrowLeft at the first step")


def controls(folder, name, chromium, chromedriver, passes, comparisons, exchanges, output):
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    total = len(data["steps"])
    with open(output, "rb") as file:
        lines = file.read().decode("cp852")
    start = next(s["variables"]["tablica"] for s in load(folder, name)["steps"] if s["variables"].get("tablica"))
    with browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name))
        step("pressing End at step 1")
        press(session, Keys.END)
        got = dom.shown(session)
        checked(data, total - 1, got, "after End")
        wanted = {
            "counts": (dom.closing(passes, comparisons, exchanges), "the built-in data's counts, given to the test"),
            "the array": ([str(v) for v in sorted(start)], "the recording's first tablica, sorted"),
            "the console": (lines, f"the program's output, {os.path.basename(output)}"),
            "the exit status": (["0"], "status 0"),
        }
        seen = {
            "counts": got["counts"],
            "the array": [c["value"] for c in got["cells"]],
            "the console": got["console"],
            "the exit status": re.findall(r"\d+", got["status"] or "")[:1],
        }
        for what, (value, source) in wanted.items():
            if seen[what] != value:
                raise Failure(
                    f"at the page's last step in the browser, {what} is {seen[what]!r}, expected {value!r} ({source})"
                )
        step(f"pressing Home at step {total}")
        press(session, Keys.HOME)
        checked(data, 0, dom.shown(session), "after Home")
        addresses(session, data, folder, name)
        slider(session, data)
        buttons(session, data)
        jumps(session, data)
        playing(session, data, folder, name)


def addresses(session, data, folder, name):
    """An address opens its step, and a reload keeps it; one out of range
    opens the nearest end. Each query makes the address another page, so
    that it is opened anew, not only scrolled to."""
    total = len(data["steps"])
    opened = [
        ("#krok=24", 24),
        (f"#krok={total}", total),
        ("#krok=2", 2),
        (f"#krok={total + 50}", total),
        ("#krok=0", 1),
        ("#krok=x", 1),
    ]
    for query, (fragment, n) in enumerate(opened):
        step(f"opening the page at {fragment}")
        session.get(address(folder, name, f"?{query}{fragment}"))
        checked(data, n - 1, dom.shown(session), f"opened as {fragment}")
    step("opening the page at #krok=30, then changing the address to #krok=50")
    session.get(address(folder, name, "?hash#krok=30"))
    session.execute_script("location.hash = '#krok=50'")
    waited(
        session,
        lambda s: dom.shown(s)["slider"] == "50",
        "the page did not go to step 50 when the address changed to #krok=50",
    )
    checked(data, 49, dom.shown(session), "after the address changed to #krok=50")
    step("reloading the page at #krok=50")
    session.refresh()
    checked(data, 49, dom.shown(session), "reloaded at #krok=50")


def slider(session, data):
    from selenium.webdriver.common.keys import Keys

    total = len(data["steps"])
    more(session)
    element = session.find_element("id", "slider")
    session.execute_script("arguments[0].focus()", element)
    for key, n, how in [
        (Keys.ARROW_RIGHT, 51, "ArrowRight"),
        (Keys.ARROW_RIGHT, 52, "ArrowRight"),
        (Keys.ARROW_LEFT, 51, "ArrowLeft"),
        (Keys.END, total, "End"),
        (Keys.HOME, 1, "Home"),
    ]:
        step(f"pressing {how} on the slider")
        element.send_keys(key)
        checked(data, n - 1, dom.shown(session), f"after {how} on the slider")


def buttons(session, data):
    total = len(data["steps"])
    found = {name: session.find_element("id", name) for name in ("first", "previous", "next", "last")}
    at = 1
    for button, n in [
        ("next", 2),
        ("next", 3),
        ("previous", 2),
        ("last", total),
        ("previous", total - 1),
        ("first", 1),
    ]:
        step(f"clicking the button '{button}' at step {at}")
        found[button].click()
        checked(data, n - 1, dom.shown(session), f"after the button '{button}' at step {at}")
        at = n
    disabled = [b for b, element in found.items() if not element.is_enabled()]
    if disabled != ["first", "previous"]:
        raise Failure(f"at step 1 the disabled buttons are {disabled}, expected first and previous")


def jumps(session, data):
    """The keys and the buttons that move by meaning go from comparison to
    comparison and from pass to pass, both ways, and stop at the last."""
    from selenium.webdriver.common.keys import Keys

    for kind, forth, back, marks in [
        ("comparison", ".", ",", data["comparisons"]),
        ("pass", Keys.PAGE_DOWN, Keys.PAGE_UP, data["passes"]),
    ]:
        press(session, Keys.HOME)
        keys = {forth: "forth", back: "back"}
        walk = [(forth, k) for k in marks] + [(forth, marks[-1])] + [(back, k) for k in reversed(marks[:-1])]
        for key, k in walk:
            step(f"pressing the key for the {kind} {keys[key]} at step {dom.shown(session)['slider']}")
            press(session, key)
            checked(data, k, dom.shown(session), f"after the key for the {kind} {keys[key]}")
        more(session)
        for button, k in [(f"next-{kind}", marks[1]), (f"previous-{kind}", marks[0])]:
            step(f"clicking the button '{button}' at step {dom.shown(session)['slider']}")
            session.find_element("id", button).click()
            checked(data, k, dom.shown(session), f"after the button '{button}'")
        if session.find_element("id", f"previous-{kind}").is_enabled():
            raise Failure(f"at the first {kind}, the button 'previous-{kind}' is not disabled")


def playing(session, data, folder, name):
    """Playing goes on by itself and stops at the last step; pressed again
    there, it starts from step 1, and a third press pauses it."""
    from selenium.webdriver.support.ui import Select

    total = len(data["steps"])
    step(f"playing from step {total - 3} at the fastest speed offered")
    session.get(address(folder, name, f"?play#krok={total - 3}"))
    more(session)
    speed = Select(session.find_element("id", "speed"))
    speed.select_by_value(str(min(int(option.get_attribute("value")) for option in speed.options)))
    play = session.find_element("id", "play")
    play.click()
    waited(
        session,
        lambda s: play.get_attribute("aria-pressed") == "false",
        f"playing from step {total - 3} did not stop by itself",
    )
    checked(data, total - 1, dom.shown(session), f"after playing from step {total - 3}")
    step("pressing play at the last step")
    play.click()
    waited(
        session,
        lambda s: 3 <= int(dom.shown(s)["slider"]) < total,
        "play pressed at the last step did not play from step 1",
    )
    step("pressing play while playing")
    # While it plays the page moves each step into view, which may move the
    # bar between where Selenium finds the button and where it clicks.
    session.execute_script("arguments[0].click()", play)
    paused = dom.shown(session)["slider"]
    if play.get_attribute("aria-pressed") != "false":
        raise Failure("the play button does not pause when pressed while playing")
    time.sleep(0.3)
    if dom.shown(session)["slider"] != paused:
        raise Failure(f"the page went on from step {paused} after the pause")
    from selenium.webdriver.common.keys import Keys

    for key, said in [(Keys.ESCAPE, "Esc"), (Keys.SPACE, "the space bar")]:
        step(f"pressing {said} while playing")
        play.click()
        session.execute_script("document.activeElement.blur()")
        press(session, key)
        if play.get_attribute("aria-pressed") != "false":
            raise Failure(f"{said} does not pause the page while it plays")
    speeds(session, play)


def speeds(session, play):
    """Each speed offered is the interval that playing asks the browser
    for, chosen while playing."""
    from selenium.webdriver.support.ui import Select

    step("choosing each speed offered while playing")
    session.execute_script(
        "window.asked = []; const every = window.setInterval;"
        " window.setInterval = (run, ms) => { asked.push(ms); return every(run, ms); };"
    )
    speed = Select(session.find_element("id", "speed"))
    offered = [int(option.get_attribute("value")) for option in speed.options]
    playing_at = int(speed.first_selected_option.get_attribute("value"))
    if playing_at == offered[0]:
        raise Failure(f"the test plays first at {playing_at} ms, the first speed offered, which it then cannot choose")
    play.click()
    for value in offered:
        speed.select_by_value(str(value))
    play.click()
    asked = session.execute_script("return asked")
    wanted = [playing_at] + offered
    if asked != wanted:
        raise Failure(
            f"playing at {playing_at} ms a step, then choosing each speed offered, {offered}, "
            f"asked for intervals of {asked} ms, expected {wanted}"
        )


def quiet(folder, name, chromium, chromedriver):
    from selenium.webdriver.common.keys import Keys

    path = page(folder, name)
    size = os.path.getsize(path)
    if size > 400000:
        raise Failure(f"the page is {size} bytes, more than 400000")
    with browser(chromium, chromedriver, path) as session:
        session.get_log("performance")
        session.get(address(folder, name))
        step("pressing ArrowRight 30 times, End and Home from step 1")
        press(session, Keys.ARROW_RIGHT, 30)
        press(session, Keys.END)
        press(session, Keys.HOME)
        policy = session.execute_script(
            "const meta = document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]'); return meta && meta.content"
        )
        logged = session.get_log("browser")
        # Chromium's own pages, such as the new tab it opens with, load
        # their parts too.
        asked = []
        for entry in session.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent" and not message["params"].get(
                "documentURL", ""
            ).startswith("chrome"):
                asked.append(message["params"]["request"]["url"])
    if logged:
        raise Failure(console(logged))
    itself = "file://" + os.path.abspath(path)
    others = [url for url in asked if url.split("#")[0] != itself]
    if others:
        raise Failure(f"the page asked for {len(others)} resources besides itself, the first: {others[0][:120]}")
    if itself not in [url.split("#")[0] for url in asked]:
        raise Failure(
            "the browser's performance log shows no request even for the page itself, so it cannot tell what the page loads"
        )
    if policy is None:
        raise Failure("the page has no Content-Security-Policy meta element")
    directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
    if directives.get("default-src") != ["'none'"]:
        raise Failure(f"the page's policy has default-src {directives.get('default-src')}, expected 'none'")
    for directive, sources in directives.items():
        allowed = [
            s
            for s in sources
            if s != "'none'"
            and not (directive in ("script-src", "style-src") and re.fullmatch(r"'sha256-[A-Za-z0-9+/]{43}='", s))
        ]
        if allowed:
            raise Failure(
                f"the page's policy allows {' '.join(allowed)} in {directive}: only the hashes of its own script and style may be"
            )


def markup(folder, name, chromium, chromedriver, text):
    from selenium.webdriver.common.keys import Keys

    recording = load(folder, name)
    data = expected(folder, name)
    holding = [line for line in recording["lines"] if text in line]
    if len(holding) != 1:
        raise Failure(f"the recorded source has {len(holding)} lines holding '{text}', expected one")
    with browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name))
        step("pressing End at step 1")
        press(session, Keys.END)
        got = dom.shown(session)
        found = session.execute_script(
            """
            const lines = [...document.querySelectorAll('#code .line .text')].map((line) => line.textContent);
            return {lines, bold: document.querySelectorAll('b').length, scripts: document.querySelectorAll('script').length, ran: 'ran' in window};
            """
        )
        logged = session.get_log("browser")
    if found["bold"] or found["scripts"] != 2:
        raise Failure(
            f"the markup in the source became elements of the page: {found['bold']} b, {found['scripts']} scripts (the page has 2)"
        )
    if found["ran"]:
        raise Failure("a script written in the source ran in the page")
    if logged:
        raise Failure(console(logged))
    if len(found["lines"]) != len(recording["lines"]):
        raise Failure(f"the page shows {len(found['lines'])} lines of the source, which has {len(recording['lines'])}")
    wrong = next((k for k, (a, b) in enumerate(zip(found["lines"], recording["lines"])) if a != b), None)
    if wrong is not None:
        raise Failure(
            f"the page shows line {wrong + 1} as {found['lines'][wrong]!r}, written {recording['lines'][wrong]!r}"
        )
    checked(data, len(data["steps"]) - 1, got, "after End")


# The panel's windows: a wide one, and a narrow one at 200 %.
SIZES = [(1300, 900, 1), (650, 800, 2)]


# Each window as wide and tall as CSS sees it, and its scale: 650 by 400
# at scale 2 is a window of 1300 by 800 zoomed to 200 %.
WINDOWS = [(360, 740, 1), (400, 800, 1), (650, 400, 2), (700, 700, 1), (900, 700, 1), (1300, 800, 1)]

# Where the line at which gdb stopped, the array and the bar are after each
# step, and whether the boxes share a row and each line of code is one.
# The keys are dispatched in the page, each step measured as soon as the
# page's handler has run, all in one script: the keys themselves are the
# other tests' business, and each of chromedriver's would take 15 ms.
PLACES = """
document.getElementById('next').focus({ preventScroll: true });
const bar = document.querySelector('.bar');
const rows = (found) => new Set([...document.querySelectorAll(found)].map((e) => Math.round(e.getBoundingClientRect().top))).size;
const places = [];
for (let n = 1; n < arguments[0]; n++) {
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
  const line = document.querySelector('#code [aria-current="step"]').getBoundingClientRect();
  const cells = document.getElementById('cells').getBoundingClientRect();
  const heights = [...document.querySelectorAll('#code .line')].map((e) => e.getBoundingClientRect().height);
  places.push({
    slider: document.getElementById('slider').value,
    line: [line.top, line.bottom],
    cells: [cells.top, cells.bottom],
    top: getComputedStyle(bar).position === 'sticky' ? bar.getBoundingClientRect().bottom : 0,
    height: innerHeight,
    rows: rows('#cells .value'),
    wrapped: heights.filter((h) => h > 1.5 * Math.min(...heights)).length,
    wide: document.documentElement.scrollWidth > document.documentElement.clientWidth,
  });
}
return places;
"""


def fit(folder, chromium, chromedriver, *names):
    for name in names:
        total = len(load(folder, name)["steps"])
        with browser(chromium, chromedriver, page(folder, name)) as session:
            for width, height, scale in WINDOWS:
                window = f"{name} page, {width} by {height} px at scale {scale}"
                step(f"opening the {window}")
                devtools(
                    session,
                    "Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False},
                )
                session.get(address(folder, name, f"?{width}x{height}"))
                step(f"stepping with ArrowRight {total - 1} times from step 1 in the {window}, on the forward button")
                places = session.execute_script(PLACES, total)
                for k, place in enumerate(places, 2):
                    if place["slider"] != str(k):
                        raise Failure(f"in the {window}, ArrowRight from step {k - 1} went to step {place['slider']}")
                    wrong = misfits(place)
                    if wrong:
                        raise Failure(f"in the {window}, at step {k} after ArrowRight: {wrong[0]}")


def misfits(place):
    top, bottom = place["top"], place["height"]
    seen = f"in view from {top:.0f} to {bottom} px"
    wrong = [
        f"the {what} is at {at[0]:.0f}-{at[1]:.0f} px, and the page is {seen}"
        for what, at in (("line at which gdb stopped", place["line"]), ("array", place["cells"]))
        if at[0] < top - 0.5 or at[1] > bottom + 0.5
    ]
    if place["rows"] > 2:
        wrong.append(f"the array's boxes take {place['rows']} rows")
    if place["wrapped"]:
        wrong.append(f"{place['wrapped']} lines of the code wrap")
    if place["wide"]:
        wrong.append("the page is wider than the window")
    return wrong


def fragments(lines):
    """Code as the source writes it: each line, without the ; or { that
    ends it, and each word of it that holds a sign of code."""
    found = set()
    for line in lines:
        whole = line.strip().rstrip(";{").strip()
        if re.search(r"[A-Za-z]", whole):
            found.add(whole)
        found |= {w for w in line.split() if re.search(r"[A-Za-z]", w) and re.search(r'[;(){}\[\]:"<>=+]', w)}
    return found


def access(folder, name, chromium, chromedriver):
    data = expected(folder, name)
    code = fragments(load(folder, name)["lines"])
    total = len(data["steps"])
    with browser(chromium, chromedriver, page(folder, name)) as session:
        focus(session, folder, name, total)
        asked_focus(session, folder, name, data)
        outlines(session, folder, name)
        boxes(session, folder, name)
        helped(session, folder, name)
        disclosed(session, folder, name)
        live(session, folder, name, data, code)
        regions(session, folder, name)
        step("opening the page at #krok=50")
        session.get(address(folder, name, "?typed#krok=50"))
        for typed in ("#krok=abc", "#krok=", "#krok=5x", "#kork=7"):
            step(f"changing the address to {typed} at step 50")
            session.execute_script("location.hash = arguments[0]", typed)
            waited(
                session,
                lambda s: s.execute_script("return location.hash") == "#krok=50",
                f"the address changed to {typed} at step 50 did not go back to #krok=50",
            )
            checked(data, 49, dom.shown(session), f"after the address changed to {typed} at step 50")
        levels = session.execute_script(
            "return [...document.querySelectorAll('h1, h2, h3, h4, h5, h6')].map((h) => Number(h.tagName[1]))"
        )
    if levels[:1] != [1] or levels.count(1) != 1:
        raise Failure(f"the page's headings are of the levels {levels}: the first and only h1 does not come first")
    skipped = next((i for i in range(1, len(levels)) if levels[i] > levels[i - 1] + 1), None)
    if skipped is not None:
        raise Failure(f"the page's heading {skipped + 1} is an h{levels[skipped]} after an h{levels[skipped - 1]}")


def focus(session, folder, name, total):
    """A button that disables itself hands the focus on to one that works."""
    from selenium.webdriver.common.keys import Keys

    for start, button in [(total - 1, "next"), (5, "last"), (2, "previous"), (5, "first")]:
        for how in ("a click", "Enter"):
            step(f"pressing the button '{button}' by {how} at step {start}")
            session.get(address(folder, name, f"?{button}{how[0]}#krok={start}"))
            element = session.find_element("id", button)
            if how == "Enter":
                element.send_keys(Keys.ENTER)
            else:
                element.click()
            got = session.execute_script(
                "const a = document.activeElement;"
                " return {tag: a.tagName, id: a.id, disabled: a.disabled === true, slider: slider.value}"
            )
            if got["tag"] == "BODY" or got["disabled"]:
                where = "the page's body" if got["tag"] == "BODY" else f"the disabled {got['tag'].lower()} #{got['id']}"
                raise Failure(
                    f"at step {got['slider']} after the button '{button}' by {how} at step {start}: the focus is on {where}"
                )


def lost(got):
    """Where the focus is, as got from FOCUSED, if it fell where no key can
    go on: the page's body, or a control disabled or hidden."""
    if got["tag"] == "BODY":
        return "the page's body"
    if got["disabled"] or not got["shown"]:
        return f"the {'disabled' if got['disabled'] else 'hidden'} {got['tag'].lower()} #{got['id']}"
    return None


FOCUSED = """
const a = document.activeElement;
return {tag: a.tagName, id: a.id, disabled: a.disabled === true, shown: a.getClientRects().length > 0,
        slider: document.getElementById('slider').value};
"""


def fresh(session, url):
    """Opens url with nothing in the page's storage: answers given in an
    earlier case would be there still."""
    session.get(url)
    session.execute_script("localStorage.clear()")
    session.refresh()


class Turns:
    """The questions that the page asks, in turn, from the list that
    `views.mjs shown` gives: each easier one, and the harder ones of a pass
    (those with "after") only where each easier one of the pass before was
    answered right; how many passes the sort takes only the first time."""

    def __init__(self, asked):
        self.left = list(asked)
        self.earned = {}
        self.counted = False

    def next(self):
        while self.left:
            question = self.left.pop(0)
            if "after" in question:
                if not self.earned.get(question["after"]) or (self.counted and question["kind"] == "passes-needed"):
                    continue
                self.counted = self.counted or question["kind"] == "passes-needed"
            return question
        return None

    def answered(self, question, right):
        if "after" not in question:
            self.earned[question["pass"]] = self.earned.get(question["pass"], True) and right


def by_number(session, value):
    from selenium.webdriver.common.keys import Keys

    box = session.find_element("id", "number-box")
    box.send_keys(str(value))
    box.send_keys(Keys.ENTER)


def answer_right(session, question):
    from selenium.webdriver.common.keys import Keys

    if "after" in question:
        by_number(session, question["answer"])
    elif question["kind"] == "array-after-pass":
        found = session.find_elements("css selector", "#array-boxes input")
        for box, value in zip(found, question["answer"]):
            box.send_keys(str(value))
        found[-1].send_keys(Keys.ENTER)
    else:
        press(session, "t" if question["answer"] else "n")


def asked_focus(session, folder, name, data):
    """A key that moves away from a question, with the focus on one of its
    controls, which hide then, hands the focus on to a control that works."""
    from selenium.webdriver.common.keys import Keys

    asked = data["questions"]
    cases = [
        ("array-after-pass", "check", Keys.ARROW_LEFT, "ArrowLeft"),
        ("exchange", "yes", Keys.PAGE_UP, "Page Up"),
        ("another-pass", "no", Keys.ARROW_LEFT, "ArrowLeft"),
    ]
    for kind, control, key, key_name in cases:
        n = next((i for i, q in enumerate(asked) if q["kind"] == kind), None)
        if n is None:
            raise Failure(f"the {name} run asks no question of the kind {kind}, which the test of focus needs")
        step(f"answering the {n} questions before the first of the kind {kind}")
        fresh(session, address(folder, name, f"?asked{kind}#tryb=pytania"))
        for question in asked[:n]:
            press(session, Keys.END)
            answer_right(session, question)
        press(session, Keys.END)
        at = asked[n]["step"] + 1
        step(f"pressing {key_name} with the focus on #{control} at step {at}, in the questions' mode")
        session.execute_script("document.getElementById(arguments[0]).focus()", control)
        press(session, key)
        got = session.execute_script(FOCUSED)
        where = lost(got)
        if where:
            raise Failure(
                f"at step {got['slider']} after {key_name} with the focus on #{control} at step {at}, "
                f"in the questions' mode: the focus is on {where}"
            )


HELP = """
const help = document.getElementById('help');
return {shown: !help.hidden && help.getClientRects().length > 0,
        expanded: document.getElementById('help-button').getAttribute('aria-expanded'),
        focused: document.activeElement.id, slider: document.getElementById('slider').value};
"""


def helped(session, folder, name):
    """The list of keys is closed as the page opens; ? and its button open
    and close it, and Esc closes it with the focus back on the button,
    none of which steps."""
    from selenium.webdriver.common.keys import Keys

    session.get(address(folder, name, "?help#krok=10"))
    click = "document.getElementById('help-button').click()"
    for how, move, shown in [
        ("as the page opens", None, False),
        ("after ?", "?", True),
        ("after ? again", "?", False),
        ("after a click on its button", click, True),
        ("after Esc", Keys.ESCAPE, False),
    ]:
        step(f"reading the list of keys at step 10 {how}")
        if move == click:
            session.execute_script(click)
        elif move is not None:
            press(session, move)
        got = session.execute_script(HELP)
        wrong = [
            (got["shown"] != shown, f"the list of keys is {'shown' if got['shown'] else 'hidden'}"),
            (got["expanded"] != str(shown).lower(), f"its button says aria-expanded={got['expanded']}"),
            (got["slider"] != "10", f"the page went to step {got['slider']}"),
            (move == Keys.ESCAPE and got["focused"] != "help-button", f"the focus is on #{got['focused']}"),
        ]
        failed = next((why for bad, why in wrong if bad), None)
        if failed:
            raise Failure(f"at step 10 {how}: {failed}")


MORE = """
const more = document.getElementById('more-button');
return {button: more.getClientRects().length > 0, play: document.getElementById('play').getClientRects().length > 0,
        expanded: more.getAttribute('aria-expanded'), focused: document.activeElement.id,
        slider: document.getElementById('slider').value};
"""


def disclosed(session, folder, name):
    """Where the bar is one row, "Więcej" holds playing, the speed and the
    jumps: its button opens it by a click, Enter or the space bar and closes
    it again, Esc closes it with the focus back on the button, none of which
    steps; where there is room, the button is not there and they are."""
    from selenium.webdriver.common.keys import Keys

    click = "document.getElementById('more-button').click()"
    for width, height, moves in [
        (
            360,
            640,
            [
                ("as the page opens", None, False),
                ("after a click on it", click, True),
                ("after Esc", Keys.ESCAPE, False),
                ("after Enter on it", Keys.ENTER, True),
                ("after the space bar on it", Keys.SPACE, False),
            ],
        ),
        (1300, 800, [("as the page opens", None, None)]),
    ]:
        devtools(
            session,
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
        )
        session.get(address(folder, name, f"?more{width}#krok=10"))
        for how, move, shown in moves:
            at = f"at step 10, {width} by {height} px, {how}"
            step(f"reading the button 'Więcej' {at}")
            if move == click:
                session.execute_script(click)
            elif move is not None:
                press(session, move)
            got = session.execute_script(MORE)
            wrong = [
                (shown is None and got["button"], "the button 'Więcej' is shown where the bar has room"),
                (shown is None and not got["play"], "the play button is hidden"),
                (shown is not None and not got["button"], "the button 'Więcej' is not shown"),
                (
                    shown is not None and got["play"] != shown,
                    f"the play button is {'shown' if got['play'] else 'hidden'}",
                ),
                (
                    shown is not None and got["expanded"] != str(shown).lower(),
                    f"the button says aria-expanded={got['expanded']}",
                ),
                (move not in (None, click) and got["focused"] != "more-button", f"the focus is on #{got['focused']}"),
                (got["slider"] != "10", f"the page went to step {got['slider']}"),
            ]
            failed = next((why for bad, why in wrong if bad), None)
            if failed:
                raise Failure(f"{at}: {failed}")
            if move == click:
                session.execute_script("document.getElementById('more-button').focus()")


def outlines(session, folder, name):
    """A control or box focused by a click shows its ring, as by a key."""
    session.get(address(folder, name, "?outlines#krok=10"))
    more(session)
    for found in ("next", "play", "code"):
        step(f"clicking #{found} at step 10")
        session.find_element("id", found).click()
        got = session.execute_script(
            "const a = document.activeElement; const s = getComputedStyle(a);"
            " return {id: a.id, style: s.outlineStyle, width: parseFloat(s.outlineWidth)}"
        )
        if got["id"] != found or got["style"] == "none" or got["width"] < 2:
            raise Failure(
                f"after a click on #{found} at step 10, the focus is on #{got['id']} with the outline "
                f"{got['style']} {got['width']} px: a click's focus shows no ring"
            )


# Each box that scrolls, a key pressed in it at step 10 of the 1300 by 800
# px window, and which way the key must scroll it, if the box can: the
# code there is taller than its box.
BOXES = [
    ("code", "ARROW_DOWN", "ArrowDown", "down"),
    ("code", "END", "End", "down"),
    ("code", "HOME", "Home", "up"),
    ("code", "ARROW_RIGHT", "ArrowRight", None),
    ("code", "ARROW_LEFT", "ArrowLeft", None),
    ("console", "ARROW_RIGHT", "ArrowRight", None),
    ("console", "END", "End", None),
]

SCROLLED = """
const box = document.getElementById(arguments[0]);
return {top: box.scrollTop, room: box.scrollHeight - box.clientHeight, slider: document.getElementById('slider').value};
"""


def boxes(session, folder, name):
    """In a box that scrolls, the keys scroll it and never step; Esc leaves
    it for a control that works."""
    from selenium.webdriver.common.keys import Keys

    devtools(
        session,
        "Emulation.setDeviceMetricsOverride",
        {"width": 1300, "height": 800, "deviceScaleFactor": 1, "mobile": False},
    )
    for found, key, key_name, way in BOXES:
        step(f"pressing {key_name} with the focus in #{found} at step 10, 1300 by 800 px")
        session.get(address(folder, name, f"?box{found}{key}#krok=10"))
        session.execute_script(
            "const box = document.getElementById(arguments[0]); box.focus();"
            " box.scrollTop = arguments[1] === 'up' ? box.scrollHeight : 0",
            found,
            way,
        )
        before = session.execute_script(SCROLLED, found)
        press(session, getattr(Keys, key))
        after = session.execute_script(SCROLLED, found)
        at = f"at step 10 in the 1300 by 800 px window, {key_name} with the focus in #{found}"
        if after["slider"] != "10":
            raise Failure(f"{at} went to step {after['slider']}: in a box the keys scroll it")
        # The browser may scroll smoothly, over some frames.
        deadline = time.monotonic() + 3
        while way and after["top"] == before["top"] and time.monotonic() < deadline:
            time.sleep(0.05)
            after = session.execute_script(SCROLLED, found)
        if way and before["room"] <= 0:
            raise Failure(f"{at}: #{found} is no taller than its box, so the test cannot see it scroll")
        moved = after["top"] - before["top"]
        if (way == "down" and moved <= 0) or (way == "up" and moved >= 0):
            raise Failure(f"{at} moved it by {moved:.0f} px, expected {way}")
    step("pressing Esc with the focus in #code at step 10")
    session.get(address(folder, name, "?boxEscape#krok=10"))
    session.execute_script("document.getElementById('code').focus()")
    press(session, Keys.ESCAPE)
    got = session.execute_script(FOCUSED)
    where = lost(got) or ("the code's box still" if got["id"] == "code" else None)
    if where or got["tag"] != "BUTTON":
        raise Failure(f"at step 10, after Esc in #code, the focus is on {where or got['tag'].lower()}, not a button")
    question_box(session, folder, name)


def question_box(session, folder, name):
    """At 200 % in a low window the verdict on a wrong array scrolls in the
    question's panel, whose arrow keys scroll it and do not step."""
    from selenium.webdriver.common.keys import Keys

    devtools(
        session,
        "Emulation.setDeviceMetricsOverride",
        {"width": 650, "height": 400, "deviceScaleFactor": 2, "mobile": False},
    )
    step("answering the first question, of an array, with zeros, 650 by 400 px at scale 2")
    fresh(session, address(folder, name, "?boxquestion#tryb=pytania"))
    press(session, Keys.END)
    session.execute_script(
        "for (const box of document.querySelectorAll('#array-boxes input')) box.value = '0';"
        " document.getElementById('check').click(); document.getElementById('question').focus()"
    )
    before = session.execute_script(SCROLLED, "question")
    at = f"at step {before['slider']}, 650 by 400 px at scale 2, after a wrong array"
    if before["room"] <= 0:
        raise Failure(f"{at}: the question's panel is no taller than its box, so the test cannot see it scroll")
    step(f"pressing ArrowDown in the question's panel {at}")
    press(session, Keys.ARROW_DOWN)
    after = session.execute_script(SCROLLED, "question")
    deadline = time.monotonic() + 3
    while after["top"] == before["top"] and time.monotonic() < deadline:
        time.sleep(0.05)
        after = session.execute_script(SCROLLED, "question")
    if after["slider"] != before["slider"]:
        raise Failure(f"{at}, ArrowDown in the question's panel went to step {after['slider']}")
    if after["top"] <= before["top"]:
        raise Failure(
            f"{at}, ArrowDown in the question's panel moved it by {after['top'] - before['top']:.0f} px, expected down"
        )


def live(session, folder, name, data, code):
    """The live region says the step's brief after a key, with no step
    number and none of the source's code, and nothing while playing."""
    from selenium.webdriver.common.keys import Keys

    total = len(data["steps"])
    for k in sorted({1, 23, 24, 25, 41, total // 2, total - 1}):
        step(f"pressing ArrowRight at step {k}")
        session.get(address(folder, name, f"?live#krok={k}"))
        press(session, Keys.ARROW_RIGHT)
        found = session.execute_script(
            "return [...document.querySelectorAll('[aria-live]')].map((e) => [e.id, e.getAttribute('aria-live'), e.textContent])"
        )
        at = f"at step {k + 1} after ArrowRight at step {k}"
        if len(found) != 1 or found[0][1] != "polite":
            raise Failure(f"{at}: the page's live regions are {found}, expected one, polite")
        said = found[0][2]
        quoted = sorted(f for f in code if f in said)
        wrong = [
            (said != data["steps"][k]["brief"], f"it says {said!r}, the step's brief is {data['steps'][k]['brief']!r}"),
            (not said.strip(), "it says nothing"),
            (re.search(rf"\b{k + 1}\D+{total}\b|^Krok", said), f"it says {said!r}, which numbers the step"),
            (quoted, f"it says {said!r}, which quotes the source's {quoted[:1]!r}"),
            (said == data["steps"][k]["note"], "it says the whole sentence"),
        ]
        failed = next((why for bad, why in wrong if bad), None)
        if failed:
            raise Failure(f"{at}, the live region #{found[0][0]}: {failed}")
    step("playing from step 1")
    session.get(address(folder, name, "?playing#krok=1"))
    more(session)
    session.find_element("id", "play").click()
    waited(session, lambda s: int(dom.shown(s)["slider"]) >= 3, "playing from step 1 did not reach step 3")
    said = session.execute_script("return document.querySelector('[aria-live]').textContent")
    session.find_element("id", "play").click()
    if said:
        raise Failure(f"while playing, the live region says {said!r}, expected nothing")


def regions(session, folder, name):
    """The code and the console: each reached by Tab, a region, and named."""
    session.get(address(folder, name, "?regions#krok=10"))
    for found in ("code", "console"):
        step(f"focusing #{found}")
        element = session.find_element("id", found)
        session.execute_script("arguments[0].focus()", element)
        got = session.execute_script(
            "const e = arguments[0]; return {focused: document.activeElement === e, tabindex: e.getAttribute('tabindex')}",
            element,
        )
        wrong = [
            (got["tabindex"] != "0" or not got["focused"], f"it is not focusable by Tab (tabindex {got['tabindex']})"),
            (element.aria_role != "region", f"its role is {element.aria_role!r}, expected region"),
            (not element.accessible_name.strip(), "it has no accessible name"),
        ]
        failed = next((why for bad, why in wrong if bad), None)
        if failed:
            raise Failure(f"at step 10, #{found}: {failed}")


def plain(folder, name, chromium, chromedriver):
    recording = load(folder, name)
    with browser(chromium, chromedriver, page(folder, name)) as session:
        step("opening the page with JavaScript off")
        devtools(session, "Emulation.setScriptExecutionDisabled", {"value": True})
        session.get(address(folder, name, "#krok=20"))
        found = session.execute_script(
            """
            const seen = (e) => e.getClientRects().length > 0;
            return {
              source: [...document.querySelectorAll('#code pre')].filter(seen).map((e) => e.textContent),
              controls: [...document.querySelectorAll('button, input, select, [aria-live]:not(:empty)')].filter(seen).map((e) => e.id),
              said: [...document.querySelectorAll('noscript')].map((e) => e.textContent.trim()).filter(Boolean).length,
            };
            """
        )
        logged = session.get_log("browser")
    source = "\n".join(recording["lines"])
    if len(found["source"]) != 1:
        raise Failure(f"without JavaScript the page shows {len(found['source'])} blocks of source, expected one")
    if found["source"] != [source]:
        line = next(
            (i for i, (a, b) in enumerate(zip(found["source"][0].split("\n"), recording["lines"])) if a != b), None
        )
        raise Failure(
            "without JavaScript the page does not show the source as written: "
            + (f"it has {found['source'][0].count(chr(10)) + 1} lines" if line is None else f"line {line + 1} differs")
        )
    if found["controls"]:
        raise Failure(f"without JavaScript the page shows controls that cannot work: {', '.join(found['controls'])}")
    if found["said"] != 1:
        raise Failure("without JavaScript the page does not say, in one noscript element, what it needs")
    if logged:
        raise Failure(console(logged))


def questions(folder, chromium, chromedriver, *names):
    for name in names:
        round_of_questions(folder, name, chromium, chromedriver)
        unskipped(folder, name, chromium, chromedriver)
        harder(folder, name, chromium, chromedriver)


# What a harder question shows while it waits and once it is answered.
ASKED_NOW = """
const verdict = document.getElementById('verdict');
return {
  slider: Number(document.getElementById('slider').value),
  asked: document.getElementById('asked').hidden ? '' : document.getElementById('asked').textContent,
  number: !document.getElementById('number-answer').hidden,
  others: !document.getElementById('yes-no').hidden || !document.getElementById('array-answer').hidden,
  ticks: document.querySelectorAll('#cells .finished').length,
  counts: document.getElementById('counts').textContent,
  note: document.getElementById('note').textContent,
  verdict: verdict.textContent,
  kinds: ['right', 'wrong'].filter((k) => verdict.classList.contains(k)),
  score: document.getElementById('score').textContent,
  focus: document.activeElement.id,
  links: [...document.querySelectorAll('#summary a')].map((a) => a.getAttribute('href')),
};
"""


def harder(folder, name, chromium, chromedriver):
    """The harder questions: asked at the start of the pass after one whose
    easier questions were all answered right, one after another before the
    array's, with nothing on screen that tells their answers while they
    wait (no cell ticked as in its place, the counts of the passes before);
    each verdict with its reason; a pass with a wrong answer earns none in
    the next; the summary and the result list the one answered wrong."""
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    asked = data["questions"]
    if not any("after" in q for q in asked):
        return
    turns = Turns(asked)
    # Every answer right but the harder question of the number of exchanges
    # and the comparisons after it.
    score = [0, 0]
    seen_harder = []
    with browser(chromium, chromedriver, page(folder, name)) as session:
        step(f"opening the {name} page at #tryb=pytania with nothing stored")
        fresh(session, address(folder, name, "?harder#tryb=pytania"))
        while (question := turns.next()) is not None:
            press(session, Keys.END)
            got = session.execute_script(ASKED_NOW)
            at = question["step"]
            where = f"in the {name} page, at step {at + 1} while {question['ask']!r} waits"
            if got["slider"] != at + 1 or got["asked"] != question["ask"]:
                raise Failure(f"{where}, the page is at step {got['slider']} asking {got['asked']!r}")
            good = not (question["kind"] == "exchanges-in-pass" or (seen_harder and question["kind"] == "exchange"))
            if "after" in question:
                shown = data["steps"][at]
                wanted_counts = (
                    f"przebiegi: {shown['counts'][0]}, porównania: {shown['counts'][1]}, zamiany: {shown['counts'][2]}"
                )
                problems = [
                    (not got["number"] or got["others"], "the answer is not one number"),
                    (got["ticks"] != 0, f"{got['ticks']} cells are ticked as in their places"),
                    (got["counts"] != wanted_counts, f"the counts say {got['counts']!r}, expected {wanted_counts!r}"),
                    (got["note"] != shown["note"], f"the sentence is {got['note']!r}"),
                ]
                failed = next((why for bad, why in problems if bad), None)
                if failed:
                    raise Failure(f"{where}, {failed}")
                if not seen_harder:
                    step(f"typing no number at step {at + 1}")
                    by_number(session, "dwa")
                    got = session.execute_script(ASKED_NOW)
                    if got["asked"] != question["ask"] or got["focus"] != "number-box" or "liczb" not in got["verdict"]:
                        raise Failure(f"{where}, a word typed in place of a number gives {got['verdict']!r}")
                    session.find_element("id", "number-box").clear()
                seen_harder.append(question)
            step(f"answering {question['ask']!r} at step {at + 1} {'right' if good else 'wrong'}")
            (answer_right if good else answer_wrong)(session, question)
            turns.answered(question, good)
            score = [score[0] + good, score[1] + 1]
            got = session.execute_script(ASKED_NOW)
            if "after" in question:
                problems = [
                    (question["reason"] not in got["verdict"], f"does not give the reason {question['reason']!r}"),
                    (got["kinds"] != ["right" if good else "wrong"], f"is marked {got['kinds']}"),
                    (not scored(got["score"], *score), f"comes with the score {got['score']!r}, expected {score}"),
                ]
                failed = next((why for bad, why in problems if bad), None)
                if failed:
                    raise Failure(f"in the {name} page, at step {at + 1} the verdict {got['verdict']!r} {failed}")
        kinds = [q["kind"] for q in seen_harder]
        passes = {q["pass"] for q in seen_harder}
        if not kinds or kinds[0] != "passes-needed" or len(passes) != 1:
            raise Failure(f"in the {name} page, the harder questions asked were {kinds} in passes {sorted(passes)}")
        press(session, Keys.END)
        got = session.execute_script(ASKED_NOW)
        wrong = next(q for q in seen_harder if q["kind"] == "exchanges-in-pass")
        link = f"#krok={wrong['step'] + 1}&tryb=pytania"
        if link not in got["links"]:
            raise Failure(f"in the {name} page, the summary links {got['links']}, not {link} of {wrong['ask']!r}")
        session.execute_script(
            "Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {writeText: (t) => {"
            " window.copied = t; return Promise.resolve(); }}});"
        )
        session.find_element("id", "copy-result").click()
        waited(session, lambda s: s.execute_script(HANDED)["copied"] is not None, "the result was not copied")
        copied = session.execute_script(HANDED)["copied"]
        line = next((one for one in copied.splitlines() if wrong["ask"] in one), "")
        numbers = [int(v) for v in re.findall(r"-?\d+", line)]
        if numbers[-2:] != [wrong["answer"] + 1, wrong["answer"]]:
            raise Failure(
                f"in the {name} page, the result gives {line!r} for {wrong['ask']!r}, expected the answer "
                f"{wrong['answer'] + 1} given and {wrong['answer']} right"
            )


def unskipped(folder, name, chromium, chromedriver):
    """No way on skips a question: the mode switched off and on again, an
    address further on and the jumps each go to the first question not
    answered."""
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    asked = data["questions"]
    total = len(data["steps"])
    if len(asked) < 2:
        return
    toggle = "document.getElementById('questions').click()"
    late = f"location.hash = '#krok={total}&tryb=pytania'"
    # How the page is left after the first question is answered, what
    # takes it on, and the question at which it should stand.
    ways = [
        ("the mode switched off, End, and the mode on", [toggle, "END", toggle], 1),
        (f"the address changed to #krok={total}&tryb=pytania", [late], 1),
        ("Page Down and the key . to jump on", ["PAGEDOWN", "."], 1),
        ("the mode switched off, End, the mode on, with no answer", [toggle, "END", toggle], 0),
    ]
    with browser(chromium, chromedriver, page(folder, name)) as session:
        for how, moves, wanted in ways:
            step(f"in the {name} page, {how}")
            fresh(session, address(folder, name, f"?skip{len(moves)}{wanted}#tryb=pytania"))
            press(session, Keys.END)
            if wanted == 1:
                answer_right(session, asked[0])
            for move in moves:
                if move in ("END", "PAGEDOWN"):
                    press(session, getattr(Keys, "PAGE_DOWN" if move == "PAGEDOWN" else "END"))
                elif move == ".":
                    press(session, move)
                else:
                    session.execute_script(move)
            question = asked[wanted]
            waited(
                session,
                lambda s: s.execute_script("return document.getElementById('slider').value")
                == str(question["step"] + 1),
                f"in the {name} page, after {how} the page did not go to step {question['step'] + 1}, "
                f"of the first question not answered",
                seconds=3,
            )
            said = session.execute_script("return document.getElementById('asked').textContent")
            if said != question["ask"]:
                raise Failure(f"in the {name} page, after {how} the page asks {said!r}, expected {question['ask']!r}")


def scored(score, right, given):
    """Whether the score says right of given, in that order, and no other
    number."""
    return [int(v) for v in re.findall(r"\d+", score)] == [right, given]


def round_of_questions(folder, name, chromium, chromedriver):
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    asked = data["questions"]
    total = len(data["steps"])

    def seen(session):
        return session.execute_script(
            """
            const text = (id) => document.getElementById(id).textContent;
            const verdict = document.getElementById('verdict');
            const compared = document.getElementById('compared-answer');
            const summary = document.getElementById('summary').getBoundingClientRect();
            return {
              slider: Number(document.getElementById('slider').value),
              hash: location.hash,
              asked: document.getElementById('asked').hidden ? '' : text('asked'),
              verdict: [...verdict.childNodes].filter((n) => !n.classList?.contains('sign')).map((n) => n.textContent).join(''),
              sign: verdict.querySelector('.sign')?.textContent ?? '',
              kinds: ['right', 'wrong'].filter((k) => verdict.classList.contains(k)),
              look: [getComputedStyle(verdict).color, getComputedStyle(verdict).borderTopStyle],
              compared: compared === null || compared.hidden ? null : {
                rows: [...compared.querySelectorAll('.row')].map((r) => [...r.querySelectorAll('.cell')].map((c) => c.textContent)),
                differs: [...compared.querySelectorAll('.row:first-child .cell')].flatMap((c, i) => c.classList.contains('differs') ? [i] : []),
                why: compared.querySelector('.why')?.textContent ?? '',
              },
              values: Object.fromEntries([...document.querySelectorAll('#variables dd')].map((v) => [v.dataset.name, v.textContent])),
              summary: document.getElementById('summary').hidden ? null : {
                inView: summary.top >= (getComputedStyle(document.querySelector('.bar')).position === 'sticky'
                  ? document.querySelector('.bar').getBoundingClientRect().bottom : 0) - 0.5 && summary.top < innerHeight,
                focused: document.activeElement.tagName === 'H2' && document.getElementById('summary').contains(document.activeElement),
              },
              score: text('score'),
              next: document.getElementById('next').disabled,
              pressed: document.getElementById('questions').getAttribute('aria-pressed'),
              told: text('told'),
              links: [...document.querySelectorAll('#summary a')].map((a) => a.getAttribute('href')),
            };
            """
        )

    with browser(chromium, chromedriver, page(folder, name)) as session:
        step(f"opening the {name} page at #tryb=pytania")
        session.get(address(folder, name, "?round#tryb=pytania"))
        if not asked:
            got = session.execute_script(
                "const a = document.getElementById('asked'); const s = document.getElementById('score');"
                " return {said: a.hidden ? '' : a.textContent, score: !s.hidden && s.getClientRects().length > 0}"
            )
            if not got["said"].strip() or got["score"] or "?" in got["said"]:
                raise Failure(
                    f"in the {name} page, which asks no question, the questions' mode says {got['said']!r}"
                    f"{' with a score' if got['score'] else ''}: it should say why there are none"
                )
            return
        right = wrong = 0
        missed = []
        openings = {}
        looks = {}
        turns = Turns(asked)
        n = -1
        while (question := turns.next()) is not None:
            n += 1
            step(f"pressing End before question {n + 1}")
            press(session, Keys.END)
            got = seen(session)
            if got["slider"] != question["step"] + 1 or got["asked"] != question["ask"] or not got["next"]:
                raise Failure(
                    f"in the {name} page, End before question {n + 1} went to step {got['slider']}, asking "
                    f"{got['asked']!r}, expected step {question['step'] + 1} held by {question['ask']!r}"
                )
            if question["ask"] not in got["told"]:
                raise Failure(f"in the {name} page, the live region does not ask {question['ask']!r}: {got['told']!r}")
            shown = [v for v in got["values"].values() if v in ("true", "false")]
            if question["kind"] == "another-pass" and shown:
                raise Failure(
                    f"in the {name} page, at step {question['step'] + 1} the variables show {shown[0]} while "
                    f"{question['ask']!r} waits for its answer"
                )
            good = n % 2 == 0
            step(f"answering question {n + 1} ({'right' if good else 'wrong'}) at step {question['step'] + 1}")
            if "after" in question:
                by_number(session, question["answer"] if good else question["answer"] + 1)
            elif question["kind"] == "array-after-pass":
                given = (
                    question["answer"]
                    if good
                    else question["answer"][::-1]
                    if len(set(question["answer"])) > 1
                    else [0] * 6
                )
                good = given == question["answer"]
                boxes = session.find_elements("css selector", "#array-boxes input")
                for box, value in zip(boxes, given):
                    box.send_keys(str(value))
                boxes[-1].send_keys(Keys.ENTER)
            elif n % 4 < 2:
                press(session, "t" if question["answer"] == good else "n")
            else:
                session.find_element("id", "yes" if question["answer"] == good else "no").click()
            turns.answered(question, good)
            right, wrong = right + good, wrong + (not good)
            if not good:
                missed.append(f"#krok={question['step'] + 1}&tryb=pytania")
            got = seen(session)
            # The verdict gives the reason, and opens with words of its own
            # for right and for wrong; the score counts right of all given.
            said = got["verdict"].lower()
            head = (
                got["verdict"][: said.index(question["reason"].lower())] if question["reason"].lower() in said else ""
            )
            opening = head.rstrip(" .:—–").split(": ")[-1].split(". ")[-1]
            openings.setdefault(good, opening)
            wrongs = [
                (
                    question["reason"].lower() not in got["verdict"].lower(),
                    f"does not give the reason {question['reason']!r}",
                ),
                (
                    openings[good] != opening,
                    f"opens with {opening!r}, where the last {'right' if good else 'wrong'} one opened with {openings[good]!r}",
                ),
                (
                    openings.get(not good) == opening,
                    f"opens with {opening!r}, as for a {'wrong' if good else 'right'} answer",
                ),
                (
                    not scored(got["score"], right, right + wrong),
                    f"comes with the score {got['score']!r}, expected {right} of {right + wrong}",
                ),
            ]
            # Right and wrong apart by a sign, a colour and an edge, too.
            looks.setdefault(good, (got["sign"], got["look"]))
            other = looks.get(not good)
            typed = [str(v) for v in given] if question["kind"] == "array-after-pass" and not good else None
            compared = (
                None
                if typed is None
                else {
                    "rows": [typed, [str(v) for v in question["answer"]]],
                    "differs": [i for i, (a, b) in enumerate(zip(given, question["answer"])) if a != b],
                }
            )
            wrongs += [
                (got["kinds"] != ["right" if good else "wrong"], f"is marked {got['kinds']}"),
                (not got["sign"].strip(), "has no sign"),
                (looks[good] != (got["sign"], got["look"]), f"looks {got['sign']} {got['look']}, unlike the last one"),
                (other is not None and (other[0] == got["sign"] or other[1] == got["look"]), "looks as the other kind"),
                (
                    (got["compared"] and {k: got["compared"][k] for k in ("rows", "differs")}) != compared,
                    f"compares {got['compared']}, expected {compared}",
                ),
                (compared is not None and not got["compared"]["why"].strip(), "gives no hint of why"),
            ]
            failed = next((why for bad, why in wrongs if bad), None)
            if failed:
                raise Failure(
                    f"in the {name} page, after question {n + 1} ({'right' if good else 'wrong'}) the verdict "
                    f"{got['verdict']!r} {failed}"
                )
            if question["kind"] == "another-pass" and not any(q["step"] == question["step"] + 1 for q in asked):
                shown_now = dom.shown(session)["variables"]
                wanted = {k: dom.written(data["steps"][question["step"] + 1], k, data["absent"]) for k in shown_now}
                if shown_now != wanted:
                    raise Failure(
                        f"in the {name} page, at step {question['step'] + 2} after {question['ask']!r} was answered, "
                        f"the variables show {shown_now}, expected {wanted}"
                    )
        step("pressing End after the last question")
        press(session, Keys.END)
        got = seen(session)
        if got["verdict"]:
            raise Failure(
                f"in the {name} page, the last step, far from any question, shows the verdict {got['verdict']!r}"
            )
        if got["slider"] != total or got["links"] != missed:
            raise Failure(
                f"in the {name} page, at the end the summary links {got['links']}, expected the missed questions {missed}"
            )
        if not got["summary"] or not got["summary"]["inView"] or not got["summary"]["focused"]:
            raise Failure(
                f"in the {name} page, at the last step the summary is {got['summary'] or 'hidden'}: it should be in "
                "view with the focus on its heading"
            )
        if missed:
            step(f"following the summary's link {missed[0]}")
            session.find_element("css selector", f'#summary a[href="{missed[0]}"]').click()
            got = seen(session)
            again = next(q for q in asked if f"#krok={q['step'] + 1}&" in missed[0])
            if got["slider"] != again["step"] + 1 or got["next"]:
                raise Failure(
                    f"in the {name} page, the link {missed[0]} went to step {got['slider']}, held: {got['next']}"
                )
            focused = session.execute_script(FOCUSED)
            if focused["id"] != "note":
                raise Failure(
                    f"in the {name} page, at step {got['slider']} after the summary's link {missed[0]}, the focus is on "
                    f"{lost(focused) or focused['tag'].lower() + ' #' + focused['id']}, not the step's sentence"
                )
            if again["kind"] != "array-after-pass":
                press(session, "t")
                press(session, "n")
            if not scored(seen(session)["score"], right, right + wrong):
                raise Failure(
                    f"in the {name} page, a question answered before was scored again: {seen(session)['score']}"
                )
        for fragment, n, pressed in [
            ("#dane=wbudowane&krok=5", 5, "false"),
            ("#krok=5&tryb=pytania", 5, "true"),
            ("#dane=wbudowane&tryb=pytania", 1, "true"),
            ("#dane=nieznane&krok=5", 1, "false"),
        ]:
            step(f"opening the {name} page at {fragment}")
            session.get(address(folder, name, f"?{n}{pressed}{fragment}"))
            got = seen(session)
            if (got["slider"], got["pressed"]) != (n, pressed):
                raise Failure(
                    f"in the {name} page, {fragment} opened step {got['slider']} with the questions' button pressed "
                    f"{got['pressed']}, expected step {n} and {pressed}"
                )
        step("pressing the questions' button")
        more(session)
        session.find_element("id", "questions").click()
        if seen(session)["hash"] != "#krok=1&tryb=pytania":
            raise Failure(f"in the {name} page, the questions' button made the address {seen(session)['hash']!r}")


def panel(folder, name, chromium, chromedriver, *given):
    """In each window of SIZES and at 360 px, each column of the panel that
    compares the runs is headed by the name of the count under it, the
    run's total as `views.mjs shown` has it; each bar is as long as its
    number over the column's largest, whose bar is as long in every
    column, and no bar or number reaches out of its cell."""
    work = work_given(given)
    # The counts by name, in the order the counts line names them.
    named = {label: i for i, label in enumerate(re.findall(r"(\w+): \d+", dom.closing(0, 1, 2)))}
    totals = {run: expected(folder, recording)["totals"] for run, (recording, _) in work.items()}
    with browser(chromium, chromedriver, page(folder, name)) as session:
        for width, height, scale in [(360, 740, 1), *SIZES]:
            size = f"{width} px wide at {scale * 100} %"
            devtools(
                session,
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False},
            )
            step(f"reading the panel that compares the runs, {size}")
            session.get(address(folder, name, f"?panel{width}"))
            found = session.execute_script(PANEL)
            wrong = panel_problems(found, named, totals, list(work))
            if wrong:
                raise Failure(f"in the panel that compares the runs, {size}: {wrong}")
        step("following the panel's link to its last run")
        last = list(work)[-1]
        session.find_element("css selector", f'#work a[href="#dane={last}&krok=1"]').click()
        waited(
            session,
            lambda s: s.execute_script("return location.hash") == f"#dane={last}&krok=1",
            f"the panel's link to the run {last} did not open it",
        )
        got = session.execute_script(PANEL)["shown"]
        if got != [len(work) - 1]:
            raise Failure(f"after the panel's link to the run {last}, it names the rows {got} as the run shown")
        step("reading the panel on paper")
        devtools(session, "Emulation.setEmulatedMedia", {"media": "print"})
        bars = session.execute_script(
            "return [...document.querySelectorAll('#work .amount')].filter((b) => b.getClientRects().length).length"
        )
        devtools(session, "Emulation.setEmulatedMedia", {"media": ""})
        if bars:
            raise Failure(f"on paper the panel draws {bars} bars, expected its numbers alone in a plain table")


# The panel's headings, those that break inside a word, the rows named as
# the run shown, each row's link, and for each row its run and for each
# cell its number, its bar's length (none for nought) and the width of the
# bar's borders, and whether the bar and the number stay inside the cell's
# box.
PANEL = """
const inside = (part, box) => {
  const a = part.getBoundingClientRect();
  return a.left >= box.left - 0.5 && a.right <= box.right + 0.5;
};
const content = (cell) => {
  const box = cell.getBoundingClientRect();
  const style = getComputedStyle(cell);
  const left = box.left + parseFloat(style.borderLeftWidth) + parseFloat(style.paddingLeft);
  const right = box.right - parseFloat(style.borderRightWidth) - parseFloat(style.paddingRight);
  return { left, right, width: right - left };
};
// Whether a heading breaks inside a word: a word on two lines has two
// boxes, and a word wider than its cell reaches out of it.
const broken = (th) => {
  const box = content(th);
  const text = th.firstChild;
  const words = [...text.textContent.matchAll(/\S+/g)];
  return words.some((word) => {
    const range = document.createRange();
    range.setStart(text, word.index);
    range.setEnd(text, word.index + word[0].length);
    const rects = [...range.getClientRects()];
    return rects.length !== 1 || rects[0].right > box.right + 0.5;
  });
};
return {
  broken: [...document.querySelectorAll('#compared thead th')].filter(broken).map((th) => th.textContent.trim()),
  shown: [...document.querySelectorAll('#work tr')].flatMap((row, i) => row.getAttribute('aria-current') === 'true' ? [i] : []),
  links: [...document.querySelectorAll('#work tr')].map((row) => row.querySelector('th a')?.getAttribute('href') ?? null),
  headings: [...document.querySelectorAll('#compared thead th')].map((th) => th.textContent.trim()),
  runs: [...document.querySelectorAll('#run option')].map((o) => o.value),
  rows: [...document.querySelectorAll('#work tr')].map((row) => [...row.querySelectorAll('td')].map((cell) => {
    const bar = cell.querySelector('.amount');
    const style = getComputedStyle(bar);
    const box = content(cell);
    return {
      number: Number(cell.querySelector('.tally').textContent),
      bar: bar.getBoundingClientRect().width,
      edges: parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth),
      cell: box.width,
      inside: (bar.getClientRects().length === 0 || inside(bar, box)) && inside(cell.querySelector('.tally'), box),
    };
  })),
};
"""


def panel_problems(found, named, totals, runs):
    """The first way in which the panel read is not as it should be, or
    None."""
    headings = found["headings"][1:]
    if found["runs"] != runs or len(found["rows"]) != len(runs):
        return f"it has {len(found['rows'])} rows for the runs {found['runs']}, expected {runs}"
    if sorted(headings) != sorted(named):
        return f"its columns are headed {headings}, expected the counts {list(named)}"
    if found["broken"]:
        return f"the heading '{found['broken'][0]}' breaks inside a word or reaches out of its cell"
    links = [f"#dane={run}&krok=1" for run in runs]
    if found["links"] != links:
        return f"its rows link to {found['links']}, expected {links}"
    if found["shown"] != [0]:
        return f"it names the rows {found['shown']} as the run shown, expected the first alone"
    for run, row in zip(runs, found["rows"]):
        for heading, cell in zip(headings, row):
            if cell["number"] != totals[run][named[heading]]:
                return (
                    f"the run {run} shows {cell['number']} under '{heading}', and its {heading} are "
                    f"{totals[run][named[heading]]}"
                )
    full = []
    for column, heading in enumerate(headings):
        cells = [row[column] for row in found["rows"]]
        largest = max(cells, key=lambda cell: cell["number"])
        full.append((heading, largest["bar"] / largest["cell"]))
        if largest["number"] and largest["bar"] <= largest["edges"]:
            return f"under '{heading}', the bar of the largest number, {largest['number']}, is not drawn"
        for run, cell in zip(runs, cells):
            wanted = largest["bar"] * cell["number"] / largest["number"] if largest["number"] else 0
            wanted = 0 if cell["number"] == 0 else max(cell["edges"], wanted)
            if abs(cell["bar"] - wanted) > 1:
                return (
                    f"under '{heading}', the run {run}'s bar of {cell['number']} is {cell['bar']:.1f} px long, "
                    f"and {cell['number']}/{largest['number']} of the largest bar is {wanted:.1f} px"
                )
            if not cell["inside"]:
                return f"under '{heading}', the run {run}'s bar or number reaches out of its cell"
    # Each column's largest number has the longest bar there is.
    (one, most), (other, least) = max(full, key=lambda f: f[1]), min(full, key=lambda f: f[1])
    if most - least > 0.02:
        return (
            f"the bar of the largest number under '{one}' fills {most:.0%} of its cell, and that under '{other}' "
            f"{least:.0%}"
        )
    return None


def ticks(folder, name, chromium, chromedriver, placed):
    """The cells ticked as in their places, as the page draws the tick: none
    until the first pass ends, then after pass p the last of PLACED's
    counts (as 1,2,6), both ways through every step; a pass ends at the
    while loop's test after the pass's last comparison."""
    recording = load(folder, name)
    after = [int(n) for n in placed.split(",")]
    ends = pass_ends(recording)
    if len(ends) != len(after):
        raise Failure(f"the recording's passes end at steps {[k + 1 for k in ends]}, and {placed} counts {len(after)}")
    total = len(recording["steps"])
    size = len(next(s["variables"]["tablica"] for s in recording["steps"] if s["variables"].get("tablica")))
    wanted = [max([0] + [n for k, n in zip(ends, after) if k <= at]) for at in range(total)]
    with browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name))
        step(f"stepping with ArrowRight from step 1 to {total} and back with ArrowLeft, reading the ticks")
        seen = session.execute_script(TICKS, total)
    for n, (k, ticked) in enumerate(seen):
        how = "after ArrowRight" if n < total else "after ArrowLeft"
        expected_cells = list(range(size - wanted[k], size))
        if ticked != expected_cells:
            ended = sum(e <= k for e in ends)
            raise Failure(
                f"at step {k + 1} of {total}, {how}, after {ended} passes ended, the cells ticked are {ticked}, "
                f"expected {expected_cells}"
            )


# Each step's number and the cells whose index the page draws a tick by,
# from step 1 by ArrowRight to the last and back by ArrowLeft.
TICKS = """
const read = () => [
  Number(document.getElementById('slider').value) - 1,
  [...document.querySelectorAll('#cells li')].flatMap((cell, i) =>
    getComputedStyle(cell.querySelector('.index'), '::after').content.includes('✓') ? [i] : []),
];
const key = (name) => document.body.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
key('Home');
const seen = [read()];
for (let n = 1; n < arguments[0]; n++) { key('ArrowRight'); seen.push(read()); }
for (let n = 1; n < arguments[0]; n++) { key('ArrowLeft'); seen.push(read()); }
return seen;
"""


def pass_ends(recording):
    """The steps at which a pass ends: the while loop's test reached from
    its own body."""
    lines = recording["lines"]
    test = next(n for n, line in enumerate(lines, 1) if re.match(r"\s*while\s*\(\s*czyKolejnyPrzebieg\s*\)", line))
    depth, close = 0, len(lines)
    for n in range(test, len(lines) + 1):
        depth += lines[n - 1].count("{") - lines[n - 1].count("}")
        if depth == 0 and "}" in lines[n - 1]:
            close = n
            break
    steps = recording["steps"]
    return [k for k in range(1, len(steps)) if steps[k]["line"] == test and test < steps[k - 1]["line"] < close]


# The border and outline that a part of the page keeps where the colours
# are the user's own.
EDGES = """
const edge = (e) => {
  const s = getComputedStyle(e);
  const line = (style, width) => (style === 'none' || style === 'hidden' ? 'none' : `${style} ${width}`);
  return ['Top', 'Right', 'Bottom', 'Left'].map((side) => line(s[`border${side}Style`], s[`border${side}Width`]))
    .concat(line(s.outlineStyle, s.outlineWidth)).join(', ');
};
const cells = [...document.querySelectorAll('#cells .value')];
return {
  forced: matchMedia('(forced-colors: active)').matches,
  cells: cells.map(edge),
  statement: edge(document.querySelector('#code .line.statement .text')),
  plain: edge(document.querySelector('#code .line:not(.statement) .text')),
};
"""


def forced(folder, name, chromium, chromedriver):
    """With forced colours on, the statement, the pair compared, the pair
    exchanged and a cell changed each keep a border or outline of their
    own: none like an unmarked line's or cell's, nor like another's."""
    data = expected(folder, name)
    steps = data["steps"]

    def first(wanted, what):
        k = next((k for k, s in enumerate(steps) if wanted(s)), None)
        if k is None:
            raise Failure(f"the {name} run has no step with {what}")
        return k

    compared = first(lambda s: s["pair"] and not s["pair"]["exchanged"] and not s["changed"], "a pair compared")
    exchanged = first(lambda s: s["pair"] and s["pair"]["exchanged"] and not s["changed"], "a pair exchanged")
    changed = first(lambda s: s["changed"] and not s["pair"] and not s["finished"], "a cell changed")
    with browser(chromium, chromedriver, page(folder, name)) as session:
        devtools(session, "Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
        seen = {}
        for k in (compared, exchanged, changed):
            step(f"opening the page at #krok={k + 1} with forced colours")
            session.get(address(folder, name, f"?forced{k}#krok={k + 1}"))
            seen[k] = session.execute_script(EDGES)
            if not seen[k]["forced"]:
                raise Failure("the browser does not take the page as shown in forced colours")
    left = steps[compared]["pair"]["left"]
    others = [i for i in range(len(seen[compared]["cells"])) if i not in (left, left + 1)]
    marks = {
        "an unmarked cell": seen[compared]["cells"][others[0]],
        f"the pair compared (step {compared + 1})": seen[compared]["cells"][left],
        f"the pair exchanged (step {exchanged + 1})": seen[exchanged]["cells"][steps[exchanged]["pair"]["left"]],
        f"a cell changed (step {changed + 1})": seen[changed]["cells"][steps[changed]["changed"][0]],
    }
    for a, b in ((a, b) for n, a in enumerate(marks) for b in list(marks)[n + 1 :]):
        if marks[a] == marks[b]:
            raise Failure(f"with forced colours, {b} has the same border and outline as {a}: {marks[b]}")
    if seen[compared]["statement"] == seen[compared]["plain"]:
        raise Failure(
            f"with forced colours, at step {compared + 1} the statement's lines have the same border and outline as "
            f"the others: {seen[compared]['plain']}"
        )


# Which parts of the page are drawn: each selector's elements, as the
# number drawn of those found.
DRAWN = """
const drawn = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const parts = arguments[0];
const code = document.getElementById('code');
return {
  parts: Object.fromEntries(Object.entries(parts).map(([what, selector]) => {
    const found = [...document.querySelectorAll(selector)];
    return [what, [found.filter(drawn).length, found.length, found.filter(drawn).map((e) => e.textContent).join('').trim() !== '']];
  })),
  clipped: code.scrollHeight > code.clientHeight + 1,
  lines: [...document.querySelectorAll('#code .line')].filter(drawn).length,
};
"""

PRINTED = {
    "the source": "#code .line",
    "the sentence": "#note",
    "the variables": "#variables",
    "the counts": "#counts",
    "the console": "#console",
}
UNPRINTED = {
    "the controls": "#first, #previous, #next, #last, #slider, #play, #speed, #questions, .jumps button",
    "the keys": ".keys",
    "the hints": ".hint",
    "the question": "#question",
}


def printed(folder, name, chromium, chromedriver):
    """On paper, at a question in the questions' mode: no control, key,
    hint or question, which the screen shows, and the whole source, the
    sentence, the variables, the counts and the console."""
    data = expected(folder, name)
    lines = len(load(folder, name)["lines"])
    # A question late enough for the console to hold text.
    question = next((q for q in data["questions"] if data["steps"][q["step"]]["written"] > 0), data["questions"][-1])
    n = question["step"] + 1
    with browser(chromium, chromedriver, page(folder, name)) as session:
        step(f"opening the page at #krok={n}&tryb=pytania, on screen")
        session.get(address(folder, name, f"?print#krok={n}&tryb=pytania"))
        # The list of keys shows once it is opened.
        session.find_element("id", "help-button").click()
        screen = session.execute_script(DRAWN, {**PRINTED, **UNPRINTED})
        step(f"showing the page at #krok={n}&tryb=pytania as printed")
        devtools(session, "Emulation.setEmulatedMedia", {"media": "print"})
        paper = session.execute_script(DRAWN, {**PRINTED, **UNPRINTED})
    for what in UNPRINTED:
        if not screen["parts"][what][0]:
            raise Failure(
                f"at step {n} in the questions' mode, the screen shows none of {what}, which should not print"
            )
        if paper["parts"][what][0]:
            drawn, found, _ = paper["parts"][what]
            raise Failure(f"at step {n} in the questions' mode, on paper {drawn} of the {found} parts of {what} show")
    for what in PRINTED:
        drawn, found, written = paper["parts"][what]
        if not found or drawn != found or not written:
            raise Failure(f"at step {n}, on paper {what} does not show, or shows no text ({drawn} of {found} parts)")
    if paper["lines"] != lines or paper["clipped"]:
        raise Failure(
            f"at step {n}, on paper {paper['lines']} of the source's {lines} lines show, clipped: {paper['clipped']}"
        )


def written_markup(folder, name, chromium, chromedriver, text):
    """A program whose output holds the markup TEXT: at every step the
    console holds the output so far as text and no element, and the page
    no element that the markup would make, and runs none of it."""
    recording = load(folder, name)
    data = expected(folder, name)
    if text not in recording["output"]:
        raise Failure(f"the {name} program's output does not hold {text!r}")
    with open(page(folder, name), encoding="utf-8") as file:
        scripts = len(re.findall(r"<script\b", file.read()))
    total = len(data["steps"])
    with browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name))
        step(f"stepping with ArrowRight from step 1 to {total}, reading the console")
        seen = session.execute_script(
            """
            const forward = document.getElementById('next');
            const consoleBox = document.getElementById('console');
            const seen = [];
            for (let n = 1; n < arguments[0]; n++) {
              forward.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true, cancelable: true }));
              seen.push([consoleBox.textContent, consoleBox.children.length]);
            }
            return {
              seen, bold: document.querySelectorAll('b').length, scripts: document.querySelectorAll('script').length,
              ran: 'ran' in window,
            };
            """,
            total,
        )
        logged = session.get_log("browser")
    for k, (shown, elements) in enumerate(seen["seen"], 1):
        wanted = recording["output"][: data["steps"][k]["written"]]
        if shown != wanted or elements:
            raise Failure(
                f"at step {k + 1} of {total}, the console shows {shown[-60:]!r} in {elements} elements, "
                f"expected the text {wanted[-60:]!r}"
            )
    if seen["bold"] or seen["scripts"] != scripts:
        raise Failure(
            f"the markup that the program wrote became elements of the page: {seen['bold']} b, "
            f"{seen['scripts']} scripts (the page's file has {scripts})"
        )
    if seen["ran"]:
        raise Failure("a script that the program wrote ran in the page")
    if logged:
        raise Failure(console(logged))


def from_disk(folder, name, chromium, chromedriver, other):
    """A recording opened from the disk, DIR/OTHER.json, shows as one more
    run of the page, from its first step to its last as `views.mjs shown`
    has it, with its row in the panel of several; a file that does not fit
    a recording's format is refused in one line that names the file and
    says why, and adds nothing to the page nor changes what it shows."""
    from selenium.webdriver.common.keys import Keys

    recording = load(folder, other)
    data = expected(folder, other)
    total = len(data["steps"])
    broken = json.loads(json.dumps(recording))
    broken["steps"][3]["line"] = len(recording["lines"]) + 10
    worded = json.loads(json.dumps(recording))
    worded["steps"][5]["variables"]["tablica"] = "99 -23"
    unfit = [
        ("cut.json", json.dumps(recording)[:300]),
        ("lista.json", "[1, 2, 3]"),
        ("wiersz.json", json.dumps(broken)),
        ("<b>tekst &amp;.json", json.dumps(worded)),
    ]
    with tempfile.TemporaryDirectory() as disk, browser(chromium, chromedriver, page(folder, name)) as session:
        step(f"opening the {name} page at #krok=5")
        session.get(address(folder, name, "?disk#krok=5"))
        before = session.execute_script(PAGE_PARTS)
        shown_before = dom.shown(session)
        said = {}
        for file_name, text in unfit:
            path = os.path.join(disk, file_name)
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
            step(f"opening the file {file_name}, which is not a recording that fits")
            was = session.execute_script(PAGE_PARTS)
            session.find_element("id", "file").send_keys(path)
            # The page reads the file by itself, and says why it did not open
            # it, or shows it, when it has read it.
            read(session, lambda found: found["refused"] != was["refused"] or found["runs"] != was["runs"])
            found = session.execute_script(PAGE_PARTS)
            refusal = found["refused"] if not found["refusedHidden"] else ""
            wrong = [
                (
                    found["runs"] != before["runs"],
                    f"the page now offers the runs {found['runs']}, {before['runs']} before",
                ),
                (found["rows"] != before["rows"], f"the panel now has {found['rows']} rows, {before['rows']} before"),
                (
                    found["elements"] != before["elements"],
                    f"the page has {found['elements']} elements, {before['elements']} before",
                ),
                (dom.shown(session) != shown_before, "what the page shows at step 5 changed"),
                (not refusal.strip(), "the page says nothing of it"),
                ("\n" in refusal.strip(), f"the page says {refusal!r}, not one line"),
                (file_name not in refusal, f"the page says {refusal!r}, which does not name the file"),
                (
                    refusal in said.values(),
                    f"the page says {refusal!r}, as for {next((f for f, r in said.items() if r == refusal), '')}",
                ),
            ]
            failed = next((why for bad, why in wrong if bad), None)
            if failed:
                raise Failure(f"after the file {file_name} was opened at step 5: {failed}")
            said[file_name] = refusal
        path = os.path.join(disk, f"{other}.json")
        with open(path, "w", encoding="utf-8") as file:
            json.dump(recording, file)
        step(f"opening the recording {other}.json")
        session.find_element("id", "file").send_keys(path)
        read(session, lambda found: found["runs"] != before["runs"])
        found = session.execute_script(PAGE_PARTS)
        run = found["runs"][-1]
        if found["runs"][:-1] != before["runs"] or not found["refusedHidden"]:
            raise Failure(
                f"after the recording {other}.json was opened, the page offers {found['runs']} and says {found['refused']!r}"
            )
        checked(data, 0, dom.shown(session), f"after the recording {other}.json was opened, as the run {run}", run)
        step(f"pressing End in the run {run}, opened from the disk")
        press(session, Keys.END)
        checked(data, total - 1, dom.shown(session), f"after End in the run {run}, opened from the disk", run)
        totals = session.execute_script(
            "return [...document.querySelectorAll('#work tr')].map((row) => [...row.querySelectorAll('td .tally')].map((t) => Number(t.textContent)))"
        )
        kept_over_reload(session, data, path, run)
    if len(totals) != len(found["runs"]) or totals[-1] != data["totals"]:
        raise Failure(
            f"the panel's last row, of the run opened from the disk, is {totals[-1:]}, expected {data['totals']}"
        )


def kept_over_reload(session, data, path, run):
    """The answers to a run opened from the disk last over a reload: the
    same file opened again has them back, and End in the questions' mode
    goes to the first question not answered."""
    from selenium.webdriver.common.keys import Keys

    asked = data["questions"]
    if len(asked) < 2:
        raise Failure(f"the run {run}, opened from the disk, has {len(asked)} questions, and the test needs two")
    step(f"answering the first question of the run {run}, opened from the disk, then reloading and opening it again")
    session.execute_script("document.getElementById('questions').click()")
    answer_right(session, asked[0])
    session.refresh()
    before = session.execute_script(PAGE_PARTS)
    session.find_element("id", "file").send_keys(path)
    read(session, lambda found: found["runs"] != before["runs"])
    if not session.find_element("id", "questions").get_attribute("aria-pressed") == "true":
        session.execute_script("document.getElementById('questions').click()")
    press(session, Keys.END)
    got = session.execute_script(HANDED)
    if got["slider"] != str(asked[1]["step"] + 1) or not scored(got["score"], 1, 1):
        raise Failure(
            f"after a reload and the run {run} opened again from the disk, the questions' mode is at step "
            f"{got['slider']} with the score {got['score']!r}, expected step {asked[1]['step'] + 1} and 1 of 1"
        )


# At each step, walked by ArrowRight from the first: the fault's box and
# where it stands, its links, the lines marked as a fault's, and for each
# marked line whether its mark leaves out the indentation and shows whole.
FAULTS = """
const fault = document.getElementById('fault');
const note = document.getElementById('note');
const colour = (e) => getComputedStyle(e).backgroundColor;
const read = () => {
  const box = document.getElementById('code').getBoundingClientRect();
  const marked = [...document.querySelectorAll('#code .line.fault')];
  return {
    slider: document.getElementById('slider').value,
    hidden: fault.hidden || fault.getClientRects().length === 0,
    said: [...fault.querySelectorAll('.said')].map((e) => e.textContent),
    whole: fault.textContent,
    links: [...fault.querySelectorAll('a')].map((a) => a.getAttribute('href')),
    above: fault.nextElementSibling === note && fault.getBoundingClientRect().bottom <= note.getBoundingClientRect().top + 0.5,
    lines: marked.map((line) => line.querySelector('.lineno').textContent),
    marks: marked.map((line) => {
      const said = line.querySelector('.said') ?? line.querySelector('.text');
      const text = line.querySelector('.text');
      const at = said.getBoundingClientRect();
      const x = at.left + Math.min(8, at.width / 2);
      const y = at.bottom - 1.5;
      const seen = y > box.top && y < box.bottom && y > 0 && y < innerHeight && x > box.left && x < box.right;
      const there = seen ? document.elementFromPoint(x, y) : null;
      return {
        indented: /^\s/.test(text.textContent),
        plain: colour(text) !== colour(said) && colour(line) !== colour(said),
        markedOwn: colour(said) !== colour(text),
        seen,
        covered: seen && !said.contains(there),
        by: there && there.closest('.line') ? there.closest('.line').querySelector('.lineno').textContent : '',
      };
    }),
  };
};
const found = [read()];
document.getElementById('next').focus({ preventScroll: true });
for (let n = 1; n < arguments[0]; n++) {
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
  found.push(read());
}
return found;
"""


def fault_steps(folder, name, chromium, chromedriver):
    """A run with a fault: from the fault's step to the last, its note
    stands right above the step's sentence, links back to its step after
    it, and its line is marked on its code alone, which no other line
    covers; following the link goes to the step, the focus to its
    sentence."""
    data = expected(folder, name)
    total = len(data["steps"])
    first = {}
    for k, one in enumerate(data["steps"]):
        for fault in one["faults"]:
            first.setdefault(fault["text"], k)
    if not first:
        raise Failure(f"the {name} run has no fault, which this test needs")
    with browser(chromium, chromedriver, page(folder, name)) as session:
        for width, height in ((1300, 800), (360, 740)):
            window = f"{width} by {height} px"
            step(f"walking every step of the {name} page, {window}")
            devtools(
                session,
                "Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False},
            )
            session.get(address(folder, name, f"?faults{width}"))
            seen_marks = 0
            for k, got in enumerate(session.execute_script(FAULTS, total)):
                faults = data["steps"][k]["faults"]
                texts = [f["text"] for f in faults]
                links = [f"#krok={first[t] + 1}" for t in texts if first[t] != k]
                # Each fault a sentence of its own, and so its link back.
                whole = " ".join(f"{t}." + ("" if first[t] == k else f" Wróć do kroku {first[t] + 1}.") for t in texts)
                lines = sorted({str(f["line"]) for f in faults if f["line"] is not None}, key=int)
                marks = got["marks"]
                seen_marks += sum(m["seen"] for m in marks)
                covered = next((m for m in marks if m["covered"]), None)
                wrong = [
                    (got["slider"] != str(k + 1), f"ArrowRight went to step {got['slider']}"),
                    (got["hidden"] != (not faults), f"the fault's note is {'hidden' if got['hidden'] else 'shown'}"),
                    (
                        got["said"] != texts and not got["hidden"],
                        f"the fault's note says {got['said']}, expected {texts}",
                    ),
                    (faults and not got["above"], "the fault's note does not stand right above the step's sentence"),
                    (got["links"] != links, f"the fault's note links {got['links']}, expected {links}"),
                    (
                        got["whole"] != whole and not got["hidden"],
                        f"the fault's note reads {got['whole']!r}, expected {whole!r}",
                    ),
                    (got["lines"] != lines, f"the lines marked as a fault's are {got['lines']}, expected {lines}"),
                    (
                        any(m["indented"] and not m["plain"] for m in marks),
                        "the mark of the fault's line covers its indentation",
                    ),
                    (any(not m["markedOwn"] for m in marks), "the fault's line has no mark of its own on its code"),
                    (
                        covered is not None,
                        f"line {covered and covered['by']} covers the foot of the fault's line's mark",
                    ),
                ]
                failed = next((why for bad, why in wrong if bad), None)
                if failed:
                    raise Failure(f"in the {name} page, {window}, at step {k + 1}: {failed}")
            if not seen_marks:
                raise Failure(f"in the {name} page, {window}, the fault's line was never in view to see its mark")
        text, at = next(iter(first.items()))
        step(f"following the fault's link back to step {at + 1} from the last step")
        session.get(address(folder, name, f"?back#krok={total}"))
        session.find_element("css selector", "#fault a").click()
        waited(
            session,
            lambda s: s.execute_script("return document.getElementById('slider').value") == str(at + 1),
            f"the fault's link at step {total} did not go to step {at + 1}",
        )
        got = session.execute_script(FOCUSED)
        if got["id"] != "note":
            raise Failure(
                f"in the {name} page, at step {at + 1} after the fault's link, the focus is on "
                f"{lost(got) or got['tag'].lower() + ' #' + got['id']}, not the step's sentence"
            )


def answer_wrong(session, question):
    from selenium.webdriver.common.keys import Keys

    if "after" in question:
        by_number(session, question["answer"] + 1)
    elif question["kind"] == "array-after-pass":
        found = session.find_elements("css selector", "#array-boxes input")
        for box, value in zip(found, question["answer"][::-1]):
            box.send_keys(str(value))
        found[-1].send_keys(Keys.ENTER)
    else:
        press(session, "n" if question["answer"] else "t")


# The score, the learner's name in its field, the step, and the result's
# text as the page last made it.
HANDED = """
return {
  score: document.getElementById('score').textContent,
  learner: document.getElementById('learner').value,
  slider: document.getElementById('slider').value,
  summary: !document.getElementById('summary').hidden,
  copied: window.copied ?? null,
  printing: window.printing ?? null,
  result: document.getElementById('result').textContent,
};
"""


def handed_in(folder, name, chromium, chromedriver):
    """The result to hand in: answers last over a reload, the summary copies
    and prints the learner's name, the date, the run's score and each
    question answered wrong with both answers, as plain text alone on
    paper, and "Zacznij od nowa" forgets the answers for good."""
    from selenium.webdriver.common.keys import Keys

    data = expected(folder, name)
    asked = data["questions"]
    total = len(data["steps"])
    # The first two answered wrong, an array's and a yes or no, the rest right.
    wrong = [0, next(i for i, q in enumerate(asked) if q["kind"] != "array-after-pass")]
    if asked[0]["kind"] != "array-after-pass" or len(set(asked[0]["answer"])) < 2:
        raise Failure(f"the {name} run's first question is not of an array of different numbers, as the test needs")
    learner = "Zofia Żółkiewska-Łęcka"
    with browser(chromium, chromedriver, page(folder, name)) as session:
        step(f"opening the {name} page at #tryb=pytania with nothing stored")
        fresh(session, address(folder, name, "?result#tryb=pytania"))
        turns = Turns(asked)
        answered = []
        while (question := turns.next()) is not None:
            n = len(answered)
            answered.append(question)
            step(f"answering question {n + 1} at step {question['step'] + 1} {'wrong' if n in wrong else 'right'}")
            press(session, Keys.END)
            (answer_wrong if n in wrong else answer_right)(session, question)
            turns.answered(question, n not in wrong)
            if n == wrong[-1]:
                step(f"reloading the page after question {n + 1}")
                at = session.execute_script(HANDED)["slider"]
                session.refresh()
                got = session.execute_script(HANDED)
                if got["slider"] != at or not scored(got["score"], n + 1 - len(wrong), n + 1):
                    raise Failure(
                        f"after a reload at step {at}, the page is at step {got['slider']} with the score "
                        f"{got['score']!r}, expected {n + 1 - len(wrong)} of {n + 1}"
                    )
        press(session, Keys.END)
        step("typing the learner's name and copying the result")
        session.find_element("id", "learner").send_keys(learner)
        session.execute_script(
            "Object.defineProperty(navigator, 'clipboard', {configurable: true, value: {writeText: (t) => {"
            " window.copied = t; return Promise.resolve(); }}});"
            " window.print = () => { window.printing = document.body.className; };"
        )
        session.find_element("id", "copy-result").click()
        waited(session, lambda s: s.execute_script(HANDED)["copied"] is not None, "the result was not copied")
        copied = session.execute_script(HANDED)["copied"]
        lines = copied.splitlines()
        asked = answered
        right = len(asked) - len(wrong)
        missed = [line for line in lines if line[:1].isspace()]
        problems = [
            (learner not in copied, f"does not name {learner!r}"),
            (not re.search(r"\b20\d\d\b.*\d{1,2}:\d\d", copied), "gives no date and time"),
            (
                not any(re.search(rf"\D{right}\D+{len(asked)}\s*$", line) for line in lines),
                f"gives no line that ends with the score {right} of {len(asked)}",
            ),
            (len(missed) != len(wrong), f"lists {len(missed)} questions, expected the {len(wrong)} answered wrong"),
        ]
        for n in wrong:
            question = asked[n]
            line = next((m for m in missed if question["ask"] in m and str(question["step"] + 1) in m), "")
            problems.append((not line, f"does not list question {n + 1}, {question['ask']!r}, at its step"))
            if question["kind"] == "array-after-pass":
                for what, values in (("given", question["answer"][::-1]), ("right", question["answer"])):
                    shown = " ".join(map(str, values))
                    problems.append((shown not in line, f"does not give the {what} answer {shown} of question {n + 1}"))
        failed = next((why for bad, why in problems if bad), None)
        if failed:
            raise Failure(f"at step {total}, the result copied {failed}: {copied!r}")
        step("printing the result")
        session.find_element("id", "print-result").click()
        printing = session.execute_script(HANDED)["printing"]
        made = session.execute_script(HANDED)["result"]
        devtools(session, "Emulation.setEmulatedMedia", {"media": "print"})
        paper = session.execute_script(
            "document.body.classList.add(arguments[0]); const t = document.body.innerText;"
            " document.body.classList.remove(arguments[0]); return t",
            (printing or "").split()[0] if printing else "",
        )
        devtools(session, "Emulation.setEmulatedMedia", {"media": ""})
        if not printing or paper.strip() != made.strip() or made.splitlines()[3:] != lines[3:]:
            raise Failure(
                f"at step {total}, printing the result put the page's body in the class {printing!r} and printed "
                f"{paper[:120]!r}, expected the result copied alone"
            )
        step("reloading the page at the summary")
        session.refresh()
        got = session.execute_script(HANDED)
        if got["learner"] != learner or not scored(got["score"], right, len(asked)):
            raise Failure(
                f"after a reload at the summary, the name is {got['learner']!r} and the score {got['score']!r}, "
                f"expected {learner!r} and {right} of {len(asked)}"
            )
        step("pressing Zacznij od nowa, then reloading")
        session.find_element("id", "restart").click()
        session.refresh()
        press(session, Keys.END)
        got = session.execute_script(HANDED)
        if not scored(got["score"], 0, 0) or got["slider"] != str(asked[0]["step"] + 1):
            raise Failure(
                f"after Zacznij od nowa and a reload, End went to step {got['slider']} with the score {got['score']!r}, "
                f"expected step {asked[0]['step'] + 1}, held by its question, and none answered"
            )


# The learner's own runs, made by the page: what the page's form shows of
# them, read at once.
OWN = """
const said = (id) => document.getElementById(id).textContent;
const box = document.getElementById('program-text');
const before = box.value.slice(0, box.selectionStart);
// At the test's width no line of main.cpp wraps: each is one line high.
const style = getComputedStyle(box);
const high = parseFloat(style.lineHeight);
const top = parseFloat(style.paddingTop) + (before.split('\\n').length - 1) * high;
return {
  seen: top >= box.scrollTop - 0.5 && top + high <= box.scrollTop + box.clientHeight + 0.5,
  scrolled: Math.round(box.scrollTop),
  runs: [...document.querySelectorAll('#run option')].map((o) => o.value),
  rows: document.querySelectorAll('#work tr').length,
  about: said('about'),
  said: said('program-said'),
  numbersSaid: said('numbers-said'),
  focused: document.activeElement.id,
  text: box.value,
  caret: before.split('\\n').length,
};
"""

# A program that the page refuses, and one it cannot parse, each main.cpp
# with one line changed: the line's number, what it becomes, and what the
# page's line must name besides that line.
REFUSED = [
    ("a header that the page does not run", 2, "#include <vector>", "vector"),
    ("a statement without its semicolon", 7, "    bool czyKolejnyPrzebieg = true", ";"),
]


def own_run(session, text, given=""):
    """Pastes text into the box, types given as its input, and runs it."""
    box = session.find_element("id", "program-text")
    box.clear()
    # As after a paste, the box is scrolled to its end.
    session.execute_script("arguments[0].value = arguments[1]; arguments[0].scrollTop = 1e6;", box, text)
    field = session.find_element("id", "program-input")
    field.clear()
    field.send_keys(given)
    session.find_element("id", "program-run").click()
    return session.execute_script(OWN)


def walked(session, data, run, how):
    """Every step of the run shown, by ArrowRight from its first, against
    data, the recorded run of the same program."""
    from selenium.webdriver.common.keys import Keys

    total = len(data["steps"])
    checked(data, 0, dom.shown(session), f"{how}, at its first step", run)
    # One listener for every walk, each from no key seen.
    session.execute_script(
        "window.seen = []; if (!window.watching) { window.watching = true; const shown = "
        + dom.SHOWN
        + "; document.addEventListener('keyup', () => seen.push(shown())); }"
    )
    step(f"pressing ArrowRight {total - 1} times in the run {run}, {how}")
    session.find_element("id", "next").send_keys(Keys.ARROW_RIGHT * (total - 1))
    seen = session.execute_script("return seen")
    if len(seen) != total - 1:
        raise Failure(f"{total - 1} presses of ArrowRight in the run {run} came up {len(seen)} times")
    for k in range(1, total):
        checked(data, k, seen[k - 1], f"{how}, after ArrowRight from step {k}", run)


def refused_own(session, source):
    """Each program of REFUSED is refused in one line that names its line,
    with the caret put on that line, the text kept and no run added."""
    for what, number, line, named in REFUSED:
        lines = source.split("\n")
        lines[number - 1] = line
        text = "\n".join(lines)
        step(f"running main.cpp with {what} on line {number}")
        before = session.execute_script(OWN)
        found = own_run(session, text)
        said = found["said"].strip()
        # A compiler names the line where what it expected is missing, or
        # the next, where it found something else.
        line = next((int(n) for n in re.findall(r"\d+", said) if int(n) in (number, number + 1)), None)
        wrong = [
            (found["runs"] != before["runs"], f"the page now offers the runs {found['runs']}"),
            (not said or "\n" in said, f"the page says {said!r}, not one line"),
            (line is None, f"the page says {said!r}, which names neither line {number} nor {number + 1}"),
            (named not in said, f"the page says {said!r}, which does not name {named!r}"),
            (found["text"] != text, "the box no longer holds the program"),
            (found["focused"] != "program-text", f"the focus is on #{found['focused']}, not in the box"),
            (found["caret"] != line, f"the caret is on line {found['caret']}, not on line {line}, which it names"),
            (
                not found["seen"],
                f"the caret's line {line} is out of the box's view, which is scrolled to {found['scrolled']} px",
            ),
        ]
        failed = next((why for bad, why in wrong if bad), None)
        if failed:
            raise Failure(f"after main.cpp with {what} on line {number} was run: {failed}")


def divided_by_zero(session, source):
    """main.cpp that divides by a variable holding 0: the page stops it
    there, and its last step tells the fault at that line."""
    from selenium.webdriver.common.keys import Keys

    lines = source.split("\n")
    at = next(n for n, line in enumerate(lines) if "tablica[6] = {" in line) + 1
    lines[at:at] = ["    std::int32_t dzielnik = tablica[3] - tablica[3];", "    std::int32_t iloraz = 1 / dzielnik;"]
    step(f"running main.cpp that divides by zero on line {at + 2}")
    found = own_run(session, "\n".join(lines))
    if found["said"]:
        raise Failure(f"main.cpp that divides by zero on line {at + 2} is refused: {found['said']!r}")
    press(session, Keys.END)
    shown = dom.shown(session)
    if not shown["fault"] or not re.search(rf"\b{at + 2}\b", shown["fault"]):
        raise Failure(
            f"main.cpp that divides by zero on line {at + 2} ends at {shown['position']!r} with the fault {shown['fault']!r}"
        )


def noted_long(session, source):
    """main.cpp with a long, which 64-bit Windows makes narrower than the
    page's run does: the run is made, and what it is says so, naming the
    line."""
    lines = source.split("\n")
    at = next(n for n, line in enumerate(lines) if "tablica[6] = {" in line) + 1
    lines[at:at] = ["    long suma = 0;"]
    step(f"running main.cpp with a long on line {at + 1}")
    found = own_run(session, "\n".join(lines))
    if found["said"] or not re.search(rf"\b{at + 1}\b[^.]*\blong\b", found["about"]):
        raise Failure(
            f"main.cpp with a long on line {at + 1} gets {found['said']!r}, and is described as {found['about']!r}"
        )


def unread_files(session, disk):
    """A file over 64 KB and a binary one are refused in one line that names
    the file, and leave the box as it was."""
    for file_name, content, what in [
        ("duzy.cpp", b"// " + b"x" * (64 * 1024) + b"\n", "a file over 64 KB"),
        ("program.exe", b"MZ\x90\x00\x03\x00\x00\x00", "a binary file"),
        ("latin2.cpp", "// zażółć\n".encode("iso-8859-2"), "a file that is not UTF-8"),
    ]:
        path = os.path.join(disk, file_name)
        with open(path, "wb") as file:
            file.write(content)
        step(f"opening {what}, {file_name}, as a program")
        before = session.execute_script(OWN)
        session.find_element("id", "program-file").send_keys(path)
        waited(
            session,
            lambda _: session.execute_script(OWN)["said"] != before["said"],
            f"the page says nothing of {what}",
            5,
        )
        found = session.execute_script(OWN)
        said = found["said"].strip()
        if "\n" in said or file_name not in said or found["text"] != before["text"]:
            raise Failure(
                f"after {what} was opened, the page says {said!r} and the box "
                f"{'holds what it held' if found['text'] == before['text'] else 'changed'}"
            )
        session.find_element("id", "program-text").clear()


def too_few(session):
    """numbers-read.cpp, in the box, with three of its six numbers typed:
    the run ends at the fault of the numbers that ran out, naming the line
    that reads them, and no other, with the cells never read shown without
    a value."""
    from selenium.webdriver.common.keys import Keys

    field = session.find_element("id", "program-input")
    field.clear()
    field.send_keys("1 2 3")
    step("running numbers-read.cpp with 3 numbers of 6 typed")
    session.find_element("id", "program-run").click()
    press(session, Keys.END)
    shown = dom.shown(session)
    fault = shown["fault"]
    if "podano 3 liczby, a program wczytuje 6 (wiersz 10" not in fault or "zniknęła" in fault:
        raise Failure(f"numbers-read.cpp with 3 numbers of 6 ends with the fault {fault!r}")
    # The cells that no number reached have no value, not 0.
    cells = [cell["value"] for cell in shown["cells"]]
    if cells != ["1", "2", "3", "?", "?", "?"]:
        raise Failure(f"numbers-read.cpp with 3 numbers of 6 ends with the cells {cells}")


# What "Zmień liczby" says of a box that holds no number it takes.
NOT_NUMBERS = [
    ("2147483648", "liczba 2147483648 z komórki tablica[3] nie mieści się w typie std::int32_t"),
    ("-2147483649", "liczba -2147483649 z komórki tablica[3] nie mieści się w typie std::int32_t"),
    ("1.5", "w komórce tablica[3] „1.5” nie jest liczbą całkowitą"),
    ("", "w komórce tablica[3] nic nie wpisano"),
]


def numbers_changed(session, folder, numbers_run):
    """ "Zmień liczby" with the numbers of the recorded run numbers_run makes
    a run that shows what that recording shows, step by step; a number out
    of range is refused in one line and adds no run."""
    recording = load(folder, numbers_run)
    written = next(re.search(r"\{([^{}]*)\}", line) for line in recording["lines"] if "[6] = {" in line)
    numbers = [n.strip() for n in written.group(1).split(",")]
    boxes = session.find_elements("css selector", "#numbers input")
    if len(boxes) != 6 or any(not session.execute_script("return arguments[0].labels.length", b) for b in boxes):
        raise Failure(f"'Zmień liczby' has {len(boxes)} boxes, not six each with its label")
    for wrong, words in NOT_NUMBERS:
        step(f"running 'Zmień liczby' with {wrong!r} in tablica[3]")
        before = session.execute_script(OWN)
        boxes[3].clear()
        boxes[3].send_keys(wrong)
        session.find_element("id", "numbers-run").click()
        found = session.execute_script(OWN)
        said = found["numbersSaid"].strip()
        if found["runs"] != before["runs"] or "\n" in said or words not in said:
            raise Failure(f"'Zmień liczby' with {wrong!r} in tablica[3] says {said!r} and offers {found['runs']}")
        if found["focused"] != boxes[3].get_attribute("id"):
            raise Failure(f"after {wrong!r} in tablica[3] was refused, the focus is on #{found['focused']}")
    for box, number in zip(boxes, numbers):
        box.clear()
        box.send_keys(number)
    step(f"running 'Zmień liczby' with {' '.join(numbers)}")
    session.find_element("id", "numbers-run").click()
    found = session.execute_script(OWN)
    walked(session, expected(folder, numbers_run), found["runs"][-1], f"'Zmień liczby' with {' '.join(numbers)}")


def own(folder, name, chromium, chromedriver, numbers_run, *learners):
    """ "Twój program": main.cpp pasted and run shows, step by step, what
    the recorded run DIR/NAME.json shows, said to be made by the page, with
    its row in the panel; so does each learner's RUN=SOURCE against
    DIR/RUN.json (for a run stopped at 1000 steps, its first, middle and
    last step); tests/learners/numbers-read.cpp opened from the disk reads
    the numbers typed; programs that the page refuses or cannot parse, and
    files too big or not text, are refused in one line; "Zmień liczby" with
    the numbers of DIR/NUMBERS_RUN.json shows that run."""
    from selenium.webdriver.common.keys import Keys

    with open(os.path.join(ROOT, "main.cpp"), encoding="utf-8") as file:
        source = file.read()
    with tempfile.TemporaryDirectory() as disk, browser(chromium, chromedriver, page(folder, name)) as session:
        session.get(address(folder, name, "?own"))
        labelled = session.execute_script(
            "return [...document.querySelectorAll('#program input, #program textarea')].filter((f) => !f.labels.length).map((f) => f.id)"
        )
        if labelled:
            raise Failure(f"the fields {labelled} of 'Twój program' have no label")
        step("pasting main.cpp into 'Twój program' and running it")
        found = own_run(session, source)
        run = found["runs"][-1]
        if len(found["runs"]) != 2 or found["rows"] != 2 or found["said"]:
            raise Failure(f"main.cpp run by the page: the page offers {found['runs']} and says {found['said']!r}")
        if "sama strona" not in found["about"] or "gdb" in found["about"] or "z pliku" in found["about"]:
            raise Failure(f"main.cpp pasted is described as {found['about']!r}, not as pasted and run by the page")
        walked(session, expected(folder, name), run, "main.cpp pasted and run")
        for given in learners:
            learner, _, path = given.partition("=")
            data = expected(folder, learner)
            with open(path, encoding="utf-8") as file:
                found = own_run(session, file.read())
            how = f"{os.path.basename(path)} pasted and run"
            run = found["runs"][-1]
            total = len(data["steps"])
            if total < 1000:
                walked(session, data, run, how)
                continue
            # A run with no sort found marks no cell: of its first, middle
            # and last step, what the program did.
            for k in (0, total // 2, total - 1):
                session.execute_script(f"location.hash = '#dane={run}&krok={k + 1}'")
                waited(session, lambda _: dom.shown(session)["slider"] == str(k + 1), f"step {k + 1} is not shown", 5)
                wrong = [
                    said
                    for said in dom.problems(data, k, dom.shown(session), run)
                    if said.startswith(("the position", "the line", "the variables", "the console", "the sentence"))
                ]
                if wrong:
                    raise Failure(f"step {k + 1} of {total}, {how}: {wrong[0]}")
        step("opening tests/learners/numbers-read.cpp from the disk")
        session.find_element("id", "program-file").send_keys(
            os.path.join(ROOT, "tests", "learners", "numbers-read.cpp")
        )
        waited(
            session, lambda _: "std::cin" in session.execute_script(OWN)["text"], "the box does not hold the file", 5
        )
        given = ["7", "3", "-5", "12", "0", "9"]
        field = session.find_element("id", "program-input")
        field.send_keys(" ".join(given))
        session.find_element("id", "program-run").click()
        press(session, Keys.END)
        shown = dom.shown(session)
        lines = shown["console"].split("\n")
        # The console echoes the typed line with the line end that ENTER gives.
        if (
            lines[0] != " ".join(given)
            or not lines[1].startswith("=====")
            or not any(line.endswith(": " + " ".join(given) + " ") for line in lines)
            or not any(line.endswith(": " + " ".join(sorted(given, key=int)) + " ") for line in lines)
        ):
            raise Failure(f"numbers-read.cpp with {' '.join(given)} typed ends with the console {shown['console']!r}")
        about = session.execute_script(OWN)["about"]
        if "z pliku numbers-read.cpp" not in about:
            raise Failure(f"numbers-read.cpp opened from the disk is described as {about!r}")
        too_few(session)
        refused_own(session, source)
        divided_by_zero(session, source)
        noted_long(session, source)
        unread_files(session, disk)
        numbers_changed(session, folder, numbers_run)
        narrow_and_printed(session)


# How wide the page and the form's parts are, and on paper whether the form
# and the run shown are drawn.
LAID = """
const drawn = (id) => document.getElementById(id).getClientRects().length > 0;
const widest = Math.max(...[...document.querySelectorAll('#program *')].map((e) => e.getBoundingClientRect().right));
return {
  page: document.documentElement.scrollWidth,
  window: window.innerWidth,
  widest,
  form: drawn('program'),
  note: drawn('note') && document.getElementById('note').textContent.trim() !== '',
  console: drawn('console'),
};
"""


def narrow_and_printed(session):
    """In a window 360 px wide the form fits without sideways scrolling; on
    paper the form is not printed and the run made is."""
    step("making the window 360 px wide")
    devtools(
        session,
        "Emulation.setDeviceMetricsOverride",
        {"width": 360, "height": 740, "deviceScaleFactor": 1, "mobile": False},
    )
    laid = session.execute_script(LAID)
    if laid["page"] > laid["window"] or laid["widest"] > laid["window"]:
        raise Failure(
            f"at 360 px the page is {laid['page']} px wide and 'Twój program' reaches {laid['widest']:.0f} px"
        )
    step("showing the page as printed, with a run made by the page")
    devtools(session, "Emulation.setEmulatedMedia", {"media": "print"})
    laid = session.execute_script(LAID)
    if laid["form"] or not laid["note"] or not laid["console"]:
        raise Failure(
            f"on paper 'Twój program' is {'' if laid['form'] else 'not '}drawn, the run's sentence "
            f"{'is' if laid['note'] else 'is not'} and its console {'is' if laid['console'] else 'is not'}"
        )


def read(session, done, seconds=5):
    """Waits until what PAGE_PARTS reads of the page is done, at most some
    seconds: the page reads a file by itself."""
    deadline = time.monotonic() + seconds
    while not done(session.execute_script(PAGE_PARTS)) and time.monotonic() < deadline:
        time.sleep(0.05)


# The runs offered, the rows of the panel, how many elements the page has,
# and what it says of a file it did not open.
PAGE_PARTS = """
const refused = document.getElementById('refused');
return {
  runs: [...document.querySelectorAll('#run option')].map((o) => o.value),
  rows: document.querySelectorAll('#work tr').length,
  elements: document.querySelectorAll('*').length,
  refused: refused.textContent,
  refusedHidden: refused.hidden,
};
"""


MODES = {
    "steps": (steps, 0),
    "controls": (controls, 4),
    "quiet": (quiet, 0),
    "markup": (markup, 1),
    "access": (access, 0),
    "plain": (plain, 0),
    "forced": (forced, 0),
    "print": (printed, 0),
    "output": (written_markup, 1),
    "ticks": (ticks, 1),
    "file": (from_disk, 1),
    "fault": (fault_steps, 0),
    "result": (handed_in, 0),
}


def main(args):
    if args[:1] == ["recorded"] and len(args) >= 3:
        recorded(args[1], args[2:])
        return
    if args[:1] == ["same"] and len(args) == 4:
        same(*args[1:])
        return
    if args[:1] == ["runs"] and len(args) >= 6:
        several(*args[1:])
        return
    if args[:1] == ["panel"] and len(args) >= 6:
        panel(*args[1:])
        return
    if args[:1] == ["questions"] and len(args) >= 5:
        questions(*args[1:])
        return
    if args[:1] == ["own"] and len(args) >= 6:
        own(*args[1:])
        return
    if args[:1] == ["fit"] and len(args) >= 5:
        fit(*args[1:])
        return
    if not args or args[0] not in MODES or len(args) != 5 + MODES[args[0]][1]:
        raise Failure("usage: see the docstring of tests/page-test.py")
    MODES[args[0]][0](*args[1:])


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
    except ImportError as failure:
        print(
            f"FAIL: Debian's Python ({sys.executable}) cannot import {failure.name}: apt-get install python3-selenium"
        )
        sys.exit(1)
