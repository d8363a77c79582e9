# Run inside gdb by tools/record.sh: records the run of the program that
# gdb was given, then writes the view named by $record_view ("recording",
# "trace", "svg" or "html") of that recording to the file "view" in the
# folder $record_work, its number of steps to "steps" there, and the faults
# of the run, if any, to "faults" in one line. When it cannot, it writes why
# to "failure" there and quits gdb with status 3.
import os
import sys

import gdb

# The tools leave nothing in the tree they run from.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aids import Failure, faults, recorder, render  # noqa: E402


def setting(name):
    return gdb.convenience_variable(name).string()


work = setting("record_work")
try:
    recording = recorder.record(gdb.current_progspace().filename, os.path.join(work, "output"))
    view = render(setting("record_view"), recording)
    with open(os.path.join(work, "view"), "w", encoding="utf-8", newline="\n") as file:
        file.write(view)
    with open(os.path.join(work, "steps"), "w", encoding="utf-8") as file:
        file.write(f"{len(recording['steps'])}\n")
    found = faults(recording)
    if found:
        with open(os.path.join(work, "faults"), "w", encoding="utf-8") as file:
            file.write(f"{found}\n")
    status = 0
except (Failure, gdb.error) as failure:
    with open(os.path.join(work, "failure"), "w", encoding="utf-8") as file:
        file.write(f"{failure}\n")
    status = 3
gdb.execute(f"quit {status}")
