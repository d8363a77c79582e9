"""The learning aids' Python: the recorder, which runs inside gdb and makes
the recording of the program's run (tools/record.py). Every view of it is
made by node from the recording saved as JSON (tools/aids/views.mjs), and
main.cpp's text is read by node too (tools/aids/reading.mjs).

The recording is a dict, and saved as JSON the same:
  source   the file name of the source as built ("main.cpp")
  lines    the source's lines, without line ends
  input    only where the source reads numbers with cin >>: the text given
           to the program's standard input, "" for none (it then reads
           /dev/null), as "5 4 3 2 1 0\\n"
  steps    one dict for each stop before a statement of main, or of a
           function of the source's own that main calls, at any depth, in
           order (library code is stepped over):
             line       the source line (from 1) about to run
             function   only in a function other than main: its name
             variables  each variable of the function in scope there,
                        innermost of its name, in the order declared, and
                        the parameters of a function other than main: an
                        integer, a bool, or a list of them for an array;
                        None before its declaration has run, or while
                        nothing has given it a value (in a run that the
                        page made itself, an array is a list from its
                        declaration on, with None for each cell that
                        nothing has given a value). A pointer stands as
                        "*" and its name, with the value it points at or
                        "nullptr"; a reference as the value it refers to. A
                        parameter that is an array (a pointer that the
                        function indexes, or declares with [], pointing
                        into an array of a caller) stands as its name, with
                        the cells from the one it points at to the array's
                        end; a reference to an array, as the array.
             views      only where there are any: for each such parameter
                        that shows the whole of an array of the immediate
                        caller, the caller's name for it ({"t": "tablica"})
             written    bytes of standard output written so far
             read       only where input is not "": the bytes of it that
                        the program had read by then (those that the C
                        library has read ahead into stdin's buffer not
                        counted)
             callers    only in a function other than main: the frames
                        that called it, outermost (main) first, each
                        {"function", "line" (of the call), "variables"},
                        and "views" where one has any, as above
  output   everything the program wrote, decoded from code page 852
  status   its exit status, or None where the recording stopped early
  stopped  None, or why the recording stopped before the program ended:
             {"why": "limit", "steps"}  after its most steps
             {"why": "outside", "line", "name", "index", "size"}  before
                        the statement on line, which indexes the array
                        name (of the function stopped in) of size cells
                        at index
             {"why": "zero", "line"}  in the statement on line, which
                        divides an integer by zero
           and, only in a run that the page made itself (machine.mjs),
           where the compiled program would go on with what C++ leaves
           undefined:
             {"why": "unset", "line", "name"}  in the statement on line,
                        which reads name (a variable, or a cell as
                        "t[2]") before anything gave it a value
             {"why": "overflow", "line", "type"}  in the statement on
                        line, whose arithmetic in the signed type goes
                        past its range
             {"why": "shift", "line", "type"}  in the statement on line,
                        which shifts by a negative count or by the
                        type's bits or more
An index is evaluated for that check only where it changes nothing and
reads no variable that has no value at that stop.
"""


class Failure(Exception):
    """What keeps the recording from being made, said in one line."""
