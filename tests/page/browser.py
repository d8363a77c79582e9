"""A headless Chromium under chromedriver, driven through Selenium, for the
page's tests; each failure is a Failure whose message names what the test
was doing."""

import contextlib
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

# The longest that one command of the browser may take. Under load,
# starting Chromium or loading a page takes seconds; a browser that hangs
# still ends well within the test's own time limit.
LIMIT = 60


class Failure(Exception):
    pass


class Doing:
    """What the test is doing now, for the message of a failure."""

    what = "starting the browser"


doing = Doing()


def step(what):
    """Says what the test does next, such as "pressing ArrowRight at step 5"."""
    doing.what = what


def covered(characters):
    """Fails unless the installed fonts have every character: Chromium with
    no font for a character draws nothing for it, while the DOM still reads
    right."""
    try:
        listed = subprocess.run(
            ["fc-list", "--format", "%{charset}\\n"], capture_output=True, text=True, timeout=10
        ).stdout
    except FileNotFoundError:
        raise Failure(
            "fc-list is not installed, so the page's fonts cannot be checked: apt-get install fontconfig"
        ) from None
    ranges = []
    for charset in listed.split():
        first, _, last = charset.partition("-")
        ranges.append((int(first, 16), int(last or first, 16)))
    missing = sorted({c for c in characters if c.isprintable() and not any(a <= ord(c) <= b for a, b in ranges)})
    if missing:
        shown = " ".join(f"{c} (U+{ord(c):04X})" for c in missing[:5])
        raise Failure(
            f"no installed font has {shown}, which the page shows, so Chromium would draw nothing: apt-get install fonts-dejavu-core"
        )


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
    from selenium.webdriver.remote.file_detector import UselessFileDetector
    from selenium.webdriver.remote.remote_connection import RemoteConnection

    with open(page, encoding="utf-8") as file:
        covered(set(file.read()))
    ctypes.CDLL(None, use_errno=True).prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    profile = tempfile.mkdtemp()
    try:
        driver_process, port = started(chromedriver)
    except Failure:
        shutil.rmtree(profile, ignore_errors=True)
        raise
    session = None
    try:
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        flags = [
            "--headless",
            "--disable-gpu",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            f"--user-data-dir={profile}",
            "--window-size=1000,800",
            # Nor does Chromium slow the timers of a page it deems hidden.
            "--disable-renderer-backgrounding",
            "--disable-background-timer-throttling",
            # Stepping through a run of over 100 steps both ways changes the
            # address more than the 200 times in 10 s after which Chromium
            # ignores a page's history.replaceState.
            "--disable-ipc-flooding-protection",
        ]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        # Generous limits: a machine under load may take seconds for one
        # command, and a hung browser still ends within the test's own.
        RemoteConnection.set_timeout(LIMIT)
        try:
            session = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
        except Exception as failure:
            raise Failure(f"Chromium ({chromium}) did not start under chromedriver: {said(failure)}") from None
        # A file typed into a file input is this machine's own: chromedriver
        # has no command to upload one.
        session.file_detector = UselessFileDetector()
        step("opening the page")
        session.set_page_load_timeout(LIMIT)
        session.set_script_timeout(LIMIT)
        yield session
    except WebDriverException as failure:
        raise Failure(f"the browser failed while {doing.what}: {said(failure)}") from None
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


def started(chromedriver):
    """chromedriver, started with --port=0 in a group of its own, and the
    port that it says it took. One that ends as it starts, as one may on a
    machine under load, is started again, twice at most."""
    for attempt in range(3):
        try:
            process = subprocess.Popen(
                [chromedriver, "--port=0"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True
            )
        except OSError as failure:
            raise Failure(f"chromedriver ({chromedriver}) cannot be run: {failure.strerror}") from None
        written = b""
        deadline = time.monotonic() + LIMIT
        while True:
            found = re.search(rb"started successfully on port (\d+)", written)
            if found:
                return process, int(found.group(1))
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([process.stdout], [], [], left)[0]:
                os.killpg(process.pid, signal.SIGKILL)
                raise Failure(f"chromedriver did not say within {LIMIT} s which port it listens on")
            more = os.read(process.stdout.fileno(), 4096)
            if not more:
                break
            written += more
        status = process.wait()
        process.stdout.close()
    said = (written.decode(errors="replace").strip().splitlines() or ["nothing"])[-1]
    raise Failure(f"chromedriver ended with status {status} before it listened, three times; it said: {said}")


def said(failure):
    """What a failure of Selenium or chromedriver says, on one line."""
    text = " ".join((getattr(failure, "msg", None) or str(failure)).split())
    return text[:300] or type(failure).__name__


def waited(session, condition, otherwise, seconds=20):
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.support.ui import WebDriverWait

    try:
        WebDriverWait(session, seconds, poll_frequency=0.02).until(condition)
    except TimeoutException:
        raise Failure(f"{otherwise} within {seconds} s") from None


def press(session, key, times=1):
    from selenium.webdriver.common.action_chains import ActionChains

    actions = ActionChains(session)
    for _ in range(times):
        actions.send_keys(key)
    actions.perform()


def devtools(session, command, parameters):
    """A command of Chromium's DevTools protocol, such as one that sets the
    window's size and scale, through chromedriver."""
    session.command_executor._commands["devtools"] = ("POST", "/session/$sessionId/goog/cdp/execute")
    return session.execute("devtools", {"cmd": command, "params": parameters})["value"]


def more(session):
    """Opens "Więcej" where the bar is one row, as a learner would to reach
    what it holds: the slider, playing and its speed, the runs, the
    questions' button and the jumps."""
    session.execute_script(
        "const more = document.getElementById('more-button');"
        " if (more.getClientRects().length && more.getAttribute('aria-expanded') === 'false') more.click();"
    )
