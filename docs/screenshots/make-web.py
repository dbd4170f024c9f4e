#!/usr/bin/env python3
"""Renews the README's pictures of the browser game: build/web played in headless Chromium made
to look like a 21:9 phone (840x360 CSS pixels at 3 device pixels each: a 2520x1080 screen, touch,
mobile layout), a finger's tap on its screen, and the road the console drives to.

    docs/screenshots/make-web.py     # after scripts/build-web
"""
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, Server  # noqa: E402

WIDTH, HEIGHT, SCALE = 840, 360, 3


def tap(browser, fx, fy):
    """A finger's tap at a point given as fractions of the screen."""
    point = [{"x": fx * WIDTH, "y": fy * HEIGHT, "id": 1}]
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    time.sleep(0.6)


def main():
    web = os.path.join(ROOT, "build", "web")
    if not os.path.isfile(os.path.join(web, "index.html")):
        sys.exit("make-web.py: build the page first (scripts/build-web)")
    # The page's folder, with the console script that drives to the road for the third picture.
    serve = tempfile.mkdtemp(prefix="reys-make-web-")
    for f in os.listdir(web):
        os.symlink(os.path.join(web, f), os.path.join(serve, f))
    with open(os.path.join(serve, "road.reys"), "w") as f:
        f.write("load 1\ntap OnZazhiganie\npress Acceler\nframes 240\n")
    server = Server(serve)
    browser = Browser(WIDTH * SCALE, HEIGHT * SCALE)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                     deviceScaleFactor=SCALE, mobile=True,
                     screenOrientation={"type": "landscapePrimary", "angle": 90})
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.open("about:blank")
        browser.call("Storage.clearDataForOrigin", origin=server.url.rstrip("/"),
                     storageTypes="all")
        browser.open(server.url + "index.html?seed=11")
        browser.wait_for("document.body.dataset.reysFirstFrameMs", timeout=60)
        time.sleep(1.0)
        with open(os.path.join(HERE, "web-phone-hub.png"), "wb") as f:
            f.write(browser.screenshot())
        tap(browser, 0.166, 0.885)  # the cargo board («Грузы»), the first button of the menu
        with open(os.path.join(HERE, "web-phone-board.png"), "wb") as f:
            f.write(browser.screenshot())
        # On the road: the console plays to it, drawing on the page's canvas as it goes.
        browser.open(server.url + "index.html?script=road.reys&window=1&seed=11")
        browser.wait_for("document.title === 'reys: done'", timeout=60)
        browser.evaluate("document.getElementById('reys-console').style.display = 'none'")
        with open(os.path.join(HERE, "web-phone-road.png"), "wb") as f:
            f.write(browser.screenshot())
    finally:
        browser.close()
        server.close()
        shutil.rmtree(serve, ignore_errors=True)


if __name__ == "__main__":
    main()
