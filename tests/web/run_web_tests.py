#!/usr/bin/env python3
"""The browser game's tests, played in headless Chromium against build/web:

  - every console script of tests/e2e through index.html?script=, each on a fresh save, with the
    answers of the desktop game (build/release/reys --headless, same seed) line for line;
  - the save survives a reload: a value the game wrote behind (no script end) and one a script
    wrote are there at the next page load of the same browser profile;
  - a second tab of the game says so and saves nothing;
  - the page after its first frames is the hub (a picture with content, not a blank canvas);
  - keys, the mouse and two fingers play the page, and what they change reaches the save; a
    hidden page writes its save at once; sound waits for the first tap and starts with it;
  - bad input: a script outside the page's folder, a missing script, a page opened from file://,
    a browser without WebAssembly or without storage: one line on the page, and no crash.

    tests/web/run_web_tests.py [--only NAME]...

The last line is "web: N passed, M failed" (exit status 1 when any failed).
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from browser import Browser, BrowserError, Server  # noqa: E402

WEB = os.environ.get("REYS_WEB_DIR", os.path.join(ROOT, "build", "web"))
NATIVE = os.path.join(ROOT, "build", "release", "reys")
E2E = os.path.join(ROOT, "tests", "e2e")
SEED = "7"  # as tests/e2e/run_script.cmake plays them

results = []


def check(name, ok, detail=""):
    results.append((name, ok))
    print(f"{'PASS' if ok else 'FAIL'} {name}" + (f": {detail}" if detail and not ok else ""),
          flush=True)


def page_state(browser):
    return browser.evaluate(
        "({title: document.title, status: document.body.dataset.reysStatus,"
        " line: document.getElementById('reys-status').innerText,"
        " answers: document.getElementById('reys-console').textContent,"
        " commandsMs: document.body.dataset.reysCommandsMs})")


def play(browser, url, timeout=300):
    browser.open(url)
    browser.wait_for("document.title === 'reys: done'", timeout=timeout)
    return page_state(browser)


def fresh_save(browser, base):
    browser.open("about:blank")
    browser.call("Storage.clearDataForOrigin", origin=base.rstrip("/"), storageTypes="all")


def native_answers(script, work):
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    run = subprocess.run([NATIVE, "--headless", "--seed", SEED, "--data-dir", work,
                          "--script", script], cwd=work, capture_output=True, text=True,
                         timeout=600)
    return run.returncode, run.stdout


def number(word):
    try:
        return float(word)
    except ValueError:
        return None


def same_answer(desktop, browser):
    """Equal answers; or, where an answer is a measure of the drive (the frames `until` ran,
    the figures of `vehicle`), the same words with numbers within 2%. The page's C library
    computes sines and roots to the last bit differently from the desktop's, and a trip of
    thousands of physics steps carries that difference into its last digits."""
    if desktop == browser:
        return True
    a, b = desktop.split(" "), browser.split(" ")
    if len(a) != len(b) or a[0] != "ok":
        return False
    for x, y in zip(a, b):
        if x == y:
            continue
        kx, _, vx = x.rpartition("=")
        ky, _, vy = y.rpartition("=")
        nx, ny = number(vx), number(vy)
        if kx != ky or nx is None or ny is None:
            return False
        if abs(nx - ny) > max(1e-3, 2e-2 * max(abs(nx), abs(ny))):
            return False
    return True


def compare_answers(desktop, browser):
    """The first line that differs (empty when none), and how many lines matched only within
    the tolerance of same_answer."""
    la, lb = desktop.splitlines(), browser.splitlines()
    near = 0
    for i in range(max(len(la), len(lb))):
        x = la[i] if i < len(la) else "<none>"
        y = lb[i] if i < len(lb) else "<none>"
        if not same_answer(x, y):
            return f"line {i + 1}: desktop {x!r}, browser {y!r}", near
        near += x != y
    return "", near


# ---- a PNG's pixels, for the picture of the hub ----

def png_pixels(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and color in (2, 6)
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def picture_grid(png, columns=32, rows_=18):
    """The colours at the centres of a grid of cells over the picture."""
    w, h, ch, rows = png_pixels(png)
    cells = []
    for gy in range(rows_):
        row = rows[int((gy + 0.5) * h / rows_)]
        for gx in range(columns):
            x = int((gx + 0.5) * w / columns)
            cells.append((row[x * ch], row[x * ch + 1], row[x * ch + 2]))
    return cells


def picture_distance(a, b):
    """The mean difference of two pictures' grids, per channel, from 0 to 255."""
    return sum(abs(p - q) for x, y in zip(a, b) for p, q in zip(x, y)) / (3 * len(a))


