"""open_report.py REPORT_DIR: how long the class report's index.html takes to
open from the file system in headless Chromium (the tests' Browser), from
navigation start to the load event, best of five cold loads."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "host", "web",
                                "browser"))
from harness import Browser  # noqa: E402

index = os.path.join(os.path.abspath(sys.argv[1]), "index.html")
times = []
with Browser() as browser:
    for _ in range(5):
        browser.driver.get("about:blank")
        browser.driver.get("file://" + index)
        browser.wait_for(lambda d: d.execute_script("return document.readyState") == "complete", "no load")
        times.append(browser.driver.execute_script(
            "const t = performance.getEntriesByType('navigation')[0]; return [t.loadEventEnd, "
            "document.querySelectorAll('#class tbody tr').length];"))
best = min(t for t, _ in times)
print(f"report of {times[0][1]} students opens in {best:.0f} ms (best of 5; worst {max(t for t, _ in times):.0f} ms)")
