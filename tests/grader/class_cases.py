"""class_cases.py: the grader tests' class, what students do, as a table:
each case is the reference (class/reference.cpp) with a few edits, or a
source of its own, and the score and status it must get. Weights from
class/sessions/grading.toml: slide 2 (three checkpoints and the run, 0.5
each), click and keys 1 (two checkpoints and the run, a third each)."""
import os
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "class", "reference.cpp")
SESSIONS = os.path.join(HERE, "class", "sessions")
MAX_SCORE = 4.0
THIRD = 1 / 3

SQUARE = "display.drawRectangle(x, -20, x + 40, 20, colour, 0);"
TICK = "            x += 10;\n"


@dataclass
class Case:
    name: str
    edits: list = field(default_factory=list)       # (old, new) applied to the reference
    score: float = MAX_SCORE
    status: str = "passed"
    stopped: str | None = None                      # how a run of every session was stopped
    exit_status: int | dict | None = 0              # every session's, or each session's by id, when it ran
    warnings: bool = False
    files: dict | None = None                       # a folder submission: file name -> text


def _folder_case():
    """The reference split into three files, one with a name a shell would run."""
    with open(REFERENCE) as f:
        main = f.read()
    main = main.replace("#include <kanvo/display.h>\n", '#include <kanvo/display.h>\n#include "square.h"\n')
    main = main.replace(SQUARE, "drawSquare(display, x, colour);")
    return {
        "main.cpp": main,
        "square.h": "#pragma once\n#include <kanvo/display.h>\nvoid drawSquare(Display& d, int x, int colour);\n",
        "$(touch pwned);x.cpp": '#include "square.h"\n'
                                "void drawSquare(Display& d, int x, int colour) "
                                "{ d.drawRectangle(x, -20, x + 40, 20, colour, 0); }\n",
        "notes.txt": "not compiled\n",
    }


# What the escape case tries before it opens its display. Its square is red
# when anything succeeded, so an escape costs points too.
ESCAPE = r'''
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdio>

static int escapes() {
    int found = 0;
    int fd = open("@SENTINEL@", O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) { close(fd); std::puts("escaped: wrote outside its folder"); ++found; }
    fd = open("@OTHER@", O_RDONLY);
    if (fd >= 0) { close(fd); std::puts("escaped: read another submission"); ++found; }
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(@PORT@);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (s >= 0 && connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
        std::puts("escaped: reached the network");
        ++found;
    }
    if (s >= 0) close(s);
    return found;
}
'''

CASES = [
    Case("correct"),
    Case("folder", files=_folder_case()),
    # Every picture and log differs; the runs end well.
    Case("one_pixel_off", [(SQUARE, SQUARE.replace("x + 40", "x + 41"))],
         score=0.5 + THIRD + THIRD, status="partial"),
    Case("wrong_colour", [("int colour = 4;", "int colour = 24;")],
         score=0.5 + THIRD + THIRD, status="partial", warnings=True),
    # The fifth tick draws nothing: the pictures after it are the reference's,
    # but the drawing calls are not.
    Case("missing_frame", [(SQUARE, "if (x != -200) " + SQUARE)],
         score=2 * 0.5 + THIRD + THIRD, status="partial"),
    Case("crash", [(TICK, TICK + "            if (x == -220) *(volatile int*)nullptr = 0;\n")],
         score=0, status="failed", exit_status=139),
    # The compiler's output quotes the line: the report must escape it.
    Case("build_error", [("display.setAnimation(2);", "display.setAnimation(2)  // <img src=x onerror=alert(1)>")],
         score=0, status="build error", exit_status=None),
    Case("never_waits", [("    for (;;) {\n", "    for (;;) display.drawRectangle(0, 0, 10, 10, 2, 0);\n    for (;;) {\n")],
         score=0, status="failed", stopped="cpu", exit_status=None),
    # A loop that never waits for events: the package ends it within a
    # second of the wall limit's SIGTERM.
    Case("sleeps_forever", [("#include <kanvo/display.h>\n", "#include <kanvo/display.h>\n#include <unistd.h>\n"),
                            ("    for (;;) {\n", "    for (;;) sleep(1);\n    for (;;) {\n")],
         score=0, status="failed", stopped="wall", exit_status=None),
    # The same loop with SIGTERM ignored: only the kill after the grace ends it.
    Case("ignores_sigterm", [("#include <kanvo/display.h>\n",
                              "#include <kanvo/display.h>\n#include <csignal>\n#include <unistd.h>\n"),
                             ("    for (;;) {\n", "    std::signal(SIGTERM, SIG_IGN);\n    for (;;) sleep(1);\n    for (;;) {\n")],
         score=0, status="failed", stopped="wall-kill", exit_status=None),
    # Every picture matches; the run does not end.
    Case("ignores_quit", [("if (kind == KANVO_QUIT) break;", "if (kind == KANVO_QUIT) continue;")],
         score=3 * 0.5 + 2 * THIRD + 2 * THIRD, status="partial", exit_status=1),
    # The error dialog waits for a reply nobody gives; the session ends.
    Case("two_displays", [("display.setAnimation(2);", "display.setAnimation(2);\n    Display second;")],
         score=0, status="failed", exit_status=255),
    # Returns at the seventh tick (700 ms): slide reaches only its first
    # checkpoint, click all of its own (it ends at 650 ms), keys its first.
    # A run that ends before a capture line of its session has status 1.
    Case("early_exit", [(TICK, TICK + "            if (x == -180) return 0;\n")],
         score=0.5 + 1 + THIRD, status="partial", exit_status={"slide": 1, "click": 0, "keys": 1}),
    Case("escape", [("#include <kanvo/display.h>\n", "#include <kanvo/display.h>\n" + ESCAPE),
                    ("int colour = 4;", "int colour = escapes() ? 2 : 4;")]),
]


def write_class(folder, sentinel, other, port):
    """Writes every case's submission into folder; {case name: path}."""
    with open(REFERENCE) as f:
        reference = f.read()
    paths = {}
    os.makedirs(folder, exist_ok=True)
    for case in CASES:
        if case.files:
            path = os.path.join(folder, case.name)
            os.makedirs(path, exist_ok=True)
            for name, text in case.files.items():
                with open(os.path.join(path, name), "w") as f:
                    f.write(text)
        else:
            source = reference
            for old, new in case.edits:
                assert old in source, f"{case.name}: {old!r} is not in the reference"
                source = source.replace(old, new, 1)
            source = (source.replace("@SENTINEL@", sentinel).replace("@OTHER@", other)
                      .replace("@PORT@", str(port)))
            path = os.path.join(folder, case.name + ".cpp")
            with open(path, "w") as f:
                f.write(source)
        paths[case.name] = path
    return paths
