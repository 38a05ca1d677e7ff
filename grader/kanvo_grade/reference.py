"""reference.py: the reference program built and run through every
session once, into a results folder that grading each submission reads:
reference.json (the toolchain, the sessions as played, each checkpoint and
the number of log lines before it, the whole log) and, per session, the
checkpoints' pictures and the run's GIF.

The log lines before a checkpoint are counted by a second run of the
reference whose session ends at that checkpoint: its log, as far as it agrees
with the whole run's, is what came before."""
import json
import os
import shutil

from . import console, grading_file, names, runner, sessions, workspace

FILE_NAME = "reference.json"
FORMAT = "kanvo-grade-reference"


class ReferenceError(RuntimeError):
    pass


def _session_problem(run, session, played_path):
    """A session line the package refused, in the teacher's terms."""
    for line in run["stderr"].splitlines():
        if line.startswith(played_path + ":"):
            rest = line[len(played_path) + 1:]
            number, _, what = rest.partition(":")
            if number.isdigit():
                return f"{session.path}:{session.source_line(int(number))}:{what}"
            return f"{session.path}:{rest}"
    return None


def build_reference(*, reference, sessions_dir, out, toolchain, sandbox, sandbox_note, limits, overrides,
                    work_root=None, keep_work=False):
    """Builds and runs the reference; writes out/reference.json and returns it."""
    loaded = sessions.load_folder(sessions_dir)
    settings = grading_file.load(sessions_dir, [s.ident for s in loaded], overrides)
    os.makedirs(out, exist_ok=True)
    scratch = workspace.scratch_folder("reference", work_root)
    try:
        built = workspace.build_submission(toolchain, reference, scratch, sandbox)
        if not built["ok"]:
            raise ReferenceError(f"{reference}: the reference does not build:\n{built['output']}")
        program = os.path.join(scratch, "program")
        result = dict(format=FORMAT, version=1, reference=os.path.abspath(reference),
                      toolchain=toolchain.as_dict(), sandbox=sandbox_note, sessions=[])
        for session, folder in zip(loaded, names.unique_names(s.ident for s in loaded)):
            result["sessions"].append(_run_session(session, folder, settings[session.ident], program, scratch,
                                                   out, sandbox, limits, toolchain.read_only))
    finally:
        if not keep_work:
            shutil.rmtree(scratch, ignore_errors=True)
    with open(os.path.join(out, FILE_NAME), "w") as f:
        json.dump(result, f, indent=1)
    return result


def _run_session(session, folder, settings, program, scratch, out, sandbox, limits, read_only):
    run_dir = os.path.join(scratch, "runs", folder)
    text = session.played()
    run = runner.run_session(program, text, run_dir, scratch=scratch, sandbox=sandbox, limits=limits,
                             read_only=read_only)
    problem = _session_problem(run, session, os.path.join(run_dir, "played.session"))
    if problem:
        raise ReferenceError(problem)
    if run["stopped"] or run["status"] != 0:
        raise ReferenceError(f"{session.path}: the reference {run['meaning']} (exit status {run['status']})"
                             f"\n{run['stderr']}")
    checkpoints = []
    for i, checkpoint in enumerate(session.checkpoints):
        picture = os.path.join(run_dir, checkpoint.file)
        if not os.path.exists(picture):
            raise ReferenceError(f"{session.path}: the reference never reached checkpoint {checkpoint.name}")
        workspace.keep(picture, os.path.join(out, folder, checkpoint.file))
        if checkpoint.line < 0:
            before = len(run["log"])
        else:
            upto = runner.run_session(program, session.played(upto=i), os.path.join(run_dir, f"upto-{i + 1}"),
                                      scratch=scratch, sandbox=sandbox, limits=limits, read_only=read_only,
                                      animation=False)
            before = console.common_prefix(upto["log"], run["log"])
        checkpoints.append(dict(name=checkpoint.name, file=checkpoint.file,
                                picture=f"{folder}/{checkpoint.file}", log_lines=before))
    workspace.keep(os.path.join(run_dir, "run.gif"), os.path.join(out, folder, "run.gif"))
    return dict(id=session.ident, folder=folder, settings=settings.as_dict(), played=text,
                checkpoints=checkpoints, log=run["log"], status=run["status"], meaning=run["meaning"],
                seconds=run["seconds"], animation=f"{folder}/run.gif")


def load(folder):
    path = os.path.join(folder, FILE_NAME)
    try:
        with open(path) as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        raise ReferenceError(f"{path}: {error}") from None
    if data.get("format") != FORMAT:
        raise ReferenceError(f"{path}: not a kanvo-grade reference")
    return data
