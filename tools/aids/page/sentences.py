"""The page's sentence on each step, in Polish, made from the step's events
(see steps.py): first what the statement just run did, then, where one
ended, the pass, then what runs now. Each kind of event has one function
here. The live region says less (brief, below): what changed, in a few
words, with no code quoted and no step number, since a screen reader
reads it out at every step and the whole sentence stays on the screen."""

from .. import polish


def answer(e):
    left, right = e["values"]
    said = f"sprawdzono warunek w porównaniu nr {e['comparison']}: "
    if e["met"]:
        said += f"{left} jest większe od {right}, więc warunek jest spełniony"
        said += " i liczby zamienią się miejscami" if e["exchange"] else ""
    else:
        said += (
            f"{left} nie jest większe od {right}, więc warunek nie jest spełniony i liczby zostają na swoich miejscach"
        )
    if e.get("finished"):
        said += (
            f"; liczba w komórce tablica[{e['comparison_right']}] była już na swoim miejscu, "
            "więc to porównanie nie mogło niczego zmienić"
        )
    return said


def initialised(e):
    return "utworzono zmienną tablica z wartościami " + ", ".join(map(str, e["values"]))


def exchanged(e):
    i, j = e["positions"]
    a, b = e["values"]
    return f"zamieniono miejscami wartości tablica[{i}] i tablica[{j}]: w tablica[{i}] jest teraz {a}, a w tablica[{j}] — {b}"


def shown(value):
    """A value as C++ would write it: an array as its initialiser."""
    if isinstance(value, list):
        return "{" + ", ".join(map(shown, value)) + "}"
    if isinstance(value, bool):
        return polish.boolean(value)
    return str(value)


def cells(e):
    said = ", ".join(f"tablica[{i}] = {v}" for i, v in e["cells"])
    parts = [f"{v} jest teraz w tablicy {polish.times(e['times'][str(v)])}" for v in e["twice"]]
    parts += [
        f"{v} czeka w zmiennej {holder}" if holder else f"liczby {v} nie ma teraz w tablicy"
        for v, holder in e["waiting"]
    ]
    return said + (": " + ", a ".join(parts) if parts else "")


def finished(e):
    cell, v = e["cell"]
    (i, j), (a, b) = e["positions"], e["values"]
    return f"tablica[{cell}] = {v}: zamiana skończona, w tablica[{i}] jest teraz {a}, a w tablica[{j}] — {b}"


def created(e):
    return f"utworzono zmienną {e['name']} z wartością {shown(e['value'])}"


def assigned(e):
    said = f"{e['name']} = {shown(e['value'])}"
    return said + " (ta zmienna miała już tę wartość)" if e["again"] else said


def gone(e):
    return f"zmienna {e['name']} przestała istnieć, bo skończył się jej blok"


def fault(e):
    return f"Uwaga: {e['text']}."


def flag(e):
    if e["created"]:
        return f"utworzono zmienną czyKolejnyPrzebieg z wartością {polish.boolean(e['value'])}"
    said = f"ustawiono czyKolejnyPrzebieg na {polish.boolean(e['value'])}"
    return said + " (ta zmienna miała już tę wartość)" if e["again"] else said


def loop_ended(e):
    said = "pętla for się skończyła i licznik już nie istnieje"
    if "value" not in e:
        return said
    return f"licznik zwiększył się do {e['value']}; warunek {e['test']} nie jest spełniony, więc {said}"


def incremented(e):
    return f"licznik zwiększył się do {e['value']}"


def declared(e):
    return f"utworzono zmienną licznik z wartością {e['value']}"


def output(e):
    shown = [f"„{text}”" for text in e["lines"]]
    said = "w konsoli pojawił się napis " if len(shown) == 1 else "w konsoli pojawiły się napisy "
    return said + polish.listed(shown)


def while_test(e):
    if e["flag"]:
        return (
            f"sprawdzono warunek pętli while: czyKolejnyPrzebieg ma wartość true, więc zaczyna się przebieg {e['pass']}"
        )
    return "sprawdzono warunek pętli while: czyKolejnyPrzebieg ma wartość false, więc pętla while się skończyła"


def no_input(e):
    return "program nie czekał na ENTER, bo wejście było puste"


def buffered(e):
    said = f"tekst „{e['text']}”" if "text" in e else "tekst"
    if e.get("first"):
        return (
            f"{said} trafił do bufora std::cout, czyli do pamięci, w której program zbiera tekst, zanim wyśle go "
            "na ekran; w tym nagraniu pojawia się on w konsoli dopiero przy std::endl, które opróżnia bufor"
        )
    return f"{said} czeka w buforze std::cout"


def returned(e):
    return f"instrukcja return ustaliła wartość zwracaną przez funkcję main: {e['status']}"


