#!/usr/bin/env python3
"""The browser game's figures, measured in headless Chromium on this machine against build/web,
each beside its baseline of the same run:

  - page load to the first hub frame, the files in the browser's cache (the first load fills
    it and is not counted): the median of several loads, from the start of the navigation;
  - a road frame drawn in the page at 1280x720: the median of 300 frames, each timed in the
    page (one `frames 1` command of the console, drawn on the page's canvas);
  - the 686-km drive of route_bench played through ?script=: the time in its commands in the
    page, against the same script played by the desktop game (build/release/reys --headless)
    in the same run, wall time of the whole process;
  - the download: the page's files compressed with gzip -9, as a server would send them.

    bench/web_bench.py [--out FILE]   # Google Benchmark's JSON layout, for scripts/perf-report
"""
import argparse
import gzip
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from browser import Browser, BrowserError, Server  # noqa: E402

WEB = os.environ.get("REYS_WEB_DIR", os.path.join(ROOT, "build", "web"))
NATIVE = os.path.join(ROOT, "build", "release", "reys")

# As bench/route_bench.cpp drives it: the finish stands 686 x 3.807 units right of the spawn.
DRIVE = ("set fuelIzh2715 1000\nload 6\ntap OnZazhiganie\npress Acceler\n"
         "until x >= 2615.02 max 200000\nvehicle\n")
# The first road, the car at speed, then one frame a command.
ROAD = ("load 1\ntap OnZazhiganie\npress Acceler\nframes 120\n" + "frames 1\n" * 300)


def fresh(browser, base):
    browser.open("about:blank")
    browser.call("Storage.clearDataForOrigin", origin=base.rstrip("/"), storageTypes="all")


def play(browser, url, timeout=600):
    browser.open(url)
    browser.wait_for("document.title === 'reys: done'", timeout=timeout)
    return browser.evaluate("({status: document.body.dataset.reysStatus,"
                            " ms: Number(document.body.dataset.reysCommandsMs),"
                            " timings: window.reysTimings,"
                            " answers: document.getElementById('reys-console').textContent})")


def first_frame(browser, base, loads):
    times = []
    for i in range(loads + 1):
        browser.open(base + "index.html")
        ms = float(browser.wait_for("document.body.dataset.reysFirstFrameMs", timeout=60))
        if i > 0:  # the first load fills the cache
            times.append(ms)
        browser.open("about:blank")
    return statistics.median(times), max(times)


def native_drive(script, runs):
    walls, answers = [], ""
    for _ in range(runs):
        work = tempfile.mkdtemp(prefix="reys-web-bench-")
        try:
            start = time.perf_counter()
            run = subprocess.run([NATIVE, "--headless", "--seed", "1", "--data-dir", work,
                                  "--script", script], capture_output=True, text=True,
                                 timeout=600)
            walls.append(time.perf_counter() - start)
            answers = run.stdout
        finally:
            shutil.rmtree(work, ignore_errors=True)
    return statistics.median(walls), answers


def download_bytes():
    total, raw = 0, 0
    for name in sorted(os.listdir(WEB)):
        path = os.path.join(WEB, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                data = f.read()
            raw += len(data)
            total += len(gzip.compress(data, 9))
    return total, raw


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out")
    parser.add_argument("--loads", type=int, default=5)
    args = parser.parse_args()
    for need in (os.path.join(WEB, "index.html"), NATIVE):
        if not os.path.exists(need):
            sys.exit(f"web_bench: {need} is missing (scripts/build-web, the release build)")

    serve = tempfile.mkdtemp(prefix="reys-web-bench-serve-")
    for f in os.listdir(WEB):
        os.symlink(os.path.join(WEB, f), os.path.join(serve, f))
    with open(os.path.join(serve, "drive.reys"), "w") as f:
        f.write(DRIVE)
    with open(os.path.join(serve, "road.reys"), "w") as f:
        f.write(ROAD)
    server = Server(serve)
    base = server.url
    benchmarks = []

    def add(name, **fields):
        benchmarks.append({"name": name, "run_type": "iteration", "iterations": 1,
                           "real_time": 0, "time_unit": "ms", **fields})

    browser = Browser(1280, 720)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                     deviceScaleFactor=1, mobile=False)
        fresh(browser, base)
        median, worst = first_frame(browser, base, args.loads)
        add("BM_WebLoadToFirstHubFrame", first_frame_ms=median, worst_ms=worst,
            loads=args.loads)

        fresh(browser, base)
        road = play(browser, base + "index.html?script=road.reys&window=1&sync=1&seed=1")
        frames = road["timings"][-300:]
        add("BM_WebRoadFrame", frame_ms=statistics.median(frames),
            p90_ms=sorted(frames)[int(len(frames) * 0.9)], frames=len(frames),
            ok=road["status"] == "0")

        native_s, native_answers = native_drive(os.path.join(serve, "drive.reys"), 3)
        page_ms = []
        for _ in range(3):
            fresh(browser, base)
            drive = play(browser, base + "index.html?script=drive.reys&seed=1")
            page_ms.append(drive["ms"])
        page_s = statistics.median(page_ms) / 1000
        add("BM_WebDriveTheLongestRoad", page_s=page_s, native_s=native_s,
            ratio=page_s / native_s, ok=drive["status"] == "0",
            last_answer_page=drive["answers"].strip().splitlines()[-1],
            last_answer_native=native_answers.strip().splitlines()[-1])
    except BrowserError as e:
        print(f"web_bench: {e}", file=sys.stderr)
    finally:
        browser.close()
        server.close()
        shutil.rmtree(serve, ignore_errors=True)

    gz, raw = download_bytes()
    add("BM_WebDownload", gzip_MB=gz / 1e6, raw_MB=raw / 1e6)

    result = {"web_context": {"date": time.strftime("%Y-%m-%dT%H:%M:%S"),
                          "num_cpus": os.cpu_count()}, "benchmarks": benchmarks}
    text = json.dumps(result, indent=1)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    else:
        print(text)


if __name__ == "__main__":
    main()
