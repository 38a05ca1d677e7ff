#!/usr/bin/env python3
"""gallery.py: the README's pictures, made from the README's own code.

A snippet is a fenced C++ block right after the comment line
"<!-- gallery: NAME -->"; its picture is docs/gallery/NAME.png. The snippet is
the body of applicationMain after `Display display;`, so it may use
`display` and nothing else the program would not declare itself.

  gallery.py names README                  the snippets' names, one a line
  gallery.py extract README OUTDIR         writes OUTDIR/gallery_NAME.cpp for
                                           every snippet
  gallery.py check PROGRAM PICTURE [SESSION] [--update]
                                           runs PROGRAM headless (through
                                           SESSION, else the user closes the
                                           window at once) and compares its
                                           capture with PICTURE byte for byte;
                                           --update writes PICTURE instead

A failed check keeps the new capture beside the build's files and names the
command that accepts it.
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

MARKER = re.compile(r"^<!-- gallery: ([a-z][a-z0-9_]*) -->$")

# The snippet runs after the display opens; the wait presents what it drew
# and ends when the headless user closes the window.
PROGRAM = """\
// gallery_{name}.cpp: made by scripts/gallery.py from the README's
// "gallery: {name}" snippet; edit the README, not this file.
#include <kanvo/display.h>

int applicationMain() {{
    Display display;
#line {line} "{readme}"
{body}
#line {after} "gallery_{name}.cpp"
    int x = 0, y = 0;
    char key = 0;
    while (display.nextEvent(x, y, key) != KANVO_QUIT) {{
    }}
    return 0;
}}
"""


def snippets(readme):
    """[(name, first line number of the code, code)] in README order."""
    lines = readme.read_text().splitlines()
    found, seen = [], set()
    for number, line in enumerate(lines):
        match = MARKER.match(line)
        if not match:
            continue
        name = match.group(1)
        if name in seen:
            sys.exit(f"{readme}:{number + 1}: a second snippet called {name}")
        seen.add(name)
        if number + 1 >= len(lines) or lines[number + 1].strip() != "```cpp":
            sys.exit(f"{readme}:{number + 2}: the gallery snippet {name} is not a ```cpp block")
        try:
            end = lines.index("```", number + 2)
        except ValueError:
            sys.exit(f"{readme}:{number + 2}: the gallery snippet {name} never ends")
        found.append((name, number + 3, "\n".join(lines[number + 2:end])))
    return found


def extract(readme, out_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    for name, line, body in snippets(readme):
        text = PROGRAM.format(name=name, line=line, readme=readme.resolve(),
                              body="\n".join("    " + l if l else "" for l in body.splitlines()),
                              after=body.count("\n") + 1 + 9)
        # Written beside and renamed over, so a compiler that is reading the
        # old file never sees half of the new one.
        target = out_dir / f"gallery_{name}.cpp"
        partial = target.with_suffix(".cpp.partial")
        partial.write_text(text)
        os.replace(partial, target)


def check(program, picture, session, update):
    with tempfile.TemporaryDirectory() as work:
        captured = Path(work) / "capture.png"
        env = dict(os.environ, KANVO_PLATFORM="headless", KANVO_CAPTURE=str(captured))
        env.pop("KANVO_SESSION", None)
        if session:
            env["KANVO_SESSION"] = str(session)
        result = subprocess.run([str(program)], cwd=work, env=env, timeout=120)
        if result.returncode != 0:
            print(f"gallery: {program.name} ended with status {result.returncode}", file=sys.stderr)
            return 1
        if update:
            shutil.copyfile(captured, picture)
            print(f"gallery: wrote {picture}")
            return 0
        if picture.exists() and filecmp.cmp(captured, picture, shallow=False):
            return 0
        kept = program.parent / f"{picture.stem}.new.png"
        shutil.copyfile(captured, kept)
        what = "differs from" if picture.exists() else "has no committed picture"
        print(f"gallery: what {program.name} draws {what} {picture}; look at {kept},\n"
              f"  and if it is right: cp {kept} {picture}", file=sys.stderr)
        return 1


def main(argv):
    if len(argv) == 3 and argv[1] == "names":
        print("\n".join(name for name, _, _ in snippets(Path(argv[2]))))
        return 0
    if len(argv) == 4 and argv[1] == "extract":
        extract(Path(argv[2]), Path(argv[3]))
        return 0
    if len(argv) >= 4 and argv[1] == "check":
        rest = [a for a in argv[4:] if a != "--update"]
        return check(Path(argv[2]), Path(argv[3]), Path(rest[0]) if rest else None, "--update" in argv[4:])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
