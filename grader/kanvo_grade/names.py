"""names.py: turning names that come from submissions (file and folder names)
into safe file names, and checking that a path stays inside its folder."""
import os
import re

_UNSAFE = re.compile(r"[^A-Za-z0-9._-]+")


def safe_name(text, fallback="submission"):
    """A file name made of letters, digits, '.', '_' and '-' only, never
    starting with '.' or '-', at most 80 characters."""
    name = _UNSAFE.sub("_", text).lstrip(".-")[:80]
    return name or fallback


def unique_names(texts):
    """safe_name of each text, with -2, -3 ... added where two would clash."""
    seen, out = set(), []
    for text in texts:
        base = safe_name(text)
        name, n = base, 1
        while name in seen:
            n += 1
            name = f"{base}-{n}"
        seen.add(name)
        out.append(name)
    return out


def inside(folder, path):
    """True when path, resolved, lies inside folder (resolved)."""
    folder = os.path.realpath(folder)
    path = os.path.realpath(path)
    return os.path.commonpath([folder, path]) == folder and path != folder