def native_hub_picture(work):
    """The desktop game's picture of the hub at 1280x720, seed 7."""
    os.makedirs(work, exist_ok=True)
    script, shot = os.path.join(work, "shot.reys"), os.path.join(work, "hub.png")
    with open(script, "w") as f:
        f.write(f"frames 30\nscreenshot {shot} 1280x720\n")
    subprocess.run([NATIVE, "--headless", "--seed", SEED, "--data-dir", os.path.join(work, "d"),
                    "--script", script], capture_output=True, timeout=120)
    with open(shot, "rb") as f:
        return f.read()


def picture_summary(png):
    """Distinct colours (sampled), the share of near-black samples, and the mean brightness."""
    w, h, ch, rows = png_pixels(png)
    colours, dark, total, light = set(), 0, 0, 0
    for y in range(0, h, 4):
        row = rows[y]
        for x in range(0, w, 4):
            r, g, b = row[x * ch], row[x * ch + 1], row[x * ch + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            total += 1
            light += r + g + b
            if r + g + b < 30:
                dark += 1
    return len(colours), dark / total, light / (3 * total)


# ---- the tests ----

def test_e2e_scripts(browser, base, serve, only):
    scripts = sorted(f for f in os.listdir(E2E) if f.endswith(".reys"))
    near_count = [0]
    work = tempfile.mkdtemp(prefix="reys-web-native-")
    try:
        for name in scripts:
            if only and "e2e" not in only and not any(o in name for o in only):
                continue
            rc, expected = native_answers(os.path.join(E2E, name), os.path.join(work, name))
            fresh_save(browser, base)
            try:
                got = play(browser, f"{base}index.html?script=e2e/{name}&seed={SEED}")
            except BrowserError as e:
                check(f"e2e {name}", False, str(e))
                continue
            difference, near = compare_answers(expected, got["answers"])
            near_count[0] += near
            check(f"e2e {name}", not difference and str(rc) == got["status"],
                  difference or f"exit status: desktop {rc}, browser {got['status']}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"e2e: {near_count[0]} answers (frame counts and figures of the drives) matched the "
          "desktop's within 2%, every other one exactly", flush=True)


def test_options(browser, base):
    # seed=, frame-dt= and pref= as --seed, --frame-dt and --pref: the same answers.
    work = tempfile.mkdtemp(prefix="reys-web-options-")
    try:
        run = subprocess.run([NATIVE, "--headless", "--seed", "3", "--frame-dt", "0.05",
                              "--pref", "money=4321", "--data-dir", work, "--script",
                              os.path.join(HERE, "scripts", "options.reys")],
                             capture_output=True, text=True, timeout=120)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    fresh_save(browser, base)
    got = play(browser, f"{base}index.html?script=web/options.reys&seed=3&frame-dt=0.05"
                        "&pref=money=4321")
    difference, _ = compare_answers(run.stdout, got["answers"])
    check("options: seed=, frame-dt= and pref= answer as the desktop's options",
          not difference and run.returncode == 0 and got["status"] == "0", difference)

    # A screenshot to a file cannot be made in a page: an error that says why, and the run goes on.
    fresh_save(browser, base)
    got = play(browser, f"{base}index.html?script=web/screenshot.reys")
    expected = ("error: cannot write shot.png in a browser: a page saves no pictures to files\n"
                "ok\n")
    check("screenshot: answers that a page cannot write it, and the run goes on",
          got["answers"] == expected and got["status"] == "1", repr(got["answers"]))


def test_save_survives_reload(browser, base):
    fresh_save(browser, base)
    # A live game: the pref is written as the hub starts and copied to the browser's storage;
    # the page is then loaded again. (The write-behind of a change made in play is checked by
    # the input tests, which reload after a click.)
    browser.open(f"{base}index.html?pref=money=4321")
    try:
        browser.wait_for("Number(document.body.dataset.reysSaved || 0) >= 1", timeout=30)
        got = play(browser, f"{base}index.html?script=web/check_money_4321.reys")
        check("save: what a live game wrote survives a reload",
              got["answers"] == "ok\n" and got["status"] == "0", got["answers"] + got["line"])
    except BrowserError as e:
        check("save: what a live game wrote survives a reload", False, str(e))
    # A script's last flush, then two more page loads.
    got = play(browser, f"{base}index.html?script=web/set_money_777.reys")
    got2 = play(browser, f"{base}index.html?script=web/check_money_777.reys")
    got3 = play(browser, f"{base}index.html?script=web/check_money_777.reys")
    check("save: a script's last write survives two reloads",
          got["status"] == "0" and got2["answers"] == "ok\n" and got3["answers"] == "ok\n",
          f"{got['answers']!r} {got2['answers']!r} {got3['answers']!r}")


def test_second_tab(browser, base):
    fresh_save(browser, base)
    got = play(browser, f"{base}index.html?script=web/set_money_777.reys")
    # The first tab plays on; a second one opens beside it.
    browser.open(f"{base}index.html")
    browser.wait_for("document.body.dataset.reysFirstFrameMs", timeout=30)
    # Whatever it writes as it starts is kept before the second tab opens: from then on it
    # writes nothing that could hide what the second tab might write.
    time.sleep(1.2)
    second = Browser.attach_new_tab(browser, f"{base}index.html?script=web/set_money_555.reys")
    try:
        second.wait_for("document.title === 'reys: done'", timeout=60)
        said = second.evaluate("document.getElementById('reys-status').innerText")
        answers = second.evaluate("document.getElementById('reys-console').textContent")
    finally:
        second.close_tab()
    check("second tab: says so on the page and plays", "другой вкладке" in said and
          answers.startswith("ok\nok"), f"{said!r} {answers!r}")
    got = play(browser, f"{base}index.html?script=web/check_money_777.reys")
    check("second tab: saves nothing", got["answers"] == "ok\n", got["answers"])


def test_hub_picture(browser, base, shots):
    fresh_save(browser, base)
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                 deviceScaleFactor=1, mobile=False)
    browser.open(f"{base}index.html?seed={SEED}")
    try:
        browser.wait_for("document.body.dataset.reysFirstFrameMs", timeout=30)
    except BrowserError as e:
        check("hub: the first frames are drawn", False, str(e))
        return
    time.sleep(0.5)  # a few more frames
    png = browser.screenshot()
    if shots:
        with open(os.path.join(shots, "web-hub.png"), "wb") as f:
            f.write(png)
    colours, dark, light = picture_summary(png)
    check("hub: the page shows a picture with content", colours > 150 and dark < 0.5,
          f"{colours} colours, {dark:.0%} black")
    # And that picture is the hub: the desktop's own picture of it, at the same size, differs
    # from it by a fraction of a level (its lights twinkle); any other scene by tens.
    work = tempfile.mkdtemp(prefix="reys-web-hub-")
    try:
        distance = picture_distance(picture_grid(png), picture_grid(native_hub_picture(work)))
        check("hub: the page's picture is the desktop's picture of the hub", distance < 8,
              f"they differ by {distance:.1f} levels on average")
    except (OSError, subprocess.SubprocessError) as e:
        check("hub: the page's picture is the desktop's picture of the hub", False, str(e))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    line = browser.evaluate("document.getElementById('reys-status').innerText")
    check("hub: no line of trouble on the page", line == "", line)

    # The canvas follows the window to any shape: 4:3, and a 21:9 phone held sideways.
    for width, height, mobile in ((1024, 768, False), (840, 360, True)):
        browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=1, mobile=mobile)
        time.sleep(0.6)
        box = browser.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                               " return [r.width, r.height, Module.canvas.width,"
                               " Module.canvas.height]; })()")
        colours, dark, _ = picture_summary(browser.screenshot())
        check(f"hub: the canvas fills a {width}x{height} window and is drawn",
              box == [width, height, width, height] and colours > 150 and dark < 0.5,
              f"canvas {box}, {colours} colours, {dark:.0%} black")
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                 deviceScaleFactor=1, mobile=False)


