"""grader_env.py: what the grader tests share: the installed package
(KANVO_GRADE_PREFIX, with bin/kanvo-grade), the class's output folder
(KANVO_GRADE_OUT), the limits that keep the stopped cases short, and
running the grader."""
import os
import subprocess

PREFIX = os.environ["KANVO_GRADE_PREFIX"]
OUT = os.environ["KANVO_GRADE_OUT"]
GRADER = os.path.join(PREFIX, "bin", "kanvo-grade")
LIMITS = ["--cpu", "2", "--wall", "4", "--grace", "1"]
CLASS = os.path.join(OUT, "class")          # the submissions
RUN = os.path.join(OUT, "run")              # kanvo-grade run --out
SENTINEL = os.path.join(OUT, "outside", "escaped")


def grader(*args, check=True, cwd=None):
    done = subprocess.run([GRADER] + list(args), capture_output=True, text=True, cwd=cwd, timeout=600)
    if check and done.returncode != 0:
        raise AssertionError(f"kanvo-grade {' '.join(args[:1])} failed ({done.returncode}):\n"
                             f"{done.stdout}\n{done.stderr}")
    return done
