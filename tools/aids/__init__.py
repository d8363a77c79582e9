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
             line                the source line (from 1) about to run
             tablica             the six values, or None before it is set
             licznik             its value, or None where it is out of
                                 scope or not yet set
             czyKolejnyPrzebieg  True or False, or None before it is set
             written             bytes of standard output written so far
  output   everything the program wrote, decoded from code page 852
  status   its exit status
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
