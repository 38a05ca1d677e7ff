"""sessions.py: a teacher's session files and the versions of them that a
graded run plays. Every run gets the same changes, the reference's too:
logging is switched on first (menu 4, so that the console receives one line
per drawing call), each `capture` line writes checkpoint-N.png in the run's
folder, and one capture after the last line (end.png) shows that the
session was played to its end; it is also the one checkpoint of a session
without capture lines."""
import os
import re
from dataclasses import dataclass, field

LOGGING_ON = "menu 4"
END = "end"


class SessionError(ValueError):
    pass


@dataclass
class Checkpoint:
    name: str       # the capture's file name in the teacher's session, or "end"
    file: str       # the picture a graded run writes in its folder
    line: int       # index into Session.lines of its capture line (-1 for end)


@dataclass
class Session:
    ident: str                   # the file name without .session
    path: str
    lines: list = field(default_factory=list)
    checkpoints: list = field(default_factory=list)

    def played(self, upto=None):
        """The session text a run plays: everything, or the lines up to and
        including checkpoint number upto's capture (then no end capture)."""
        out = [LOGGING_ON]
        last = len(self.lines) if upto is None else self.checkpoints[upto].line + 1
        captures = {c.line: c for c in self.checkpoints if c.line >= 0}
        for i, line in enumerate(self.lines[:last]):
            out.append(f"capture {captures[i].file}" if i in captures else line)
        if upto is None:
            out.append(f"capture {END}.png")
        return "\n".join(out) + "\n"

    def source_line(self, played_line):
        """The teacher's line number for a line number of played()."""
        return played_line - 1


_CAPTURE = re.compile(r"^\s*capture\s+(.*?)\s*(#.*)?$")


def load(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    ident = os.path.basename(path)[:-len(".session")]
    session = Session(ident=ident, path=path, lines=lines)
    used = {END}
    for i, line in enumerate(lines):
        m = _CAPTURE.match(line)
        if not m:
            continue
        base = os.path.splitext(os.path.basename(m.group(1)))[0] or f"checkpoint-{len(session.checkpoints) + 1}"
        name, n = base, 1
        while name in used:
            n += 1
            name = f"{base}-{n}"
        used.add(name)
        session.checkpoints.append(Checkpoint(name, f"checkpoint-{len(session.checkpoints) + 1}.png", i))
    session.checkpoints.append(Checkpoint(END, f"{END}.png", -1))
    return session


def load_folder(folder):
    """The sessions of folder (*.session), in name order."""
    if not os.path.isdir(folder):
        raise SessionError(f"{folder}: no such folder")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".session") and len(n) > len(".session"))
    if not names:
        raise SessionError(f"{folder}: no *.session files")
    return [load(os.path.join(folder, n)) for n in names]
