"""test_idle.py: while the traffic program is halted its page runs no timer
or animation-frame callback. Reports the main thread's task time over 3 s,
halted and running (DevTools Performance.getMetrics TaskDuration), the time
to the first frame and the bytes the page loaded; none of these is asserted."""
import time

import harness

WINDOW = 3.0   # seconds of each measurement

# Counts every timer and animation-frame callback the page runs.
COUNT_CALLBACKS = """
window.kanvoCallbacks = 0;
for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
  const original = window[name];
  window[name] = function (callback, ...rest) {
    if (typeof callback !== 'function') return original.call(window, callback, ...rest);
    return original.call(window, function (...args) { window.kanvoCallbacks++; return callback.apply(this, args); }, ...rest);
  };
}
"""


def task_seconds(h):
    metrics = h.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return next(m["value"] for m in metrics if m["name"] == "TaskDuration")


def busy_over_window(h):
    start, task = time.monotonic(), task_seconds(h)
    time.sleep(WINDOW)   # a measurement window, not a wait for a state
    return (task_seconds(h) - task) / (time.monotonic() - start)


def body(h, checks):
    h.open("traffic")   # a fresh tab, which the script below is given to
    h.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_CALLBACKS})
    h.driver.execute_cdp_cmd("Performance.enable", {})
    h.driver.get(h.page_url("traffic"))
    first = h.wait_for_first_frame()
    loaded = h.driver.execute_script(
        "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".reduce((n, e) => n + (e.transferSize || e.encodedBodySize || 0), 0);")
    print(f"measured: first frame {first:.0f} ms after navigation; the page loaded {loaded} bytes")
    running = busy_over_window(h)
    print(f"measured: running, main-thread tasks {100 * running:.2f}% of wall time")
    h.menu(2)
    # Halt reaches the program at its next wait, and a frame may come first.
    h.wait_for_still_canvas(350, "the town never stood still after Halt")
    h.wait_for(lambda d: d.execute_script("return window.kanvoCallbacks;") is not None, "no callback counter")
    before = h.driver.execute_script("return window.kanvoCallbacks;")
    halted = busy_over_window(h)
    ran = h.driver.execute_script("return window.kanvoCallbacks;") - before
    print(f"measured: halted, main-thread tasks {100 * halted:.2f}% of wall time")
    checks.check("halted: no timer or frame callback ran", ran <= 1,   # the tick already due when Halt arrived may run
                 f"{ran} callbacks in {WINDOW} s")


harness.main(body)
