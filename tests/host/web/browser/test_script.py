"""test_script.py: Record Script, a reload, Playback Script: the program
receives the same clicks, keys and ticks from KANVO.SCR as it did live."""
import harness
import probe

CLICKS = [(450, 100), (20, 500)]
TYPED = "kv"


def body(h, checks):
    h.open("web_probe")
    h.wait_for_canvas(lambda rgba: not probe.events(rgba), "the probe never drew")
    h.menu(5)   # Record Script
    for c, r in CLICKS:
        h.click(c, r)
    h.type(TYPED)
    h.shortcut("f")   # one tick, recorded as a run of ticks before the next event
    live = h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == 1 and len(probe.events(rgba)) == 4,
                             "the live events never all arrived")
    h.click(300, 257)   # ends the run of ticks in the script
    h.wait_for_canvas(lambda rgba: len(probe.events(rgba)) == 5, "the last live click never arrived")
    h.menu(5)   # Record Script again: the script is closed
    recorded = probe.events(h.canvas()[2])
    checks.check("the live events", probe.events(live) == [("click", c - 300, 257 - r) for c, r in CLICKS]
                 + [("key", ch) for ch in TYPED], probe.events(live))

    h.driver.refresh()
    h.wait_for_canvas(lambda rgba: probe.ticks(rgba) == 0 and not probe.events(rgba),
                      "the reloaded probe did not start afresh")
    h.menu(6)   # Playback Script
    played = h.wait_for_canvas(lambda rgba: len(probe.events(rgba)) >= len(recorded))
    checks.check("playback gives the same events", probe.events(played) == recorded,
                 f"played {probe.events(played)}, recorded {recorded}")
    checks.check("playback gives the same tick", probe.ticks(played) == 1, f"{probe.ticks(played)} ticks")


harness.main(body)
