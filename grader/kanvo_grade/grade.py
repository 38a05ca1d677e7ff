"""grade.py: one submission graded against the reference's results: built,
run through every session, each checkpoint's picture and the log before it
compared with the reference's, and scored. The result is one JSON file;
its pictures and GIFs are in a folder of the same name beside it."""
import json
import os
import shutil
import time

from . import build, console, pictures, runner, workspace
from .limits import Limits

FORMAT = "kanvo-grade-result"


def _checkpoint(ref_dir, ref_cp, run_dir, run, ref_log, settings, assets, folder):
    """The dict of one checkpoint of a graded run."""
    picture = os.path.join(run_dir, ref_cp["file"])
    stem = os.path.splitext(ref_cp["file"])[0]
    out = dict(name=ref_cp["name"], reference_picture=f"{folder}/{stem}-reference.png", picture=None,
               difference=None, differing_pixels=None, fraction=None, box=None)
    workspace.keep(os.path.join(ref_dir, ref_cp["picture"]), os.path.join(assets, out["reference_picture"]))
    problems = []
    picture_ok = False
    if os.path.exists(picture):
        out["picture"] = f"{folder}/{stem}.png"
        out["difference"] = f"{folder}/{stem}-difference.png"
        workspace.keep(picture, os.path.join(assets, out["picture"]))
        found = pictures.compare(os.path.join(ref_dir, ref_cp["picture"]), picture, settings["tolerance"],
                                 os.path.join(assets, out["difference"]))
        out.update(differing_pixels=found.differing, fraction=found.fraction, box=found.box)
        picture_ok = found.matches(settings["max_fraction"])
        if not found.size_matches:
            problems.append("the picture's size differs from the reference's")
        elif not picture_ok:
            box = found.box
            problems.append(f"{found.differing} pixels differ ({100 * found.fraction:.3f}%) "
                            f"within ({box[0]},{box[1]})-({box[2] - 1},{box[3] - 1})")
    else:
        problems.append("never reached: the run ended before this checkpoint" if ref_cp["name"] != "end"
                        else "the session was not played to its end")
    before = ref_cp["log_lines"]
    calls_ok = run["log"][:before] == ref_log[:before]
    if settings["compare_calls"] and not calls_ok:
        problems.append(f"the drawing calls differ from call {console.first_difference(ref_log[:before], run['log'][:before]) + 1}")
    out.update(picture_ok=picture_ok, calls_ok=calls_ok,
               passed=picture_ok and (calls_ok or not settings["compare_calls"]),
               detail="; ".join(problems) or "matches the reference")
    return out


def _first_call_difference(ref_log, log, checkpoints):
    i = console.first_difference(ref_log, log)
    if i is None:
        return None
    before = next((c["name"] for c in checkpoints if c["log_lines"] > i), None)
    return dict(index=i + 1, reference=ref_log[i] if i < len(ref_log) else None,
                submission=log[i] if i < len(log) else None, before_checkpoint=before)


def _session(ref_dir, ref_session, program, scratch, assets, sandbox, limits, read_only):
    folder = ref_session["folder"]
    run_dir = os.path.join(scratch, "runs", folder)
    run = runner.run_session(program, ref_session["played"], run_dir, scratch=scratch, sandbox=sandbox,
                             limits=limits, read_only=read_only)
    settings = ref_session["settings"]
    checkpoints = [_checkpoint(ref_dir, cp, run_dir, run, ref_session["log"], settings, assets, folder)
                   for cp in ref_session["checkpoints"]]
    played_to_end = checkpoints[-1]["picture"] is not None
    ended_well = run["status"] == ref_session["status"] and not run["stopped"] and played_to_end
    checks = [c["passed"] for c in checkpoints] + [ended_well]
    weight = settings["weight"]
    animation = None
    if os.path.exists(os.path.join(run_dir, "run.gif")):
        animation = f"{folder}/run.gif"
        workspace.keep(os.path.join(run_dir, "run.gif"), os.path.join(assets, animation))
    reference_animation = f"{folder}/reference.gif"
    workspace.keep(os.path.join(ref_dir, ref_session["animation"]), os.path.join(assets, reference_animation))
    return dict(id=ref_session["id"], name=settings["name"], weight=weight,
                score=round(weight * sum(checks) / len(checks), 4), max_score=weight,
                status=run["status"], meaning=run["meaning"], stopped=run["stopped"],
                reference_status=ref_session["status"], ended_well=ended_well,
                played_to_end=played_to_end,
                seconds=run["seconds"], cpu_seconds=run["cpu_seconds"], warnings=run["warnings"],
                log_lines=len(run["log"]), reference_log_lines=len(ref_session["log"]),
                first_call_difference=_first_call_difference(ref_session["log"], run["log"],
                                                             ref_session["checkpoints"]),
                checkpoints=checkpoints, animation=animation, reference_animation=reference_animation,
                stderr=run["stderr"], stdout=run["stdout"])