def pass_ended(e):
    then = "więc będzie kolejny przebieg" if e["flag"] else "więc pętla while się skończy"
    said = (
        f"Koniec przebiegu {e['pass']}: {polish.made(e['exchanges'])}; "
        f"czyKolejnyPrzebieg ma wartość {polish.boolean(e['flag'])}, {then}."
    )
    if "values" in e:
        said += " Przebieg bez zamian oznacza, że każda para sąsiadów jest w dobrej kolejności: "
        said += " ≤ ".join(map(str, e["values"])) + "."
    if e["finished"]:
        place = in_place(e["finished"], e["size"])
        said += f" {place[0].upper()}{place[1:]}"
        if e["finished"] >= e["size"] and e["flag"]:
            said += (
                ", ale program jeszcze o tym nie wie: w tym przebiegu była zamiana, więc przejdzie tablicę "
                "jeszcze raz, żeby to sprawdzić"
            )
        said += "."
    return said


def end(e):
    meaning = "0 oznacza, że program zakończył się bez błędu" if e["status"] == 0 else "kod inny niż 0 oznacza błąd"
    return (
        f"Teraz funkcja main się kończy (wiersz {e['line']}), a program zwraca kod zakończenia {e['status']} "
        f"({meaning}). Razem: {work(e['totals'])}."
    )


def work(totals):
    """Passes, comparisons and exchanges, each with its noun."""
    passes, compared, exchanges = totals
    return f"{polish.passes(passes)}, {polish.comparisons(compared)}, {polish.exchanges(exchanges)}"


def stopped(e):
    return f"Tu nagranie się urywa: wiersz {e['line']} już się nie wykonał. Do tej pory: {work(e['totals'])}."


def compare(e):
    i, j = e["positions"]
    left, right = e["values"]
    return (
        f"Teraz porównanie nr {e['comparison']} (wiersz {e['line']}): czy tablica[{i}] > tablica[{j}], "
        f"czyli czy {left} > {right}?"
    )


def exchange(e):
    i, j = e["positions"]
    a, b = e["values"]
    return (
        f"Teraz (wiersz {e['line']}) zaczyna się zamiana liczb z komórek tablica[{i}] i tablica[{j}], czyli {a} i {b}."
    )


def wait(e):
    return (
        f"Teraz wykona się wiersz {e['line']}: wywołanie std::cin.get(), które czeka na naciśnięcie ENTER; "
        "podczas nagrywania wejście programu było puste, więc program od razu przejdzie dalej."
    )


def continues(e):
    return f"Teraz wykona się dalszy ciąg tej samej instrukcji, z wiersza {e['line']}."


def statement(e):
    first, last = e["lines"]
    if e["part"]:
        return (
            f"Teraz zacznie się wykonywać instrukcja z wierszy {first}–{last} (gdb zatrzymał się "
            f"w wierszu {e['line']}): {e['code']}"
        )
    where = f"wiersz {e['line']}" + (f" (instrukcja z wierszy {first}–{last})" if first != last else "")
    return f"Teraz wykona się {where}: {e['code']}"


def in_place(finished, size):
    """The cells at the end that are in their places, in words."""
    cells = polish.counted(finished, "komórka", "komórki", "komórek")
    if finished >= size:
        return f"wszystkie {cells} {'są' if polish.form(finished, 1, 2, 5) == 2 else 'jest'} już na swoich miejscach"
    if finished == 1:
        return "ostatnia komórka jest już na swoim miejscu"
    return f"ostatnie {cells} {'są' if polish.form(finished, 1, 2, 5) == 2 else 'jest'} już na swoich miejscach"


def for_header(e):
    if e["begins"]:
        return (
            f"Teraz zaczyna się pętla for (wiersz {e['line']}): najpierw wykona się {e['do']}, "
            f"a potem program sprawdzi warunek {e['test']}."
        )
    return f"Teraz (wiersz {e['line']}) pętla for wykona {e['do']} i sprawdzi warunek {e['test']}."


SAY = {
    "answer": answer,
    "initialised": initialised,
    "exchanged": exchanged,
    "finished": finished,
    "cells": cells,
    "created": created,
    "assigned": assigned,
    "gone": gone,
    "fault": fault,
    "stopped": stopped,
    "flag": flag,
    "loop-ended": loop_ended,
    "incremented": incremented,
    "declared": declared,
    "output": output,
    "while": while_test,
    "no-input": no_input,
    "buffered": buffered,
    "returned": returned,
    "pass-ended": pass_ended,
    "end": end,
    "compare": compare,
    "exchange": exchange,
    "wait": wait,
    "continues": continues,
    "for": for_header,
    "statement": statement,
}


def said(e):
    return SAY[e["event"]](e)


