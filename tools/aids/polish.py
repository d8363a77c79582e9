"""Polish for the views: the noun form that goes with a number, lists, and
the line that counts the sort's work."""


def form(n, one, few, many):
    """The Polish form that goes with the number n: 1 zamiana, 2-4 zamiany
    (but 12-14 zamian), 5 zamian."""
    if n == 1:
        return one
    if 2 <= n % 10 <= 4 and not 12 <= n % 100 <= 14:
        return few
    return many


def counted(n, one, few, many):
    """n with the noun form that goes with it."""
    return f"{n} {form(n, one, few, many)}"


def passes(n):
    return counted(n, "przebieg", "przebiegi", "przebiegów")


def comparisons(n):
    return counted(n, "porównanie", "porównania", "porównań")


def exchanges(n):
    return counted(n, "zamiana", "zamiany", "zamian")


def steps(n):
    return counted(n, "krok", "kroki", "kroków")


def made(n):
    """What a pass made: its exchanges, or none."""
    return exchanges(n) if n else "bez zamian"


def outcome(exchanged, wrong=False):
    """What one comparison did: wrong, where tablica changed otherwise."""
    if wrong:
        return "zła zamiana"
    return "zamiana" if exchanged else "bez zamiany"


def listed(texts):
    """A list: a, b i c."""
    return texts[0] if len(texts) == 1 else ", ".join(texts[:-1]) + " i " + texts[-1]


def closing(passes, compared, exchanged):
    """The counts line, as the trace ends and the page counts."""
    return f"przebiegi: {passes}, porównania: {compared}, zamiany: {exchanged}"


def boolean(value):
    """A bool as C++ writes it."""
    return str(value).lower()


def times(n):
    """How many times: dwa razy, pięć razy."""
    return {1: "raz", 2: "dwa razy", 3: "trzy razy", 4: "cztery razy"}.get(n, f"{n} razy")


def fault(f):
    """A fault of the run (run.Fault) in words."""
    facts = f.facts
    if f.kind == "lost":
        missing = sorted(set(facts["missing"]))
        said = []
        if missing:
            numbers = listed([str(v) for v in missing])
            said.append(
                f"liczba {numbers} zniknęła z tablicy" if len(missing) == 1 else f"liczby {numbers} zniknęły z tablicy"
            )
        came = [v for v in facts["extra"] if v not in facts["counts"] or facts["counts"][v] == 1]
        twice = [v for v in facts["extra"] if v not in came]
        # "w niej" points back to "z tablicy" only where that came first.
        where = "w niej" if said else "w tablicy"
        for v in twice:
            said.append(f"{v} jest {where} {times(facts['counts'][v])}")
        if came:
            numbers = listed([str(v) for v in came])
            said.append(
                f"pojawiła się {where} liczba {numbers}" if len(came) == 1 else f"pojawiły się {where} liczby {numbers}"
            )
        return said[0] + "".join(f", a {part}" for part in said[1:2]) + "".join(f" i {part}" for part in said[2:])
    if f.kind == "unsorted":
        i, (a, b) = facts["left"], facts["values"]
        return f"tablica nie jest posortowana: {a} > {b} w tablica[{i}] i tablica[{i + 1}]"
    if f.kind == "outside":
        name, last = facts["name"], facts["size"] - 1
        return (
            f"instrukcja z wiersza {facts['line']} sięgnęłaby po komórkę {name}[{facts['index']}], której nie ma: "
            f"{name} ma tylko komórki od {name}[0] do {name}[{last}], więc nagranie zatrzymano tuż przed tą instrukcją"
        )
    said = f"sortowanie nie kończy się: po {facts['steps']} krokach program nadal działa"
    if facts["flag"] is None:
        return said
    said += (
        f", bo zmienna czyKolejnyPrzebieg ma wartość true; ostatni raz wartość true nadał jej wiersz {facts['flag']} "
        f"({facts['code']})"
    )
    return said + (", a żaden wiersz programu nie ustawia jej na false" if facts["never_false"] else "")


def faults(run):
    """Every fault of the run in one line, each with its step, or ""."""
    return "; ".join(f"krok {f.step + 1}: {fault(f)}" for f in run.faults)
