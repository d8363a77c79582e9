#!/usr/bin/python3
"""Checks the page that tools/page makes of a run, in headless Chromium
driven by chromedriver through Selenium, against the run's recording.

  page-test.py recorded DIR NAME=PROGRAM...
      records each PROGRAM with tools/record into DIR/NAME.json, and makes
      its page, DIR/NAME.html, from that recording
  page-test.py steps DIR NAME CHROMIUM CHROMEDRIVER
      from step 1, ArrowRight walks every step, and each shows the
      recording's line, tablica, licznik, flag, counts and console, and a
      sentence that is true of what the statement before did and of what
      runs now
  page-test.py controls DIR NAME CHROMIUM CHROMEDRIVER PASSES COMPARISONS EXCHANGES OUTPUT
      End shows the counts given, the sorted array, OUTPUT (the program's
      bytes) and the exit status; Home, the buttons, the address, the
      slider and playing go to the steps they should
  page-test.py quiet DIR NAME CHROMIUM CHROMEDRIVER
      the page logs nothing in the browser's console, asks for nothing but
      itself, and its policy forbids every load
  page-test.py markup DIR NAME CHROMIUM CHROMEDRIVER TEXT
      the page of a source whose line holds the markup TEXT shows that line
      as written and runs none of it

The expected values come from the recording, never from the data that the
page holds. Each failure is one line, "FAIL: " and its cause.
"""

import contextlib
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TOOLS = os.path.join(ROOT, "tools")
# What the page shows for a variable with no value: before its declaration
# has run, and licznik outside the for loops that declare it.
NOT_YET = "jeszcze bez wartości"
GONE = "nie istnieje (poza pętlą for)"


class Failure(Exception):
    pass


def recorded(folder, programs):
    """Records the programs side by side, then makes each one's page."""
    os.makedirs(folder, exist_ok=True)
    runs = {}
    for given in programs:
        name, _, program = given.partition("=")
        json_file = os.path.join(folder, f"{name}.json")
        runs[name] = (json_file, subprocess.Popen([os.path.join(TOOLS, "record"), json_file, program], stderr=subprocess.PIPE, text=True))
    for name, (json_file, run) in runs.items():
        _, told = run.communicate()
        if run.returncode != 0:
            raise Failure(f"tools/record of the {name} program failed: {(told.strip().splitlines() or ['it said nothing'])[-1]}")
        made = subprocess.run(
            [sys.executable, os.path.join(TOOLS, "views.py"), "html", json_file, os.path.join(folder, f"{name}.html")],
            capture_output=True,
            text=True,
        )
        if made.returncode != 0:
            raise Failure(f"tools/views.py could not make the {name} page: {(made.stderr.strip().splitlines() or ['it said nothing'])[-1]}")


def covered(characters):
    """Fails unless the installed fonts have every character: Chromium with
    no font for a character draws nothing for it, while the DOM still reads
    right."""
    try:
        listed = subprocess.run(["fc-list", "--format", "%{charset}\\n"], capture_output=True, text=True, timeout=10).stdout
    except FileNotFoundError:
        raise Failure("fc-list is not installed, so the page's fonts cannot be checked: apt-get install fontconfig") from None
    ranges = []
    for charset in listed.split():
        first, _, last = charset.partition("-")
        ranges.append((int(first, 16), int(last or first, 16)))
    missing = sorted({c for c in characters if c.isprintable() and not any(a <= ord(c) <= b for a, b in ranges)})
    if missing:
        shown = " ".join(f"{c} (U+{ord(c):04X})" for c in missing[:5])
        raise Failure(f"no installed font has {shown}, which the page shows, so Chromium would draw nothing: apt-get install fonts-dejavu-core")


def children():
    """The processes whose parent is this one."""
    mine = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        with contextlib.suppress(OSError):
            with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            if int(fields[1]) == os.getpid():
                mine.append(int(entry))
    return mine


