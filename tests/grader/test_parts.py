"""test_parts.py: the grader's parts on their own, from the installed
modules: the grading file, the sessions as played, picture tolerance,
safe names and paths, copying a submission, the limits and the sandbox."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from grader_env import NO_SANDBOX, PREFIX, SANDBOX

from kanvo_grade import build, grading_file, limits, names, pictures, sessions  # noqa: E402
from PIL import Image  # noqa: E402


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="kanvo-grade-test-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path


class GradingFile(Folder):
    def test_bad_files_name_their_fault(self):
        cases = [
            ("tolerance = 300", "tolerance must be a whole number from 0 to 255"),
            ("max_fraction = 2", "max_fraction must be a number from 0 to 1"),
            ("colour = 1", "unknown key 'colour'"),
            ("[sessions.a]\nweight = -1", "weight must be a number of 0 or more"),
            ("[sessions.a]\nname = 3", "name must be a string"),
            ("[sessions.nosuch]\nweight = 1", "names no nosuch.session"),
            ("[sessions.a\n", "grading.toml"),
        ]
        for text, message in cases:
            with self.subTest(text):
                self.write("grading.toml", text)
                with self.assertRaisesRegex(grading_file.GradingFileError, message):
                    grading_file.load(self.dir, ["a"])

    def test_defaults_per_session_values_and_overrides(self):
        self.write("grading.toml", "tolerance = 3\n[sessions.a]\nname = 'A'\nweight = 2\nmax_fraction = 0.1\n")
        got = grading_file.load(self.dir, ["a", "b"], {"tolerance": 9, "max_fraction": None})
        self.assertEqual(got["a"], grading_file.Settings("A", 2.0, 9, 0.1, True))
        self.assertEqual(got["b"], grading_file.Settings("b", 1.0, 9, 0.0, True))


class Sessions(Folder):
    def test_played_sessions(self):
        path = self.write("s.session", "wait 10\ncapture /abs/first.png  # a comment\nwait 5\ncapture first.png\n")
        s = sessions.load(path)
        self.assertEqual([c.name for c in s.checkpoints], ["first", "first-2", "end"])
        self.assertEqual(s.played(), "menu 4\nwait 10\ncapture checkpoint-1.png\nwait 5\n"
                                     "capture checkpoint-2.png\ncapture end.png\n")
        self.assertEqual(s.played(upto=0), "menu 4\nwait 10\ncapture checkpoint-1.png\n")

    def test_a_session_without_captures_has_the_end_only(self):
        s = sessions.load(self.write("t.session", "wait 100\n"))
        self.assertEqual([c.name for c in s.checkpoints], ["end"])


class Pictures(Folder):
    def picture(self, name, changes):
        image = Image.new("RGB", (20, 10), (255, 255, 255))
        for xy, rgb in changes:
            image.putpixel(xy, rgb)
        path = os.path.join(self.dir, name)
        image.save(path)
        return path

    def test_tolerance_and_fraction(self):
        reference = self.picture("r.png", [])
        cases = [  # (changes, tolerance, max_fraction, differing, matches)
            ([], 0, 0.0, 0, True),
            ([((3, 4), (250, 255, 255))], 0, 0.0, 1, False),
            ([((3, 4), (250, 255, 255))], 5, 0.0, 0, True),
            ([((3, 4), (250, 255, 255))], 4, 0.0, 1, False),
            ([((3, 4), (0, 0, 0)), ((5, 5), (0, 0, 0))], 0, 0.01, 2, True),
            ([((3, 4), (0, 0, 0)), ((5, 5), (0, 0, 0)), ((6, 5), (0, 0, 0))], 0, 0.01, 3, False),
        ]
        for i, (changes, tolerance, fraction, differing, matches) in enumerate(cases):
            with self.subTest(i):
                found = pictures.compare(reference, self.picture(f"s{i}.png", changes), tolerance,
                                         os.path.join(self.dir, f"d{i}.png"))
                self.assertEqual((found.differing, found.matches(fraction)), (differing, matches))
        marked = Image.open(os.path.join(self.dir, "d1.png")).convert("RGB")
        self.assertEqual(marked.getpixel((3, 4)), pictures.MARK)
        self.assertNotEqual(marked.getpixel((0, 0)), pictures.MARK)

    def test_another_size_differs_everywhere(self):
        other = os.path.join(self.dir, "big.png")
        Image.new("RGB", (30, 10), (255, 255, 255)).save(other)
        found = pictures.compare(self.picture("r.png", []), other, 255)
        self.assertFalse(found.matches(1.0))


class Names(Folder):
    def test_safe_names(self):
        for text, safe in (("alice", "alice"), ("../../etc", "_.._etc"), ("-rf", "rf"), ("a b<c>", "a_b_c_"),
                           ("", "submission"), (".hidden", "hidden")):
            self.assertEqual(names.safe_name(text), safe, text)
        self.assertEqual(names.unique_names(["a", "a", "a/"]), ["a", "a-2", "a_"])

    def test_inside(self):
        os.symlink("/etc", os.path.join(self.dir, "link"))
        self.assertTrue(names.inside(self.dir, os.path.join(self.dir, "x", "y")))
        self.assertFalse(names.inside(self.dir, os.path.join(self.dir, "..", "x")))
        self.assertFalse(names.inside(self.dir, os.path.join(self.dir, "link", "passwd")))

    def test_copying_a_folder_leaves_out_links(self):
        self.write("sub/main.cpp", "int applicationMain() { return 0; }\n")
        self.write("sub/-o.cpp", "")
        os.symlink("/etc/passwd", os.path.join(self.dir, "sub", "passwd.cpp"))
        copied = build.copy_submission(os.path.join(self.dir, "sub"), os.path.join(self.dir, "copy"))
        self.assertEqual(sorted(copied.sources), ["-o.cpp", "main.cpp"])
        self.assertEqual(copied.skipped, ["passwd.cpp: not a regular file"])
        self.assertFalse(os.path.exists(os.path.join(self.dir, "copy", "passwd.cpp")))


SHORT = limits.Limits(cpu=1, wall=2, memory=256, grace=0.5)


class Limits(Folder):
    def run_script(self, script, box=None):
        out = os.path.join(self.dir, "out")
        return limits.run(["/bin/sh", "-c", script], cwd=self.dir, env={"PATH": "/usr/bin:/bin"}, limits=SHORT,
                          stdout=out, stderr=out, sandbox=box, scratch=self.dir)

    def test_each_limit_stops_a_run(self):
        places = (None, SANDBOX) if SANDBOX else (None,)   # the sandboxed runs need one
        cases = [  # (script, stopped, status)
            ("exit 7", None, 7),
            ("sleep 30", "wall", 143),
            ("trap '' TERM; sleep 30", "wall-kill", 137),
            ("while :; do :; done", "cpu", 152),
        ]
        for script, stopped, status in cases:
            for where in places:
                with self.subTest(script, sandboxed=where is not None):
                    outcome = self.run_script(script, where)
                    self.assertEqual((outcome.stopped, outcome.status), (stopped, status))
                    self.assertLess(outcome.seconds, SHORT.wall + SHORT.grace + 1)


@unittest.skipUnless(SANDBOX, NO_SANDBOX)
class Sandbox(Folder):
    def test_it_sees_and_reaches_only_its_scratch(self):
        box = SANDBOX
        outside = tempfile.mkdtemp(prefix="kanvo-grade-outside-")
        self.addCleanup(shutil.rmtree, outside, True)
        checks = {
            "writes its scratch": f"echo x >{self.dir}/inside",
            "cannot write elsewhere": f"! echo x >{outside}/escaped",
            "cannot write the system": "! echo x >/usr/escaped",
            "sees no home folders": "[ ! -e /root/. ] || [ -z \"$(ls -A /root)\" ]; [ ! -e /home ] || [ -z \"$(ls -A /home)\" ]",
            "sees no secrets": "[ ! -s /etc/shadow ]",
            "has only loopback": "[ \"$(ls /sys/class/net 2>/dev/null || echo lo)\" = lo ]",
            "sees no other process": f"[ ! -e /proc/{os.getpid()} ] && [ -e /proc/1 ]",
        }
        for name, script in checks.items():
            with self.subTest(name):
                out = os.path.join(self.dir, "out")
                outcome = limits.run(["/bin/sh", "-c", script], cwd=self.dir, env={"PATH": "/usr/bin:/bin"},
                                     limits=SHORT, stdout=out, stderr=out, sandbox=box, scratch=self.dir)
                self.assertEqual(outcome.status, 0, open(out).read())
        self.assertEqual(os.listdir(outside), [])

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("runuser"), "needs root to become another user")
    def test_it_works_for_a_normal_user(self):
        code = "import sys; from kanvo_grade import sandbox; box, note = sandbox.find(); print(note); sys.exit(box is None)"
        done = subprocess.run([shutil.which("runuser"), "-u", "nobody", "--", sys.executable, "-c", code], capture_output=True,
                              text=True, cwd="/", env={"PYTHONPATH": os.path.join(PREFIX, "share", "kanvo", "grader"),
                                                        "PATH": "/usr/bin:/bin", "TMPDIR": "/tmp"})
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
