"""What the page shows at each step of a run, besides the variables
recorded: the statement, the counts so far, the pair compared and whether
it is exchanged yet, the cells that changed, what stands for a variable
with no value, the faults found there, and the facts that the step's
sentence tells.

The facts are events, each a dict whose "event" names its kind and whose
other keys hold the lines, positions and values it is about:
  past   what the statement run before did: {"line", "events"}, or None
         at the first step
  ended  the pass that ends here ("pass-ended"), or None
  now    what runs now: "end", "stopped", "compare", "exchange", "wait",
         "continues", "for" or "statement"
  faults the faults of the run found at this step ("fault"), a list
"""

import re
from collections import Counter

from .. import polish
from ..run import SORTS
from . import sentences

# What the page says of a variable with no value, by its state.
ABSENT = {
    "not-created": "jeszcze nie utworzona",
    "not-yet": "jeszcze bez wartości",
    "unborn": "jeszcze nie istnieje",
    "gone": "istnieje tylko w swoim bloku { }",
}


def past(run, k):
    """The events of the statement that ran between step k - 1 and step
    k."""
    before, step = run.steps[k - 1], run.steps[k]
    source = run.source
    events = []
    compared = run.comparison_at(k - 1)
    if compared is not None:
        answer = {
            "event": "answer",
            "comparison": compared.number,
            "values": compared.values,
            "met": compared.met,
            "exchange": compared.exchanged,
        }
        # A pair whose right cell is in its place already cannot change.
        finished = run.finished_at(k - 1)
        right = compared.left + 1
        if finished and right >= len(before["tablica"]) - finished and not compared.exchanged and not compared.wrong:
            answer.update(finished=True, comparison_right=right)
        events.append(answer)
    events += array_events(run, k)
    flag, was = step["czyKolejnyPrzebieg"], before["czyKolejnyPrzebieg"]
    if flag is not None and was is None:
        events.append({"event": "flag", "value": flag, "again": False, "created": True})
    elif flag is not None and flag != was:
        events.append({"event": "flag", "value": flag, "again": False, "created": False})
    elif flag is not None and source.sets_flag(before["line"]):
        events.append({"event": "flag", "value": flag, "again": True, "created": False})
    licznik, old = step["licznik"], before["licznik"]
    if licznik != old:
        if licznik is None:
            events.append({"event": "loop-ended", **loop_end(source, before)})
        elif old is not None and licznik == old + 1:
            events.append({"event": "incremented", "value": licznik})
        else:
            events.append({"event": "declared", "value": licznik})
    events += variable_events(source, before, step)
    new = run.recording["output"][before["written"] : step["written"]]
    if new:
        events.append({"event": "output", "lines": [text.rstrip() for text in new.rstrip("\n").split("\n")]})
    first = source.statement(before["line"])[0]
    if source.while_test(first) and was is not None:
        began = {"pass": run.counts(k)[0]} if was else {}
        events.append({"event": "while", "flag": was, **began})
    if source.reads_input(before["line"]):
        events.append({"event": "no-input"})
    if not events and source.writes_output(before["line"]):
        text = source.literal_output(before["line"], before["variables"])
        first = {"first": True} if k == run.first_buffered else {}
        events.append({"event": "buffered", **({} if text is None else {"text": text}), **first})
    if source.returns(before["line"]):
        events.append({"event": "returned", "status": run.recording["status"]})
    return {"line": before["line"], "events": events}


def loop_end(source, before):
    """How the for loop whose header ran last ended: licznik's last value
    and the test that it failed, where the loop counts up by licznik++."""
    parts = source.for_parts(before["line"])
    if parts is None or parts[2] not in ("licznik++", "++licznik") or before["licznik"] is None:
        return {}
    value = before["licznik"] + 1
    test = re.sub(r"\blicznik\b", str(value), parts[1])
    return {"value": value, "test": test}