def _build_failed_session(ref_session):
    settings = ref_session["settings"]
    return dict(id=ref_session["id"], name=settings["name"], weight=settings["weight"], score=0.0,
                max_score=settings["weight"], status=None, meaning="not run: the build failed", stopped=None,
                reference_status=ref_session["status"], ended_well=False, played_to_end=False, seconds=0.0,
                cpu_seconds=0.0, warnings=[], log_lines=0, reference_log_lines=len(ref_session["log"]),
                first_call_difference=None, animation=None, reference_animation=None, stderr="", stdout="",
                checkpoints=[dict(name=c["name"], passed=False, picture=None, reference_picture=None,
                                  difference=None, detail="not run: the build failed")
                             for c in ref_session["checkpoints"]])


def _verdict(result):
    if not result["build"]["ok"]:
        return "build error"
    if result["score"] >= result["max_score"]:
        return "passed"
    return "failed" if result["score"] == 0 else "partial"


def _notes(result):
    notes = []
    for s in result["sessions"]:
        if s["status"] is None:
            continue
        ended = [] if s["status"] == s["reference_status"] and not s["stopped"] else \
            [f"{s['meaning']} (exit status {s['status']})"]
        if not s["played_to_end"]:
            ended.append("not played to its end")
        if ended:
            notes.append(f"{s['name']}: {', '.join(ended)}")
    return notes


def grade(*, reference_dir, reference, submission, name, out_file, toolchain, sandbox, sandbox_note,
          limits=Limits(), work_root=None, keep_work=False):
    """Grades submission; writes out_file (and its folder) and returns the result."""
    started = time.monotonic()
    out_file = os.path.abspath(out_file)
    assets = os.path.splitext(out_file)[0]
    shutil.rmtree(assets, ignore_errors=True)
    os.makedirs(assets)
    scratch = workspace.scratch_folder(name, work_root)
    result = dict(format=FORMAT, version=1, student=name, submission=os.path.basename(os.path.normpath(submission)),
                  assets=os.path.basename(assets), sandbox=sandbox_note, sandboxed=sandbox is not None,
                  limits=limits.as_dict())
    try:
        try:
            built = workspace.build_submission(toolchain, submission, scratch, sandbox)
        except build.SubmissionError as error:
            built = dict(ok=False, status=None, seconds=0.0, output=str(error), sources=[], skipped=[], command=[])
        result["build"] = built
        if built["ok"]:
            program = os.path.join(scratch, "program")
            result["sessions"] = [_session(reference_dir, s, program, scratch, assets, sandbox, limits,
                                           toolchain.read_only) for s in reference["sessions"]]
        else:
            result["sessions"] = [_build_failed_session(s) for s in reference["sessions"]]
    finally:
        if not keep_work:
            shutil.rmtree(scratch, ignore_errors=True)
    result["score"] = round(sum(s["score"] for s in result["sessions"]), 4)
    result["max_score"] = round(sum(s["max_score"] for s in result["sessions"]), 4)
    result["warnings"] = sum(len(s["warnings"]) for s in result["sessions"])
    result["status"] = _verdict(result)
    result["notes"] = _notes(result)
    result["seconds"] = round(time.monotonic() - started, 3)
    tmp = out_file + ".tmp"
    with open(tmp, "w") as f:
        json.dump(result, f, indent=1)
    os.replace(tmp, out_file)
    return result


def load(path):
    with open(path) as f:
        data = json.load(f)
    if data.get("format") != FORMAT:
        raise ValueError(f"{path}: not a kanvo-grade result")
    return data
