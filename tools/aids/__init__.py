"""The learning aids' Python: everything that is made from one recording of
the program's run.

  recorder    runs inside gdb and makes the recording (tools/record.py)
  source      reads main.cpp's text: tokens, statements, loops
  run         the model of the run: passes, comparisons, exchanges
  polish      plural forms, lists and the counts line
  trace       the text trace
  picture     the SVG picture
  page        the step-through web page and its sentences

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

import json


class Failure(Exception):
    """What keeps a view from being made, said in one line."""


def render(view, recording):
    """The text of one view of the recording: "recording" (the JSON itself),
    "trace", "svg" or "html"."""
    from . import page, picture, trace

    if view == "recording":
        return json.dumps(recording, ensure_ascii=False, indent=1) + "\n"
    views = {"trace": trace.text, "svg": picture.svg, "html": page.html}
    if view not in views:
        raise Failure(f"there is no view '{view}': the views are {', '.join(views)} and recording")
    return views[view](recording)


def render_runs(recordings):
    """The page of several runs, each (name, recording)."""
    from . import page

    return page.pages(recordings)


def faults(recording):
    """What went wrong in the recorded run, in one line, or "": nothing for
    a recording in which the sort cannot be found, which tools/record
    writes all the same."""
    from . import polish
    from .run import Run

    try:
        return polish.faults(Run(recording))
    except Failure:
        return ""
