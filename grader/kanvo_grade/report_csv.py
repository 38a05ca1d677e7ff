"""report_csv.py: the class's scores as CSV: one row per student with the
total, the status, the warnings and each session's score."""
import csv


def write(results, path):
    session_names = []
    for result in results:
        for s in result["sessions"]:
            if s["name"] not in session_names:
                session_names.append(s["name"])
    with open(path, "w", newline="") as f:
        out = csv.writer(f)
        out.writerow(["student", "score", "max_score", "status", "warnings", "built"] + session_names)
        for result in results:
            by_name = {s["name"]: s["score"] for s in result["sessions"]}
            out.writerow([result["student"], f"{result['score']:g}", f"{result['max_score']:g}", result["status"],
                          result["warnings"], "yes" if result["build"]["ok"] else "no"]
                         + [f"{by_name[n]:g}" if n in by_name else "" for n in session_names])