# Where the hub's controls are on a 1280x720 page (the canvas fills it).
MUSIC = (1232, 44)        # the music switch, top right
SKY = (640, 150)          # nothing to tap
QUIT_YES = (490, 453)     # «Выйти» of the question Escape asks


def live_page(browser, base, query="", settle=0.3):
    fresh_save(browser, base)
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                 deviceScaleFactor=1, mobile=False)
    browser.open(f"{base}index.html{query}")
    browser.wait_for("document.body.dataset.reysFirstFrameMs", timeout=30)
    time.sleep(settle)


def saved_count(browser):
    return int(browser.evaluate("Number(document.body.dataset.reysSaved || 0)"))


def click(browser, at):
    for kind in ("mousePressed", "mouseReleased"):
        browser.call("Input.dispatchMouseEvent", type=kind, x=at[0], y=at[1], button="left",
                     clickCount=1)
        time.sleep(0.1)


def music_saved_off(browser, base, before):
    """Waits for the page to keep the save once more, then reads it in another page load."""
    browser.wait_for(f"Number(document.body.dataset.reysSaved || 0) > {before}", timeout=10)
    got = play(browser, f"{base}index.html?script=web/check_music_off.reys")
    return got["answers"] == "ok\n", got["answers"]


def test_input(browser, base):
    # Keys and the mouse: Escape asks whether to quit, a click on «Выйти» quits.
    live_page(browser, base)
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key="Escape", code="Escape",
                     windowsVirtualKeyCode=27)
    time.sleep(0.3)
    click(browser, QUIT_YES)
    try:
        line = browser.wait_for("document.body.dataset.reysStatus === '0' &&"
                                " document.getElementById('reys-status').innerText", timeout=10)
        check("input: Escape, then a click on «Выйти», ends the game", "закрыта" in line, line)
    except BrowserError as e:
        check("input: Escape, then a click on «Выйти», ends the game", False, str(e))

    # A click on the music switch: the change reaches the save within its write-behind.
    live_page(browser, base)
    before = saved_count(browser)
    click(browser, MUSIC)
    try:
        ok, said = music_saved_off(browser, base, before)
        check("input: a mouse click switches the music off, and the save keeps it", ok, said)
    except BrowserError as e:
        check("input: a mouse click switches the music off, and the save keeps it", False, str(e))

    # Two fingers: one rests on the sky while another taps the switch.
    live_page(browser, base)
    before = saved_count(browser)
    rest = {"x": SKY[0], "y": SKY[1], "id": 1}
    tapping = {"x": MUSIC[0], "y": MUSIC[1], "id": 2}
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[rest])
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[rest, tapping])
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[rest])
    time.sleep(0.1)
    browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    try:
        ok, said = music_saved_off(browser, base, before)
        check("input: a second finger's tap works while the first rests", ok, said)
    except BrowserError as e:
        check("input: a second finger's tap works while the first rests", False, str(e))


