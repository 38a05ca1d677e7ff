"""test_report_browser.py: the class report of test_class.py opened from the
file system in headless Chromium (the tests' one browser set-up, Browser
of tests/host/web/browser/harness.py): the class table lists every student
and links to a page per student, whose pictures and animations all load,
with no console errors anywhere."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host", "web", "browser"))
from harness import Browser  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

import class_cases  # noqa: E402
from grader_env import RUN  # noqa: E402
import json  # noqa: E402

REPORT = os.path.join(RUN, "report")
results = {}
for case in class_cases.CASES:
    with open(os.path.join(RUN, "results", case.name + ".json")) as f:
        results[case.name] = json.load(f)

_IMAGES = """
return Array.from(document.images).map(i => [i.getAttribute('src'), i.complete, i.naturalWidth, i.naturalHeight]);
"""


class Report(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(flags=("--allow-file-access-from-files",))
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def open(self, path):
        self.driver.get("file://" + path)
        self.browser.wait_for(lambda d: d.execute_script("return document.readyState") == "complete",
                              f"{path} never finished loading")

    def console_errors(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def test_class_table_and_every_student_page(self):
        self.open(os.path.join(REPORT, "index.html"))
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#class tbody tr")
        self.assertEqual(len(rows), len(class_cases.CASES))
        links = [a.get_attribute("href") for a in self.driver.find_elements(By.CSS_SELECTOR, "#class a")]
        self.assertEqual(self.console_errors(), [])
        for link in links:
            with self.subTest(link):
                self.driver.get(link)
                self.browser.wait_for(lambda d: d.execute_script(
                    "return document.readyState == 'complete' && Array.from(document.images).every(i => i.complete)"),
                    f"{link}: its pictures never finished loading")
                images = self.driver.execute_script(_IMAGES)
                broken = [src for src, done, w, h in images if not done or (w, h) != (601, 515)]
                self.assertEqual(broken, [])
                result = results[os.path.basename(link)[:-len(".html")]]
                animations = [s[k] for s in result["sessions"] for k in ("animation", "reference_animation") if s[k]]
                gifs = [src for src, *_ in images if src.endswith(".gif")]
                self.assertEqual(len(gifs), len(animations))
                self.assertEqual(self.console_errors(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
