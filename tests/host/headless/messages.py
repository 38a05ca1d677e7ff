#!/usr/bin/env python3
"""messages.py PROGRAMS_DIR: runs small KANVO programs headless as a student
would and checks that each mistake is told on stderr, with the exit status
that goes with it.

PROGRAMS_DIR holds the programs: warnings (three illegal colours, then waits
until its window closes), two_displays (opens a second Display) and
ends_early (returns after three animation ticks).
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HINT = ("kanvo: headless with neither KANVO_SESSION nor KANVO_CAPTURE, the window closes at once and no "
        "picture is kept: KANVO_CAPTURE=FILE.png (or .gif) writes one, KANVO_SESSION=FILE acts out a user first")
ILLEGAL = ["Illegal color 24; using RED.", "Illegal color 25; using RED.", "Illegal color 26; using RED."]
SECOND = ["kanvo: a program makes one Display; this one is the second, so the program ends",
          'kanvo: dialog "KANVO_gets": Error: Attempted to instantiate multiple KANVO displays']

# name, program, session text (None: no KANVO_SESSION), more variables, status,
# stderr lines (with {session} for the session's path), files that must exist
# afterwards, and files that must not.
CASES = [
    ("console lines reach stderr", "warnings", None, {}, 0, [HINT] + ILLEGAL, [], []),
    ("a console file takes them instead", "warnings", "", {"KANVO_CONSOLE": "console.txt"}, 0, [],
     ["console.txt"], []),
    ("a misspelt variable is named", "warnings", None, {"KANVO_SESION": "town.session", "KANVO_CAPTURE": "a.png"}, 0,
     ["kanvo: KANVO_SESION is not a variable KANVO reads; did you mean KANVO_SESSION?"] + ILLEGAL, ["a.png"], []),
    ("an unknown variable lists the known ones", "warnings", "", {"KANVO_COLOUR": "1"}, 0,
     ["kanvo: KANVO_COLOUR is not a variable KANVO reads; it reads KANVO_CAPTURE, KANVO_CONSOLE, "
      "KANVO_PLATFORM and KANVO_SESSION"] + ILLEGAL, [], []),
    ("a second Display, session without a reply", "two_displays", "wait 100\n", {}, 255, SECOND, [], []),
    ("a second Display, empty session and a capture", "two_displays", "", {"KANVO_CAPTURE": "a.png"}, 255, SECOND,
     ["a.png"], []),
    ("a second Display, no session", "two_displays", None, {}, 255, [HINT] + SECOND, [], []),
    ("a capture line the program never reached", "ends_early", "wait 100\n\nwait 1000\ncapture late.png\n", {}, 1,
     ["{session}:3: the program ended before this line"], [], ["late.png"]),
    ("lines left but no capture among them", "ends_early", "capture early.png\nwait 5000\n", {}, 0,
     ["{session}:2: the program ended before this line"], ["early.png"], []),
    ("KANVO_CAPTURE is written, a capture line is not", "ends_early", "wait 1000\ncapture late.png\n",
     {"KANVO_CAPTURE": "a.png"}, 1, ["{session}:1: the program ended before this line"], ["a.png"], ["late.png"]),
    ("a session played to its end", "ends_early", "wait 100\ncapture early.png\n", {"KANVO_CAPTURE": "a.png"}, 0, [],
     ["a.png", "early.png"], []),
]


def run(programs, case):
    name, program, session, variables, status, lines, present, absent = case
    with tempfile.TemporaryDirectory() as work:
        env = {key: value for key, value in os.environ.items() if not key.upper().startswith("KANVO_")}
        env["KANVO_PLATFORM"] = "headless"
        session_path = os.path.join(work, "town.session")
        if session is not None:
            Path(session_path).write_text(session)
            env["KANVO_SESSION"] = session_path
        env.update(variables)
        result = subprocess.run([str(programs / program)], cwd=work, env=env, capture_output=True, text=True,
                                timeout=60)
        problems = []
        if result.returncode != status:
            problems.append(f"status {result.returncode}, not {status}")
        expected = [line.format(session=session_path) for line in lines]
        if result.stderr.splitlines() != expected:
            problems.append("stderr:\n  " + "\n  ".join(result.stderr.splitlines()) +
                            "\nexpected:\n  " + "\n  ".join(expected))
        problems += [f"{file} was not written" for file in present if not os.path.isfile(os.path.join(work, file))]
        problems += [f"{file} was written" for file in absent if os.path.exists(os.path.join(work, file))]
        if name.startswith("a console file"):
            text = Path(work, "console.txt").read_text().splitlines()
            if text != ILLEGAL:
                problems.append(f"console.txt holds {text}")
        return problems


def main():
    programs = Path(sys.argv[1]).resolve()
    failed = 0
    for case in CASES:
        problems = run(programs, case)
        if problems:
            failed += 1
            print(f"messages: {case[0]}: " + "; ".join(problems), file=sys.stderr)
    print(f"messages: {len(CASES) - failed} of {len(CASES)} runs said what they should")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
