# Run inside gdb by tools/record.sh: records the run of the program that
# gdb was given, its standard input the file "input" in the folder
# $record_work where there is one, and writes the recording as JSON to the
# file "recording.json" there, and its number of steps to "steps"; the
# views are made from that file afterwards, with no gdb. When it cannot
# record, it writes why to "failure" there and quits gdb with status 3.
import json
import os
import sys

import gdb

# The tools leave nothing in the tree they run from.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from aids import Failure, recorder  # noqa: E402

work = gdb.convenience_variable("record_work").string()
given = os.path.join(work, "input")
try:
    recording = recorder.record(
        gdb.current_progspace().filename, os.path.join(work, "output"), given if os.path.exists(given) else None
    )
    with open(os.path.join(work, "recording.json"), "w", encoding="utf-8", newline="\n") as file:
        file.write(json.dumps(recording, ensure_ascii=False, indent=1) + "\n")
    with open(os.path.join(work, "steps"), "w", encoding="utf-8") as file:
        file.write(f"{len(recording['steps'])}\n")
    status = 0
except (Failure, gdb.error) as failure:
    said = str(failure) if isinstance(failure, Failure) else f"gdb zgłosił błąd: {failure}"
    with open(os.path.join(work, "failure"), "w", encoding="utf-8") as file:
        file.write(f"{said}\n")
    status = 3
gdb.execute(f"quit {status}")
