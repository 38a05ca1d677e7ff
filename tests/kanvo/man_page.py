#!/usr/bin/env python3
"""man_page.py render|names SOURCE_DIR PAGE: checks the installed reference
page kanvo(3) (PAGE, as the build configured it).

render: groff formats the page without a single warning (skipped, status 77,
when groff is not installed).
names: the page documents what the sources and README.md define, no more and
no less: every public Display member of kanvo/display.h, every session verb
the session parser accepts (and suggests), every environment variable the
package reads (and names when a KANVO_ variable is misspelt), the Run menu's
commands with their shortcuts, and the colour table.
"""
import re
import shutil
import subprocess
import sys
from pathlib import Path

SKIP = 77

ESCAPES = [(r"\-", "-"), (r"\e", "\\"), (r"\(aq", "'"), (r"\(lq", '"'), (r"\(rq", '"'),
           (r"\(dq", '"'), (r"\ ", " "), (r"\&", ""), (r"\%", "")]
ALTERNATING = {".BI", ".BR", ".IB", ".IR", ".RB", ".RI"}


def plain(text):
    """A roff text line or macro line as it reads, fonts and escapes gone."""
    text = re.sub(r"\\f(\[[^]]*\]|\(..|.)", "", text)
    for escape, replacement in ESCAPES:
        text = text.replace(escape, replacement)
    return text


def macro_text(line):
    """The words a font macro line sets (.B x, .BI "a " b ...), joined as roff joins them."""
    name, _, rest = line.partition(" ")
    words = re.findall(r'"([^"]*)"|(\S+)', rest)
    words = [quoted or bare for quoted, bare in words]
    return plain(("" if name in ALTERNATING else " ").join(words))


def page_sections(page):
    """{section heading: [tag of each .TP item]} and {heading: [lines]}."""
    tags, lines = {}, {}
    section = None
    source = page.splitlines()
    for number, line in enumerate(source):
        if line.startswith(".SH "):
            section = line[4:].strip().strip('"')
            tags[section], lines[section] = [], []
            continue
        if section is None:
            continue
        lines[section].append(line)
        if line == ".TP" and number + 1 < len(source):
            tag = source[number + 1]
            tags[section].append(macro_text(tag) if tag.startswith(".") else plain(tag))
    return tags, lines


def readme_table(readme, heading):
    """The rows of the first table under heading, each a list of cells."""
    section = readme.split("\n" + heading + "\n", 1)[1]
    rows = []
    for line in section.splitlines():
        if line.startswith("|"):
            cells = [cell.strip() for cell in line.strip("|").split("|")]
            if not set("".join(cells)) <= set("-: "):
                rows.append(cells)
        elif rows:
            break
    return rows[1:]   # without the header row


def member_name(call):
    """clear for display.clear(colour), ~Display for ~Display(), Display for Display display;"""
    called = re.search(r"(~?[A-Za-z_]\w*)\s*\(", call)
    return called.group(1) if called else re.search(r"~?[A-Za-z_]\w*", call).group(0)


def header_members(header):
    body = re.search(r"class\s+(?:\w+\s+)?Display\b[^{;]*\{(.*?)\n\};", header, re.S).group(1)
    members, public = set(), False
    for line in body.splitlines():
        line = line.split("//")[0].strip()
        if re.fullmatch(r"(public|private|protected):", line):
            public = line == "public:"
        elif public and "(" in line and "= delete" not in line:
            members.add(member_name(line))
    return members


def code(cell):
    return re.search(r"`([^`]*)`", cell).group(1)


class Checker:
    def __init__(self):
        self.problems = []

    def same(self, what, **sources):
        """Every named set of sources is the same set."""
        union = set().union(*sources.values())
        for name, found in sources.items():
            if found != union:
                missing = sorted(union - found)
                self.problems.append(f"{what}: {name} lacks {missing}")


def check_names(source_dir, page_path):
    page = page_path.read_text()
    readme = (source_dir / "README.md").read_text()
    tags, lines = page_sections(page)
    check = Checker()
    if "@" in next(line for line in page.splitlines() if line.startswith(".TH")):
        check.problems.append("the .TH line still holds a placeholder")

    check.same("Display members",
               header=header_members((source_dir / "kanvo/display.h").read_text()),
               readme={member_name(code(row[0])) for row in readme_table(readme, "### The Display class")},
               page={member_name(tag) for tag in tags["THE DISPLAY CLASS"]})

    session_source = (source_dir / "host/headless/session.cpp").read_text()
    check.same("session verbs",
               parser=set(re.findall(r'verb == "(\w+)"', session_source)),
               suggestions=set(re.findall(r'"(\w+)"', re.search(r"VERBS\[\] = \{([^}]*)\}", session_source).group(1))),
               readme={code(row[0]).split()[0] for row in readme_table(readme, "### Session verbs")},
               page={tag.split()[0] for tag in tags["SESSION FILES"]})

    read = set()
    for path in list((source_dir / "host").rglob("*.cpp")) + list((source_dir / "kanvo").rglob("*.cpp")):
        read |= set(re.findall(r'getenv\("(\w+)"\)', path.read_text()))
    check.same("environment variables", sources=read,
               page={re.match(r"\w+", tag).group(0) for tag in tags["ENVIRONMENT"]})
    known_source = (source_dir / "host/window/environment_names.cpp").read_text()
    known = re.search(r"KNOWN_VARIABLES\[\] = \{([^}]*)\}", known_source).group(1)
    check.same("KANVO_ variables", sources={name for name in read if name.startswith("KANVO_")},
               known_list=set(re.findall(r'"(\w+)"', known)))

    check.same("Run menu commands",
               readme={(row[0], row[1], row[2], row[3]) for row in readme_table(readme, "## The Run menu and shortcuts")},
               page={re.fullmatch(r"(\d+)  (.+?)  \((.+?), (.+)\)", tag).groups()
                     for tag in tags["THE RUN MENU AND SHORTCUTS"]})

    readme_colours = set()
    for row in readme_table(readme, "### Colours"):
        readme_colours |= {tuple(row[0:3]), tuple(row[3:6])}
    page_colours = set()
    for line in lines["COLOURS"]:
        page_colours |= set(re.findall(r"(\d+)  (\S+(?: \S+)?)\s+(#[0-9A-F]{6})", line))
    check.same("colours", readme=readme_colours, page=page_colours)

    for problem in check.problems:
        print("man_page:", problem, file=sys.stderr)
    return 1 if check.problems else 0


def render(page_path):
    if shutil.which("groff") is None:
        print("man_page: groff is not installed (Debian: groff-base), so the page's formatting is not checked")
        return SKIP
    result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", str(page_path)],
                            capture_output=True, text=True)
    if result.returncode != 0 or result.stderr:
        print(f"man_page: groff reports (status {result.returncode}):\n{result.stderr}", file=sys.stderr)
        return 1
    return 0


def main():
    mode, source_dir, page_path = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    return render(page_path) if mode == "render" else check_names(source_dir, page_path)


if __name__ == "__main__":
    sys.exit(main())
