"""runner.py: one headless run of a built program through one session, in
a folder of its own inside the submission's scratch folder: the session it
plays, the console it logs to, the pictures its checkpoints write, a GIF of
the whole run, and how it ended."""
import os

from . import console, limits as limits_mod, statuses

TAIL_LINES = 20


def _tail(path, count=TAIL_LINES):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return ""
    return "\n".join(lines[-count:])


def run_session(program, session_text, run_dir, *, scratch, sandbox, limits, read_only=(), animation=True):
    """Runs program with session_text; a dict describing the run. The
    pictures it wrote stay in run_dir."""
    os.makedirs(run_dir)
    session_path = os.path.join(run_dir, "played.session")
    with open(session_path, "w") as f:
        f.write(session_text)
    env = {"PATH": "/usr/bin:/bin", "HOME": run_dir, "LANG": "C.UTF-8", "TMPDIR": "/tmp",
           "KANVO_PLATFORM": "headless", "KANVO_SESSION": session_path,
           "KANVO_CONSOLE": os.path.join(run_dir, "console.txt")}
    if animation:
        env["KANVO_CAPTURE"] = os.path.join(run_dir, "run.gif")
    stdout, stderr = os.path.join(run_dir, "stdout.txt"), os.path.join(run_dir, "stderr.txt")
    outcome = limits_mod.run([program], cwd=run_dir, env=env, limits=limits, stdout=stdout, stderr=stderr,
                             sandbox=sandbox, scratch=scratch, read_only=read_only)
    err = _tail(stderr)
    if outcome.error:
        err = outcome.error
    log = console.read(env["KANVO_CONSOLE"])
    meaning = statuses.meaning(outcome.status, err)
    if outcome.stopped == "cpu":
        meaning = f"stopped at the CPU time limit ({limits.cpu:g} s)"
    elif outcome.stopped == "wall":
        meaning = f"stopped at the wall time limit ({limits.wall:g} s) with SIGTERM"
    elif outcome.stopped == "wall-kill":
        meaning = (f"stopped at the wall time limit ({limits.wall:g} s); it ignored SIGTERM and was killed "
                   f"{limits.grace:g} s later")
    elif outcome.status == 134 and "bad_alloc" in err:
        meaning = f"killed by SIGABRT: out of memory (the limit is {limits.memory} MiB)"
    return dict(status=outcome.status, meaning=meaning, stopped=outcome.stopped,
                seconds=round(outcome.seconds, 3), cpu_seconds=round(outcome.cpu_seconds, 3),
                log=log, warnings=console.warnings(log), stderr=err, stdout=_tail(stdout))
