"""report_html.py: the HTML report: index.html, the class table, and a page
per student with each checkpoint's pictures side by side (the reference's,
the student's, the differences marked), both runs' animations, the first
differing drawing call and the build's output. Plain files with relative
links and no scripts, so the report opens from the file system. Every text
that comes from a result is escaped."""
import os
from html import escape

STYLE = """
body { font: 14px/1.4 sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #eee; }
td.num { text-align: right; }
.passed { background: #dfd; } .partial { background: #ffd; } .failed, .build-error { background: #fdd; }
.warning { background: #fcc; border: 2px solid #c00; padding: 0.5em 1em; font-weight: bold; }
.pictures { display: flex; gap: 1em; flex-wrap: wrap; }
figure { margin: 0; } figcaption { font-size: 12px; color: #555; }
.missing { width: 601px; height: 515px; display: flex; align-items: center; justify-content: center;
           background: #f4f4f4; color: #888; border: 1px dashed #aaa; }
pre { background: #f7f7f7; padding: 0.5em; overflow-x: auto; max-width: 100em; }
"""


def _page(title, body, up=""):
    return (f'<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8">'
            f'<title>{escape(title)}</title><link rel="stylesheet" href="{up}style.css"></head>'
            f'<body>\n{body}\n</body></html>\n')


def _points(value):
    return f"{value:.2f}".rstrip("0").rstrip(".")


def _status_class(status):
    return status.replace(" ", "-")


def _sandbox_banner(results):
    bare = [r["student"] for r in results if not r.get("sandboxed")]
    if not bare:
        return ""
    note = next(r["sandbox"] for r in results if not r.get("sandboxed"))
    return (f'<p class="warning">{len(bare)} of {len(results)} submissions ran WITHOUT a sandbox: '
            f'{escape(note)}</p>')


def _index(results):
    rows = []
    for r in results:
        cls = _status_class(r["status"])
        rows.append(
            f'<tr class="{cls}"><td><a href="students/{escape(r["page"])}.html">{escape(r["student"])}</a></td>'
            f'<td class="num">{_points(r["score"])} / {_points(r["max_score"])}</td><td>{escape(r["status"])}</td>'
            f'<td class="num">{r["warnings"]}</td><td>{escape("; ".join(r["notes"]))}</td></tr>')
    mean = sum(r["score"] for r in results) / len(results)
    body = (f"<h1>Class report</h1>\n{_sandbox_banner(results)}"
            f"<p>{len(results)} submissions, mean score {mean:.2f} of {results[0]['max_score']:g}; "
            f'also <a href="scores.csv">scores.csv</a>, <a href="junit.xml">junit.xml</a> and '
            f'Gradescope results in <a href="gradescope/">gradescope/</a>.</p>\n'
            f'<table id="class"><thead><tr><th>Student</th><th>Score</th><th>Status</th><th>Warnings</th>'
            f'<th>Notes</th></tr></thead><tbody>\n' + "\n".join(rows) + "\n</tbody></table>")
    return _page("Class report", body)


def _picture(name, caption):
    if not name:
        return f'<figure><div class="missing">{escape(caption)}: none</div><figcaption>{escape(caption)}</figcaption></figure>'
    return (f'<figure><img src="../files/{escape(name)}" width="601" height="515" alt="{escape(caption)}">'
            f'<figcaption>{escape(caption)}</figcaption></figure>')


def _call(text):
    return "<code>(no call)</code>" if text is None else f"<code>{escape(text)}</code>"


def _session(s):
    parts = [f'<h2 id="{escape(s["id"])}">{escape(s["name"])}: {_points(s["score"])} / {_points(s["max_score"])}</h2>']
    if s["status"] is not None:
        parts.append(f'<p>Exit status {s["status"]}: {escape(s["meaning"])} (the reference: {s["reference_status"]}). '
                     f'Played to its end: {"yes" if s["played_to_end"] else "no"}. '
                     f'{s["seconds"]:.2f} s, {s["cpu_seconds"]:.2f} s of CPU. '
                     f'{s["log_lines"]} log lines (the reference: {s["reference_log_lines"]}).</p>')
    else:
        parts.append(f"<p>{escape(s['meaning'])}</p>")
    diff = s.get("first_call_difference")
    if diff:
        where = f' (before checkpoint {escape(diff["before_checkpoint"])})' if diff["before_checkpoint"] else ""
        parts.append(f'<p class="first-call">The first differing drawing call is number {diff["index"]}{where}: '
                     f'the reference {_call(diff["reference"])}, this program {_call(diff["submission"])}.</p>')
    elif s["status"] is not None:
        parts.append("<p>The drawing calls are the reference's.</p>")
    if s["warnings"]:
        shown = "".join(f"<li><code>{escape(w)}</code></li>" for w in s["warnings"][:10])
        more = f"<li>... {len(s['warnings']) - 10} more</li>" if len(s["warnings"]) > 10 else ""
        parts.append(f"<p>{len(s['warnings'])} warnings:</p><ul>{shown}{more}</ul>")
    for cp in s["checkpoints"]:
        verdict = "passed" if cp["passed"] else "failed"
        parts.append(f'<h3 class="{verdict}">Checkpoint {escape(cp["name"])}: {verdict}: {escape(cp["detail"])}</h3>'
                     f'<div class="pictures">{_picture(cp["reference_picture"], "reference")}'
                     f'{_picture(cp["picture"], "this program")}'
                     f'{_picture(cp["difference"], "differences (magenta)")}</div>')
    if s["status"] is not None:
        parts.append(f'<h3>The whole run</h3><div class="pictures">'
                     f'{_picture(s["reference_animation"], "reference, animated")}'
                     f'{_picture(s["animation"], "this program, animated")}</div>')
    for label, key in (("stderr", "stderr"), ("stdout", "stdout")):
        if s.get(key):
            parts.append(f"<p>{label} (the last lines):</p><pre>{escape(s[key])}</pre>")
    return "\n".join(parts)


def _student(r):
    build = r["build"]
    sources = ", ".join(build["sources"]) or "none"
    body = [f'<p><a href="../index.html">Class report</a></p>',
            f'<h1>{escape(r["student"])}: {_points(r["score"])} / {_points(r["max_score"])}, {escape(r["status"])}</h1>']
    if not r.get("sandboxed"):
        body.append(f'<p class="warning">{escape(r["sandbox"])}</p>')
    body.append(f'<p>Built {"successfully" if build["ok"] else "with errors"} in {build["seconds"]:.2f} s '
                f'from {escape(sources)}.</p>')
    if build["skipped"]:
        body.append("<p>Left out of the build:</p><ul>"
                    + "".join(f"<li>{escape(s)}</li>" for s in build["skipped"]) + "</ul>")
    if build["output"]:
        body.append(f'<p>The compiler\'s output (its first lines):</p><pre class="build">{escape(build["output"])}</pre>')
    body += [_session(s) for s in r["sessions"]]
    return _page(f"{r['student']}: {r['score']:g} / {r['max_score']:g}", "\n".join(body), up="../")


def write(results, out):
    with open(os.path.join(out, "style.css"), "w") as f:
        f.write(STYLE)
    os.makedirs(os.path.join(out, "students"), exist_ok=True)
    for r in results:
        with open(os.path.join(out, "students", r["page"] + ".html"), "w", encoding="utf-8") as f:
            f.write(_student(r))
    index = os.path.join(out, "index.html")
    with open(index, "w", encoding="utf-8") as f:
        f.write(_index(results))
    return index
