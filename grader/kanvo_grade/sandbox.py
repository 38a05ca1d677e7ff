"""sandbox.py: Debian's bubblewrap around student code. A sandboxed command
sees the system read-only (/usr, /etc and the merged-/usr links), the
KANVO package and any other read-only paths it is given, a private /tmp,
/proc and /dev, and its own scratch folder, which is the only place it may
write. Nothing else is there: no home folders, no other submission, no
results. It has no network (a namespace with only its own loopback), no
view of other processes, no capabilities, and dies with the grader."""
import os
import shutil
import subprocess
import tempfile

_SYSTEM_DIRS = ("/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32")
_SECRET_FILES = ("/etc/shadow", "/etc/gshadow", "/etc/shadow-", "/etc/gshadow-")
_SECRET_DIRS = ("/etc/ssh", "/etc/ssl/private")
_FONT_CACHE = "/var/cache/fontconfig"


class Sandbox:
    def __init__(self, bwrap):
        self.bwrap = bwrap

    def wrap(self, argv, *, scratch, cwd, read_only=(), info_fd=None):
        out = [self.bwrap, "--unshare-all", "--die-with-parent", "--cap-drop", "ALL",
               "--hostname", "kanvo-grade", "--ro-bind", "/usr", "/usr"]
        for d in _SYSTEM_DIRS:
            if os.path.islink(d):
                out += ["--symlink", os.readlink(d), d]
            elif os.path.isdir(d):
                out += ["--ro-bind", d, d]
        out += ["--ro-bind", "/etc", "/etc"]
        for f in _SECRET_FILES:
            if os.path.exists(f):
                out += ["--ro-bind", "/dev/null", f]
        for d in _SECRET_DIRS:
            if os.path.isdir(d):
                out += ["--tmpfs", d]
        if os.path.isdir(_FONT_CACHE):
            out += ["--ro-bind", _FONT_CACHE, _FONT_CACHE]
        out += ["--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp"]
        for path in read_only:
            out += ["--ro-bind", path, path]
        out += ["--bind", scratch, scratch, "--chdir", cwd]
        if info_fd is not None:
            out += ["--info-fd", str(info_fd)]
        return out + ["--"] + list(argv)


def find(bwrap="bwrap"):
    """(Sandbox or None, note): a sandbox when bwrap is there and works here,
    else None and why not."""
    path = shutil.which(bwrap)
    if path is None:
        return None, f"{bwrap} not found (Debian's bubblewrap package provides it)"
    with tempfile.TemporaryDirectory(prefix="kanvo-grade-probe-") as scratch:
        sandbox = Sandbox(path)
        argv = sandbox.wrap(["/bin/sh", "-c", "echo ok >probe"], scratch=scratch, cwd=scratch)
        try:
            done = subprocess.run(argv, stdin=subprocess.DEVNULL, capture_output=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired) as error:
            return None, f"{path} could not be run: {error}"
        if done.returncode != 0 or not os.path.exists(os.path.join(scratch, "probe")):
            reason = done.stderr.decode(errors="replace").strip().splitlines()
            return None, f"{path} does not work here: {reason[0] if reason else 'status ' + str(done.returncode)}"
    return sandbox, f"bubblewrap ({path}): no network, writes only to its own folder"
