"""test_file_page.py: a page opened from a file:// address, where it cannot
fetch its program, never starts it and says on its status line to use make
serve, naming the page's own address there."""
import os

import harness


def body(h, checks):
    h.driver.get("file://" + os.path.join(harness.PAGES, "traffic.html"))
    status = h.wait_for(lambda d: (lambda t: t if t and "make serve" in t else False)(h.text_of(harness.STATUS)),
                        lambda: f"the status line never named make serve: {h.text_of(harness.STATUS)!r}")
    checks.check("the status line names the served address", "http://127.0.0.1:8000/traffic.html" in status, status)
    # A script added while the page is parsed delays its load event: once the
    # page has loaded, a program that was started has run its first lines.
    h.wait_for(lambda d: d.execute_script("return document.readyState;") == "complete", "the page never loaded")
    started = h.driver.execute_script("return typeof Module !== 'undefined';")
    checks.check("the program's script is never started", not started)
    checks.check("the status line still says so", "make serve" in (h.text_of(harness.STATUS) or ""),
                 h.text_of(harness.STATUS))


harness.main(body)
