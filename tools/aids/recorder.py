"""The recording, made inside gdb: one run of a debug build of main.cpp,
stopped before every statement that main executes, and every statement of
each function of main.cpp's own that main calls, at any depth, stepping
over library code. At each stop it notes the line, every variable in scope
there, how many bytes the program has written to its standard output so
far, and, where it was given input, how much of it the program has read;
in a function other than main, also the frames that called it. It stops
early, before a statement that would index an array outside its bounds,
after the most steps of a run that goes on (the page's own limit, which
reading.mjs tells it), and where a division by zero
stops the program. This is the one module
that knows gdb; what it makes is the recording that every view is made
from."""

import json
import os
import re
import subprocess

import gdb

from . import Failure

# Reads main.cpp with the views' lexer, so that the recording and its views
# find the same statements in it.
READING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reading.mjs")

# The longest array that is recorded whole; a longer one is left out.
MAX_LENGTH = 64
# An index whose evaluation by gdb could change the program's state.
SIDE_EFFECT = re.compile(r"\+\+|--|(?<![<>!=])=(?!=)|\w\s*\(")
NAME = re.compile(r"[A-Za-z_]\w*")
SCALARS = (gdb.TYPE_CODE_INT, gdb.TYPE_CODE_BOOL, gdb.TYPE_CODE_CHAR, gdb.TYPE_CODE_ENUM)
REFERENCES = (gdb.TYPE_CODE_REF, gdb.TYPE_CODE_RVALUE_REF)


def debug_main(program):
    """main's symbol, once it is sure that program is an unoptimised debug
    build of main.cpp."""
    main = gdb.lookup_global_symbol("main")
    if main is None or main.symtab is None:
        with open(program, "rb") as binary:
            ours = b"SORTOWANIE B\xa4" in binary.read()
        if ours:
            raise Failure(
                f"'{program}' to program zbudowany z main.cpp bez informacji dla debugera, jak wersja do wydania; "
                "nagraj program zbudowany z nimi, na przykład build/default/sortowanie z presetu default"
            )
        raise Failure(f"'{program}' nie jest programem zbudowanym z main.cpp: nie ma informacji dla debugera o main")
    producer = getattr(main.symtab, "producer", "") or ""
    level = re.findall(r"(?:^| )-O([0-9sgz]|fast)?(?= |$)", producer)
    if level and level[-1] not in ("", "0"):
        raise Failure(
            f"'{program}' jest zbudowany z opcją -O{level[-1]}, która przestawia i pomija instrukcje; "
            "nagraj program zbudowany bez optymalizacji, na przykład z presetu default"
        )
    return main


def own_functions(main):
    """The functions that main.cpp defines, but main: those that the
    recording steps into. Those the compiler made itself have no line."""
    symtab = main.symtab
    found = {}
    for block in (symtab.global_block(), symtab.static_block()):
        for symbol in block:
            if (
                symbol.is_function
                and symbol.line > 0
                and symbol.symtab is not None
                and symbol.symtab.filename == symtab.filename
                and symbol.name != main.name
            ):
                found[symbol.name] = symbol
    return list(found.values())


def followed(functions):
    """A breakpoint at the start of each function, past its prologue, so that
    a "next" over a call stops inside; what cannot be set is not followed."""
    breakpoints = []
    for symbol in functions:
        try:
            breakpoints.append(gdb.Breakpoint(symbol.name, internal=True))
        except gdb.error:
            continue
    return breakpoints


def scope_chain(frame):
    """The blocks from the innermost one at the frame's pc out to its
    function's."""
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


def cells_type(kind):
    """Whether kind is an array of scalars that is recorded whole."""
    if kind.code != gdb.TYPE_CODE_ARRAY:
        return False
    first, last = kind.range()
    return kind.target().strip_typedefs().code in SCALARS and last - first < MAX_LENGTH


