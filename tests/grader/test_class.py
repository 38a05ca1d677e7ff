"""test_class.py: the class of class_cases.py graded by `kanvo-grade run`
in the sandbox: every case's score, status and runs, what the escape case
could not reach, and the JUnit, Gradescope and CSV files against their
documented fields. Its output folder is what test_batch.py and
test_report_browser.py read."""
import csv
import glob
import json
import os
import shutil
import socket
import threading
import unittest
import xml.etree.ElementTree as ET

import class_cases
from grader_env import CLASS, LIMITS, NO_SANDBOX, OUT, PREFIX, REQUIRE_SANDBOX, RUN, SANDBOX, SENTINEL, grader

connections = []


def setUpModule():
    shutil.rmtree(OUT, ignore_errors=True)
    os.makedirs(os.path.dirname(SENTINEL))
    listener = socket.create_server(("127.0.0.1", 0))
    port = listener.getsockname()[1]

    def accept():
        while True:
            try:
                connections.append(listener.accept())
            except OSError:
                return
    threading.Thread(target=accept, daemon=True).start()
    global paths, cwd, done
    paths = class_cases.write_class(CLASS, SENTINEL, os.path.join(CLASS, "correct.cpp"), port)
    cwd = os.path.join(OUT, "cwd")
    os.makedirs(cwd)
    done = grader("run", "--prefix", PREFIX, "--reference", class_cases.REFERENCE,
                  "--sessions", class_cases.SESSIONS, "--out", RUN, *REQUIRE_SANDBOX, *LIMITS,
                  *paths.values(), cwd=cwd)
    listener.close()


def result(name):
    with open(os.path.join(RUN, "results", name + ".json")) as f:
        return json.load(f)


class Grades(unittest.TestCase):
    def test_every_case_gets_its_score_and_status(self):
        for case in class_cases.CASES:
            if case.name == "escape" and not SANDBOX:
                continue   # unsandboxed it gets out, and pays for it (test_batch checks that)
            with self.subTest(case.name):
                r = result(case.name)
                self.assertAlmostEqual(r["score"], case.score, places=3)
                self.assertEqual(r["max_score"], class_cases.MAX_SCORE)
                self.assertEqual(r["status"], case.status)
                self.assertEqual(r["sandboxed"], SANDBOX is not None)
                self.assertEqual(r["warnings"] > 0, case.warnings)
                for s in r["sessions"]:
                    self.assertEqual(s["stopped"], case.stopped, s["id"])
                    if not case.stopped:
                        expected = case.exit_status
                        if isinstance(expected, dict):
                            expected = expected[s["id"]]
                        self.assertEqual(s["status"], expected, s["id"])

    def test_runs_say_how_they_ended(self):
        meanings = {"crash": "killed by SIGSEGV", "never_waits": "CPU time limit (2 s)",
                    "sleeps_forever": "stopped at the wall time limit",
                    "ignores_sigterm": "ignored SIGTERM and was killed",
                    "ignores_quit": "after KANVO_QUIT", "two_displays": "second Display",
                    "correct": "returned from applicationMain"}
        for name, words in meanings.items():
            with self.subTest(name):
                for s in result(name)["sessions"]:
                    self.assertIn(words, s["meaning"])
        early = {s["id"]: s["played_to_end"] for s in result("early_exit")["sessions"]}
        self.assertEqual(early, {"slide": False, "click": True, "keys": False})
        self.assertTrue(all(s["played_to_end"] for s in result("ignores_quit")["sessions"]))

    def test_stopped_runs_are_stopped_on_time(self):
        for name, limit in (("never_waits", 2 + 1), ("sleeps_forever", 4 + 1), ("ignores_sigterm", 4 + 3)):
            for s in result(name)["sessions"]:
                self.assertLess(s["seconds"], limit + 2, f"{name} {s['id']}")

    def test_pictures_and_calls_tell_apart_what_differs(self):
        slide = {s["id"]: s for s in result("missing_frame")["sessions"]}["slide"]
        early, later, _ = slide["checkpoints"]
        self.assertTrue(early["passed"])
        self.assertTrue(later["picture_ok"])
        self.assertFalse(later["calls_ok"])
        diff = slide["first_call_difference"]
        self.assertEqual(diff["before_checkpoint"], "later")
        self.assertEqual(diff["index"], 10)   # four ticks of two calls, the fifth's erase, then the square
        self.assertIn("(-200,20) to (-160,-20)", diff["reference"])
        off = result("one_pixel_off")["sessions"][0]["checkpoints"][0]
        self.assertFalse(off["picture_ok"])
        self.assertEqual(off["differing_pixels"], 41)   # one column of the square, 41 pixels high

    def test_build_errors_keep_the_compilers_first_lines(self):
        build = result("build_error")["build"]
        self.assertFalse(build["ok"])
        self.assertIn("error:", build["output"])
        self.assertLessEqual(len(build["output"].splitlines()), 31)

    def test_a_folder_is_one_submission_and_its_names_run_nothing(self):
        build = result("folder")["build"]
        self.assertEqual(sorted(build["sources"]), ["$(touch pwned);x.cpp", "main.cpp"])
        self.assertEqual(glob.glob(os.path.join(OUT, "**", "pwned"), recursive=True), [])