def note(number, total, facts):
    """The whole sentence on step number (from 1) of total, from its facts:
    past, the line run before and its events, or None at the first step;
    ended, a pass-ended event or None; faults, the faults found here; now,
    the event of what runs now."""
    if facts["past"] is None:
        parts = ["Program zaczyna wykonywać funkcję main."]
    elif not facts["past"]["events"]:
        parts = [f"Przed chwilą wykonał się wiersz {facts['past']['line']}."]
    else:
        done = "; ".join(said(e) for e in facts["past"]["events"])
        parts = [f"Przed chwilą (wiersz {facts['past']['line']}) {done}."]
    if facts["ended"] is not None:
        parts.append(said(facts["ended"]))
    parts += [said(e) for e in facts["faults"]]
    parts.append(said(facts["now"]))
    return f"Krok {number} z {total}. " + " ".join(parts)


def lines_out(n):
    """A count of new lines in the console, with the verb that goes with it."""
    if n == 1:
        return "w konsoli pojawił się nowy napis"
    return (
        f"w konsoli {polish.form(n, '', 'pojawiły', 'pojawiło')} się {polish.counted(n, 'napis', 'napisy', 'napisów')}"
    )


def asked(e):
    left, right = e["values"]
    return f"porównanie nr {e['comparison']}: czy {left} jest większe od {right}?"


def answered(e):
    left, right = e["values"]
    return f"{left} jest większe od {right}" if e["met"] else f"{left} nie jest większe od {right}, bez zamiany"


def placed(e):
    (i, j), (a, b) = e["positions"], e["values"]
    return f"po zamianie w komórce {i} jest {a}, a w komórce {j} — {b}"


def totals(e):
    passes, compared, exchanges = e["totals"]
    return (
        f"koniec programu, kod zakończenia {e['status']}; razem {polish.passes(passes)}, "
        f"{polish.comparisons(compared)} i {polish.exchanges(exchanges)}"
    )


# Each kind of event in a few words, or None for one that changes nothing
# shown.
SHORTLY = {
    "answer": answered,
    "compare": asked,
    "initialised": lambda e: "wartości w tablicy: " + ", ".join(map(str, e["values"])),
    "cells": lambda e: "; ".join(f"nowa wartość w tablica[{i}]: {v}" for i, v in e["cells"]),
    "finished": lambda e: "zamiana skończona",
    "created": lambda e: f"zmienna {e['name']} ma wartość {shown(e['value'])}",
    "assigned": lambda e: f"zmienna {e['name']} {'nadal ' if e['again'] else ''}ma wartość {shown(e['value'])}",
    "gone": lambda e: f"zmienna {e['name']} przestała istnieć",
    "fault": lambda e: f"uwaga: {e['text']}",
    "stopped": lambda e: "tu nagranie się urywa",
    "exchanged": placed,
    "flag": lambda e: f"zmienna czyKolejnyPrzebieg {'nadal ' if e['again'] else ''}ma wartość {polish.boolean(e['value'])}",
    "incremented": lambda e: f"zmienna licznik ma teraz wartość {e['value']}",
    "declared": lambda e: f"zmienna licznik ma wartość {e['value']}",
    "while": lambda e: f"początek przebiegu {e['pass']}" if e["flag"] else "koniec pętli while",
    "pass-ended": lambda e: f"koniec przebiegu {e['pass']}: {polish.made(e['exchanges'])}"
    + (f"; {in_place(e['finished'], e['size'])}" if e["finished"] else ""),
    "end": totals,
    "exchange": lambda e: f"teraz zamiana {e['values'][0]} i {e['values'][1]}",
    "loop-ended": lambda e: (
        "koniec pętli for" if "value" not in e else f"zmienna licznik doszła do {e['value']}, koniec pętli for"
    ),
    "output": lambda e: lines_out(len(e["lines"])),
    "no-input": lambda e: "program nie czekał na ENTER",
    "buffered": lambda e: None,
    "returned": lambda e: f"funkcja main zwraca {e['status']}",
    "wait": lambda e: f"teraz wiersz {e['line']}: czekanie na ENTER",
    "continues": lambda e: f"teraz wiersz {e['line']}, dalszy ciąg instrukcji",
    "for": lambda e: f"teraz wiersz {e['line']}, "
    + ("początek pętli for" if e["begins"] else "kolejne powtórzenie pętli for"),
    "statement": lambda e: f"teraz wiersz {e['line']}",
}


def shortly(e):
    return SHORTLY[e["event"]](e)


def brief(facts):
    """What the live region says at a step, from the same facts as note:
    a short sentence for each event that changed what is shown."""
    past = ["początek funkcji main"] if facts["past"] is None else [shortly(e) for e in facts["past"]["events"]]
    events = [facts["ended"], *facts["faults"], facts["now"]]
    told = [part for part in past + [shortly(e) for e in events if e] if part]
    return " ".join(part[0].upper() + part[1:] + ("" if part.endswith("?") else ".") for part in told)
