"""harness.py: what every browser test shares, and the one browser set-up
of the tests, bench/web_page.py and scripts/web-look.py.

Browser is a fresh headless Chromium (an empty profile of its own, removed
again on close) driven through Debian's chromedriver, which is reached at
127.0.0.1 and reaches Chromium over a pipe, so that nothing needs the name
"localhost" to resolve. A test
script builds one Harness, a Browser that also serves the folder of built
pages on 127.0.0.1 (a free port, a thread of its own); Checks counts the
named checks and ends the script with the line "N passed, N failed" and a
non-zero status on a failure.

The pages follow the back-end's DOM contract: the canvas #kanvo-graphics
(601 by 515 pixels, the graphics window's client area), the Run menu
#kanvo-menu with data-command="N" on its command lines, the log #kanvo-text,
a <dialog> for prompts and the status line #kanvo-status.

Time: the page and the harness agree on one mechanism. The page puts the
performance mark 'kanvo-first-frame' on its first present (the program has
shown its window, built its menu and set its timers by then); open() waits
for that mark in real time, with virtual time not yet paused (paused virtual
time would stall the load), and a test then pauses virtual time and
advances it so that the moment it wants, counted from the mark's startTime
on performance.now()'s clock, is reached (advance_virtual_time waits on
Date.now(), which follows virtual time). The program's clock (nowMs)
counts from the back-end's start, just before the mark, as the headless
clock counts from its start.

Environment: KANVO_WEB_PAGES is the folder of pages (default build-web/ of
the source tree; make check-web gives build-web-tests/), KANVO_TRAFFIC the native traffic program for headless
captures (default build/traffic), KANVO_WEB_OUT a folder for what a test
writes (default a new temporary folder).
"""
import base64
import functools
import http.server
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import traceback
import zlib

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common import utils as selenium_utils
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.support.ui import WebDriverWait


class LoopbackService(Service):
    """The driver's service reached at 127.0.0.1 rather than "localhost",
    which a minimal system without /etc/hosts cannot resolve."""

    @property
    def service_url(self):
        return f"http://127.0.0.1:{self.port}"

    def is_connectable(self):
        return selenium_utils.is_connectable(self.port, "127.0.0.1")


SOURCE_DIR = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
PAGES = os.environ.get("KANVO_WEB_PAGES", os.path.join(SOURCE_DIR, "build-web"))
TRAFFIC = os.environ.get("KANVO_TRAFFIC", os.path.join(SOURCE_DIR, "build", "traffic"))
WIDTH, HEIGHT = 601, 515
STATUS = "kanvo-status"
TEXT = "kanvo-text"
MENU = "kanvo-menu"
WAIT = 30   # seconds any awaited state may take before the check fails
# Seconds one driver command may take: a page whose main thread never comes
# back fails the command rather than hanging the test until CTest kills it.
COMMAND_WAIT = 2 * WAIT

# The canvas's pixels as base64 RGBA, row by row, 4 bytes a pixel.
_CANVAS_RGBA = """
const c = document.getElementById('kanvo-graphics');
const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
let s = '';
for (let i = 0; i < d.length; i += 0x8000)
  s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
return [c.width, c.height, btoa(s)];
"""


