"""The recording, made inside gdb: one run of a debug build of main.cpp,
stopped before every statement that main executes, stepping over library
code. At each stop it notes the line, every variable of main that is in
scope there, and how many bytes the program has written to its standard
output so far. It stops early, before a statement that would index an
array of main outside its bounds, and after MAX_STEPS steps of a run that
goes on. This is the one module that knows gdb; what it makes is the
recording that every view is made from."""

import json
import os
import re
import subprocess

import gdb

from . import Failure

# Reads main.cpp with the views' lexer, so that the recording and its views
# find the same statements in it.
READING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reading.mjs")

# The longest run of six numbers takes fewer than 300 steps; a sort that
# never ends is stopped long before gdb's own time limit.
MAX_STEPS = 1000
# The longest array that is recorded whole; a longer one is left out.
MAX_LENGTH = 64
# An index whose evaluation by gdb could change the program's state.
SIDE_EFFECT = re.compile(r"\+\+|--|(?<![<>!=])=(?!=)|\w\s*\(")
SCALARS = (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR, gdb.TYPE_CODE_ENUM)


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


def scalar(raw):
    """An integer or a bool as the recording holds it."""
    if raw.type.strip_typedefs().code == gdb.TYPE_CODE_BOOL:
        return bool(raw)
    return int(raw)