@unittest.skipUnless(SANDBOX, NO_SANDBOX)
class Sandbox(unittest.TestCase):
    def test_the_escape_case_reached_nothing(self):
        self.assertFalse(os.path.exists(SENTINEL))
        self.assertEqual(connections, [])
        for s in result("escape")["sessions"]:
            self.assertNotIn("escaped", s["stdout"])


def check_gradescope(test, r, data):
    """Gradescope's results.json: score, execution_time, output, tests[]
    with name, score, max_score, status (passed or failed) and output."""
    test.assertAlmostEqual(data["score"], r["score"], places=3)
    test.assertIsInstance(data["execution_time"], int)
    test.assertIsInstance(data["output"], str)
    test.assertEqual(len(data["tests"]), 3 + 1 + 2 + 1 + 2 + 1)
    for t in data["tests"]:
        test.assertEqual(set(t), {"name", "score", "max_score", "status", "output"})
        test.assertIn(t["status"], ("passed", "failed"))
        test.assertEqual(t["score"], t["max_score"] if t["status"] == "passed" else 0)
    test.assertAlmostEqual(sum(t["score"] for t in data["tests"]), r["score"], places=3)
    test.assertAlmostEqual(sum(t["max_score"] for t in data["tests"]), r["max_score"], places=3)


class Reports(unittest.TestCase):
    report = os.path.join(RUN, "report")

    def test_junit_has_a_suite_per_student_and_a_case_per_check(self):
        root = ET.parse(os.path.join(self.report, "junit.xml")).getroot()
        self.assertEqual(root.tag, "testsuites")
        suites = {s.get("name"): s for s in root.findall("testsuite")}
        self.assertEqual(set(suites), {c.name for c in class_cases.CASES})
        for name, suite in suites.items():
            cases = suite.findall("testcase")
            failures = [c for c in cases if c.find("failure") is not None]
            self.assertEqual(int(suite.get("tests")), len(cases))
            self.assertEqual(int(suite.get("failures")), len(failures))
            self.assertEqual(len(cases), 10)
            for c in cases:
                self.assertTrue(c.get("classname").startswith(name + "."))
                self.assertTrue(c.get("name"))
            for f in failures:
                self.assertTrue(f.find("failure").get("message"))
            passed = len(cases) - len(failures)
            self.assertEqual(passed == len(cases), result(name)["status"] == "passed", name)
        self.assertEqual(int(root.get("tests")), 10 * len(suites))

    def test_gradescope_results_follow_the_autograder_format(self):
        for case in class_cases.CASES:
            with self.subTest(case.name):
                with open(os.path.join(self.report, "gradescope", case.name + ".json")) as f:
                    check_gradescope(self, result(case.name), json.load(f))

    def test_csv_holds_every_score(self):
        with open(os.path.join(self.report, "scores.csv")) as f:
            rows = {row["student"]: row for row in csv.DictReader(f)}
        for case in class_cases.CASES:
            if case.name == "escape" and not SANDBOX:
                continue   # unsandboxed it gets out, and pays for it
            self.assertAlmostEqual(float(rows[case.name]["score"]), case.score, places=3)
            self.assertEqual(rows[case.name]["status"], case.status)
        self.assertIn("The square slides", next(iter(rows.values())))

    def test_reports_escape_what_students_wrote(self):
        with open(os.path.join(self.report, "students", "build_error.html")) as f:
            page = f.read()
        self.assertNotIn("<img src=x", page)
        self.assertIn("&lt;img src=x", page)


if __name__ == "__main__":
    unittest.main(verbosity=2)