class Checks:
    """Named checks; a check that raises counts as failed and the script goes on."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"ok   {name}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL {name}{': ' + str(detail) if detail else ''}", flush=True)
        return ok

    def run(self, name, body, *args):
        """Runs body(*args), which makes its own checks; an exception fails name."""
        try:
            body(*args)
        except Exception as error:   # a broken page must not hide the other cases
            traceback.print_exc()
            self.check(name, False, f"{type(error).__name__}: {str(error).splitlines()[0] if str(error) else ''}")

    def finish(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)
        sys.exit(0 if self.failed == 0 and self.passed > 0 else 1)


def read_png(path):
    """(width, height, RGBA bytes) of an 8-bit greyscale, RGB, RGBA or palette PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette, alpha = 8, [], None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 6: 4}.get(colour)
    if depth != 8 or interlace or channels is None:
        raise ValueError(f"{path}: depth {depth}, colour type {colour}, interlace {interlace} not read")
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        filt, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prior[i]
            c = prior[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prior = line
    pixels = b"".join(rows)
    if colour == 6:
        return width, height, pixels
    out = bytearray(width * height * 4)
    for i in range(width * height):
        if colour == 2:
            out[4 * i:4 * i + 4] = pixels[3 * i:3 * i + 3] + b"\xff"
        elif colour == 0:
            out[4 * i:4 * i + 4] = bytes((pixels[i],) * 3) + b"\xff"
        else:
            k = pixels[i]
            a = alpha[k] if alpha is not None and k < len(alpha) else 255
            out[4 * i:4 * i + 4] = palette[3 * k:3 * k + 3] + bytes((a,))
    return width, height, bytes(out)


def differing_pixels(a, b, width):
    """The number of pixels whose RGBA differ, and the first one as (x, y) or None."""
    count, first = 0, None
    if len(a) != len(b):
        return max(len(a), len(b)) // 4, (0, 0)
    for i in range(0, len(a), 4):
        if a[i:i + 4] != b[i:i + 4]:
            count += 1
            if first is None:
                first = ((i // 4) % width, (i // 4) // width)
    return count, first


def headless_capture(session_text, out_dir, name, program=None):
    """Runs a native program headless with session_text; the capture's path."""
    session = os.path.join(out_dir, name + ".session")
    capture = os.path.join(out_dir, name + ".png")
    with open(session, "w") as f:
        f.write(session_text)
    env = dict(os.environ, KANVO_PLATFORM="headless", KANVO_SESSION=session, KANVO_CAPTURE=capture)
    subprocess.run([program or TRAFFIC], env=env, cwd=out_dir, check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    return capture


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # Every load is a cold load: nothing from an earlier test's cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Browser:
    """A fresh headless Chromium; close() ends it. gpu keeps Chromium's GPU
    process (a software one on a machine without a GPU); flags are further
    command-line switches. Commands do not wait for a load to finish: under
    paused virtual time it never would, so every caller waits for the state
    it needs instead."""

    def __init__(self, flags=(), gpu=False, window=(1024, 900)):
        self.profile = tempfile.mkdtemp(prefix="kanvo-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        # Over TCP chromedriver would reach Chromium's DevTools at
        # "localhost"; over the pipe it names no host at all.
        for flag in (() if gpu else ("--disable-gpu",)) + (
                "--headless", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
                f"--window-size={window[0]},{window[1]}") + tuple(flags):
            options.add_argument(flag)
        options.page_load_strategy = "none"
        RemoteConnection.set_timeout(COMMAND_WAIT)
        # Chromium's sandbox refuses to run as root.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        try:
            self.driver = webdriver.Chrome(service=LoopbackService("/usr/bin/chromedriver"), options=options)
        except BaseException:
            shutil.rmtree(self.profile, ignore_errors=True)
            raise
        self.driver.set_script_timeout(WAIT)

    def close(self):
        # A driver that a frozen page holds answers nothing, a quit neither:
        # it is then ended, which ends its browser and the quit.
        quitting = threading.Thread(target=self.driver.quit, daemon=True)
        quitting.start()
        quitting.join(WAIT)
        try:
            if quitting.is_alive():
                self.driver.service.process.kill()
                quitting.join(WAIT)
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def wait_for(self, condition, message, timeout=WAIT):
        """condition's first true value; message may be a callable, asked on a timeout."""
        try:
            return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(condition)
        except TimeoutException:
            raise TimeoutException(message() if callable(message) else message) from None

    def wait_for_first_frame(self):
        """The 'kanvo-first-frame' mark's startTime, once the page has put it.
        Until then the program may not have started: its menu is not there
        yet, its canvas is unpainted, and pausing virtual time would stall the
        load."""
        return self.wait_for(lambda d: d.execute_script(
            "const marks = performance.getEntriesByName('kanvo-first-frame');"
            " return marks.length ? [marks[0].startTime] : false;"),
            f"the page never marked its first frame: {self.driver.current_url}")[0]


class Harness(Browser):
    """A server for the pages and one Browser; close() ends both."""

    def __init__(self, flags=(), gpu=False):
        self.out = os.environ.get("KANVO_WEB_OUT") or tempfile.mkdtemp(prefix="kanvo-web-")
        os.makedirs(self.out, exist_ok=True)
        handler = functools.partial(_QuietHandler, directory=PAGES)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.base = f"http://127.0.0.1:{self.server.server_address[1]}/"
        try:
            super().__init__(flags, gpu)
        except BaseException:
            self._stop_server()
            raise

    def close(self):
        try:
            super().close()
        finally:
            self._stop_server()

    def _stop_server(self):
        self.server.shutdown()
        self.server.server_close()

    # --- pages -----------------------------------------------------------

    def page_url(self, name):
        if not os.path.exists(os.path.join(PAGES, name + ".html")):
            raise FileNotFoundError(f"{PAGES}/{name}.html: no such page (make web or make check-web builds it)")
        return self.base + name + ".html"

    def open(self, name):
        """Loads the page in a new tab and waits for its first frame; the
        frame's startTime. A new tab is a new target: no virtual time policy,
        storage kept (so a recorded script survives, as across a reload)."""
        old = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.switch_to.window(old)
        self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])
        self.driver.get(self.page_url(name))
        return self.wait_for_first_frame()

    def reload(self, name):
        """Reloads page name, which the tab shows, and once the old page is
        gone loads it again in a new tab, as the reloaded one cannot load
        while virtual time is paused (and paused, none of the old page's
        timers ran before it went); the new first frame's startTime."""
        self.driver.refresh()
        self.wait_for(lambda d: d.execute_script(
            "const n = performance.getEntriesByType('navigation'); return n.length && n[0].type === 'reload';"),
            "the page was never reloaded")
        return self.open(name)

    def clear_storage(self):
        """Forgets everything the pages' origin keeps (the saved folder among it)."""
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": self.base.rstrip("/"),
                                                                   "storageTypes": "all"})

    def put_file(self, name, text):
        """Writes text into the running program's working folder."""
        self.driver.execute_script("FS.writeFile(arguments[0], arguments[1]);", name, text)

    def element(self, ident):
        return self.driver.find_element(By.ID, ident)

    def text_of(self, ident):
        """The element's text content (hidden parts included)."""
        return self.driver.execute_script(
            "const e = document.getElementById(arguments[0]); return e ? e.textContent : null;", ident)

    def wait_for_status(self):
        """The status line's text once it names an exit status."""
        return self.wait_for(lambda d: (lambda t: t if t and "status" in t else False)(self.text_of(STATUS)),
                             lambda: f"the status line never named an exit status: {self.text_of(STATUS)!r}")

    # --- the canvas ------------------------------------------------------

    def canvas(self):
        """(width, height, RGBA bytes) of the canvas as it shows now."""
        width, height, data = self.driver.execute_script(_CANVAS_RGBA)
        return width, height, base64.b64decode(data)

    def shown_canvas(self, name):
        """(width, height, RGBA bytes) of the canvas as the page shows it:
        a screenshot of its box, kept in the output folder as NAME.png."""
        box = self.driver.execute_script(
            "const r = document.getElementById('kanvo-graphics').getBoundingClientRect();"
            "return {x: r.left + scrollX, y: r.top + scrollY, width: r.width, height: r.height, scale: 1};")
        shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "clip": box})
        path = os.path.join(self.out, name + ".png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        return read_png(path)

    def pixel(self, rgba, x, y):
        i = 4 * (y * WIDTH + x)
        return tuple(rgba[i:i + 3])

    def wait_for_canvas(self, condition, message=None):
        """Waits until condition(rgba) holds for the canvas and returns that
        RGBA. Without a message a timeout is no error: the last RGBA read is
        returned, for the caller's checks to name what is wrong."""
        last = []

        def holds(driver):
            last[:] = [self.canvas()[2]]
            return last[0] if condition(last[0]) else False
        try:
            return self.wait_for(holds, message or "")
        except TimeoutException:
            if message:
                raise
            return last[0]

    def wait_for_still_canvas(self, still_ms, message):
        """Waits until the canvas has not changed for still_ms of the page's
        time (a halt has taken effect: a chosen command reaches the program
        at its next wait, and a frame may come first) and returns its RGBA."""
        since = []   # [page time of the picture, RGBA]

        def still(driver):
            now = driver.execute_script("return performance.now();")
            rgba = self.canvas()[2]
            if not since or since[1] != rgba:
                since[:] = [now, rgba]
                return False
            return rgba if now - since[0] >= still_ms else False
        return self.wait_for(still, message)

    # --- input -----------------------------------------------------------

    def click(self, column, row):
        """A left click at the canvas pixel (column, row), through DevTools input."""
        left, top = self.driver.execute_script(
            "const r = document.getElementById('kanvo-graphics').getBoundingClientRect();"
            "return [r.left, r.top];")
        # Input coordinates land on whole CSS pixels: the first whole one
        # inside the canvas pixel, whose span is [left + column, left + column + 1).
        where = {"x": math.ceil(left + column), "y": math.ceil(top + row), "button": "left", "clickCount": 1}
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(where, type="mouseMoved", button="none"))
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(where, type="mousePressed"))
        self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", dict(where, type="mouseReleased"))

    def type(self, text):
        ActionChains(self.driver).send_keys(text).perform()

    def shortcut(self, letter):
        """Ctrl+letter as a keyboard gives it: Control down, the letter, Control up."""
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def menu(self, command):
        """Chooses Run menu command N with the mouse; a closed menu is first
        opened by its title, the element just before #kanvo-menu."""
        line = self.driver.find_element(By.CSS_SELECTOR, f'#{MENU} [data-command="{command}"]')
        if not line.is_displayed():
            title = self.driver.execute_script(
                "return document.getElementById(arguments[0]).previousElementSibling;", MENU)
            if title is not None:
                title.click()
        self.wait_for(lambda d: line.is_displayed(), f"menu command {command} never showed")
        line.click()

    # --- time ------------------------------------------------------------

    def pause_virtual_time(self):
        self.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy", {"policy": "pause"})

    def advance_virtual_time(self, milliseconds):
        """Lets milliseconds of virtual time pass and waits until they have."""
        # Date.now() follows virtual time in whole milliseconds; performance.now()
        # is coarsened and may fall short of the budget by a fraction.
        start = self.driver.execute_script("return Date.now();")
        self.driver.execute_cdp_cmd("Emulation.setVirtualTimePolicy",
                                    {"policy": "advance", "budget": milliseconds,
                                     "maxVirtualTimeTaskStarvationCount": 1000})
        self.wait_for(lambda d: d.execute_script("return Date.now();") >= start + milliseconds,
                      f"virtual time never advanced by {milliseconds} ms")


def main(body, **harness_options):
    """Runs body(harness, checks) and ends the script with the summary line."""
    checks = Checks()
    try:
        with Harness(**harness_options) as harness:
            checks.run("the test body", body, harness, checks)
    except Exception as error:   # no browser or no server: one failed check says why
        traceback.print_exc()
        checks.check("starting the browser", False, error)
    checks.finish()
