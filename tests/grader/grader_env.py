"""grader_env.py: what the grader tests share: the installed package
(KANVO_GRADE_PREFIX, with bin/kanvo-grade), the class's output folder
(KANVO_GRADE_OUT), the limits that keep the stopped cases short, and
running the grader, and whether a sandbox can start here at all (a container
may refuse the user namespaces it needs; the grader then runs unsandboxed
with a loud note, and the tests of the sandbox itself are skipped)."""
import os
import subprocess
import sys

PREFIX = os.environ["KANVO_GRADE_PREFIX"]
OUT = os.environ["KANVO_GRADE_OUT"]
GRADER = os.path.join(PREFIX, "bin", "kanvo-grade")
# The grace is longer than the second a program that is not waiting takes to
# end on SIGTERM, so only a program that ignores SIGTERM is killed.
LIMITS = ["--cpu", "2", "--wall", "4", "--grace", "3"]
CLASS = os.path.join(OUT, "class")          # the submissions
RUN = os.path.join(OUT, "run")              # kanvo-grade run --out
SENTINEL = os.path.join(OUT, "outside", "escaped")

sys.path.insert(0, os.path.join(PREFIX, "share", "kanvo", "grader"))
from kanvo_grade import sandbox  # noqa: E402

SANDBOX, _note = sandbox.find()
NO_SANDBOX = f"no sandbox can start on this machine ({_note})"
# What kanvo-grade run is given: refuse to grade unsandboxed where it can.
REQUIRE_SANDBOX = ["--require-sandbox"] if SANDBOX else []


def grader(*args, check=True, cwd=None):
    done = subprocess.run([GRADER] + list(args), capture_output=True, text=True, cwd=cwd, timeout=600)
    if check and done.returncode != 0:
        raise AssertionError(f"kanvo-grade {' '.join(args[:1])} failed ({done.returncode}):\n"
                             f"{done.stdout}\n{done.stderr}")
    return done
