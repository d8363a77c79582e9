"""Checks the page's data, as the page file holds it, against the run's
recording, in plain Python: at each step the line and the statement
highlighted, the values, the variables shown, the counts, the pair and
the cells marked, and the facts that its sentence tells, with the numbers
it names. The expected values come from the recording; the counts from
the model of the run, which its own tests check."""

import json
import re

from aids.page import sentences, steps
from aids.run import Run


class Failure(Exception):
    pass


def page_data(page, name=None):
    """The data that the page file holds for its script, of the run of that
    name or of the first, each step a dict, as the page's script makes it:
    the source's every line, the variables by name, the pair as
    {"left", "exchanged"}, and the words for no value."""
    with open(page, encoding="utf-8") as file:
        found = re.search(r'<script type="application/json" id="recording">(.*?)</script>', file.read(), re.S)
    if found is None:
        raise Failure(f"{page} holds no data element for its script")
    held = json.loads(found.group(1))
    runs = held["runs"]
    run = next((one for one in runs if name in (None, one["name"])), None)
    if run is None:
        raise Failure(f"{page} holds no run named {name!r}, only {[one['name'] for one in runs]}")
    first = runs[0]["lines"]
    lines = (
        [line for line in first]
        if run is runs[0]
        else [run["lines"].get(str(n + 1), first[n] if n < len(first) else None) for n in range(run["count"])]
    )
    columns = run["steps"]
    rows = [{key: columns[key][k] for key in columns} for k in range(len(columns["line"]))]
    for row in rows:
        row["variables"] = dict(zip(run["names"], row["variables"]))
        row["pair"] = None if row["pair"] is None else {"left": row["pair"][0], "exchanged": row["pair"][1]}
    return dict(run, lines=lines, steps=rows, absent=held["absent"], runs=[one["name"] for one in runs])


def check(page, recording, name=None):
    """Fails at the first step whose data is not true of the recording: of
    the run of that name, or of the first."""
    data = page_data(page, name)
    run = Run(recording)
    if len(data["steps"]) != len(run.steps):
        raise Failure(f"the page has {len(data['steps'])} steps, the recording {len(run.steps)}")
    if data["output"] != recording["output"] or data["status"] != recording["status"]:
        raise Failure("the page's output or exit status is not the recording's")
    made = len(run.steps) - (run.stopped is not None)
    compared = [k for k in range(made) if run.steps[k]["line"] == run.source.comparison()]
    if data["comparisons"] != compared:
        raise Failure(f"the page jumps to comparisons at steps {data['comparisons']}, recorded at {compared}")
    if data["passes"] != [p.begins for p in run.passes]:
        raise Failure(
            f"the page jumps to passes at steps {data['passes']}, the model has {[p.begins for p in run.passes]}"
        )
    wrong = questions(run, data["questions"])
    if wrong:
        raise Failure(f"in the page's questions: {wrong[0]}")
    told = steps.shown(run)
    names = [name for name in run.steps[0]["variables"] if name != "tablica"]
    for step in run.steps:
        names += [name for name in step["variables"] if name != "tablica" and name not in names]
    for k, shown in enumerate(data["steps"]):
        wrong = (
            values(run, k, shown, names)
            + marks(run, k, shown)
            + facts(run, k, told[k][1], shown["note"], shown["brief"])
        )
        if wrong:
            more = f" (and {len(wrong) - 1} more)" if len(wrong) > 1 else ""
            raise Failure(f"in the page's data, step {k + 1} of {len(run.steps)}: {wrong[0]}{more}")


def questions(run, asked):
    """Each question's answer is what the recording shows at the step after
    it: the exchange or not of the pair compared, the flag at the while
    loop's next test, tablica once the pass has ended."""
    wrong = []
    for q in asked:
        k = q["step"]
        if q["kind"] == "array":
            p = next((p for p in run.passes if p.begins == k), None)
            if p is None or q["answer"] != run.steps[p.ends]["tablica"]:
                wrong.append(
                    f"the question at step {k + 1} is not asked at a pass's start, or its answer {q['answer']} is wrong"
                )
        elif q["ask"].startswith("Czy tablica"):
            c = run.comparison_at(k)
            if c is None or q["answer"] != (run.steps[c.done or k]["tablica"] != c.before):
                wrong.append(f"the question at step {k + 1} is not asked at a comparison, or its answer is wrong")
        else:
            test = next((j for j in range(k + 1, len(run.steps)) if run.source.while_test(run.steps[j]["line"])), None)
            if test is None or q["answer"] != run.steps[test]["czyKolejnyPrzebieg"]:
                wrong.append(f"the question at step {k + 1} whether a pass follows is answered {q['answer']}, wrongly")
    return wrong