@contextlib.contextmanager
def browser(chromium, chromedriver, page):
    """A headless Chromium under chromedriver. Every process they start is
    ended and reaped before this returns: chromedriver runs in a group of
    its own, and as a subreaper this process inherits the helpers that
    outlive the browser."""
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.remote.remote_connection import RemoteConnection

    with open(page, encoding="utf-8") as file:
        covered(set(file.read()))
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    profile = tempfile.mkdtemp()
    try:
        driver_process = subprocess.Popen([chromedriver, "--port=0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True)
    except OSError as failure:
        raise Failure(f"chromedriver ({chromedriver}) cannot be run: {failure.strerror}") from None
    session = None
    try:
        port = listening(driver_process)
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}", "--window-size=1000,800"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        # A browser that hangs as it starts fails the test in seconds.
        RemoteConnection.set_timeout(20)
        try:
            session = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
        except Exception as failure:
            raise Failure(f"Chromium ({chromium}) did not start under chromedriver: {said(failure)}") from None
        session.set_page_load_timeout(10)
        session.set_script_timeout(5)
        yield session
    except WebDriverException as failure:
        raise Failure(f"the browser failed: {said(failure)}") from None
    finally:
        if session is not None:
            with contextlib.suppress(Exception):
                session.quit()
        with contextlib.suppress(ProcessLookupError):
            os.killpg(driver_process.pid, signal.SIGKILL)
        driver_process.stdout.close()
        while True:
            for pid in children():
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            try:
                os.waitpid(-1, 0)
            except ChildProcessError:
                break
        shutil.rmtree(profile, ignore_errors=True)


def listening(process):
    """The port that chromedriver, started with --port=0, says it took."""
    written = b""
    deadline = time.monotonic() + 10
    while True:
        found = re.search(rb"started successfully on port (\d+)", written)
        if found:
            return int(found.group(1))
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([process.stdout], [], [], left)[0]:
            raise Failure("chromedriver did not say within 10 s which port it listens on")
        more = os.read(process.stdout.fileno(), 4096)
        if not more:
            raise Failure(f"chromedriver ended with status {process.wait()} before it listened")
        written += more


def said(failure):
    """What a failure of Selenium or chromedriver says, on one line."""
    text = " ".join((getattr(failure, "msg", None) or str(failure)).split())
    return text[:300] or type(failure).__name__


def waited(session, condition, otherwise):
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.support.ui import WebDriverWait

    try:
        WebDriverWait(session, 5, poll_frequency=0.02).until(condition)
    except TimeoutException:
        raise Failure(f"{otherwise} within 5 s") from None


def console(logged):
    more = f" (and {len(logged) - 1} more)" if len(logged) > 1 else ""
    return f"the browser's console logged {logged[0]['level']} {logged[0]['message']}{more}"


def load(folder, name):
    with open(os.path.join(folder, f"{name}.json"), encoding="utf-8") as file:
        return json.load(file)


def address(folder, name, fragment=""):
    return "file://" + os.path.abspath(os.path.join(folder, f"{name}.html")) + fragment


# What the page shows now, read from its DOM.
SHOWN = """
const text = (id) => document.getElementById(id).textContent;
const number = (line) => line.querySelector('.lineno').textContent;
const lines = [...document.querySelectorAll('#code .line')];
return {
  position: text('position'),
  hash: location.hash,
  slider: document.getElementById('slider').value,
  current: [...document.querySelectorAll('[aria-current="step"]')].map(number),
  highlighted: lines.filter((line) => line.classList.contains('statement')).map(number),
  cells: [...document.querySelectorAll('#cells li')].map((cell) => ({
    value: cell.querySelector('.value').textContent,
    mark: cell.querySelector('.mark').textContent,
    compared: cell.classList.contains('compared'),
    exchanged: cell.classList.contains('exchanged'),
    changed: cell.classList.contains('changed'),
  })),
  array: text('array-state'),
  licznik: text('licznik'),
  flag: text('flag'),
  counts: text('counts'),
  console: text('console'),
  note: text('note'),
  status: document.getElementById('status').hidden ? null : text('status'),
};
"""


def shown(session):
    return session.execute_script(SHOWN)


def watched(session):
    """From now on, what the page shows after each key, as the key comes
    up: a key's own handler has run by then."""
    session.execute_script(f"window.seen = []; const shown = () => {{ {SHOWN} }}; document.addEventListener('keyup', () => seen.push(shown()));")


def without_strings(line):
    return re.sub(r'"(?:\\.|[^"\\])*"', '""', line).split("//")[0].strip()


def loops(lines):
    """The numbers of the lines of main.cpp's for loops, each from its
    header to the brace that closes its body."""
    inside = set()
    for n, line in enumerate(lines, 1):
        if not re.match(r"\s*for \(", line):
            continue
        depth = 0
        for m in range(n, len(lines) + 1):
            text = without_strings(lines[m - 1])
            depth += text.count("{") - text.count("}")
            inside.add(m)
            if depth == 0:
                break
    return inside


def spread(lines):
    """The statements that main.cpp writes over several lines: a string
    continued on the next line, up to the line that ends the statement."""
    spans = []
    n = 0
    while n < len(lines):
        code = lines[n].split("//")[0].rstrip()
        if code.endswith('"'):
            last = n
            while not lines[last].split("//")[0].rstrip().endswith(";"):
                last += 1
            spans.append(range(n + 1, last + 2))
            n = last
        n += 1
    return spans


class Expected:
    """What the page is to show at each step, worked out from the recording
    alone."""

    def __init__(self, recording):
        self.recording = recording
        self.steps = recording["steps"]
        self.lines = recording["lines"]
        self.total = len(self.steps)
        found = [n for n, line in enumerate(recording["lines"], 1) if re.match(r"\s*if \(tablica\[", line)]
        if len(found) != 1:
            raise Failure(f"the recorded source has {len(found)} lines that start with 'if (tablica[', expected the one comparison")
        self.compare = found[0]
        self.spans = spread(recording["lines"])
        self.loops = loops(recording["lines"])
        # Each pass from its first comparison to the first step out of the
        # inner loop after its last one.
        self.passes = []
        for k, step in enumerate(self.steps):
            if step["line"] == self.compare:
                if step["licznik"] == 0:
                    self.passes.append([k, None])
                elif not self.passes:
                    raise Failure(f"the first comparison is at licznik = {step['licznik']}, expected 0")
                self.passes[-1][1] = k
        for run in self.passes:
            run[1] = next((j for j in range(run[1] + 1, self.total) if self.steps[j]["licznik"] is None), None)

    def exchange(self, k):
        """The left one of the two cells that the step before k exchanged,
        or None."""
        if k == 0:
            return None
        old, new = self.steps[k - 1]["tablica"], self.steps[k]["tablica"]
        if old is None or new is None or old == new:
            return None
        changed = [i for i in range(len(new)) if old[i] != new[i]]
        return changed[0]

    def counts(self, k):
        """The counts so far: a comparison once the step at its if is past,
        a pass once the while loop's test with czyKolejnyPrzebieg true is
        past (or its first comparison, should no such loop be there), an
        exchange from the step at which both cells are exchanged."""
        compared = [s for s in self.steps[:k] if s["line"] == self.compare]
        begun = [s for s in self.steps[:k] if s["czyKolejnyPrzebieg"] and re.match(r"\s*while\s*\(\s*czyKolejnyPrzebieg\s*\)", self.lines[s["line"] - 1])]
        passes = max(len(begun), sum(s["licznik"] == 0 for s in compared))
        exchanged = sum(self.exchange(j) is not None for j in range(k + 1))
        return f"przebiegi: {passes}, porównania: {len(compared)}, zamiany: {exchanged}"

    def highlight(self, line, highlighted):
        """What is wrong with the lines highlighted for a stop at line: a
        run of lines that holds it, the whole statement where it continues
        a string, and else no other line that ends a statement."""
        numbers = [int(n) for n in highlighted]
        span = next((list(span) for span in self.spans if line in span), None)
        if span is not None:
            return None if numbers == span else f"highlighted is lines {numbers}, expected the statement's lines {span}"
        if line not in numbers or numbers != list(range(numbers[0], numbers[-1] + 1)):
            return f"highlighted is lines {numbers}, not a run of lines that holds line {line}"
        code = self.recording["lines"]
        other = [n for n in numbers if n != line and (not code[n - 1].strip() or code[n - 1].split("//")[0].rstrip().endswith(";"))]
        if other:
            return f"highlighted is lines {numbers}, with line {other[0]}, which is blank or ends a statement of its own"
        return None

    def problems(self, k, got):
        """Each way in which what the page shows at step k (from 0) is not
        the recording's step."""
        step = self.steps[k]
        n = k + 1
        tablica = step["tablica"]
        licznik = step["licznik"]
        flag = step["czyKolejnyPrzebieg"]
        wanted = {
            "position": f"krok {n} z {self.total}",
            "hash": f"#krok={n}",
            "slider": str(n),
            "current": [str(step["line"])],
            "values": ["?"] * 6 if tablica is None else [str(v) for v in tablica],
            "array": NOT_YET if tablica is None else "",
            "marks": [i for i in range(len(got["cells"])) if i == licznik],
            "licznik": (NOT_YET if step["line"] in self.loops else GONE) if licznik is None else str(licznik),
            "flag": NOT_YET if flag is None else str(flag).lower(),
            "counts": self.counts(k),
            "console": self.recording["output"][: step["written"]],
            "status": f"Po tym kroku program kończy działanie i zwraca kod zakończenia {self.recording['status']}." if n == self.total else None,
        }
        cells = got["cells"]
        seen = dict(got)
        seen["values"] = [cell["value"] for cell in cells]
        seen["marks"] = [i for i, cell in enumerate(cells) if cell["mark"]]
        wrong = [f"{key} is {seen[key]!r}, expected {value!r}" for key, value in wanted.items() if seen[key] != value]
        wrong += filter(None, [self.highlight(step["line"], got["highlighted"])])

        paired = [i for i, cell in enumerate(cells) if cell["compared"] or cell["exchanged"]]
        changed = [i for i, cell in enumerate(cells) if cell["changed"]]
        left = self.exchange(k)
        if step["line"] == self.compare and paired != [licznik, licznik + 1]:
            wrong.append(f"at the comparison of tablica[{licznik}] and tablica[{licznik + 1}] the cells marked as the pair are {paired}")
        if licznik is None and paired:
            wrong.append(f"with no licznik, cells {paired} are marked as a pair")
        if left is not None:
            pair = [left, left + 1]
            if changed != pair or not all(cells[i]["exchanged"] for i in pair):
                wrong.append(f"after the exchange of tablica[{left}] and tablica[{left + 1}] the changed cells are {changed}, and not both are marked exchanged")
        elif k > 0 and self.steps[k - 1]["tablica"] is not None and changed:
            wrong.append(f"tablica did not change, yet cells {changed} are marked as changed")
        wrong += self.note(k, got["note"])
        return wrong

    def note(self, k, note):
        """Each way in which the sentence at step k is not true of the
        recording: first what the statement before did, then, after
        "Teraz", what runs now."""
        step = self.steps[k]
        n = k + 1
        said = f"Krok {n} z {self.total}. "
        if not note.startswith(said):
            return [f"the note '{note}' does not start with '{said}'"]
        if note.count(". Teraz ") != 1:
            return [f"the note '{note}' does not say in one sentence starting 'Teraz' what runs now"]
        past, now = note[len(said) :].split(". Teraz ")
        now = "Teraz " + now
        wanted, unwanted = [], []

        def told(condition, text, where):
            (wanted if condition else unwanted).append((text, where))

        def named(line, part, text):
            return None if re.search(rf"\bwiersz {line}\b", part) else f"the note '{note}' does not name line {line} in '{text}'"

        wrong = [named(step["line"], now, now)]
        before = self.steps[k - 1] if k else None
        if before is not None:
            wrong.append(named(before["line"], past, past))
        tablica = step["tablica"]
        left = self.exchange(k)
        exchanged = "" if left is None else f"zamieniono miejscami wartości tablica[{left}] i tablica[{left + 1}]: są w nich już {tablica[left]} i {tablica[left + 1]}"
        told(left is not None, exchanged or "zamieniono", past)
        if before is not None and before["tablica"] is None and tablica is not None:
            told(True, "nadano tablicy wartości początkowe: " + ", ".join(map(str, tablica)), past)

        # An exchange is about to run at the step before it, and none is
        # where the next one that comes is a comparison's.
        ahead = next((j for j in range(k + 1, self.total) if self.exchange(j) is not None or self.steps[j]["line"] == self.compare), None)
        upcoming = self.exchange(k + 1) if k + 1 < self.total else None
        if upcoming is not None:
            i = upcoming
            told(True, f"Teraz (wiersz {step['line']}) wartości tablica[{i}] i tablica[{i + 1}], czyli {tablica[i]} i {tablica[i + 1]}, zamienią się miejscami.", now)
        elif ahead is None or self.exchange(ahead) is None:
            told(False, "zamiana miejscami", now)

        compared = sum(s["line"] == self.compare for s in self.steps[: k + 1])
        if step["line"] == self.compare:
            i = step["licznik"]
            told(True, f"Teraz porównanie {compared} (wiersz {step['line']}): czy tablica[{i}] > tablica[{i + 1}], czyli {tablica[i]} > {tablica[i + 1]}?", now)
        else:
            told(False, "porównanie", now)
        if before is not None and before["line"] == self.compare:
            i = before["licznik"]
            a, b = before["tablica"][i : i + 2]
            answer = (
                f"sprawdzono warunek porównania {compared}: {a} > {b}, więc jest spełniony"
                if a > b
                else f"sprawdzono warunek porównania {compared}: {a} nie jest większe od {b}, więc nie jest spełniony i liczby zostają na swoich miejscach"
            )
            told(True, answer, past)
        else:
            told(False, "warunek porównania", past)

        new = self.recording["output"][before["written"] : step["written"]] if before is not None else ""
        appeared = new.rstrip("\n").split("\n") if new else []
        told(bool(appeared), "w konsoli pojawił się wiersz" if len(appeared) < 2 else "w konsoli pojawiły się wiersze", past)
        for text in appeared:
            told(True, f"„{text.rstrip()}”", past)

        licznik = step["licznik"]
        if before is not None and licznik != before["licznik"] and licznik is not None:
            told(True, f"licznik = {licznik}", past)
        told(before is not None and before["licznik"] is not None and licznik is None, "pętla for się skończyła: licznik już nie istnieje", past)

        flag = step["czyKolejnyPrzebieg"]
        if before is not None and flag is not None and flag != before["czyKolejnyPrzebieg"]:
            told(True, f"ustawiono czyKolejnyPrzebieg = {str(flag).lower()}", past)
        for value in re.findall(r"ustawiono czyKolejnyPrzebieg = (\w+)", past):
            if value != str(flag).lower():
                wrong.append(f"the note '{note}' says czyKolejnyPrzebieg was set to {value}, and it is {flag}")

        ending = next((p for p, (first, end) in enumerate(self.passes, 1) if end == k), None)
        if ending is None:
            told(False, "Koniec przebiegu", past)
        else:
            first, _ = self.passes[ending - 1]
            made = sum(self.exchange(j) is not None for j in range(first, k + 1))
            then = "więc będzie kolejny przebieg" if flag else "więc pętla while zaraz się zakończy"
            told(True, f"; czyKolejnyPrzebieg = {str(flag).lower()}, {then}", past)
            found = re.search(rf"Koniec przebiegu {ending}: (?:(bez) zamian|(\d+) zamian[ay]?);", past)
            if not found or (0 if found.group(1) else int(found.group(2))) != made:
                wrong.append(f"the note '{note}' does not say that pass {ending} ended with {made} exchanges")

        waits = "std::cin.get()" in self.recording["lines"][step["line"] - 1]
        told(waits, "w tym nagraniu wejście standardowe było puste (/dev/null), więc program od razu przejdzie dalej", now)
        if n == self.total:
            passes, compares, exchanges = len(self.passes), sum(s["line"] == self.compare for s in self.steps), sum(self.exchange(j) is not None for j in range(self.total))
            told(True, f"kod zakończenia {self.recording['status']}.", now)
            if not re.search(rf"Razem: {passes} przebieg\w*, {compares} porówna\w*, {exchanges} zamian\w*\.", now):
                wrong.append(f"the note '{note}' does not give the totals, {passes} passes, {compares} comparisons and {exchanges} exchanges")

        wrong += [f"the note '{note}' does not say '{text}'" for text, where in wanted if text not in where]
        wrong += [f"the note '{note}' says '{text}', which is not so at this step" for text, where in unwanted if text in where]
        return [w for w in wrong if w]


def check_step(expected, k, got, how):
    wrong = expected.problems(k, got)
    if wrong:
        raise Failure(f"step {k + 1} of {expected.total}, {how}: {wrong[0]}" + (f" (and {len(wrong) - 1} more)" if len(wrong) > 1 else ""))


def press(session, key, times=1):
    from selenium.webdriver.common.action_chains import ActionChains

    actions = ActionChains(session)
    for _ in range(times):
        actions.send_keys(key)
    actions.perform()


def steps(folder, name, chromium, chromedriver):
    from selenium.webdriver.common.keys import Keys

    expected = Expected(load(folder, name))
    total = expected.total
    with browser(chromium, chromedriver, os.path.join(folder, f"{name}.html")) as session:
        session.get(address(folder, name))
        check_step(expected, 0, shown(session), "as the page opens")
        watched(session)
        # One more than the steps, to see that the last one stays.
        press(session, Keys.ARROW_RIGHT, total)
        seen = session.execute_script("return seen")
    if len(seen) != total:
        raise Failure(f"{total} presses of ArrowRight came up {len(seen)} times")
    for k in range(1, total):
        check_step(expected, k, seen[k - 1], f"after ArrowRight from step {k}")
    check_step(expected, total - 1, seen[-1], "after ArrowRight at the last step")


def controls(folder, name, chromium, chromedriver, passes, comparisons, exchanges, output):
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import Select

    recording = load(folder, name)
    expected = Expected(recording)
    total = expected.total
    with open(output, "rb") as file:
        lines = file.read().decode("cp852")
    start = next(s["tablica"] for s in recording["steps"] if s["tablica"] is not None)
    with browser(chromium, chromedriver, os.path.join(folder, f"{name}.html")) as session:
        session.get(address(folder, name))
        press(session, Keys.END)
        got = shown(session)
        check_step(expected, total - 1, got, "after End")
        wanted = {
            "counts": (f"przebiegi: {passes}, porównania: {comparisons}, zamiany: {exchanges}", "the counts given to the test"),
            "the array": ([str(v) for v in sorted(start)], "the recording's first tablica, sorted"),
            "the console": (lines, f"the program's output, {os.path.basename(output)}"),
            "the exit status": ("Po tym kroku program kończy działanie i zwraca kod zakończenia 0.", "status 0"),
        }
        seen = {"counts": got["counts"], "the array": [c["value"] for c in got["cells"]], "the console": got["console"], "the exit status": got["status"]}
        for what, (value, source) in wanted.items():
            if seen[what] != value:
                raise Failure(f"at the page's last step in the browser, {what} is {seen[what]!r}, expected {value!r} ({source})")
        press(session, Keys.HOME)
        check_step(expected, 0, shown(session), "after Home")

        # An address opens its step, and a reload keeps it; one out of range
        # opens the nearest end. Each query makes the address another page,
        # so that it is opened anew, not only scrolled to.
        opened = [("#krok=24", 24), (f"#krok={total}", total), ("#krok=2", 2), (f"#krok={total + 50}", total), ("#krok=0", 1), ("#krok=x", 1)]
        for query, (fragment, n) in enumerate(opened):
            session.get(address(folder, name, f"?{query}{fragment}"))
            check_step(expected, n - 1, shown(session), f"opened as {fragment}")
        session.get(address(folder, name, "?hash#krok=30"))
        session.execute_script("location.hash = '#krok=50'")
        waited(session, lambda s: shown(s)["position"] == f"krok 50 z {total}", "the page did not go to step 50 when the address changed to #krok=50")
        check_step(expected, 49, shown(session), "after the address changed to #krok=50")
        session.refresh()
        check_step(expected, 49, shown(session), "reloaded at #krok=50")

        slider = session.find_element("id", "slider")
        session.execute_script("arguments[0].focus()", slider)
        for key, n, how in [(Keys.ARROW_RIGHT, 51, "ArrowRight"), (Keys.ARROW_RIGHT, 52, "ArrowRight"), (Keys.ARROW_LEFT, 51, "ArrowLeft"), (Keys.END, total, "End"), (Keys.HOME, 1, "Home")]:
            slider.send_keys(key)
            check_step(expected, n - 1, shown(session), f"after {how} on the slider")

        buttons = {name: session.find_element("id", name) for name in ("first", "previous", "next", "last")}
        for button, n in [("next", 2), ("next", 3), ("previous", 2), ("last", total), ("previous", total - 1), ("first", 1)]:
            buttons[button].click()
            check_step(expected, n - 1, shown(session), f"after the button '{button}'")
        disabled = [b for b, element in buttons.items() if not element.is_enabled()]
        if disabled != ["first", "previous"]:
            raise Failure(f"at step 1 the disabled buttons are {disabled}, expected first and previous")

        # Playing goes on by itself and stops at the last step; pressed
        # again there, it starts from step 1, and a third press pauses it.
        session.get(address(folder, name, f"?play#krok={total - 3}"))
        Select(session.find_element("id", "speed")).select_by_value("100")
        play = session.find_element("id", "play")
        play.click()
        waited(session, lambda s: play.get_attribute("aria-pressed") == "false", f"playing from step {total - 3} did not stop by itself")
        check_step(expected, total - 1, shown(session), f"after playing from step {total - 3}")
        play.click()
        waited(session, lambda s: 3 <= int(shown(s)["slider"]) < total, "play pressed at the last step did not play from step 1")
        play.click()
        paused = shown(session)["position"]
        if play.get_attribute("aria-pressed") != "false":
            raise Failure("the play button does not pause when pressed while playing")
        time.sleep(0.3)
        if shown(session)["position"] != paused:
            raise Failure(f"the page went on from {paused} after the pause")


def quiet(folder, name, chromium, chromedriver):
    from selenium.webdriver.common.keys import Keys

    page = os.path.join(folder, f"{name}.html")
    size = os.path.getsize(page)
    if size > 100 * 1024:
        raise Failure(f"the page is {size} bytes, more than 100 KiB")
    with browser(chromium, chromedriver, page) as session:
        session.get_log("performance")
        session.get(address(folder, name))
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
            if message["method"] == "Network.requestWillBeSent" and not message["params"].get("documentURL", "").startswith("chrome"):
                asked.append(message["params"]["request"]["url"])
    if logged:
        raise Failure(console(logged))
    itself = "file://" + os.path.abspath(page)
    others = [url for url in asked if url.split("#")[0] != itself]
    if others:
        raise Failure(f"the page asked for {len(others)} resources besides itself, the first: {others[0][:120]}")
    if itself not in [url.split("#")[0] for url in asked]:
        raise Failure("the browser's performance log shows no request even for the page itself, so it cannot tell what the page loads")
    if policy is None:
        raise Failure("the page has no Content-Security-Policy meta element")
    directives = {d.split()[0]: d.split()[1:] for d in policy.split(";") if d.strip()}
    if directives.get("default-src") != ["'none'"]:
        raise Failure(f"the page's policy has default-src {directives.get('default-src')}, expected 'none'")
    for directive, sources in directives.items():
        allowed = [s for s in sources if s != "'none'" and not (directive in ("script-src", "style-src") and re.fullmatch(r"'sha256-[A-Za-z0-9+/]{43}='", s))]
        if allowed:
            raise Failure(f"the page's policy allows {' '.join(allowed)} in {directive}: only the hashes of its own script and style may be")


def markup(folder, name, chromium, chromedriver, text):
    from selenium.webdriver.common.keys import Keys

    recording = load(folder, name)
    expected = Expected(recording)
    holding = [line for line in recording["lines"] if text in line]
    if len(holding) != 1:
        raise Failure(f"the recorded source has {len(holding)} lines holding '{text}', expected one")
    with browser(chromium, chromedriver, os.path.join(folder, f"{name}.html")) as session:
        session.get(address(folder, name))
        press(session, Keys.END)
        got = shown(session)
        found = session.execute_script(
            """
            const lines = [...document.querySelectorAll('#code .line .text')].map((line) => line.textContent);
            return {lines, bold: document.querySelectorAll('b').length, scripts: document.querySelectorAll('script').length, ran: 'ran' in window};
            """
        )
        logged = session.get_log("browser")
    if found["bold"] or found["scripts"] != 2:
        raise Failure(f"the markup in the source became elements of the page: {found['bold']} b, {found['scripts']} scripts (the page has 2)")
    if found["ran"]:
        raise Failure("a script written in the source ran in the page")
    if logged:
        raise Failure(console(logged))
    if len(found["lines"]) != len(recording["lines"]):
        raise Failure(f"the page shows {len(found['lines'])} lines of the source, which has {len(recording['lines'])}")
    wrong = next((k for k, (a, b) in enumerate(zip(found["lines"], recording["lines"])) if a != b), None)
    if wrong is not None:
        raise Failure(f"the page shows line {wrong + 1} as {found['lines'][wrong]!r}, written {recording['lines'][wrong]!r}")
    check_step(expected, expected.total - 1, got, "after End")


MODES = {"steps": (steps, 0), "controls": (controls, 4), "quiet": (quiet, 0), "markup": (markup, 1)}


def main(args):
    if args[:1] == ["recorded"] and len(args) >= 3:
        recorded(args[1], args[2:])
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
        print(f"FAIL: Debian's Python ({sys.executable}) cannot import {failure.name}: apt-get install python3-selenium")
        sys.exit(1)