def test_sound_starts_with_a_tap(base):
    # A browser of its default mind: no sound before the player's first gesture.
    browser = Browser(1280, 720, sound_needs_gesture=True)
    state = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
    try:
        live_page(browser, base)
        before = browser.evaluate(state)
        click(browser, SKY)
        after = browser.wait_for(f"({state}) === 'running' && 'running'", timeout=5)
        check("sound: waits for the first tap, and starts with it",
              before == "suspended" and after == "running", f"{before} -> {after}")
    except BrowserError as e:
        check("sound: waits for the first tap, and starts with it", False, str(e))
    finally:
        browser.close()


def test_hidden_page_flushes(browser, base):
    # A change waits a second to be written; a page going hidden writes it at once. The hub's
    # own first writes go first (a second after its first frame), so that the change of the
    # click is the only one waiting.
    live_page(browser, base)
    browser.wait_for("Number(document.body.dataset.reysSaved || 0) >= 1", timeout=10)
    time.sleep(1.2)
    before = saved_count(browser)
    start = time.monotonic()
    click(browser, MUSIC)
    browser.evaluate("Object.defineProperty(document, 'visibilityState', {value: 'hidden',"
                     " configurable: true}); document.dispatchEvent(new Event('visibilitychange'))")
    try:
        browser.wait_for(f"Number(document.body.dataset.reysSaved || 0) > {before}", timeout=5,
                         poll=0.01)
        waited = time.monotonic() - start
        got = play(browser, f"{base}index.html?script=web/check_music_off.reys")
        check("hidden page: the save is written and kept at once", waited < 0.6 and
              got["answers"] == "ok\n", f"kept {waited:.2f} s after the change; {got['answers']!r}")
    except BrowserError as e:
        check("hidden page: the save is written and kept at once", False, str(e))