def array_events(run, k):
    """What happened to tablica between step k - 1 and step k."""
    old, tablica = run.steps[k - 1]["tablica"], run.steps[k]["tablica"]
    if old is None and tablica is not None:
        return [{"event": "initialised", "values": tablica}]
    if tablica is None or tablica == old:
        return []
    done = run.exchange_done_at(k)
    cells = [[i, v] for i, (was, v) in enumerate(zip(old, tablica)) if was != v]
    if done is not None:
        i = done.left
        if len(cells) == 1:
            return [{"event": "finished", "cell": cells[0], "positions": [i, i + 1], "values": tablica[i : i + 2]}]
        return [{"event": "exchanged", "positions": [i, i + 1], "values": tablica[i : i + 2]}]
    if any(f.kind == "lost" for f in run.faults_at(k)):
        return [{"event": "cells", "cells": cells, "twice": [], "times": {}, "waiting": []}]
    # Against tablica at the comparison before, the numbers that are there
    # more often now, and those that are away, with where each waits.
    compared = [c for c in run.comparisons if c.step < k]
    start = Counter(compared[-1].before if compared else run.first)
    now = Counter(tablica)
    holders = {v: name for name, v in run.steps[k]["variables"].items() if name not in SORTS and isinstance(v, int)}
    twice = [v for v, n in sorted(now.items()) if n > start[v] and n > 1]
    waiting = [[v, holders.get(v)] for v in sorted(start - now)]
    times = {str(v): now[v] for v in twice}
    return [{"event": "cells", "cells": cells, "twice": twice, "times": times, "waiting": waiting}]


def variable_events(source, before, step):
    """What happened to the variables of main other than the sort's
    between the two steps: a statement that begins with the name assigns
    to it, where any other gives a variable its first value."""
    events = []
    was, now = before["variables"], step["variables"]
    for name in list(dict.fromkeys([*was, *now])):
        if name in SORTS:
            continue
        assigns = source.assigns(before["line"], name.lstrip("*"))
        if was.get(name) == now.get(name):
            if assigns and now.get(name) is not None:
                events.append({"event": "assigned", "name": name, "value": now[name], "again": True})
        elif now.get(name) is None:
            if name not in now and was.get(name) is not None:
                events.append({"event": "gone", "name": name})
        elif was.get(name) is None and not assigns:
            events.append({"event": "created", "name": name, "value": now[name]})
        else:
            events.append({"event": "assigned", "name": name, "value": now[name], "again": False})
    return events


def now(run, k):
    """The event of what runs at step k."""
    step = run.steps[k]
    line = step["line"]
    first, last = run.source.statement(line)
    compared = run.comparison_at(k)
    pair = run.pair_at(k)
    if k == len(run.steps) - 1:
        if run.stopped is not None:
            return {"event": "stopped", "line": line, "totals": list(run.counts(k))}
        return {"event": "end", "line": line, "status": run.recording["status"], "totals": list(run.counts(k))}
    if compared is not None:
        i = compared.left
        return {
            "event": "compare",
            "comparison": compared.number,
            "line": line,
            "positions": [i, i + 1],
            "values": compared.values,
        }
    if pair is not None and pair.exchanged and k == pair.step + 1:
        i = pair.left
        return {"event": "exchange", "line": line, "positions": [i, i + 1], "values": pair.values}
    if run.source.reads_input(line):
        return {"event": "wait", "line": line}
    if first != last and k > 0 and run.source.statement(run.steps[k - 1]["line"]) == (first, last):
        return {"event": "continues", "line": line}
    parts = run.source.for_parts(line)
    if parts is not None:
        begins = step["licznik"] is None
        return {
            "event": "for",
            "line": line,
            "begins": begins,
            "do": parts[0] if begins else parts[2],
            "test": parts[1],
        }
    # gdb stops again within a statement over several lines.
    part = first != last and run.source.statement(run.steps[k + 1]["line"]) == (first, last)
    return {
        "event": "statement",
        "line": line,
        "lines": [first, last],
        "code": run.source.text(first, last),
        "part": part,
    }


def facts(run, k):
    ending = run.pass_ending_at(k)
    ended = None
    if ending is not None:
        ended = {
            "event": "pass-ended",
            "pass": ending.number,
            "exchanges": ending.exchanges,
            "flag": run.steps[k]["czyKolejnyPrzebieg"],
            "finished": ending.finished,
            "size": len(run.steps[k]["tablica"]),
        }
        # A pass with no exchange found every pair of neighbours in order.
        if not ending.exchanges and not any(c.wrong for c in ending.comparisons):
            ended["values"] = run.steps[k]["tablica"]
    faults = [{"event": "fault", "kind": f.kind, "text": polish.fault(f)} for f in run.faults_at(k)]
    return {"past": past(run, k) if k else None, "ended": ended, "now": now(run, k), "faults": faults}


def names(run):
    """The variables of main besides tablica, in the order first seen, each
    with the step at which it is first in scope."""
    seen = {}
    for k, step in enumerate(run.steps):
        for name in step["variables"]:
            seen.setdefault(name, k)
    return {name: k for name, k in seen.items() if name != "tablica"}