def values(run, k, shown, names):
    """The line, the output and every variable of main recorded, in the
    order first seen, and which of them have no value."""
    step = run.steps[k]
    wrong = [
        f"{key} is {shown[key]!r}, recorded {step[key]!r}"
        for key in ("line", "written", "tablica")
        if shown[key] != step[key]
    ]
    recorded = {name: step["variables"].get(name) for name in names}
    if list(shown["variables"].items()) != list(recorded.items()):
        wrong.append(f"the variables are {shown['variables']}, recorded {recorded}")
    if not shown["first"] <= step["line"] <= shown["last"]:
        wrong.append(
            f"the statement highlighted, lines {shown['first']}-{shown['last']}, does not hold line {step['line']}"
        )
    wrong += highlight(run.source, step["line"], shown["first"], shown["last"])
    unset = {name for name in ["tablica", *names] if step["variables"].get(name) is None}
    if set(shown["absent"]) != unset:
        wrong.append(f"the page says that {sorted(shown['absent'])} have no value, recorded {sorted(unset)}")
    counts = list(run.counts(k))
    if shown["counts"] != counts:
        wrong.append(f"the counts are {shown['counts']!r}, expected {counts!r} (the model of the recorded run)")
    return wrong


def highlight(source, line, first, last):
    """A stop within a statement over several lines highlights all of it;
    else no other line of the highlight is blank or a statement of its
    own."""
    whole = source.statement(line)
    if whole[0] != whole[1]:
        return (
            []
            if (first, last) == whole
            else [f"lines {first}-{last} are highlighted, expected the statement's {whole[0]}-{whole[1]}"]
        )
    other = [n for n in range(first, last + 1) if n != line and (not source.code(n) or source.code(n).endswith(";"))]
    return (
        [f"lines {first}-{last} are highlighted, with line {other[0]}, which is blank or ends a statement of its own"]
        if other
        else []
    )


def marks(run, k, shown):
    """The pair marked while licznik points at a comparison's pair, and
    the cells that changed since the step before."""
    step = run.steps[k]
    wrong = []
    pair = shown["pair"]
    # The statement at the last stop of a recording stopped early never ran.
    cut = run.stopped is not None and k == len(run.steps) - 1
    if step["line"] == run.source.comparison() and not cut and (pair is None or pair["left"] != step["licznik"]):
        wrong.append(
            f"at the comparison of tablica[{step['licznik']}] and tablica[{step['licznik'] + 1}] the pair marked is {pair}"
        )
    if pair is not None and pair["left"] != step["licznik"]:
        wrong.append(f"the pair marked starts at {pair['left']}, and licznik is {step['licznik']}")
    old = run.steps[k - 1]["tablica"] if k else None
    tablica = step["tablica"]
    changed = [] if not k or tablica is None else [i for i, v in enumerate(tablica) if old is None or old[i] != v]
    later = [s["tablica"][len(s["tablica"]) - shown["finished"] :] for s in run.steps[k:] if shown["finished"]]
    if any(cells != later[0] for cells in later):
        wrong.append(f"{shown['finished']} cells are marked in their places, and later steps change them")
    if shown["finished"] != run.finished_at(k):
        wrong.append(
            f"{shown['finished']} cells are marked in their places, the model of the run has {run.finished_at(k)}"
        )
    if shown["changed"] != changed:
        wrong.append(f"the cells marked changed are {shown['changed']}, and those that changed are {changed}")
    return wrong


def facts(run, k, told, note, brief):
    """The events that the sentence tells are true of the recording, the
    events that must be told are there, and the sentence names their
    numbers."""
    step, before = run.steps[k], run.steps[k - 1] if k else None
    events = ([] if told["past"] is None else told["past"]["events"]) + told["faults"]
    events += [e for e in (told["ended"], told["now"]) if e]
    kinds = [e["event"] for e in events]
    wrong = [w for e in events for w in true(run, k, e)]
    must = []
    if before is not None and before["line"] == run.source.comparison():
        must.append(("the answer to the comparison", {"answer"}))
    if before is not None and before["tablica"] != step["tablica"]:
        must.append(("the change of tablica", {"initialised", "exchanged", "finished", "cells"}))
    for f in run.faults_at(k):
        must.append((f"the fault ({f.kind})", {"fault"}))
    if before is not None and step["written"] > before["written"]:
        must.append(("the output", {"output"}))
    if k == len(run.steps) - 1:
        must.append(("the end", {"stopped" if run.stopped else "end"}))
    elif step["line"] == run.source.comparison():
        must.append(("the comparison", {"compare"}))
    wrong += [f"the sentence does not tell {what}: {note!r}" for what, kind in must if not kind & set(kinds)]
    if note != sentences.note(k + 1, len(run.steps), told):
        wrong.append(f"the sentence {note!r} is not made of the step's facts")
    if brief != sentences.brief(told):
        wrong.append(f"the brief {brief!r} is not made of the step's facts")
    named = {int(n) for n in re.findall(r"-?\d+", note)}
    for e in events:
        missing = [n for n in numbers(e) if n not in named]
        if missing:
            wrong.append(f"the sentence does not name {missing[0]}, of its {e['event']} event: {note!r}")
    if told["past"] is not None and told["past"]["line"] != before["line"]:
        wrong.append(f"the sentence says line {told['past']['line']} ran, recorded {before['line']}")
    return wrong


def numbers(e):
    """The whole numbers that the event holds, which its sentence names; a
    pass that made no exchange is told without a number, and the cells in
    their places in words."""
    found = []
    for key, value in e.items():
        if key in ("finished", "size"):
            continue
        for v in value if isinstance(value, list) else [value]:
            if isinstance(v, int) and not isinstance(v, bool) and not (key == "exchanges" and v == 0):
                found.append(v)
    return found


