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


def outcome(exchanged):
    """What one comparison did."""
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