def shape(symbol):
    """How a variable is recorded: "scalar", "array", "pointer", "reference"
    or "array-reference" (to an array), or None for a kind that is not
    recorded."""
    kind = symbol.type.strip_typedefs()
    if kind.code in SCALARS:
        return "scalar"
    if kind.code == gdb.TYPE_CODE_ARRAY:
        return "array" if cells_type(kind) else None
    if kind.code in (gdb.TYPE_CODE_PTR,) + REFERENCES:
        target = kind.target().strip_typedefs()
        if target.code in SCALARS:
            return "pointer" if kind.code == gdb.TYPE_CODE_PTR else "reference"
        if kind.code in REFERENCES and cells_type(target):
            return "array-reference"
    return None


def raw_value(symbol, frame, places, key):
    """The variable's value, read where it was the first time it was read
    in its block: a build with AddressSanitizer locates tablica from a
    register that later statements of main reuse."""
    if key in places:
        return places[key].dereference()
    raw = symbol.value(frame)
    if raw.is_optimized_out:
        raise Failure(
            f"zmienną {symbol.name} kompilator pominął przy optymalizacji: nagraj program zbudowany bez optymalizacji"
        )
    if raw.address is not None:
        places[key] = raw.address
    return raw


def read(raw, kind):
    """The value as the recording holds it: a pointer gives the value it
    points at, or "nullptr"."""
    if kind == "array-reference":
        raw = referred(raw)
        kind = "array"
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
    return scalar(referred(raw))


def referred(raw):
    """What a reference refers to; the value itself where it was read
    through the address of what it refers to."""
    return raw.referenced_value() if raw.type.strip_typedefs().code in REFERENCES else raw


def extent(raw, kind):
    """Where the cells of an array, or of one that a reference refers to,
    lie: (first address, address past the last, size of a cell)."""
    if kind == "array-reference":
        raw = referred(raw)
    start = int(raw.address)
    return start, start + raw.type.strip_typedefs().sizeof, raw.type.strip_typedefs().target().sizeof


def record(program, output, given):
    """The recording of program's run, its standard input the file given
    (None for none) and its standard output written to the file output."""
    main = debug_main(program)
    path = main.symtab.fullname()
    with open(path, encoding="utf-8", errors="replace") as text:
        lines = text.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    source = Reading(path)
    typed = ""
    if given is not None:
        with open(given, encoding="utf-8", newline="") as text:
            typed = text.read()
    if typed and not source.done().reads:
        raise Failure(
            f"'{program}' nie czyta liczb z std::cin (w {os.path.basename(path)} nie ma cin >>), "
            "więc nie można mu ich podać: podaj sam program albo same liczby, które trafią do tablicy w main.cpp"
        )

    gdb.Breakpoint("main", internal=True, temporary=True)
    gdb.execute(f"run <'{given if typed else os.devnull}' >'{output}'", to_string=True)
    if not running():
        raise Failure("program zakończył się, zanim doszedł do main")
    source.done()
    breakpoints = followed(own_functions(main))
    stdin = Input(len(typed.encode())) if typed else None
    steps, stopped = Stepping(gdb.selected_frame(), output, source, stdin).steps()
    for breakpoint in breakpoints:
        breakpoint.delete()

    if stopped is not None:
        gdb.execute("kill", to_string=True)
        status = None
    else:
        # Past main's closing brace: the C library ends the process.
        if running():
            gdb.execute("continue", to_string=True)
        signal = gdb.convenience_variable("_exitsignal")
        if signal is not None:
            raise Failure(f"pod gdb program zakończył się sygnałem {signal}")
        status = int(gdb.convenience_variable("_exitcode"))
    with open(output, "rb") as written:
        text = written.read().decode("cp852")
    recording = {"source": os.path.basename(path), "lines": lines}
    # Only a program that reads numbers has its input in the recording, so
    # that the recording of one that reads none stays as it was.
    if source.reads:
        recording["input"] = typed
    recording.update({"steps": steps, "output": text, "status": status, "stopped": stopped})
    return recording


