"""report_gradescope.py: Gradescope's autograder results.json for one
student: the total score, the execution time, a summary, and one test per
check with its name, score, max_score, status and output."""
import json

from . import checks


def of(result):
    tests = [dict(name=f"{c.session}: {c.name}", score=round(c.score, 4), max_score=round(c.max_score, 4),
                  status="passed" if c.passed else "failed", output=c.output) for c in checks.of(result)]
    summary = f"{result['status']}: {result['score']:g} of {result['max_score']:g}"
    if not result["build"]["ok"]:
        summary += "\nThe program did not build:\n" + result["build"]["output"]
    summary += "".join("\n" + note for note in result["notes"])
    return dict(score=result["score"], execution_time=round(result["seconds"]), output=summary, tests=tests)


def write(result, path):
    with open(path, "w") as f:
        json.dump(of(result), f, indent=1)
