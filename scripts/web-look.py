#!/usr/bin/env python3
"""web-look.py: looks at the pages of build-web/ the way a user would, in
headless Chromium started by the browser tests' harness
(tests/host/web/browser/harness.py), and measures them.

    scripts/web-look.py URL OUT [--dialog-page NAME]

URL is where `make serve` serves build-web/ (http://127.0.0.1:8000/). Writes
to OUT: traffic.png (running), traffic-menu.png (the Run menu open),
dialog.png (the page NAME, default two_displays, which opens the prompt
dialog; `make web PROGRAM=tests/host/desktop/programs/two_displays.cpp` builds it,
and `make check-web` builds it in build-web-tests/). Prints the first frame's
time after navigation and the bytes the traffic page loads; bench/web_page.py
measures the page's figures with care.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "host", "web", "browser"))
import harness  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

WINDOW = (1150, 720)   # room for the page and its open menu in a screenshot
RUNNING_S = 3          # the town runs this long before its screenshot


def running_page(browser, url, out):
    browser.driver.get(url + 'traffic.html')
    first = browser.wait_for_first_frame()
    print(f'first frame on the canvas: {first:.0f} ms after navigation')
    time.sleep(RUNNING_S)
    loaded = browser.driver.execute_script(
        "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".map(e => [e.name, e.transferSize, e.encodedBodySize])")
    total = sum(entry[1] for entry in loaded)
    print(f'bytes loaded: {total} ({", ".join(os.path.basename(e[0]) + " " + str(e[1]) for e in loaded)})')
    browser.driver.save_screenshot(os.path.join(out, 'traffic.png'))
    browser.driver.find_element(By.ID, 'kanvo-menu-title').click()
    browser.driver.save_screenshot(os.path.join(out, 'traffic-menu.png'))


def dialog_page(browser, url, name, out):
    browser.driver.get(url + name + '.html')
    browser.wait_for(lambda d: d.execute_script("return document.getElementById('kanvo-dialog')?.open"),
                     f'{name}.html never opened its dialog')
    time.sleep(0.3)   # the dialog's own transition, before the screenshot
    browser.driver.save_screenshot(os.path.join(out, 'dialog.png'))
    focused = browser.driver.execute_script('return document.activeElement.tagName')
    browser.driver.find_element(By.CSS_SELECTOR, '#kanvo-dialog .kanvo-default').click()
    status = browser.wait_for(
        lambda d: d.execute_script("return document.getElementById('kanvo-status').getAttribute('data-status')"),
        f'{name}.html never showed an exit status')
    print(f'dialog: focus on {focused}; its button ends the program: "{status}"')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('url')
    parser.add_argument('out')
    parser.add_argument('--dialog-page', default='two_displays')
    args = parser.parse_args()
    url = args.url if args.url.endswith('/') else args.url + '/'
    os.makedirs(args.out, exist_ok=True)
    for step in [lambda b: running_page(b, url, args.out),
                 lambda b: dialog_page(b, url, args.dialog_page, args.out)]:
        with harness.Browser(window=WINDOW) as browser:   # a fresh profile each: every load is cold
            step(browser)


if __name__ == '__main__':
    main()
