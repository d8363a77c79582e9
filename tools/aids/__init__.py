"""The learning aids' Python: the recorder, which runs inside gdb and makes
the recording of the program's run (tools/record.py). Every view of it is
made by node from the recording saved as JSON (tools/aids/views.mjs), and
main.cpp's text is read by node too (tools/aids/reading.mjs).

The recording is a dict, and saved as JSON the same:
  source   the file name of the source as built ("main.cpp")
  lines    the source's lines, without line ends
  steps    one dict for each stop before a statement of main, in order:
             line       the source line (from 1) about to run
             variables  each variable of main in scope there, innermost of
                        its name, in the order declared: an integer, a bool,
                        or a list of them for an array; None before its
                        declaration has run, or while nothing has given it
                        a value. A pointer stands as "*" and its name, with
                        the value it points at or "nullptr"; a reference
                        as the value it refers to.
             written    bytes of standard output written so far
  output   everything the program wrote, decoded from code page 852
  status   its exit status, or None where the recording stopped early
  stopped  None, or why the recording stopped before the program ended:
             {"why": "limit", "steps"}  after its most steps
             {"why": "outside", "line", "name", "index", "size"}  before
                        the statement on line, which indexes the array
                        name of size cells at index
"""


class Failure(Exception):
    """What keeps the recording from being made, said in one line."""
