#!/usr/bin/python3
"""web_page.py: the traffic page's figures in headless Chromium, by hand
(make web first; no test asserts them).

    bench/web_page.py [--pages DIR]... [--runs N] [--window S] [--gpu] [--flag SWITCH]... [--no-floor]

Each run starts a fresh Chromium with an empty profile and loads
traffic.html cold from 127.0.0.1 (the browser tests' harness,
tests/host/web/browser/harness.py, starts the browser and serves the
folder, build-web/ or KANVO_WEB_PAGES by default, with Cache-Control:
no-store).
With several --pages folders the runs take turns, so that a busy machine
weighs on every folder alike. It prints:

  first frame   the 'kanvo-first-frame' mark's startTime: milliseconds
                from navigation to the first putImageData on the canvas;
  bytes         the transferSize of the navigation and every resource;
  busy          the renderer main thread's task time over wall time, from
                DevTools Performance.getMetrics: TaskDuration sums the
                durations of the tasks the page's renderer main thread ran
                (script, style, layout, paint, commit, garbage collection).
                Its parts ScriptDuration, RecalcStyleDuration and
                LayoutDuration are printed too; "other" is the rest (mostly
                the frame's paint and commit). Measured over --window
                seconds while the town runs (after one second of settling)
                and again once Halt has stilled it;
  presents      canvas putImageData calls a second and the pixels they copy.

Counting presents wraps putImageData in script of the benchmark's own,
which the busy figures must not include, so each run loads the page twice:
once with the counter, for the presents and the boxes the floor replays,
and once without it, for every other figure.

The floor: a page that runs no program and only repeats, on the same canvas
(with the traffic page's context attributes) and with the same cadence, the
putImageData boxes the traffic page made in its running window. Its busy
share is what the browser spends on showing those canvas changes, whatever
the program does.

The figures of N runs are printed as median [min-max].
"""
import argparse
import base64
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "host", "web", "browser"))
import harness  # noqa: E402

SETTLE_S = 1.0
TICK_GAP_MS = 20   # boxes closer together than this belong to one tick

# Counts putImageData calls and their pixels, and records each box with its
# time for the floor page; run in every document of the counting load.
COUNT_PRESENTS = """{
window.kanvoPresents = {calls: 0, pixels: 0, boxes: [], recording: false};
const putImageData = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (image, dx, dy, x, y, w, h) {
  const p = window.kanvoPresents;
  p.calls++;
  p.pixels += w === undefined ? image.width * image.height : w * h;
  if (p.recording) p.boxes.push([performance.now(), x, y, w, h]);
  return putImageData.apply(this, arguments);
};
}"""

# The floor page: the traffic page's canvas, changing the recorded boxes at
# their recorded times, cycling; the boxes of one tick go in one task, as
# the program presents them.
FLOOR_PAGE = """<!doctype html><html><body style="margin:16px">
<canvas id="kanvo-graphics" width="601" height="515" style="display:block;image-rendering:pixelated"></canvas>
<script>
const ticks = TICKS;   // [[ms after the first, [[x, y, w, h], ...]], ...]
const canvas = document.getElementById('kanvo-graphics');
const context = canvas.getContext('2d', ATTRIBUTES);
const images = [0xFFFFFFFF, 0xFF202020].map(colour => {
  const image = context.createImageData(canvas.width, canvas.height);
  new Uint32Array(image.data.buffer).fill(colour);
  return image;
});
context.putImageData(images[0], 0, 0);
const period = ticks.length ? ticks[ticks.length - 1][0] + 100 : 0;
let round = 0;
function play(i) {
  if (!ticks.length) return;
  const image = images[++round & 1];
  for (const [x, y, w, h] of ticks[i][1]) context.putImageData(image, 0, 0, x, y, w, h);
  const next = (i + 1) % ticks.length;
  setTimeout(() => play(next), (next ? ticks[next][0] : period) - ticks[i][0]);
}
play(0);
</script></body></html>"""


def metrics(h):
    values = h.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in values}


def presents(h):
    return h.driver.execute_script("const p = window.kanvoPresents; return [p.calls, p.pixels];")


def measure(h, window_s):
    """The busy shares over window_s seconds of wall time."""
    before, start = metrics(h), time.monotonic()
    time.sleep(window_s)   # a measurement window
    after, wall = metrics(h), time.monotonic() - start

    def share(name):
        return 100 * (after[name] - before[name]) / wall
    busy = share("TaskDuration")
    parts = {name: share(name + "Duration") for name in ("Script", "RecalcStyle", "Layout")}
    return {"busy %": busy, "script %": parts["Script"], "style %": parts["RecalcStyle"],
            "layout %": parts["Layout"], "other %": busy - sum(parts.values())}


