#!/usr/bin/env python3
# include_rules.py: fails when a file includes a layer it may not.
#
# Reads every #include of app/, kanvo/ and host/ and checks it against the one table of layers below. A file may
# include anything of its own layer; of another layer only the headers that
# layer exports, and only when its row of ALLOWED names that layer. FLTK and
# X11 system headers belong to the desktop back-end alone. <windows.h> goes
# only into a file of its own, a *_windows.cpp (a Windows test,
# *_windows_test.cpp; a header of Win32 code, *_windows.h, which counts as
# <windows.h> itself), that reaches host/host.h through no include: the two
# define clashing names. Tests may include what they test, but never a
# layer's private header.
#
# Usage: include_rules.py SOURCE_DIR
import re
import sys
from pathlib import Path

# Each layer: the path prefixes of its files, and the headers it exports.
LAYERS = {
    "app":       (["app/"], []),
    "kanvo":     (["kanvo/"], ["kanvo/display.h"]),
    "host":      (["host/host.h", "host/keys.h", "host/geometry.h", "host/backend.h"],
                  ["host/host.h", "host/keys.h", "host/geometry.h", "host/backend.h"]),
    "window":    (["host/window/"], ["host/window/surface.h", "host/window/dialog_layout.h",
                                     "host/window/console_mirror.h", "host/window/nearest_names.h",
                                     "host/window/stop_signals.h", "host/window/regular_file.h",
                                     "host/window/wide_path.h"]),
    "draw":      (["host/draw/"], ["host/draw/damage_list.h"]),
    "table":     (["host/backend_table."], ["host/backend_table.h"]),
    "headless":  (["host/headless/"], ["host/headless/headless.h"]),
    "null":      (["host/null/"], ["host/null/null_backend.h"]),
    "desktop":   (["host/desktop/"], ["host/desktop/desktop.h"]),
    "web":       (["host/web/"], ["host/web/web.h"]),
    "win32":     (["host/win32/"], ["host/win32/win32.h"]),
}

# Which layers each layer may include (besides itself). The package sees the
# host's public headers and the three host services it uses, never the
# back-ends; the window system reaches the back-ends only through the table.
HOST_FOR_PACKAGE = {"host/host.h", "host/keys.h", "host/geometry.h", "host/window/stop_signals.h",
                    "host/window/regular_file.h", "host/draw/damage_list.h"}
BACKEND = {"host", "window", "draw"}
ALLOWED = {
    "app":      {"kanvo"},
    "kanvo":    {"host", "window", "draw"},
    "host":     {"host"},
    "window":   {"host", "table"},
    "draw":     {"host", "window"},
    "table":    {"host", "headless", "null", "desktop", "web", "win32"},
    "headless": BACKEND,
    "null":     BACKEND,
    "desktop":  BACKEND,
    "web":      BACKEND,
    "win32":    BACKEND,
}
# Headers only the desktop back-end may include, by their system folders.
DESKTOP_SYSTEM = re.compile(r"^(FL|X11)/")
# The Win32 header, and the files that may include it.
WINDOWS_SYSTEM = "windows.h"
WINDOWS_FILE = re.compile(r"_windows(_test\.cpp|\.cpp|\.h)$")
HOST_HEADER = "host/host.h"
# A layer's private header, which no test of another folder includes.
PRIVATE = {"host/window/window_system.h", "host/draw/draw.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    for name, (prefixes, _) in LAYERS.items():
        if any(path == p or (p.endswith(("/", ".")) and path.startswith(p)) for p in prefixes):
            return name
    return None


def check(path, layer, target, system):
    """The complaint about one include, or None."""
    if layer is None:   # tests
        return f"includes the private header {target}" if target in PRIVATE else None
    if system:
        if DESKTOP_SYSTEM.match(target) and layer != "desktop":
            return f"<{target}> belongs to the desktop back-end (host/desktop/)"
        return None
    to = layer_of(target)
    if to is None:
        return f'"{target}" is in no layer'
    if to == layer:
        return None
    if to not in ALLOWED[layer]:
        return f'layer {layer} may not include layer {to} ("{target}")'
    if layer == "kanvo" and target not in HOST_FOR_PACKAGE:
        return f'the package may include only the host\'s public headers, not "{target}"'
    if target not in LAYERS[to][1]:
        return f'"{target}" is private to layer {to}'
    return None


def quoted_includes(root, path):
    """The files that path includes with quotes, as paths from root."""
    file = root / path
    if not file.is_file():
        return []
    found = []
    for line in file.read_text(errors="replace").splitlines():
        match = INCLUDE.match(line)
        if match and match.group(1) == '"':
            found.append(match.group(2))
    return found


def reaches_host_header(root, path, seen):
    """Whether path includes host/host.h, directly or through other headers."""
    for target in quoted_includes(root, path):
        if target == HOST_HEADER:
            return True
        if target not in seen:
            seen.add(target)
            if reaches_host_header(root, target, seen):
                return True
    return False


def windows_complaint(root, path):
    """The complaint about a file that includes <windows.h>, or None."""
    if not WINDOWS_FILE.search(path):
        return f"<{WINDOWS_SYSTEM}> belongs in a *_windows.cpp of its own"
    if reaches_host_header(root, path, set()):
        return f"includes <{WINDOWS_SYSTEM}> and, through its includes, {HOST_HEADER}"
    return None


def main(root):
    root = Path(root)
    faults = []
    for top in ("app", "kanvo", "host", "tests"):
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            path = file.relative_to(root).as_posix()
            layer = layer_of(path)
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(2)
                system = match.group(1) == "<"
                if (system and target.lower() == WINDOWS_SYSTEM) or (not system and target.endswith("_windows.h")):
                    fault = windows_complaint(root, path)
                    if fault:
                        faults.append(f"{path}:{number}: {fault}")
                    continue
                if layer and not system and not (root / target).is_file():
                    fault = f'"{target}" does not exist'
                else:
                    fault = check(path, layer, target, system)
                if fault:
                    faults.append(f"{path}:{number}: {fault}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
