# Run by tools/trace inside gdb. Stops the program at every comparison of
# its sort, reads tablica, licznik and czyKolejnyPrzebieg there and just
# after, and writes what the program did, in UTF-8, to the file named by
# $trace_out. When it cannot, it writes why to that file and quits gdb with
# status 3.
import gdb


class Failure(Exception):
    pass


def statement_line(source, statement):
    """The number of the one line of source that holds statement, whatever
    the spacing of either."""
    with open(source, encoding="utf-8", errors="replace") as text:
        found = [n for n, line in enumerate(text, 1) if statement in "".join(line.split())]
    if len(found) != 1:
        raise Failure(f"'{statement}' is on {len(found)} lines of {source}, expected one")
    return found[0]


def running():
    return gdb.selected_inferior().pid != 0


def line():
    return gdb.selected_frame().find_sal().line


def read(name):
    return gdb.parse_and_eval(name)


def array():
    tablica = read("tablica")
    first, last = tablica.type.range()
    return [int(tablica[n]) for n in range(first, last + 1)]


def watch():
    """Runs the program to its end and gives its passes: each the array at
    its start and its comparisons (position, the two values, whether they
    were exchanged, the array after), and the last value of
    czyKolejnyPrzebieg read after a comparison."""
    main = gdb.lookup_global_symbol("main")
    if main is None or main.symtab is None:
        raise Failure("the program has no debug information for main: build it with -g")
    source = main.symtab.fullname()
    compare = statement_line(source, "if(tablica[licznik]")
    swap = statement_line(source, "std::swap(tablica[licznik]")
    gdb.Breakpoint(source=source, line=compare, internal=True)

    passes = []
    flag = None
    gdb.execute("run </dev/null >/dev/null", to_string=True)
    while running():
        if line() != compare:
            raise Failure(f"the program stopped at line {line()} of {source}, expected {compare}")
        position = int(read("licznik"))
        before = array()
        if position == 0:
            passes.append((before, []))
        elif not passes:
            raise Failure(f"the first comparison is at licznik = {position}, expected 0")
        # One step shows whether the comparison led to the exchange; a step
        # over the exchange shows what it did.
        gdb.execute("next", to_string=True)
        exchanged = line() == swap
        if exchanged:
            gdb.execute("next", to_string=True)
        else:
            flag = bool(read("czyKolejnyPrzebieg"))
        pair = before[position : position + 2]
        passes[-1][1].append((position, pair, exchanged, array()))
        if line() != compare:
            gdb.execute("continue", to_string=True)

    status = gdb.convenience_variable("_exitcode")
    if status is None or int(status) != 0:
        signal = gdb.convenience_variable("_exitsignal")
        ending = f"status {status}" if signal is None else f"signal {signal}"
        raise Failure(f"the program ended with {ending} under gdb")
    if not passes:
        raise Failure(f"the program never reached the comparison on line {compare} of {source}")
    if any(exchanged for _, _, exchanged, _ in passes[-1][1]):
        raise Failure(f"the program ended after pass {len(passes)}, which exchanged neighbours")
    return passes, flag


def report(passes, flag):
    comparisons = [c for _, pass_ in passes for c in pass_]
    numbers = [v for start, _ in passes for v in start] + [v for c in comparisons for v in c[3]]
    width = max(len(str(v)) for v in numbers)
    index_width = len(str(len(passes[0][0]) - 1))
    count_width = len(str(len(comparisons)))

    def neighbour(position, value):
        return f"[{str(position).rjust(index_width)}] {str(value).rjust(width)}"

    # Each row is a label and the array that follows it, lined up in one
    # column.
    rows = []
    number = 0
    for n, (start, pass_) in enumerate(passes, 1):
        rows.append((f"przebieg {n}:", start))
        for position, (left, right), exchanged, after in pass_:
            number += 1
            outcome = "zamiana" if exchanged else "bez zamiany"
            pair = f"{neighbour(position, left)} i {neighbour(position + 1, right)}"
            rows.append((f"  porównanie {number:>{count_width}}: {pair}  {outcome:<11}", after))
    ending = ("tablica posortowana:", comparisons[-1][3])
    label = max(len(text) for text, _ in rows + [ending])

    def line(text, values):
        return f"{text.ljust(label)}  " + " ".join(str(v).rjust(width) for v in values)

    exchanges = sum(1 for c in comparisons if c[2])
    lines = [line(*row) for row in rows] + [
        f"przebieg {len(passes)} bez zamiany, czyKolejnyPrzebieg = {str(flag).lower()}: koniec sortowania",
        line(*ending),
        f"przebiegi: {len(passes)}, porównania: {len(comparisons)}, zamiany: {exchanges}",
    ]
    return "".join(f"{text}\n" for text in lines)


out = gdb.convenience_variable("trace_out").string()
try:
    text, status = report(*watch()), 0
except (Failure, gdb.error) as failure:
    text, status = f"{failure}\n", 3
with open(out, "w", encoding="utf-8") as file:
    file.write(text)
gdb.execute(f"quit {status}")
