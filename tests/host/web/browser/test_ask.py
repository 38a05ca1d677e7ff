"""test_ask.py: Display::ask on the page: the HTML dialog shows the
program's prompt over what the program drew before it asked, and the text
typed into it comes back to the program, the same picture as the native
program draws headless when the session's `reply` answers."""
import os

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness
import probe

PROMPT = "What is your name?"
TYPED = "Ada L. 42"
NATIVE_PROBE = os.environ.get("KANVO_ASK_PROBE_NATIVE",
                              os.path.join(harness.SOURCE_DIR, "build", "tests", "host", "web", "browser",
                                           "programs", "ask_probe"))


def body(h, checks):
    h.open("ask_probe")
    dialog = h.wait_for(lambda d: (lambda e: e[0] if e else False)(d.find_elements(By.CSS_SELECTOR, "dialog[open]")),
                        "no open <dialog>")
    checks.check("the dialog shows the program's prompt", PROMPT in dialog.text, dialog.text)
    checks.check("what was drawn before the question shows behind it", probe.asking(h.canvas()[2]))
    h.type(TYPED + Keys.RETURN)
    rgba = h.wait_for_canvas(lambda rgba: not probe.asking(rgba), "the program never drew the reply")
    checks.check("the program gets the typed text", probe.reply(rgba) == TYPED, repr(probe.reply(rgba)))
    checks.check("the dialog closes", not h.driver.find_elements(By.CSS_SELECTOR, "dialog[open]"))

    capture = harness.headless_capture(f"reply {TYPED}\n", h.out, "ask", NATIVE_PROBE)
    count, where = harness.differing_pixels(rgba, harness.read_png(capture)[2], harness.WIDTH)
    checks.check("the same picture as headless", count == 0, f"{count} pixels differ, the first at {where}")


harness.main(body)
