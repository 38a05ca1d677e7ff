"""checks.py: a result as a list of checks, the unit that JUnit XML and
Gradescope's results.json count: per session, one check per checkpoint
and one for how the run ended, sharing the session's weight equally."""
from dataclasses import dataclass


@dataclass
class Check:
    session: str      # the session's name
    name: str         # "checkpoint NAME" or "run"
    passed: bool
    score: float
    max_score: float
    output: str


def _run_output(session):
    if session["status"] is None:
        return session["meaning"]
    text = f"exit status {session['status']}: {session['meaning']} (the reference: {session['reference_status']})"
    if not session["played_to_end"]:
        text += "\nthe session was not played to its end"
    if session["warnings"]:
        text += f"\n{len(session['warnings'])} warnings, the first: {session['warnings'][0]}"
    if session["stderr"]:
        text += "\nstderr:\n" + session["stderr"]
    return text


def of(result):
    out = []
    build_note = "" if result["build"]["ok"] else "\nbuild output:\n" + result["build"]["output"]
    for session in result["sessions"]:
        share = session["max_score"] / (len(session["checkpoints"]) + 1)
        for cp in session["checkpoints"]:
            out.append(Check(session["name"], f"checkpoint {cp['name']}", cp["passed"],
                             share if cp["passed"] else 0.0, share, cp["detail"] + build_note))
        out.append(Check(session["name"], "run", session["ended_well"], share if session["ended_well"] else 0.0,
                         share, _run_output(session) + build_note))
    return out
