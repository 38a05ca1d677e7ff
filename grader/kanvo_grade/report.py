"""report.py: result files merged into the class's reports in one folder:
index.html and students/NAME.html (the HTML report), junit.xml,
scores.csv and gradescope/NAME.json (each student's results.json;
results.json itself when the report holds one student). The results'
pictures and GIFs are copied into files/, named by their contents, so
the folder is complete on its own and the same reference picture is kept once."""
import hashlib
import os
import shutil

from . import grade, names, report_csv, report_gradescope, report_html, report_junit

ASSET_KEYS = ("picture", "reference_picture", "difference")


class ReportError(RuntimeError):
    pass


class Assets:
    """Copies a result's files into the report's files/ folder."""

    def __init__(self, folder):
        self.folder = folder
        self.copied = {}
        os.makedirs(folder, exist_ok=True)

    def add(self, source):
        if source in self.copied:
            return self.copied[source]
        digest = hashlib.sha256()
        with open(source, "rb") as f:
            for block in iter(lambda: f.read(1 << 16), b""):
                digest.update(block)
        name = digest.hexdigest()[:24] + os.path.splitext(source)[1].lower()
        target = os.path.join(self.folder, name)
        if not os.path.exists(target):
            shutil.copyfile(source, target)
        self.copied[source] = name
        return name


def _localise(result, result_file, assets):
    """Rewrites the result's asset paths to names in files/; a path that
    would leave the result's own folder is dropped."""
    base = os.path.join(os.path.dirname(os.path.abspath(result_file)), names.safe_name(result["assets"]))

    def place(rel):
        if not rel:
            return None
        path = os.path.join(base, rel)
        if not names.inside(base, path) or not os.path.isfile(path):
            return None
        return assets.add(path)

    for session in result["sessions"]:
        for key in ("animation", "reference_animation"):
            session[key] = place(session.get(key))
        for cp in session["checkpoints"]:
            for key in ASSET_KEYS:
                cp[key] = place(cp.get(key))


def write(result_files, out):
    """Writes the reports into out; the path of index.html."""
    if not result_files:
        raise ReportError("no result files to report")
    os.makedirs(out, exist_ok=True)
    assets = Assets(os.path.join(out, "files"))
    results = []
    for path in result_files:
        try:
            result = grade.load(path)
        except (OSError, ValueError) as error:
            raise ReportError(f"{path}: {error}") from None
        _localise(result, path, assets)
        results.append(result)
    results.sort(key=lambda r: r["student"].lower())
    # Names from several machines' results may clash: each gets its own page.
    for result, page in zip(results, names.unique_names(r["student"] for r in results)):
        result["page"] = page
    report_junit.write(results, os.path.join(out, "junit.xml"))
    report_csv.write(results, os.path.join(out, "scores.csv"))
    os.makedirs(os.path.join(out, "gradescope"), exist_ok=True)
    for result in results:
        report_gradescope.write(result, os.path.join(out, "gradescope", result["page"] + ".json"))
    if len(results) == 1:
        report_gradescope.write(results[0], os.path.join(out, "results.json"))
    return report_html.write(results, out)
