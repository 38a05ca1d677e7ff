"""test_long_playback.py: a playback that would last for hours leaves the
page working. It shows the ticks as they come; Playback Script, from the Run
menu or by Ctrl+P, stops it and the program then takes the user's input; and
the page can be reloaded or its tab closed meanwhile."""
import harness
import probe

ENDLESS = "KANVO_PERIODIC(2147483647);\n"


def start(h):
    """Opens the probe and plays the endless script back until the canvas
    has shown two different tick counts."""
    h.clear_storage()
    h.open("web_probe")
    h.wait_for_canvas(lambda rgba: not probe.events(rgba), "the probe never drew")
    h.put_file("KANVO.SCR", ENDLESS)
    h.menu(6)   # Playback Script
    first = probe.ticks(h.wait_for_canvas(lambda rgba: probe.ticks(rgba) > 0, "no tick of the playback showed"))
    h.wait_for_canvas(lambda rgba: probe.ticks(rgba) != first, "the canvas stopped showing the playback")


def playback_checked(h):
    return h.driver.execute_script(
        "return document.querySelector('#kanvo-menu [data-command=\"6\"]').classList.contains('kanvo-checked');")


def stopped(h, checks, way, stop):
    start(h)
    checks.check(f"{way}: Playback Script is checked while it plays", playback_checked(h))
    stop(h)
    h.wait_for_still_canvas(350, f"{way}: the playback never stopped")
    checks.check(f"{way}: Playback Script is unchecked", not playback_checked(h))
    checks.check(f"{way}: the script did not end", "EOF" not in (h.text_of(harness.TEXT) or ""))
    h.click(450, 100)
    checks.check(f"{way}: the program then takes a click",
                 probe.events(h.wait_for_canvas(lambda rgba: probe.events(rgba))) == [("click", 150, 157)])


def reloaded(h, checks):
    start(h)
    h.driver.refresh()
    h.wait_for(lambda d: d.execute_script(
        "const n = performance.getEntriesByType('navigation'); return n.length && n[0].type === 'reload';"),
        "the page was never reloaded")
    h.wait_for_first_frame()
    rgba = h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == 0 and not probe.events(rgba))
    checks.check("reloaded: the probe starts afresh", probe.ticks(rgba) == 0, f"{probe.ticks(rgba)} ticks")


def closed(h, checks):
    start(h)
    playing = h.driver.current_window_handle
    h.open("web_probe")   # in a new tab, closing the playing one
    checks.check("closed: the playing tab is gone", playing not in h.driver.window_handles, h.driver.window_handles)


STOPS = [("the Run menu", lambda h: h.menu(6)), ("Ctrl+P", lambda h: h.shortcut("p"))]
CASES = [(way, stopped, (way, stop)) for way, stop in STOPS] + [("reloaded", reloaded, ()), ("closed", closed, ())]


def body(h, checks):
    for name, case, args in CASES:
        failed = checks.failed
        checks.run(name, case, h, checks, *args)
        # The cases share the driver, which a frozen page holds for good.
        if checks.failed > failed:
            break


harness.main(body)