def absent(run, k, seen):
    """Why each variable that has no value at step k has none, as a key of
    ABSENT; seen gives the step at which each is first in scope."""
    said = {}
    for name in ["tablica", *seen]:
        if run.steps[k]["variables"].get(name) is not None:
            continue
        if name in run.steps[k]["variables"]:
            said[name] = "not-yet" if assigned_later(run, k, name) else "not-created"
        elif seen.get(name, k) < k:
            said[name] = "gone"
        else:
            said[name] = "unborn"
    return said


def assigned_later(run, k, name):
    """Whether the variable, in scope with no value at step k, gets its
    first value from a statement that assigns to it: it was declared with
    none. Otherwise its declaration has not run yet."""
    for j in range(k + 1, len(run.steps)):
        if name not in run.steps[j]["variables"]:
            return False
        if run.steps[j]["variables"][name] is not None:
            return run.source.assigns(run.steps[j - 1]["line"], name.lstrip("*"))
    return False


def fault_line(run, f):
    """The line of the code that a fault is about, or None."""
    if f.kind == "lost":
        return run.steps[f.step - 1]["line"]
    if f.kind == "outside":
        return f.facts["line"]
    if f.kind == "endless":
        return f.facts["flag"]
    return None


def shown(run):
    """Each step as the page's data holds it, with the facts its sentence
    tells: a list of (data, facts)."""
    total = len(run.steps)
    listed = names(run)
    made = []
    for k, step in enumerate(run.steps):
        first, last = run.source.statement(step["line"])
        tablica = step["tablica"]
        changed = []
        if k and tablica is not None:
            old = run.steps[k - 1]["tablica"]
            changed = [i for i, v in enumerate(tablica) if old is None or old[i] != v]
        pair = run.pair_at(k)
        told = facts(run, k)
        data = {
            "line": step["line"],
            "first": first,
            "last": last,
            "tablica": tablica,
            "variables": {name: step["variables"].get(name) for name in listed},
            "absent": absent(run, k, listed),
            "written": step["written"],
            "counts": list(run.counts(k)),
            "pair": None if pair is None else {"left": pair.left, "exchanged": pair.exchanged and k >= pair.done},
            "changed": changed,
            "finished": run.finished_at(k),
            "faults": [{"text": polish.fault(f), "line": fault_line(run, f)} for f in run.faults_at(k)],
            "note": sentences.note(k + 1, total, told),
            "brief": sentences.brief(told),
        }
        made.append((data, told))
    return made


def questions(run):
    """What the page asks in its questions' mode, each at the step before
    the one that shows the answer, with the answer from the recording and
    its reason: at the start of each pass how tablica will look after it,
    at each comparison whether the two will be exchanged, and before each
    pass ends whether there will be another."""
    asked = []
    for p in run.passes:
        if p.ends is None:
            continue
        after = run.steps[p.ends]["tablica"]
        asked.append(
            {
                "step": p.begins,
                "kind": "array",
                "ask": "Jak będzie wyglądać tablica po tym przebiegu?",
                "answer": after,
                "reason": "po tym przebiegu tablica wygląda tak: " + " ".join(map(str, after)),
            }
        )
        for c in p.comparisons:
            left, right = c.values
            i = c.left
            asked.append(
                {
                    "step": c.step,
                    "kind": "yes-no",
                    "ask": f"Czy tablica[{i}] i tablica[{i + 1}] zamienią się miejscami?",
                    "answer": c.exchanged,
                    "reason": f"Tak: {left} > {right}" if c.exchanged else f"Nie: {left} nie jest większe od {right}",
                }
            )
        flag = run.steps[p.ends]["czyKolejnyPrzebieg"]
        asked.append(
            {
                "step": p.ends - 1,
                "kind": "yes-no",
                "ask": "Czy będzie kolejny przebieg?",
                "answer": flag,
                "reason": (
                    f"Tak: w tym przebiegu {polish.form(p.exchanges, 'była', 'były', 'było')} "
                    f"{polish.exchanges(p.exchanges)}, więc czyKolejnyPrzebieg ma wartość true"
                    if flag
                    else "Nie: w tym przebiegu nie było żadnej zamiany, więc czyKolejnyPrzebieg ma wartość false"
                ),
            }
        )
    return sorted(asked, key=lambda q: q["step"])
