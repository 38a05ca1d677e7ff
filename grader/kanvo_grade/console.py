"""console.py: the lines a run's log console printed (KANVO_CONSOLE): the
package's warnings, and the whole log that is compared with the
reference's, drawing calls and warnings in the order they came."""
import re

WARNING = re.compile(r"^(Illegal color |Width of )")


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def warnings(lines):
    return [line for line in lines if WARNING.match(line)]


def first_difference(reference, submission):
    """The index of the first line where the two logs differ, or None when
    they are the same."""
    for i, (a, b) in enumerate(zip(reference, submission)):
        if a != b:
            return i
    if len(reference) != len(submission):
        return min(len(reference), len(submission))
    return None


def common_prefix(a, b):
    i = first_difference(a, b)
    return len(a) if i is None else i
