"""What the page shows at each step of a run, besides the variables
recorded: the statement, the counts so far, the pair compared and whether
it is exchanged yet, the cells that changed, what stands for a variable
with no value, and the facts that the step's sentence tells.

The facts are events, each a dict whose "event" names its kind and whose
other keys hold the lines, positions and values it is about:
  past   what the statement run before did: {"line", "events"}, or None
         at the first step
  ended  the pass that ends here ("pass-ended"), or None
  now    what runs now: "end", "compare", "exchange", "wait",
         "continues" or "statement"
"""

from .. import polish
from . import sentences

NOT_YET = "jeszcze bez wartości"
GONE = "nie istnieje (poza pętlą for)"


def past(run, k):
    """The events of the statement that ran between step k - 1 and step
    k."""
    before, step = run.steps[k - 1], run.steps[k]
    source = run.source
    events = []
    compared = run.comparison_at(k - 1)
    if compared is not None:
        events.append(
            {"event": "answer", "comparison": compared.number, "values": compared.values, "met": compared.exchanged}
        )
    events += array_events(run, k)
    flag, was = step["czyKolejnyPrzebieg"], before["czyKolejnyPrzebieg"]
    if flag is not None and flag != was:
        events.append({"event": "flag", "value": flag, "again": False})
    elif flag is not None and source.sets_flag(before["line"]):
        events.append({"event": "flag", "value": flag, "again": True})
    licznik, old = step["licznik"], before["licznik"]
    if licznik != old:
        if licznik is None:
            events.append({"event": "loop-ended"})
        elif old is not None and licznik == old + 1:
            events.append({"event": "incremented", "value": licznik})
        else:
            events.append({"event": "declared", "value": licznik})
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
        events.append({"event": "buffered"})
    if source.returns(before["line"]):
        events.append({"event": "returned", "status": run.recording["status"]})
    return {"line": before["line"], "events": events}


def array_events(run, k):
    """What happened to tablica between step k - 1 and step k."""
    old, tablica = run.steps[k - 1]["tablica"], run.steps[k]["tablica"]
    if old is None and tablica is not None:
        return [{"event": "initialised", "values": tablica}]
    done = run.exchange_done_at(k)
    if done is not None:
        i = done.left
        return [{"event": "exchanged", "positions": [i, i + 1], "values": tablica[i : i + 2]}]
    if tablica != old:
        return [{"event": "changed", "values": tablica}]
    return []


def now(run, k):
    """The event of what runs at step k."""
    step = run.steps[k]
    line = step["line"]
    first, last = run.source.statement(line)
    compared = run.comparison_at(k)
    pair = run.pair_at(k)
    if k == len(run.steps) - 1:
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
    if pair is not None and pair.exchanged and k < pair.done:
        i = pair.left
        return {"event": "exchange", "line": line, "positions": [i, i + 1], "values": step["tablica"][i : i + 2]}
    if run.source.reads_input(line):
        return {"event": "wait", "line": line}
    if first != last and k > 0 and run.source.statement(run.steps[k - 1]["line"]) == (first, last):
        return {"event": "continues", "line": line}
    return {"event": "statement", "line": line, "lines": [first, last], "code": run.source.text(first, last)}


def facts(run, k):
    ending = run.pass_ending_at(k)
    ended = None
    if ending is not None:
        ended = {
            "event": "pass-ended",
            "pass": ending.number,
            "exchanges": ending.exchanges,
            "flag": run.steps[k]["czyKolejnyPrzebieg"],
        }
    return {"past": past(run, k) if k else None, "ended": ended, "now": now(run, k)}


def absent(run, k, loops):
    """What the page says in place of each variable that has no value at
    step k."""
    step = run.steps[k]
    said = {}
    if step["tablica"] is None:
        said["tablica"] = NOT_YET
    if step["czyKolejnyPrzebieg"] is None:
        said["czyKolejnyPrzebieg"] = NOT_YET
    if step["licznik"] is None:
        said["licznik"] = NOT_YET if step["line"] in loops else GONE
    return said


def shown(run):
    """Each step as the page's data holds it, with the facts its sentence
    tells: a list of (data, facts)."""
    loops = run.source.loops()
    total = len(run.steps)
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
            "licznik": step["licznik"],
            "czyKolejnyPrzebieg": step["czyKolejnyPrzebieg"],
            "absent": absent(run, k, loops),
            "written": step["written"],
            "counts": polish.closing(*run.counts(k)),
            "pair": None if pair is None else {"left": pair.left, "exchanged": pair.exchanged and k >= pair.done},
            "changed": changed,
            "note": sentences.note(k + 1, total, told),
            "brief": sentences.brief(told),
        }
        made.append((data, told))
    return made
