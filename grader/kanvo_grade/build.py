"""build.py: a submission's sources copied into its scratch folder and
compiled there, in the sandbox, against the installed package. A submission
is one .cpp file or a folder; a folder's regular files are copied (symbolic
links and anything else are left out and named), and its C++ sources
(.cpp, .cc, .cxx) are compiled together."""
import os
import shutil
from dataclasses import dataclass, field

from . import limits as limits_mod
from .names import safe_name

SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx")
MAX_FILES = 500
MAX_BYTES = 20 * 1024 * 1024
FIRST_LINES = 30   # of the compiler's output, kept in the result


class SubmissionError(ValueError):
    pass


@dataclass
class Copied:
    sources: list = field(default_factory=list)    # relative to the copy's folder, C++ sources only
    files: list = field(default_factory=list)      # every file copied
    skipped: list = field(default_factory=list)    # what was left out, and why


def copy_submission(submission, dest):
    """Copies the submission's files into dest (a new folder)."""
    os.makedirs(dest)
    copied = Copied()
    if os.path.isfile(submission) and not os.path.islink(submission):
        name = safe_name(os.path.basename(submission))
        if not name.endswith(SOURCE_SUFFIXES):
            raise SubmissionError(f"{submission}: not a C++ source (.cpp, .cc, .cxx) or a folder")
        shutil.copyfile(submission, os.path.join(dest, name))
        copied.sources.append(name)
        copied.files.append(name)
        return copied
    if not os.path.isdir(submission):
        raise SubmissionError(f"{submission}: no such file or folder")
    total = 0
    for root, dirs, files in os.walk(submission, followlinks=False):
        dirs.sort()
        for name in sorted(files) + [d for d in dirs if os.path.islink(os.path.join(root, d))]:
            path = os.path.join(root, name)
            rel = os.path.relpath(path, submission)
            if os.path.islink(path) or not os.path.isfile(path):
                copied.skipped.append(f"{rel}: not a regular file")
                continue
            total += os.path.getsize(path)
            if len(copied.files) >= MAX_FILES or total > MAX_BYTES:
                copied.skipped.append(f"{rel}: over {MAX_FILES} files or {MAX_BYTES // (1024 * 1024)} MiB")
                continue
            target = os.path.join(dest, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(path, target)
            copied.files.append(rel)
            if name.endswith(SOURCE_SUFFIXES):
                copied.sources.append(rel)
    if not copied.sources:
        raise SubmissionError(f"{submission}: no C++ source (.cpp, .cc, .cxx) in the folder")
    return copied


def first_lines(text, count=FIRST_LINES):
    lines = text.splitlines()
    more = len(lines) - count
    return "\n".join(lines[:count]) + (f"\n... ({more} more lines)" if more > 0 else "")


def compile_program(toolchain, scratch, copied, sandbox, limits=limits_mod.BUILD_LIMITS):
    """Compiles the copied sources (in scratch/src) into scratch/program;
    a dict for the result's "build"."""
    program = os.path.join(scratch, "program")
    # Every source is named src/..., so no file name can read as an option.
    command = toolchain.compile_command([os.path.join("src", s) for s in copied.sources], program)
    log = os.path.join(scratch, "build.log")
    env = {"PATH": "/usr/bin:/bin", "HOME": scratch, "LANG": "C.UTF-8", "TMPDIR": "/tmp"}
    outcome = limits_mod.run(command, cwd=scratch, env=env, limits=limits, stdout=log, stderr=log,
                             sandbox=sandbox, scratch=scratch, read_only=toolchain.read_only)
    with open(log, encoding="utf-8", errors="replace") as f:
        output = f.read()
    ok = outcome.status == 0 and os.path.exists(program)
    if outcome.error:
        output = outcome.error
    elif outcome.stopped:
        output = f"the build was stopped by its {outcome.stopped.split('-')[0]} limit\n" + output
    return dict(ok=ok, status=outcome.status, seconds=round(outcome.seconds, 3),
                output=first_lines(output), sources=copied.sources,
                skipped=copied.skipped, command=[os.path.basename(command[0])] + command[1:])
