"""The recording, made inside gdb: one run of a debug build of main.cpp,
stopped before every statement that main executes, stepping over library
code. At each stop it notes the line, tablica, licznik and
czyKolejnyPrzebieg (each only once it is in scope and set) and how many
bytes the program has written to its standard output so far. This is the
one module that knows gdb; what it makes is the recording that every view
is made from."""

import os
import re

import gdb

from . import Failure

NAMES = ("tablica", "licznik", "czyKolejnyPrzebieg")
# The longest run of six numbers takes fewer than 300 steps; a sort that
# never ends is stopped long before gdb's own time limit.
MAX_STEPS = 1000


def debug_main(program):
    """main's symbol, once it is sure that program is an unoptimised debug
    build of main.cpp."""
    main = gdb.lookup_global_symbol("main")
    if main is None or main.symtab is None:
        with open(program, "rb") as binary:
            ours = b"SORTOWANIE B\xa4" in binary.read()
        if ours:
            raise Failure(
                f"'{program}' is a build of main.cpp without debug information, like the release build; "
                "record a debug build, such as the default preset's build/default/sortowanie"
            )
        raise Failure(f"'{program}' is not a build of main.cpp: it has no debug information for main")
    producer = getattr(main.symtab, "producer", "") or ""
    level = re.findall(r"(?:^| )-O([0-9sgz]|fast)?(?= |$)", producer)
    if level and level[-1] not in ("", "0"):
        raise Failure(
            f"'{program}' is built with -O{level[-1]}, which moves and drops statements; "
            "record a build without optimisation, such as the default preset's"
        )
    return main


def scope_chain(frame):
    """The blocks from the innermost one at the frame's pc out to main's."""
    chain = []
    block = frame.block()
    while block is not None and not block.is_global and not block.is_static:
        chain.append(block)
        if block.function is not None:
            break
        block = block.superblock
    return chain


def value(symbol, frame, places, key):
    """The symbol's value, read where it was the first time it was read in
    its block: a build with AddressSanitizer locates tablica from a
    register that later statements of main reuse."""
    if key in places:
        raw = places[key].dereference()
    else:
        raw = symbol.value(frame)
        if raw.is_optimized_out:
            raise Failure(f"{symbol.name} is optimised out: record a build without optimisation")
        if raw.address is not None:
            places[key] = raw.address
    if symbol.name == "tablica":
        first, last = raw.type.range()
        return [int(raw[n]) for n in range(first, last + 1)]
    if symbol.name == "czyKolejnyPrzebieg":
        return bool(raw)
    return int(raw)


def record(program, output):
    """The recording of program's run, its standard output written to the
    file output."""
    main = debug_main(program)
    source = main.symtab.fullname()
    with open(source, encoding="utf-8", errors="replace") as text:
        lines = text.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()

    gdb.Breakpoint("main", internal=True, temporary=True)
    gdb.execute(f"run </dev/null >'{output}'", to_string=True)
    if not running():
        raise Failure("the program ended before it reached main")
    steps = stepped(gdb.selected_frame(), output)

    # Past main's closing brace: the C library ends the process.
    if running():
        gdb.execute("continue", to_string=True)
    signal = gdb.convenience_variable("_exitsignal")
    if signal is not None:
        raise Failure(f"the program ended with signal {signal} under gdb")
    status = gdb.convenience_variable("_exitcode")
    with open(output, "rb") as written:
        text = written.read().decode("cp852")
    return {
        "source": os.path.basename(source),
        "lines": lines,
        "steps": steps,
        "output": text,
        "status": int(status),
    }


def stepped(home, output):
    """A step for each statement of main, from the stop at its start in
    the frame home until the frame is left."""
    # Lines stopped at so far in each block that is still entered, so that
    # a variable counts as set once its declaration has run.
    entered = {}
    places = {}
    steps = []
    while running():
        frame = gdb.selected_frame()
        if frame != home:
            break
        if len(steps) == MAX_STEPS:
            raise Failure(f"main ran more than {MAX_STEPS} statements: the sort does not end")
        chain = scope_chain(frame)
        keys = [(block.start, block.end) for block in chain]
        entered = {key: entered.get(key, []) for key in keys}
        places = {place: address for place, address in places.items() if place[0] in entered}
        step = {"line": frame.find_sal().line}
        for name in NAMES:
            step[name] = noted(name, frame, chain, keys, entered, places)
        step["written"] = os.path.getsize(output)
        steps.append(step)
        for key in keys:
            entered[key].append(step["line"])
        gdb.execute("next", to_string=True)
    return steps


def noted(name, frame, chain, keys, entered, places):
    """The variable's value in the innermost block that declares it, or
    None where none does or its declaration has not run yet."""
    for block, key in zip(chain, keys):
        symbol = next((s for s in block if s.name == name and s.is_variable), None)
        if symbol is None:
            continue
        if any(seen >= symbol.line for seen in entered[key]):
            return value(symbol, frame, places, (key, name))
        return None
    return None


def running():
    return gdb.selected_inferior().pid != 0