def present_rates(h, window_s):
    """putImageData calls and pixels a second over window_s seconds, on a
    page that counts its presents."""
    (calls, pixels), start = presents(h), time.monotonic()
    time.sleep(window_s)   # a measurement window
    (calls2, pixels2), wall = presents(h), time.monotonic() - start
    return {"presents/s": (calls2 - calls) / wall, "pixels/s": (pixels2 - pixels) / wall}


def open_traffic(h):
    """Loads the traffic page; the first frame's time after navigation."""
    h.driver.get(h.page_url("traffic"))
    first = h.wait_for_first_frame()
    time.sleep(SETTLE_S)
    return first


def count_traffic(h, window_s):
    """With the counter: the running page's present rates, and its boxes
    and canvas attributes for the floor page."""
    open_traffic(h)
    h.driver.execute_script("window.kanvoPresents.recording = true;")
    rates = present_rates(h, window_s)
    boxes = h.driver.execute_script("const p = window.kanvoPresents; p.recording = false; return p.boxes;")
    attributes = h.driver.execute_script(
        "return document.getElementById('kanvo-graphics').getContext('2d').getContextAttributes();")
    return rates, (boxes, attributes)


def run_traffic(h, window_s):
    """Without the counter: load, running and halted figures."""
    first = open_traffic(h)
    loaded = h.driver.execute_script(
        "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".reduce((n, e) => n + e.transferSize, 0)")
    running = measure(h, window_s)
    h.menu(2)   # Halt
    h.wait_for_still_canvas(350, "the town never stood still after Halt")
    halted = measure(h, window_s)
    return {"first frame ms": first, "bytes": loaded}, running, halted


def run_floor(h, recorded, window_s):
    boxes, attributes = recorded
    ticks = []
    for t, *box in boxes:
        if not ticks or t - ticks[-1][0] > TICK_GAP_MS:
            ticks.append([t, []])
        ticks[-1][1].append(box)
    timeline = [[round(t - ticks[0][0], 1), tick] for t, tick in ticks]
    page = FLOOR_PAGE.replace("ATTRIBUTES", json.dumps(attributes)).replace("TICKS", json.dumps(timeline))
    h.driver.get("data:text/html;base64," + base64.b64encode(page.encode()).decode())
    time.sleep(SETTLE_S)
    return measure(h, window_s)


def summary(label, rows):
    print(f"{label}:")
    for key in rows[0]:
        values = [row[key] for row in rows]
        digits = 0 if abs(statistics.median(values)) >= 100 else 2
        print(f"  {key:15} {statistics.median(values):>12.{digits}f}  [{min(values):.{digits}f}-{max(values):.{digits}f}]")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pages", action="append", help="a folder of built pages (repeatable)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", type=float, default=5.0, help="seconds of each measurement")
    parser.add_argument("--gpu", action="store_true", help="keep Chromium's GPU process (no --disable-gpu)")
    parser.add_argument("--flag", action="append", default=[], help="one more Chromium switch")
    parser.add_argument("--no-floor", action="store_true", help="skip the floor page")
    args = parser.parse_args()
    folders = [os.path.abspath(folder) for folder in args.pages or [harness.PAGES]]
    print(f"{args.runs} cold loads a folder, {args.window:g} s windows, "
          f"{'GPU process' if args.gpu else '--disable-gpu'} {' '.join(args.flag)}")
    results = {folder: {"load": [], "running": [], "presents": [], "halted": [], "floor": []} for folder in folders}
    for _ in range(args.runs):
        for folder in folders:
            harness.PAGES = folder
            rows = results[folder]
            with harness.Harness(flags=args.flag, gpu=args.gpu) as h:
                h.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_PRESENTS})
                rates, recorded = count_traffic(h, args.window)
                rows["presents"].append(rates)
            with harness.Harness(flags=args.flag, gpu=args.gpu) as h:
                h.driver.execute_cdp_cmd("Performance.enable", {})
                load, running, halted = run_traffic(h, args.window)
                rows["load"].append(load)
                rows["running"].append(running)
                rows["halted"].append(halted)
                if not args.no_floor:
                    rows["floor"].append(run_floor(h, recorded, args.window))
    for folder, rows in results.items():
        print(f"== {folder}")
        summary("load", rows["load"])
        summary("running", rows["running"])
        summary("running, presents (counted in a load of their own)", rows["presents"])
        summary("halted", rows["halted"])
        if rows["floor"]:
            summary("floor (the running boxes, no program)", rows["floor"])


if __name__ == "__main__":
    main()
