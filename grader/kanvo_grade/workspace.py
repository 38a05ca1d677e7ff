"""workspace.py: what building and running a submission (or the reference)
shares: its scratch folder, the sandbox's read-only paths, the build, and the
folder an asset is linked or copied into."""
import os
import shutil
import tempfile

from . import build


def scratch_folder(name, work_root=None):
    if work_root:
        os.makedirs(work_root, exist_ok=True)
    return tempfile.mkdtemp(prefix=f"kanvo-grade-{name}-", dir=work_root)


def build_submission(toolchain, submission, scratch, sandbox):
    """Copies and compiles submission in scratch; the build's dict."""
    copied = build.copy_submission(submission, os.path.join(scratch, "src"))
    return build.compile_program(toolchain, scratch, copied, sandbox)


def keep(source, dest):
    """Puts source at dest: a hard link where the file system allows, else a copy."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    if os.path.exists(dest):
        os.remove(dest)
    try:
        os.link(source, dest)
    except OSError:
        shutil.copyfile(source, dest)
