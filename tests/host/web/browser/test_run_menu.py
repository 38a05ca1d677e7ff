"""test_run_menu.py: Advance one frame, Animate and Halt, each by the Run
menu and by its Control shortcut, counted in the probe's ticks under virtual
time; Logging fills the text element with the drawing calls, newest last."""
import harness
import probe

# (how, command, letter): every case is run both ways.
WAYS = [("menu", lambda h, command, letter: h.menu(command)),
        ("shortcut", lambda h, command, letter: h.shortcut(letter))]
ADVANCE, ANIMATE, HALT, LOGGING = (3, "f"), (1, "a"), (2, "h"), (4, "l")


def ticks_after(h, milliseconds):
    h.advance_virtual_time(milliseconds)
    return probe.ticks(h.canvas()[2])


def animation(h, checks, way, choose):
    h.open("web_probe")
    h.wait_for_canvas(lambda rgba: not probe.events(rgba), "the probe never drew")
    h.pause_virtual_time()
    checks.check(f"{way}: halted at the start", ticks_after(h, 1000) == 0)
    choose(h, *ADVANCE)
    checks.check(f"{way}: Advance one frame gives one tick", ticks_after(h, 1000) == 1)
    choose(h, *ANIMATE)
    running = ticks_after(h, 1000)
    checks.check(f"{way}: Animate gives a tick each 100 ms", 10 <= running <= 12, f"{running} ticks")
    choose(h, *HALT)
    halted = ticks_after(h, 200)
    checks.check(f"{way}: Halt stops the ticks", ticks_after(h, 1000) == halted, f"{halted} then more")


# The probe's last call after an event is the key's lowest bit, cell 31 of
# the event's row: white for a click, whose key is 0.
def last_cell_line(row):
    left, top = 8 + 4 * 31 - 300, 257 - (8 + 4 * row)
    return f"white rectangle with bounding box ({left},{top}) to ({left + 2},{top - 2}), filled"


def log_lines(h):
    return [line for line in (h.text_of(harness.TEXT) or "").splitlines() if line.strip()]


def logging(h, checks, way, choose):
    h.open("web_probe")
    h.wait_for_canvas(lambda rgba: not probe.events(rgba), "the probe never drew")
    before = len(log_lines(h))
    choose(h, *LOGGING)
    h.click(500, 400)
    h.wait_for(lambda d: len(log_lines(h)) >= before + 32, f"{way}: no drawing calls in #{harness.TEXT}")
    lines = log_lines(h)
    drawn = [line for line in lines[before:] if "rectangle with bounding box" in line]
    checks.check(f"{way}: Logging shows the event's 32 cells", len(drawn) == 32, f"{len(drawn)} lines")
    checks.check(f"{way}: the newest line is at the bottom", lines[-1].strip() == last_cell_line(1), lines[-1])
    choose(h, *LOGGING)
    h.click(500, 400)
    h.wait_for_canvas(lambda rgba: len(probe.events(rgba)) == 2, "the second click never arrived")
    checks.check(f"{way}: Logging again switches it off", len(log_lines(h)) == len(lines),
                 log_lines(h)[len(lines):][:3])


def body(h, checks):
    for way, choose in WAYS:
        checks.run(f"{way}: Advance, Animate, Halt", animation, h, checks, way, choose)
        checks.run(f"{way}: Logging", logging, h, checks, way, choose)


harness.main(body)
