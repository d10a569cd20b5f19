"""Plays the page in headless Chromium and holds its frames against the
native game's (tests/web/check-web runs it).

The page keeps its session as a replay script (the clock at every flip,
every button at its flip); the native replay plays that script and saves
the frames at the flips where the page was captured, so both show the very
same moment of the very same game. Prints the share of differing pixels of
each frame and of all (any differing pixel fails), and the CPU time of the page against the native
game's over the same session.

    /usr/bin/python3 tests/web/play_page.py ROOT WORKDIR
"""
import base64
import json
import os
import shutil
import struct
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

root, work = sys.argv[1], sys.argv[2]


def serve():
    server = subprocess.Popen([sys.executable, os.path.join(root, "scripts/serve-web"), "0"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    return server, line.split()[-1]


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,1000",
                "--autoplay-policy=no-user-gesture-required", "--mute-audio"):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


CAPTURE = """
const canvas = Module['canvas'];
const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
let bytes = '';
for (let i = 0; i < data.length; i += 4)
  bytes += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
return [Module['flips'] || 0, btoa(bytes)];
"""


def capture(driver):
    # The game sleeps in its flip while this runs: the canvas holds that
    # flip's frame whole, and the count is that flip's.
    flips, data = driver.execute_script(CAPTURE)
    return int(flips), base64.b64decode(data)


def wait_flips(driver, at_least, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        if (driver.execute_script("return Module['flips'] || 0") or 0) >= at_least:
            return
        time.sleep(0.05)
    raise SystemExit("the page stopped flipping")


def press(driver, key, hold=0.12):
    ActionChains(driver).key_down(key).pause(hold).key_up(key).perform()
    time.sleep(0.35)


def read_bmp(path):
    """RGB rows, top first, of a 24- or 32-bit uncompressed BMP."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bpp = struct.unpack_from("<H", data, 28)[0]
    step = bpp // 8
    stride = (width * step + 3) & ~3
    out = bytearray()
    rows = range(abs(height) - 1, -1, -1) if height > 0 else range(abs(height))
    for y in rows:
        row = data[offset + y * stride: offset + y * stride + width * step]
        for x in range(width):
            b, g, r = row[x * step: x * step + 3]
            out += bytes((r, g, b))
    return width, abs(height), bytes(out)


def chromium_cpu():
    """CPU seconds of all of Chromium's processes so far: the page's
    renderer, its compositor and the browser itself."""
    total = 0.0
    tick = os.sysconf("SC_CLK_TCK")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                if not f.read().startswith(b"/usr/lib/chromium/chromium"):
                    continue
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / tick
        except OSError:
            continue
    return total


def main():
    server, address = serve()
    driver = browser()
    shots = []
    try:
        driver.get(address + "?log")
        wait_flips(driver, 3)
        body = driver.find_element("tag name", "body")
        body.click()
        shots.append(("title", capture(driver)))
        cpu_start, wall_start = chromium_cpu(), time.time()
        press(driver, Keys.ENTER)            # any button ends the title
        time.sleep(0.5)
        shots.append(("menu", capture(driver)))
        press(driver, Keys.ARROW_DOWN)       # arcade
        shots.append(("menu-arcade", capture(driver)))
        press(driver, Keys.ENTER)
        shots.append(("ships", capture(driver)))
        press(driver, Keys.ENTER)
        shots.append(("themes", capture(driver)))
        press(driver, Keys.ENTER)            # the game starts
        time.sleep(1.0)
        shots.append(("arcade-1s", capture(driver)))
        press(driver, Keys.ARROW_UP, hold=0.4)
        time.sleep(1.5)
        shots.append(("arcade-3s", capture(driver)))
        ActionChains(driver).key_down(Keys.ARROW_DOWN).perform()
        time.sleep(3.0)
        shots.append(("arcade-6s", capture(driver)))
        ActionChains(driver).key_up(Keys.ARROW_DOWN).perform()
        cpu = chromium_cpu() - cpu_start
        wall = time.time() - wall_start
        last = capture(driver)[0]
        log = driver.execute_script("return Module['replayLog']")
        driver.save_screenshot(os.path.join(work, "page.png"))
    finally:
        driver.quit()
        server.terminate()

    # The same session in the native replay, with its frames saved.
    run = os.path.join(work, "native-page-run")
    shutil.rmtree(run, ignore_errors=True)
    shutil.copytree(os.path.join(root, "build/data"), run)
    script = os.path.join(work, "page-session.txt")
    with open(script, "w") as f:
        f.write("# the page's session, as tests/web/play_page.py played it\n")
        f.write("\n".join(log) + "\n")
        for name, (flip, _) in shots:
            if flip >= 1:
                f.write(f"shot {flip} {name}.bmp\n")
        f.write(f"end {last + 1}\n")
    started = os.times()
    subprocess.run([os.path.join(root, "build/gaprunner-replay"), "--window", script],
                   cwd=run, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env={**os.environ, "SDL_VIDEODRIVER": "dummy", "SDL_AUDIODRIVER": "dummy"})
    done = os.times()
    native_cpu = (done.children_user - started.children_user) + (done.children_system - started.children_system)

    total_pixels = total_diff = 0
    for name, (flip, web) in shots:
        if flip < 1:
            print(f"  {name}: no flip yet, not compared")
            continue
        width, height, native = read_bmp(os.path.join(run, f"{name}.bmp"))
        with open(os.path.join(work, f"{name}.web.rgb"), "wb") as f:
            f.write(web)
        differing = sum(1 for i in range(0, len(native), 3) if native[i:i + 3] != web[i:i + 3])
        n = width * height
        total_pixels += n
        total_diff += differing
        print(f"  {name:12} flip {flip:5}: {differing:6} of {n} pixels differ ({100.0 * differing / n:.3f}%)")
    print(f"  all frames: {100.0 * total_diff / max(total_pixels, 1):.3f}% of pixels differ")
    print(f"  CPU over the session's {wall:.1f} s: Chromium {cpu:.2f} s,"
          f" native game at 60 passes a second {native_cpu:.2f} s")
    # The web build shows the native pixels: any difference is a fault.
    return 0 if total_pixels and total_diff == 0 else 1


sys.exit(main())