def shape(symbol):
    """How a variable is recorded: "scalar", "array", "pointer" or
    "reference", or None for a kind that is not recorded."""
    kind = symbol.type.strip_typedefs()
    if kind.code in SCALARS:
        return "scalar"
    if kind.code == gdb.TYPE_CODE_ARRAY:
        first, last = kind.range()
        return "array" if kind.target().strip_typedefs().code in SCALARS and last - first < MAX_LENGTH else None
    if kind.code in (gdb.TYPE_CODE_PTR, gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
        if kind.target().strip_typedefs().code in SCALARS:
            return "pointer" if kind.code == gdb.TYPE_CODE_PTR else "reference"
    return None


def read(symbol, kind, frame, places, key):
    """The variable's value, read where it was the first time it was read
    in its block: a build with AddressSanitizer locates tablica from a
    register that later statements of main reuse. A pointer gives the
    value it points at, or "nullptr"."""
    if key in places:
        raw = places[key].dereference()
    else:
        raw = symbol.value(frame)
        if raw.is_optimized_out:
            raise Failure(f"{symbol.name} is optimised out: record a build without optimisation")
        if raw.address is not None:
            places[key] = raw.address
    if kind == "array":
        first, last = raw.type.strip_typedefs().range()
        return [scalar(raw[n]) for n in range(first, last + 1)]
    if kind == "pointer":
        if int(raw) == 0:
            return "nullptr"
        try:
            return scalar(raw.dereference())
        except gdb.MemoryError:
            return None
    if kind == "reference" and raw.type.strip_typedefs().code in (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF):
        return scalar(raw.referenced_value())
    return scalar(raw)


def record(program, output):
    """The recording of program's run, its standard output written to the
    file output."""
    main = debug_main(program)
    path = main.symtab.fullname()
    with open(path, encoding="utf-8", errors="replace") as text:
        lines = text.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    source = Reading(path)

    gdb.Breakpoint("main", internal=True, temporary=True)
    gdb.execute(f"run </dev/null >'{output}'", to_string=True)
    if not running():
        raise Failure("the program ended before it reached main")
    steps, stopped = stepped(gdb.selected_frame(), output, source)

    if stopped is not None:
        gdb.execute("kill", to_string=True)
        status = None
    else:
        # Past main's closing brace: the C library ends the process.
        if running():
            gdb.execute("continue", to_string=True)
        signal = gdb.convenience_variable("_exitsignal")
        if signal is not None:
            raise Failure(f"the program ended with signal {signal} under gdb")
        status = int(gdb.convenience_variable("_exitcode"))
    with open(output, "rb") as written:
        text = written.read().decode("cp852")
    return {
        "source": os.path.basename(path),
        "lines": lines,
        "steps": steps,
        "output": text,
        "status": status,
        "stopped": stopped,
    }


class Reading:
    """What main.cpp's text says of each line, numbered from 1 as gdb
    numbers them: the arrays its statement indexes, the name it begins by
    assigning to, and the names it declares with no value."""

    def __init__(self, path):
        try:
            read = subprocess.run(["node", READING, path], capture_output=True, encoding="utf-8", check=False)
        except OSError as failure:
            raise Failure(f"node, which reads {os.path.basename(path)}, cannot be run: {failure.strerror}") from None
        if read.returncode != 0:
            said = (read.stderr.strip().splitlines() or [f"status {read.returncode}"])[-1]
            raise Failure(f"{os.path.basename(path)} was not read: {said}")
        self.lines = json.loads(read.stdout)["lines"]

    def line(self, n):
        return self.lines[n - 1] if 1 <= n <= len(self.lines) else {"indexes": [], "assigns": None, "uninitialised": []}

    def indexes(self, n):
        """Each array that the statement at line n indexes, with its index as
        C++ text: [name, index]."""
        return self.line(n)["indexes"]

    def uninitialised(self, n, name):
        """Whether the declaration of name on line n gives it no value."""
        return name in self.line(n)["uninitialised"]

    def assigns(self, n, name):
        """Whether the statement at line n begins by assigning to name, or
        to an element of it."""
        return self.line(n)["assigns"] == name


class Variables:
    """What is known of main's variables from one stop to the next: the
    lines stopped at so far in each block that is still entered, so that a
    variable counts as set once its declaration has run, and of those
    declared without a value, which a statement has assigned since."""

    def __init__(self, source):
        self.source = source
        self.entered = {}
        self.places = {}
        self.unassigned = {}
        self.assigned = set()

    def noted(self, frame, line):
        """Every variable in scope at the frame, the innermost of each name,
        in the order of their declarations: its value, or None where its
        declaration has not run yet or gave it no value."""
        chain = scope_chain(frame)
        keys = [(block.start, block.end) for block in chain]
        self.entered = {key: self.entered.get(key, []) for key in keys}
        self.places = {place: address for place, address in self.places.items() if place[0] in self.entered}
        self.unassigned = {place: v for place, v in self.unassigned.items() if place[0] in self.entered}
        self.assigned = {place for place in self.assigned if place[0] in self.entered}
        found = {}
        for block, key in zip(chain, keys):
            for symbol in block:
                if not symbol.is_variable or symbol.name in found:
                    continue
                kind = shape(symbol)
                if kind is None:
                    continue
                name = f"*{symbol.name}" if kind == "pointer" else symbol.name
                found[symbol.name] = (symbol.line, name, self.valued(symbol, kind, frame, key))
        for key in keys:
            self.entered[key].append(line)
        return {name: value for _, name, value in sorted(found.values(), key=lambda entry: entry[0])}

    def valued(self, symbol, kind, frame, key):
        seen = self.entered[key]
        if not any(line >= symbol.line for line in seen):
            return None
        place = (key, symbol.name)
        value = read(symbol, kind, frame, self.places, place)
        if place in self.assigned or not self.source.uninitialised(symbol.line, symbol.name):
            return value
        # Until a statement assigns to it, it holds whatever the memory held.
        # A declaration with no value makes no code to stop at, so by the
        # first stop past it, statements after it may have run.
        if place not in self.unassigned:
            ran = [line for line in seen if line >= symbol.line]
            if not any(self.source.assigns(line, symbol.name) for line in ran):
                self.unassigned[place] = value
                return None
        elif value == self.unassigned[place] and not self.source.assigns(seen[-1], symbol.name):
            return None
        self.assigned.add(place)
        return value


def stepped(home, output, source):
    """A step for each statement of main, from the stop at its start in
    the frame home until the frame is left, and why the recording stopped
    early, or None."""
    variables = Variables(source)
    steps = []
    while running():
        frame = gdb.selected_frame()
        if frame != home:
            break
        if len(steps) == MAX_STEPS:
            return steps, {"why": "limit", "steps": MAX_STEPS}
        line = frame.find_sal().line
        values = variables.noted(frame, line)
        steps.append({"line": line, "variables": values, "written": os.path.getsize(output)})
        outside = indexed_outside(source, line, values)
        if outside is not None:
            return steps, outside
        gdb.execute("next", to_string=True)
    return steps, None


def indexed_outside(source, line, values):
    """Where the statement at line indexes an array of main outside its
    bounds, what it indexes, evaluated before it runs; otherwise None."""
    for name, index in source.indexes(line):
        array = values.get(name)
        if not isinstance(array, list) or SIDE_EFFECT.search(index):
            continue
        try:
            at = int(gdb.parse_and_eval(index))
        except gdb.error:
            continue
        if not 0 <= at < len(array):
            return {"why": "outside", "line": line, "name": name, "index": at, "size": len(array)}
    return None


def running():
    return gdb.selected_inferior().pid != 0
