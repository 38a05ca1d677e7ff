"""test_batch.py: the route for a batch engine, as the README shows it:
`kanvo-grade reference`, GNU parallel running `kanvo-grade one` once per
submission, and `kanvo-grade report` over the result files must grade the
class as `kanvo-grade run` did (test_class.py). Without a sandbox a run
goes on with a loud note, or is refused with --require-sandbox."""
import json
import os
import shutil
import subprocess
import unittest

import class_cases
from grader_env import CLASS, GRADER, LIMITS, OUT, PREFIX, RUN, SENTINEL, grader

BATCH = os.path.join(OUT, "batch")


def setUpModule():
    shutil.rmtree(BATCH, ignore_errors=True)
    os.makedirs(os.path.join(BATCH, "results"))
    grader("reference", "--prefix", PREFIX, "--reference", class_cases.REFERENCE,
           "--sessions", class_cases.SESSIONS, "--out", os.path.join(BATCH, "reference"), *LIMITS)
    submissions = sorted(os.path.join(CLASS, n) for n in os.listdir(CLASS))
    # {/.} is the submission's name without its folder and extension; each
    # argument reaches kanvo-grade as one word, whatever the name holds.
    subprocess.run(["parallel", "--will-cite", "--halt", "now,fail=1", GRADER, "one",
                    "--reference-results", os.path.join(BATCH, "reference"), *LIMITS,
                    "--out", os.path.join(BATCH, "results", "{/.}.json"), "{}", ":::", *submissions],
                   check=True, capture_output=True, timeout=600)
    grader("report", "--out", os.path.join(BATCH, "report"), os.path.join(BATCH, "results"))


def load(folder, name):
    with open(os.path.join(folder, name + ".json")) as f:
        return json.load(f)


class Batch(unittest.TestCase):
    def test_parallel_one_and_report_grade_as_run_does(self):
        for case in class_cases.CASES:
            with self.subTest(case.name):
                batch = load(os.path.join(BATCH, "results"), case.name)
                run = load(os.path.join(RUN, "results"), case.name)
                self.assertEqual((batch["score"], batch["status"]), (run["score"], run["status"]))
                self.assertEqual([s["score"] for s in batch["sessions"]], [s["score"] for s in run["sessions"]])
        merged = load(os.path.join(BATCH, "report", "gradescope"), "correct")
        self.assertEqual(merged["score"], class_cases.MAX_SCORE)
        for name in ("index.html", "junit.xml", "scores.csv"):
            self.assertTrue(os.path.exists(os.path.join(BATCH, "report", name)), name)

    def test_a_single_result_gives_results_json(self):
        out = os.path.join(BATCH, "single")
        grader("report", "--out", out, os.path.join(BATCH, "results", "correct.json"))
        self.assertEqual(load(out, "results")["score"], class_cases.MAX_SCORE)


class WithoutSandbox(unittest.TestCase):
    def one(self, name, *extra):
        out = os.path.join(BATCH, "bare", name + ".json")
        done = grader("one", "--reference-results", os.path.join(BATCH, "reference"), *LIMITS,
                      "--bwrap", "/nonexistent/bwrap", *extra, "--out", out,
                      os.path.join(CLASS, name + ".cpp"), check=False)
        return done, out

    def test_refused_with_require_sandbox(self):
        done, out = self.one("correct", "--require-sandbox")
        self.assertEqual(done.returncode, 1)
        self.assertIn("no sandbox", done.stderr)
        self.assertFalse(os.path.exists(out))

    def test_runs_with_a_loud_note_and_the_escape_gets_out(self):
        if os.path.exists(SENTINEL):
            os.remove(SENTINEL)
        done, out = self.one("escape")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("WARNING: NOT SANDBOXED", done.stderr)
        result = load(os.path.dirname(out), "escape")
        self.assertFalse(result["sandboxed"])
        self.assertIn("NOT SANDBOXED", result["sandbox"])
        self.assertTrue(os.path.exists(SENTINEL))   # what the sandbox prevents
        self.assertLess(result["score"], class_cases.MAX_SCORE)
        os.remove(SENTINEL)
        report = os.path.join(BATCH, "bare-report")
        grader("report", "--out", report, out)
        with open(os.path.join(report, "index.html")) as f:
            self.assertIn("WITHOUT a sandbox", f.read())


if __name__ == "__main__":
    unittest.main(verbosity=2)
