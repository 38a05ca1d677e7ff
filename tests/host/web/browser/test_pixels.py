"""test_pixels.py: the traffic page under virtual time shows, pixel for
pixel, what the headless back-end captures at the same moment of the run;
and what the browser puts on the screen is the canvas's picture.

The moment is counted from the page's first frame (its 'kanvo-first-frame'
performance mark), when the program has set its 100 ms timer; virtual time
is paused there and advanced to the moment."""
import harness

MOMENTS = [4000, 36000]   # milliseconds of the run


def case(h, checks, moment):
    want = harness.read_png(harness.headless_capture(f"wait {moment}\ncapture at-{moment}.png\n",
                                                     h.out, f"at-{moment}"))
    first = h.open("traffic")
    h.pause_virtual_time()
    now = h.driver.execute_script("return performance.now();")
    h.advance_virtual_time(round(first + moment - now))
    width, height, rgba = h.canvas()
    checks.check(f"{moment} ms: the canvas is {harness.WIDTH} by {harness.HEIGHT}",
                 (width, height) == (harness.WIDTH, harness.HEIGHT), (width, height))
    count, where = harness.differing_pixels(rgba, want[2], harness.WIDTH)
    unpainted = sum(1 for i in range(3, len(rgba), 4) if rgba[i] != 255)
    checks.check(f"{moment} ms: equals the headless capture", count == 0,
                 f"{count} pixels differ, the first at {where}; {unpainted} not opaque")


def shown(h, checks):
    h.open("traffic")
    h.menu(2)   # Halt, so that the picture stands still for the screenshot
    rgba = h.wait_for_still_canvas(350, "the town never stood still after Halt")
    width, height, screen = h.shown_canvas("shown")
    count, where = harness.differing_pixels(screen, rgba, harness.WIDTH)
    checks.check("the screen shows the canvas's pixels", (width, height) == (harness.WIDTH, harness.HEIGHT)
                 and count == 0, f"{width} by {height}; {count} pixels differ, the first at {where}")


def body(h, checks):
    for moment in MOMENTS:
        checks.run(f"{moment} ms", case, h, checks, moment)
    checks.run("on the screen", shown, h, checks)


harness.main(body)