def test_bad_input(browser, base):
    cases = [
        ("a script outside the page's folder", "index.html?script=../x", "не из папки"),
        ("a script outside, encoded", "index.html?script=%2e%2e/x", "не из папки"),
        ("an absolute script address", "index.html?script=http://example.org/x", "не из папки"),
        ("a missing script", "index.html?script=nothing-here.reys", "Не загрузить"),
        ("a bad option", "index.html?script=web/check_money_777.reys&seed=-1", "bad seed"),
        ("a bad frame time", "index.html?script=web/check_money_777.reys&frame-dt=0",
         "bad frame time"),
        ("an unknown state field", "index.html?script=web/check_money_777.reys&pref=nope=1",
         "unknown state field nope"),
    ]
    for what, url, words in cases:
        fresh_save(browser, base)
        try:
            got = play(browser, base + url, timeout=60)
            check(f"bad input: {what}", words in got["line"] and got["status"] == "2",
                  f"{got['line']!r} status {got['status']}")
        except BrowserError as e:
            check(f"bad input: {what}", False, str(e))

    # A browser without WebAssembly, and one without storage.
    for what, hide, words, status in (
            ("no WebAssembly", "delete window.WebAssembly;", "WebAssembly", "2"),
            ("no storage", "Object.defineProperty(window, 'indexedDB', {value: undefined});",
             "хранилища", "0"),
            ("storage full", "IDBObjectStore.prototype.put = function () {"
             " throw new DOMException('the quota is used up', 'QuotaExceededError'); };",
             "не сохранил", "0")):
        added = browser.call("Page.addScriptToEvaluateOnNewDocument", source=hide)["identifier"]
        try:
            fresh_save(browser, base)
            got = play(browser, f"{base}index.html?script=web/set_money_777.reys", timeout=60)
            check(f"bad input: {what}", words in got["line"] and got["status"] == status,
                  f"{got['line']!r} status {got['status']}")
        except BrowserError as e:
            check(f"bad input: {what}", False, str(e))
        finally:
            browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)

    browser.open("file://" + os.path.join(WEB, "index.html") + "?script=x")
    try:
        browser.wait_for("document.title === 'reys: done'", timeout=30)
        line = browser.evaluate("document.getElementById('reys-status').innerText")
        check("bad input: a page opened from file://", "из файла" in line, line)
    except BrowserError as e:
        check("bad input: a page opened from file://", False, str(e))


def test_serve_web():
    # ./play --web's server: the address on its first line, the page and the .wasm type that
    # lets a browser compile the game while it downloads.
    import urllib.request
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), WEB],
                              stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        url = line.split()[1]
        page = urllib.request.urlopen(url + "index.html", timeout=10)
        wasm = urllib.request.urlopen(url + "index.wasm", timeout=10)
        check("serve-web: serves the page on 127.0.0.1, the game as application/wasm",
              url.startswith("http://127.0.0.1:") and page.status == 200 and
              wasm.headers.get("Content-Type") == "application/wasm", line)
    except (OSError, IndexError) as e:
        check("serve-web: serves the page on 127.0.0.1, the game as application/wasm", False,
              str(e))
    finally:
        server.terminate()
        server.wait(timeout=10)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("--shots", help="keep the pictures taken in this folder")
    args = parser.parse_args()
    for need in (os.path.join(WEB, "index.html"), NATIVE):
        if not os.path.exists(need):
            print(f"web tests: {need} is missing (scripts/build-web, the release build)")
            print("web: 0 passed, 1 failed")
            return 1

    # The page's folder as a server sees it: the built game, the e2e scripts and the web ones.
    serve = tempfile.mkdtemp(prefix="reys-web-serve-")
    for f in os.listdir(WEB):
        os.symlink(os.path.join(WEB, f), os.path.join(serve, f))
    os.symlink(E2E, os.path.join(serve, "e2e"))
    os.symlink(os.path.join(HERE, "scripts"), os.path.join(serve, "web"))
    server = Server(serve)
    browser = None
    try:
        browser = Browser(1280, 720)
        only = args.only
        groups = [("e2e", lambda: test_e2e_scripts(browser, server.url, serve, only)),
                  ("options", lambda: test_options(browser, server.url)),
                  ("hub", lambda: test_hub_picture(browser, server.url, args.shots)),
                  ("save", lambda: test_save_survives_reload(browser, server.url)),
                  ("tab", lambda: test_second_tab(browser, server.url)),
                  ("input", lambda: test_input(browser, server.url)),
                  ("hidden", lambda: test_hidden_page_flushes(browser, server.url)),
                  ("sound", lambda: test_sound_starts_with_a_tap(server.url)),
                  ("serve", test_serve_web),
                  ("bad", lambda: test_bad_input(browser, server.url))]
        for name, run in groups:
            wanted = name in only or (name == "e2e" and any(o.endswith(".reys") for o in only))
            if only and not wanted:
                continue
            try:
                run()
            except BrowserError as e:
                check(f"{name}: the browser", False, str(e))
    except BrowserError as e:
        check("the browser starts", False, str(e))
    finally:
        if browser:
            browser.close()
        server.close()
        shutil.rmtree(serve, ignore_errors=True)
    passed = sum(1 for _, ok in results if ok)
    failed = len(results) - passed
    print(f"web: {passed} passed, {failed} failed")
    return 1 if failed or not results else 0


if __name__ == "__main__":
    sys.exit(main())
