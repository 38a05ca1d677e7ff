"""test_dialog.py: a program that opens a second Display gets the error
dialog, with its text and the edit box focused; its button, clicked or
chosen with Return, ends the program with status 255."""
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import harness

TEXT = "Error: Attempted to instantiate multiple KANVO displays"
# How the default button is pressed.
WAYS = [("clicked", lambda h, dialog: dialog.find_element(By.TAG_NAME, "button").click()),
        ("Return", lambda h, dialog: h.type(Keys.RETURN))]


def case(h, checks, way, press):
    h.open("two_displays")
    dialog = h.wait_for(lambda d: (lambda e: e[0] if e else False)(d.find_elements(By.CSS_SELECTOR, "dialog[open]")),
                        "no open <dialog>")
    checks.check(f"{way}: the dialog shows the error", TEXT in dialog.text, dialog.text)
    focused = h.driver.execute_script(
        "const a = document.activeElement; return [a.tagName, !!a.closest('dialog')];")
    checks.check(f"{way}: its edit box has the focus", focused[0] in ("INPUT", "TEXTAREA") and focused[1], focused)
    checks.check(f"{way}: the program has not ended yet", "status" not in (h.text_of(harness.STATUS) or ""))
    press(h, dialog)
    status = h.wait_for_status()
    checks.check(f"{way}: the program ends with status 255", "status 255" in status, status)
    checks.check(f"{way}: the dialog closes", not h.driver.find_elements(By.CSS_SELECTOR, "dialog[open]"))


def body(h, checks):
    for way, press in WAYS:
        checks.run(f"{way}: the second display's dialog", case, h, checks, way, press)


harness.main(body)