def true(run, k, e):
    """What in the event e, told at step k, is not so in the recording."""
    step, before = run.steps[k], run.steps[k - 1] if k else None
    kind = e["event"]
    at = before if kind == "answer" else step
    wrong = []
    if kind == "exchange":
        pair = run.pair_at(k)
        if pair is None or k != pair.step + 1 or e["values"] != pair.values:
            wrong.append(f"its exchange event {e} is not the start of the exchange of a pair compared")
    elif kind in ("answer", "compare"):
        i = at["licznik"]
        made = sum(s["line"] == run.source.comparison() for s in run.steps[: (k if kind == "answer" else k + 1)])
        if at["line"] != run.source.comparison() or e["values"] != at["tablica"][i : i + 2] or e["comparison"] != made:
            wrong.append(f"its {kind} event {e} is not comparison {made}, of {at['tablica']} at licznik {i}")
        if kind == "answer" and e["met"] != run.comparison_at(k - 1).met:
            left, right = e["values"]
            said, so = ("met", "it is not") if e["met"] else ("not met", "it is")
            wrong.append(
                f"it tells that the condition {left} > {right} of comparison {e['comparison']} is {said}, and {so}"
            )
    elif kind == "exchanged":
        i, j = e["positions"]
        if j != i + 1 or e["values"] != step["tablica"][i : j + 1]:
            wrong.append(f"its {kind} event {e} is not of neighbours as tablica holds them, {step['tablica']}")
    elif kind == "finished" and (
        e["values"] != step["tablica"][e["positions"][0] : e["positions"][1] + 1]
        or run.exchange_done_at(k) is None
        or step["tablica"][e["cell"][0]] != e["cell"][1]
    ):
        wrong.append(f"its {kind} event {e} is not the last cell of an exchange as tablica holds it, {step['tablica']}")
    elif kind == "cells":
        changed = [[i, v] for i, (old, v) in enumerate(zip(before["tablica"], step["tablica"])) if old != v]
        held = {v: name for name, v in step["variables"].items() if name not in steps.SORTS}
        if e["cells"] != changed or any(held.get(v) != name for v, name in e["waiting"]):
            wrong.append(f"its {kind} event {e} is not the cells that changed, {changed}, or where values wait, {held}")
        if any(e["times"][str(v)] != step["tablica"].count(v) for v in e["twice"]):
            wrong.append(f"its {kind} event {e} does not count the numbers in tablica, {step['tablica']}")
    elif kind in ("created", "assigned") and e["value"] != step["variables"].get(e["name"]):
        wrong.append(f"its {kind} event {e} does not hold {e['name']}, {step['variables'].get(e['name'])!r}")
    elif kind == "gone" and (e["name"] in step["variables"] or before["variables"].get(e["name"]) is None):
        wrong.append(f"it says {e['name']} went out of scope, and it did not")
    elif kind == "fault" and e["kind"] not in [f.kind for f in run.faults_at(k)]:
        wrong.append(f"its fault event {e} is not a fault of the run found there, {run.faults_at(k)}")
    elif kind == "stopped" and (k != len(run.steps) - 1 or not run.stopped or e["totals"] != list(run.totals())):
        wrong.append(f"its stopped event {e} is not where the recording stopped, with {run.totals()}")
    elif kind == "initialised" and e["values"] != step["tablica"]:
        wrong.append(f"its {kind} event {e} does not hold tablica, {step['tablica']}")
    elif kind in ("flag", "pass-ended") and e["value" if kind == "flag" else "flag"] != step["czyKolejnyPrzebieg"]:
        wrong.append(f"its {kind} event {e} does not hold czyKolejnyPrzebieg, {step['czyKolejnyPrzebieg']}")
    elif kind in ("incremented", "declared") and e["value"] != step["licznik"]:
        wrong.append(f"its {kind} event {e} does not hold licznik, {step['licznik']}")
    elif kind == "loop-ended" and (step["licznik"] is not None or before["licznik"] is None):
        wrong.append("it says a loop ended, and licznik did not go out of scope")
    elif kind == "output":
        new = run.recording["output"][before["written"] : step["written"]]
        if "\n".join(e["lines"]) != "\n".join(t.rstrip() for t in new.rstrip("\n").split("\n")):
            wrong.append(f"its output event {e} is not what the program wrote then, {new!r}")
    elif kind == "while" and (not run.source.while_test(before["line"]) or e["flag"] != before["czyKolejnyPrzebieg"]):
        wrong.append(f"its while event {e} is not the while loop's test as it ran, {before}")
    elif kind == "end" and (
        k != len(run.steps) - 1 or e["totals"] != list(run.totals()) or e["status"] != run.recording["status"]
    ):
        wrong.append(f"its end event {e} is not the run's end, {run.totals()} and status {run.recording['status']}")
    if "line" in e and e["line"] != step["line"]:
        wrong.append(f"its {kind} event names line {e['line']}, and the step is at line {step['line']}")
    return wrong