class Reading:
    """What main.cpp's text says of each line, numbered from 1 as gdb
    numbers them: the arrays its statement indexes, the name it begins by
    assigning to, and the names it declares with no value; and whether it
    reads numbers with cin >> anywhere."""

    def __init__(self, path):
        self.name = os.path.basename(path)
        self.lines = None
        self.reads = None
        self.limit = None
        self.indexed_in = {}
        # node reads the file while gdb runs the program to main.
        try:
            self.node = subprocess.Popen(
                ["node", READING, path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, encoding="utf-8"
            )
        except OSError as failure:
            raise Failure(f"nie można uruchomić node, który czyta {self.name}: {failure.strerror}") from None

    def done(self):
        """The reading, once node has printed it."""
        if self.lines is None:
            printed, said = self.node.communicate()
            if self.node.returncode != 0:
                last = (said.strip().splitlines() or [f"status {self.node.returncode}"])[-1]
                raise Failure(f"nie udało się przeczytać {self.name}: {last.removeprefix('reading.mjs: ')}")
            reading = json.loads(printed)
            self.lines = reading["lines"]
            self.reads = reading["reads"]
            self.limit = reading["limit"]
        return self

    def line(self, n):
        if 1 <= n <= len(self.lines):
            return self.lines[n - 1]
        return {"indexes": [], "assigns": None, "uninitialised": [], "extracts": [], "unsure": []}

    def indexes(self, n):
        """Each array that the statement at line n surely indexes, with its
        index as C++ text: [name, index]; not those after a ?, && or ||,
        which a condition may skip."""
        unsure = self.line(n)["unsure"]
        return [index for index in self.line(n)["indexes"] if index not in unsure]

    def uninitialised(self, n, name):
        """Whether the declaration of name on line n gives it no value."""
        return name in self.line(n)["uninitialised"]

    def assigns(self, n, name):
        """Whether the statement at line n begins by assigning to name, or
        to an element of it, or reads into it with cin >>."""
        line = self.line(n)
        return line["assigns"] == name or name in line.get("extracts", ())

    def indexed(self, first, last):
        """The names that lines first to last index, or declare with [] as
        a parameter is: a function's pointers that stand for arrays."""
        if (first, last) not in self.indexed_in:
            self.indexed_in[first, last] = {name for n in range(first, last + 1) for name, _ in self.indexes(n)}
        return self.indexed_in[first, last]


class Input:
    """How much of its standard input, a file of size bytes, the program
    has read: the file's offset less what the C library has read ahead
    into stdin's buffer and not handed to the program yet."""

    def __init__(self, size):
        self.size = size
        self.file = None

    def read(self):
        inferior = gdb.selected_inferior()
        with open(f"/proc/{inferior.pid}/fdinfo/0", encoding="ascii") as info:
            offset = int(next(line for line in info if line.startswith("pos:")).split()[1])
        return min(offset - self.ahead(inferior), self.size)

    def ahead(self, inferior):
        """The bytes between stdin's read pointer and the end of what it has
        read, the first two pointers of a FILE after its flags."""
        width = gdb.lookup_type("void").pointer().sizeof
        try:
            if self.file is None:
                address = int(gdb.parse_and_eval("(unsigned long) &stdin"))
                self.file = int.from_bytes(inferior.read_memory(address, width).tobytes(), "little")
            pointers = inferior.read_memory(self.file + width, 2 * width).tobytes()
        except (gdb.error, gdb.MemoryError):
            return 0
        at, end = (int.from_bytes(pointers[k : k + width], "little") for k in (0, width))
        return end - at if at and end >= at else 0


class Variables:
    """What is known of one frame's variables from one stop to the next: the
    lines stopped at so far in each block that is still entered, so that a
    variable counts as set once its declaration has run, and of those
    declared without a value, which a statement has assigned since."""

    def __init__(self, source):
        self.source = source
        self.entered = {}
        self.places = {}
        self.unassigned = {}
        self.assigned = set()

    def noted(self, frame, line, callers=None, stopped=True):
        """Every variable in scope at the frame, the innermost of each name,
        in the order of their declarations: its value, or None where its
        declaration has not run yet or gave it no value. In a function other
        than main (where callers holds the callers' arrays, innermost caller
        first), its parameters too, and for each that stands for the cells of
        an array of the immediate caller, the caller's name for it. Also, for
        a caller's frame (not stopped at, which adds no line to its blocks),
        where its arrays lie."""
        chain = scope_chain(frame)
        keys = [(block.start, block.end) for block in chain]
        self.entered = {key: self.entered.get(key, []) for key in keys}
        self.places = {place: address for place, address in self.places.items() if place[0] in self.entered}
        self.unassigned = {place: v for place, v in self.unassigned.items() if place[0] in self.entered}
        self.assigned = {place for place in self.assigned if place[0] in self.entered}
        indexed = set()
        if callers is not None and chain and chain[-1].function is not None:
            function = chain[-1]
            indexed = self.source.indexed(function.function.line, gdb.find_pc_line(function.end - 1).line)
        found = {}
        cells = {}
        views = {}
        for block, key in zip(chain, keys):
            for symbol in block:
                wanted = symbol.is_variable or (callers is not None and symbol.is_argument)
                if not wanted or symbol.name in found:
                    continue
                kind = shape(symbol)
                if kind is None:
                    continue
                name = f"*{symbol.name}" if kind == "pointer" else symbol.name
                value = self.valued(symbol, kind, frame, key, stopped)
                if value is not None and (kind == "array-reference" or (kind == "array" and not stopped)):
                    cells[name] = extent(raw_value(symbol, frame, self.places, (key, symbol.name)), kind)
                    viewed = shown(callers, cells[name]) if kind == "array-reference" else None
                    if viewed is not None:
                        views[name] = viewed
                elif kind == "pointer" and symbol.is_argument and symbol.name in indexed:
                    pointed = self.array_of(symbol, frame, key, callers)
                    if pointed is not None:
                        name = symbol.name
                        value, cells[name], viewed = pointed
                        if viewed is not None:
                            views[name] = viewed
                found[symbol.name] = (symbol.line, name, value)
        if stopped:
            for key in keys:
                self.entered[key].append(line)
        values = {name: value for _, name, value in sorted(found.values(), key=lambda entry: entry[0])}
        return values, cells, views

    def array_of(self, symbol, frame, key, callers):
        """A pointer parameter that points into an array of a caller: its
        cells from the one it points at to the array's end, where they lie,
        and the caller's name for the array where the immediate caller has
        one that begins there; or None."""
        pointer = raw_value(symbol, frame, self.places, (key, symbol.name))
        at = int(pointer)
        size = pointer.type.strip_typedefs().target().sizeof
        # Past the last cell, as a recursion that shortens the array ends,
        # it stands for no cells.
        for past in (False, True):
            for depth, arrays in enumerate(callers):
                for name, (start, end, cell) in arrays.items():
                    if cell == size and start <= at < end + past * size and (at - start) % size == 0:
                        values = [scalar(pointer[n]) for n in range((end - at) // size)]
                        return values, (at, end, size), name if depth == 0 and at == start else None
        return None

    def valued(self, symbol, kind, frame, key, stopped):
        place = (key, symbol.name)
        if symbol.is_argument:
            return read(raw_value(symbol, frame, self.places, place), kind)
        # A caller is still in the statement of its last stop: a declaration
        # there, as in "int s = suma(t, 6);", has not run yet.
        seen = self.entered[key] if stopped else self.entered[key][:-1]
        if not any(line >= symbol.line for line in seen):
            return None
        value = read(raw_value(symbol, frame, self.places, place), kind)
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


def shown(callers, cells):
    """The immediate caller's name for the array whose cells are these."""
    for name, lying in callers[0].items() if callers else ():
        if lying == cells:
            return name
    return None


class Stepping:
    """The run stepped statement by statement, from the stop at main's
    start in the frame home until main is left: a "next" at each stop, which
    stops inside a function of main.cpp's own at its breakpoint, and steps
    over library code."""

    def __init__(self, home, output, source, stdin):
        self.home = home
        self.output = output
        self.source = source
        self.stdin = stdin
        self.filename = home.function().symtab.filename
        # The frames of main.cpp's functions at the last stop, outermost
        # first, each with what is known of its variables.
        self.frames = []
        # The signal that stopped the program during the last "next", if any.
        self.signal = None
        gdb.events.stop.connect(self.stopped)

    def stopped(self, event):
        if isinstance(event, gdb.SignalEvent):
            self.signal = event.stop_signal

    def stack(self, frame):
        """The frames of main.cpp's functions from home to frame, outermost
        first; None once main is left. Library frames between them are not
        among them."""
        if frame == self.home:
            return [frame]
        own = []
        while frame is not None and frame != self.home:
            function = frame.function()
            if function is not None and function.symtab is not None and function.symtab.filename == self.filename:
                own.append(frame)
            frame = frame.older()
        return None if frame is None else [self.home] + own[::-1]

    def tracked(self, stack):
        """What is known of each frame's variables: kept for the frames that
        were there at the last stop, anew for the rest."""
        kept = 0
        while kept < min(len(stack), len(self.frames)) and self.frames[kept][0] == stack[kept]:
            kept += 1
        self.frames = self.frames[:kept] + [(frame, Variables(self.source)) for frame in stack[kept:]]

    def steps(self):
        """A step for each statement, and why the recording stopped early,
        or None."""
        steps = []
        while running():
            frame = gdb.selected_frame()
            stack = self.stack(frame)
            if stack is None:
                break
            if stack[-1] != frame:
                # Stopped in library code on its way back from a function
                # of main.cpp's that it called.
                gdb.execute("finish", to_string=True)
                continue
            if len(steps) == self.source.limit:
                return steps, {"why": "limit", "steps": self.source.limit}
            self.tracked(stack)
            step, values = self.step(frame)
            steps.append(step)
            outside = indexed_outside(self.source, step["line"], values)
            if outside is not None:
                return steps, outside
            gdb.execute("next", to_string=True)
            if self.signal == "SIGFPE":
                # An integer division by zero, in the statement stopped at.
                return steps, {"why": "zero", "line": step["line"]}
        return steps, None

    def step(self, frame):
        """The step at this stop, and the variables of its frame."""
        line = frame.find_sal().line
        callers = []
        arrays = []
        for depth, (older, variables) in enumerate(self.frames[:-1]):
            values, cells, views = variables.noted(older, older.find_sal().line, arrays if depth else None, False)
            called = {"function": older.name(), "line": older.find_sal().line, "variables": values}
            if views:
                called["views"] = views
            callers.append(called)
            arrays.insert(0, cells)
        values, _, views = self.frames[-1][1].noted(frame, line, arrays if callers else None)
        step = {"line": line}
        if callers:
            step["function"] = frame.name()
        step["variables"] = values
        if views:
            step["views"] = views
        step["written"] = os.path.getsize(self.output)
        if self.stdin is not None:
            step["read"] = self.stdin.read()
        if callers:
            step["callers"] = callers
        return step, values


def indexed_outside(source, line, values):
    """Where the statement at line indexes an array outside its bounds, what
    it indexes, evaluated before it runs; otherwise None. An index that
    reads a variable with no value yet is not evaluated: the statement that
    would use it cannot be the one about to run."""
    for name, index in source.indexes(line):
        array = values.get(name)
        if not isinstance(array, list) or SIDE_EFFECT.search(index):
            continue
        if any(used in values and values[used] is None for used in NAME.findall(index)):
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
