#!/usr/bin/env python3
"""web-look.py: looks at the pages of build-web/ the way a user would, in
headless Chromium driven by Debian's chromedriver, and measures them.

    scripts/web-look.py URL OUT [--dialog-page NAME]

URL is where `make serve` serves build-web/ (http://127.0.0.1:8000/). Writes
to OUT: traffic.png (running), traffic-menu.png (the Run menu open),
dialog.png (the page NAME, default two_displays, which opens the prompt
dialog; `make web PROGRAM=tests/host/desktop/programs/two_displays.cpp` builds it).
Prints the first frame's time after navigation and the bytes the traffic
page loads; bench/web_page.py measures the page's figures with care.
"""
import argparse
import os
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

def browser():
    options = webdriver.ChromeOptions()
    arguments = ['--headless', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--no-first-run', '--window-size=1150,720',
                 '--user-data-dir=' + tempfile.mkdtemp(prefix='kanvo-chromium-')]
    if os.geteuid() == 0:
        arguments.append('--no-sandbox')
    for argument in arguments:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def wait_for(driver, script, timeout_s=10.0):
    end = time.monotonic() + timeout_s
    while time.monotonic() < end:
        value = driver.execute_script('return ' + script)
        if value:
            return value
        time.sleep(0.02)
    raise TimeoutError(script)


def running_page(driver, url, out):
    driver.get(url + 'traffic.html')
    first = wait_for(driver, "performance.getEntriesByName('kanvo-first-frame').map(e => e.startTime)[0]")
    print(f'first frame on the canvas: {first:.0f} ms after navigation')
    time.sleep(3)
    loaded = driver.execute_script(
        "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".map(e => [e.name, e.transferSize, e.encodedBodySize])")
    total = sum(entry[1] for entry in loaded)
    print(f'bytes loaded: {total} ({", ".join(os.path.basename(e[0]) + " " + str(e[1]) for e in loaded)})')
    driver.save_screenshot(os.path.join(out, 'traffic.png'))
    driver.find_element(By.ID, 'kanvo-menu-title').click()
    driver.save_screenshot(os.path.join(out, 'traffic-menu.png'))


def dialog_page(driver, url, name, out):
    driver.get(url + name + '.html')
    wait_for(driver, "document.getElementById('kanvo-dialog').open")
    time.sleep(0.3)
    driver.save_screenshot(os.path.join(out, 'dialog.png'))
    focused = driver.execute_script('return document.activeElement.tagName')
    driver.find_element(By.CSS_SELECTOR, '#kanvo-dialog .kanvo-default').click()
    status = wait_for(driver, "document.getElementById('kanvo-status').getAttribute('data-status')")
    print(f'dialog: focus on {focused}; its button ends the program: "{status}"')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('url')
    parser.add_argument('out')
    parser.add_argument('--dialog-page', default='two_displays')
    args = parser.parse_args()
    url = args.url if args.url.endswith('/') else args.url + '/'
    os.makedirs(args.out, exist_ok=True)
    for step in [lambda d: running_page(d, url, args.out),
                 lambda d: dialog_page(d, url, args.dialog_page, args.out)]:
        driver = browser()   # a fresh profile each: every load is cold
        try:
            step(driver)
        finally:
            driver.quit()


if __name__ == '__main__':
    main()
