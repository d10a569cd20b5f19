"""Plays the page in headless Chromium and holds it against the native
game (tests/web/check-web runs it):

1. the layout table: at several window sizes, pixel ratios and with touch,
   the whole picture is in view at the largest whole number of device
   pixels per game pixel, the touch controls beside or under it, and the
   page never scrolls; on a tiny touch screen the controls shrink, and
   none lies on another or on the picture; the fullscreen button and key;
2. a game played with keys and one played by touch: the page keeps its
   session as a replay script (the clock at every flip, every button at its
   flip); the native replay plays that script and saves the frames at the
   flips where the page was captured, so both show the very same moment of
   the very same game. Prints the share of differing pixels of each frame
   and of all (any differing pixel fails), and the CPU time of the page
   against the native game's over the same session;
3. offline: one visit, the server stopped, the page reloaded: the game runs,
   a level's music included; and the same for the game site's zip
   (build-web/gaprunner-web.zip), unpacked into a folder of a site;
   the help overlay: no key reaches the game while it is open, a key
   pressed on something inside it reaches that, Escape closes it;
4. the controls panel of the help: a key and a gamepad button changed,
   kept after a reload, and a session played with the new key whose log
   the native replay shows frame for frame; "reset to defaults";
5. the best score: an arcade game played out in a new browser, its score
   kept in the browser's storage and read back after a reload;
6. the best score with two tabs open: each stores a best, the lower one
   after the higher one, in both orders; the higher one stays, and both
   tabs have it;
7. a full storage: a game played out under a quota of one byte goes on
   flipping, and the page says once that the best is not kept;
8. the first load on a link throttled to 10 Mbit/s with 40 ms of latency:
   the bytes and the time before the title, and the wait for a level's
   music the first time it is loaded.

    /usr/bin/python3 tests/web/play_page.py ROOT WORKDIR [layout help keys touch controls offline zip best tabs quota first-load]
    /usr/bin/python3 tests/web/play_page.py --first-load DIR   # the title's figures of any build of the page
"""
import base64
import contextlib
import functools
import http.server
import json
import urllib.parse
import os
import shutil
import struct
import subprocess
import sys
import threading
import time
import zipfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.common.exceptions import WebDriverException

root = work = None


def serve(directory=None):
    """The page on a free port of 127.0.0.1: the server and the address."""
    command = [sys.executable, os.path.join(root, "scripts/serve-web"), "0"]
    server = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    return server, line.split()[-1]


def browser(touch=False, autoplay=True):
    """Headless Chromium; with autoplay off, sound waits for a gesture as a
    player's browser has it."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1100,1000", "--mute-audio"):
        options.add_argument(arg)
    if autoplay:
        options.add_argument("--autoplay-policy=no-user-gesture-required")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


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


@contextlib.contextmanager
def visit():
    """The page served and open in a new browser, its title showing."""
    server, address = serve()
    driver = browser()
    try:
        driver.get(address)
        wait_flips(driver, 3)
        yield server, driver, address
    finally:
        driver.quit()
        server.terminate()


# ---------------------------------------------------------------- inputs

class Keys_:
    """The keyboard, as a player presses it."""
    names = {"A": Keys.ENTER, "up": Keys.ARROW_UP, "down": Keys.ARROW_DOWN}

    def __init__(self, driver):
        self.driver = driver

    def start(self):
        self.driver.find_element("tag name", "body").click()

    def down(self, name):
        ActionChains(self.driver).key_down(self.names[name]).perform()

    def up(self, name):
        ActionChains(self.driver).key_up(self.names[name]).perform()


class Touch:
    """Fingers on the touch controls, by their aria-labels, through
    Chromium's touch events: several at once, each held until lifted."""

    def __init__(self, driver):
        self.driver = driver
        self.fingers = {}   # name -> touch point
        self.next_id = 1

    def send(self, kind):
        points = list(self.fingers.values())
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def centre(self, name):
        return self.driver.execute_script(
            "const b = document.querySelector('[aria-label=\"' + arguments[0] + '\"]')"
            ".getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2];", name)

    def start(self):
        # The first touch, on the picture: the controls show.
        w, h = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.fingers["first"] = {"x": w // 2, "y": h // 2, "id": 99}
        self.send("touchStart")
        del self.fingers["first"]
        self.send("touchEnd")
        time.sleep(0.2)

    def down(self, name):
        x, y = self.centre(name)
        self.fingers[name] = {"x": x, "y": y, "id": self.next_id}
        self.next_id += 1
        self.send("touchStart")

    def up(self, name):
        del self.fingers[name]
        self.send("touchEnd")


def tap(hands, name, hold=0.12):
    hands.down(name)
    time.sleep(hold)
    hands.up(name)
    time.sleep(0.35)


# ---------------------------------------------------------------- games

def play_session(driver, hands, address):
    """Title, menu, selections and an arcade game; the captured frames, the
    page's log, the last flip and the CPU figures."""
    shots = []
    driver.get(address + "?log")
    wait_flips(driver, 3)
    sound_before = sound_state(driver)
    hands.start()
    time.sleep(0.3)
    sound = (sound_before, sound_state(driver))
    shots.append(("title", capture(driver)))
    cpu_start, wall_start = chromium_cpu(), time.time()
    tap(hands, "A")                      # any button ends the title
    time.sleep(0.5)
    shots.append(("menu", capture(driver)))
    tap(hands, "down")                   # arcade
    shots.append(("menu-arcade", capture(driver)))
    tap(hands, "A")
    shots.append(("ships", capture(driver)))
    tap(hands, "A")
    shots.append(("themes", capture(driver)))
    tap(hands, "A")                      # the game starts
    time.sleep(1.0)
    shots.append(("arcade-1s", capture(driver)))
    tap(hands, "up", hold=0.4)
    time.sleep(1.5)
    shots.append(("arcade-3s", capture(driver)))
    hands.down("down")
    time.sleep(1.0)
    tap(hands, "A")                      # while down is held
    time.sleep(2.0)
    shots.append(("arcade-6s", capture(driver)))
    hands.up("down")
    sound += (sound_latency(driver),)
    cpu = chromium_cpu() - cpu_start
    wall = time.time() - wall_start
    last = capture(driver)[0]
    log = driver.execute_script("return Module['replayLog']")
    return shots, log, last, cpu, wall, sound


def sound_state(driver):
    return driver.execute_script(
        "return typeof SDL !== 'undefined' && SDL.audioContext ? SDL.audioContext.state : 'none'")


# The page's audio buffers are as long as the game's mixer's: 512 frames at
# 22050 Hz. Chromium's own choice, 10 ms, costs its audio threads twice the
# CPU for the same sound.
MIXER_BUFFER_SECONDS = 512 / 22050


def sound_latency(driver):
    return driver.execute_script(
        "return typeof SDL !== 'undefined' && SDL.audioContext ? SDL.audioContext.baseLatency || 0 : 0")


def compare_natively(label, shots, log, last, cpu, wall, sound):
    """The page's session in the native replay, with its frames saved and
    held against the page's. True when every pixel is the same."""
    run = os.path.join(work, f"native-{label}-run")
    shutil.rmtree(run, ignore_errors=True)
    shutil.copytree(os.path.join(root, "build/data"), run)
    script = os.path.join(work, f"{label}-session.txt")
    with open(script, "w") as f:
        f.write(f"# the page's session ({label}), as tests/web/play_page.py played it\n")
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

    presses = sum(1 for line in log if " press " in line)
    print(f"  {label}: {presses} button presses in the page's log;"
          f" sound {sound[0]} before the first {'touch' if label == 'touch' else 'click'}, {sound[1]} after,"
          f" its buffers {1000 * sound[2]:.1f} ms (the mixer's {1000 * MIXER_BUFFER_SECONDS:.1f} ms)")
    total_pixels = total_diff = 0
    for name, (flip, web) in shots:
        if flip < 1:
            print(f"  {name}: no flip yet, not compared")
            continue
        width, height, native = read_bmp(os.path.join(run, f"{name}.bmp"))
        with open(os.path.join(work, f"{label}-{name}.web.rgb"), "wb") as f:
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
    return (total_pixels > 0 and total_diff == 0 and presses >= 8 and sound[1] == "running"
            and sound[2] >= MIXER_BUFFER_SECONDS - 0.001)


def game(label, touch):
    server, address = serve()
    # By touch, sound waits for the first touch, as on a phone.
    driver = browser(touch=touch, autoplay=not touch)
    try:
        if touch:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 1000, "height": 560, "deviceScaleFactor": 1, "mobile": True})
        hands = Touch(driver) if touch else Keys_(driver)
        session = play_session(driver, hands, address)
        driver.save_screenshot(os.path.join(work, f"page-{label}.png"))
    finally:
        driver.quit()
        server.terminate()
    return compare_natively(label, *session)


# ---------------------------------------------------------------- layout

LAYOUT = """
const box = (e) => { if (!e || e.hidden || e.getClientRects().length === 0) return null;
                     const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
const de = document.documentElement;
return {
  vw: innerWidth, vh: innerHeight, ratio: devicePixelRatio,
  game: box(document.getElementById('game')),
  smooth: document.getElementById('screen').classList.contains('smooth'),
  move: box(document.getElementById('pad-move')), act: box(document.getElementById('pad-act')),
  controls: [...document.querySelectorAll('.touch')].map(
      e => [e.getAttribute('aria-label'), box(e), getComputedStyle(e).touchAction,
            getComputedStyle(e).userSelect]),
  bar: [...document.querySelectorAll('#bar button')].map(e => [e.getAttribute('aria-label'), box(e)]),
  gap: parseFloat(getComputedStyle(document.getElementById('pad-act')).rowGap) || 0,
  barGap: parseFloat(getComputedStyle(document.getElementById('bar')).columnGap) || 0,
  scrolls: de.scrollWidth > de.clientWidth || de.scrollHeight > de.clientHeight ||
           document.body.scrollWidth > de.clientWidth || document.body.scrollHeight > de.clientHeight ||
           scrollX !== 0 || scrollY !== 0,
};
"""

# name, CSS width and height of the visible area, device pixel ratio,
# touch, and with touch the least side of a control in CSS px: 44 wherever
# the 44-px controls fit in half the window; on a tiny touch screen they
# shrink, never below the least size docs/web-page.md gives for it.
LAYOUTS = [
    ("1366x768 laptop", 1366, 657, 1, False, None),     # less the browser's bars
    ("1920x1080 desktop", 1920, 969, 1, False, None),
    ("2x laptop", 1440, 789, 2, False, None),
    ("small window", 300, 200, 1, False, None),         # not even 1x: smooth
    ("phone landscape", 844, 390, 3, True, 44),
    ("phone portrait", 390, 844, 3, True, 44),
    ("2x tablet", 1024, 768, 2, True, 44),
    ("2x tablet upright", 768, 1024, 2, True, 44),
    ("small phone", 568, 320, 2, True, 44),
    ("tiny touch screen", 200, 150, 1, True, 16),
    ("tiniest touch screen", 100, 100, 1, True, 8),
]


def overlaps(a, b):
    return a[0] < b[2] - 0.01 and b[0] < a[2] - 0.01 and a[1] < b[3] - 0.01 and b[1] < a[3] - 0.01


# Touch screens from the smallest up, both ways round, at a pixel ratio
# that is no whole number: each keeps the rules of the table, its controls
# at least 8 CSS px.
SWEEP = [(w, h) for w in (100, 130, 170, 240, 320, 410, 520) for h in (100, 150, 230, 300, 400, 600)]


def layout_case(driver, name, width, height, ratio, touch, least, say=True):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch,
        "screenOrientation": {"type": "landscapePrimary" if width >= height else "portraitPrimary",
                              "angle": 90 if width >= height else 0}})
    time.sleep(0.4)
    if touch:
        Touch(driver).start()
    got = driver.execute_script(LAYOUT)
    faults = []
    if not touch and (got["move"] or got["act"]):
        faults.append("touch controls shown without a touch")
    vw, vh, r = got["vw"], got["vh"], got["ratio"]
    left, top, right, bottom = got["game"]
    scale = (right - left) * r / 320
    if right - left < 1 or bottom - top < 1:
        faults.append(f"picture {right - left:.0f}x{bottom - top:.0f}")
    if not (left >= -0.01 and top >= -0.01 and right <= vw + 0.01 and bottom <= vh + 0.01):
        faults.append("picture not wholly in view")
    if got["scrolls"]:
        faults.append("the page scrolls")
    # The room the picture has: the window, or all the room between the
    # controls, less their gap to each.
    room_w, room_h = vw, vh
    if touch:
        if not got["move"] or not got["act"]:
            faults.append("no touch controls")
        elif vw >= vh:
            room_w = got["act"][0] - got["move"][2] - 2 * got["gap"]
            if got["move"][2] > left + 0.01 or got["act"][0] < right - 0.01:
                faults.append("controls not left and right of the picture")
            if room_w < vw / 2 - 1:
                faults.append(f"the controls leave the picture {room_w:.0f} of {vw} CSS px across")
        else:
            # Upright, the corner buttons' row is above the picture.
            over = max([rect[3] for _, rect in got["bar"] if rect] + [0])
            room_h = min(got["move"][1], got["act"][1]) - got["gap"] - (over + got["barGap"])
            if min(got["move"][1], got["act"][1]) < bottom - 0.01 or top < over - 0.01:
                faults.append("controls not under and the corner buttons not over the picture")
            if room_h < vh / 2 - 1:
                faults.append(f"the controls leave the picture {room_h:.0f} of {vh} CSS px down")
        labels = set()
        for label, rect, action, select in got["controls"]:
            labels.add(label)
            if rect is None:
                faults.append(f"control {label} hidden")
                continue
            if action != "none" or select != "none":
                faults.append(f"control {label}: touch-action {action}, user-select {select}")
        if labels != {"up", "down", "A", "start", "select", "sound on", "sound off"}:
            faults.append(f"controls {sorted(labels)}")
        # Every control a finger can take, the corner buttons too: in view,
        # large enough, and on nothing else.
        shown = [(label, rect) for label, rect, *_ in got["controls"] + got["bar"] if rect]
        for i, (label, rect) in enumerate(shown):
            if rect[2] - rect[0] < least - 0.01 or rect[3] - rect[1] < least - 0.01:
                faults.append(f"control {label} {rect[2] - rect[0]:.0f}x{rect[3] - rect[1]:.0f},"
                              f" smaller than {least} CSS px")
            if overlaps(rect, got["game"]):
                faults.append(f"control {label} covers the picture")
            if rect[0] < -0.01 or rect[1] < -0.01 or rect[2] > vw + 0.01 or rect[3] > vh + 0.01:
                faults.append(f"control {label} out of view")
            for other, its in shown[:i]:
                if overlaps(rect, its):
                    faults.append(f"controls {other} and {label} overlap")
    best = min(room_w * r / 320, room_h * r / 240)
    if best >= 1:
        if abs(scale - round(scale)) > 1e-3 or abs((bottom - top) * r / 240 - round(scale)) > 1e-3:
            faults.append(f"scale {scale:.3f}: not whole device pixels")
        elif round(scale) != int(best):
            faults.append(f"scale {scale:.0f}, the largest that fits is {int(best)}")
    elif not got["smooth"] or scale > best + 1e-3:
        faults.append("below 1x, not a smooth fit")
    shown = f"{round(scale)}" if best >= 1 else f"{scale:.2f} smooth"
    where = ""
    if touch and got["controls"][0][1]:
        side = min(min(rect[2] - rect[0], rect[3] - rect[1]) for _, rect, *_ in got["controls"] if rect)
        where = f", controls {'left and right' if vw >= vh else 'under'} ({side:.0f} CSS px)"
    if say or faults:
        print(f"  {name:20} {width}x{height} @{ratio}x{' touch' if touch else ''}: "
              f"{shown} device px per game pixel, picture {right - left:.0f}x{bottom - top:.0f} CSS px{where}"
              f"{'' if not faults else '  FAULT: ' + '; '.join(faults)}")
    return not faults


def layout_table():
    ok = True
    with visit() as (_, driver, _):
        for case in LAYOUTS:
            if case[4]:
                driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
            ok = layout_case(driver, *case) and ok
        held = sum(layout_case(driver, "touch screen", w, h, 2.625, True, 8, say=False) for w, h in SWEEP)
        print(f"  touch screens from 100x100 to 520x600 @2.625x: {held} of {len(SWEEP)} keep the rules")
        ok = ok and held == len(SWEEP)
        # A key hides the touch controls, and the picture refits.
        ActionChains(driver).key_down(Keys.SHIFT).key_up(Keys.SHIFT).perform()
        time.sleep(0.3)
        hidden = driver.execute_script("return document.getElementById('pad-act').hidden")
        fitted = driver.execute_script("return gaprunnerPage.fitted()")
        print(f"  a key hides the touch controls: {'yes' if hidden else 'NO'};"
              f" then {fitted['scale']} device px per game pixel")
        ok = ok and hidden
        # Fullscreen: the button, then the F key back out; each refits.
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        driver.find_element("id", "fullscreen-button").click()
        time.sleep(0.6)
        full = driver.execute_script("return [!!document.fullscreenElement, innerWidth, innerHeight,"
                                     " gaprunnerPage.fitted().width]")
        ActionChains(driver).send_keys("f").perform()
        time.sleep(0.6)
        back = driver.execute_script("return [!!document.fullscreenElement, innerWidth, innerHeight,"
                                     " gaprunnerPage.fitted().width]")
        print(f"  fullscreen button: fullscreen {full[0]} ({full[1]}x{full[2]}, picture {full[3]:.0f} px wide);"
              f" F key: fullscreen {back[0]} ({back[1]}x{back[2]}, picture {back[3]:.0f} px wide)")
        ok = ok and full[0] and not back[0]
        driver.save_screenshot(os.path.join(work, "page-layout.png"))
    return ok


# ---------------------------------------------------------------- the help

# A stand-in for whatever lives in the help (a control that takes a key of
# its own): it keeps the keys pressed on it, and takes Escape when asked.
PROBE = """
const probe = document.createElement('button');
probe.id = 'probe';
probe.textContent = 'probe';
window.probeKeys = [];
window.probeTakesEscape = false;
probe.addEventListener('keydown', (event) => {
  window.probeKeys.push(event.code);
  if (event.code === 'Escape' && window.probeTakesEscape)
    event.preventDefault();
});
document.querySelector('#help .sheet').appendChild(probe);
"""

HELP_STATE = """
return [!document.getElementById('help').hidden,
        document.getElementById('help').contains(document.activeElement),
        Module['replayLog'].filter((line) => / (press|release) /.test(line)).map((line) => line.split(' ').slice(2).join(' ')),
        window.probeKeys || []];
"""


def help_overlay():
    """The help holds the keys: none reaches the game while it is open
    (the page's log shows every button the game got), a key pressed on
    something inside it reaches that, Escape closes it unless that took
    it, and a key held when the help opens is let go in the game."""
    server, address = serve()
    driver = browser()
    faults = []
    try:
        driver.get(address + "?log")
        wait_flips(driver, 3)
        keys = ActionChains
        driver.find_element("tag name", "body").click()

        def state():
            time.sleep(0.4)
            return driver.execute_script(HELP_STATE)

        def send(*names):
            for name in names:
                keys(driver).send_keys(name).perform()

        send("h")
        shown, focused, buttons, _ = state()
        if not shown or not focused:
            faults.append(f"H: help shown {shown}, focus in it {focused}")
        # Keys that would end the title, move in the menu and pause.
        send(Keys.ENTER, Keys.ARROW_DOWN, "p", Keys.SPACE)
        shown, _, buttons, _ = state()
        if buttons:
            faults.append(f"keys reached the game under the help: {buttons}")
        # Something inside the help gets its keys, Escape among them when
        # it takes it.
        driver.execute_script(PROBE)
        driver.execute_script("window.probeTakesEscape = true; document.getElementById('probe').focus()")
        send("x", Keys.ESCAPE)
        shown, _, buttons, probe = state()
        if probe != ["KeyX", "Escape"] or not shown or buttons:
            faults.append(f"inside the help: it got {probe}, help shown {shown}, the game got {buttons}")
        driver.execute_script("window.probeTakesEscape = false")
        send(Keys.ESCAPE)
        shown, focused, buttons, probe = state()
        if shown or focused or buttons:
            faults.append(f"Escape: help shown {shown}, focus in it {focused}, the game got {buttons}")
        # The game has its keys again: Enter ends the title.
        send(Keys.ENTER)
        _, _, buttons, _ = state()
        if buttons != ["press 15", "release 15"]:
            faults.append(f"after the help the game got {buttons} for Enter")
        # Down held in the menu, the help opened, down let go: the game sees
        # the release.
        keys(driver).key_down(Keys.ARROW_DOWN).perform()
        time.sleep(0.2)
        send("h")
        keys(driver).key_up(Keys.ARROW_DOWN).perform()
        shown, _, buttons, _ = state()
        if not shown or buttons[2:] != ["press 4", "release 4"]:
            faults.append(f"a key held as the help opened: help shown {shown}, the game got {buttons[2:]}")
        # H closes it as well.
        send("h")
        shown, _, _, _ = state()
        if shown:
            faults.append("H does not close the help")
        driver.save_screenshot(os.path.join(work, "page-help.png"))
    finally:
        driver.quit()
        server.terminate()
    print(f"  the help holds the keys, Escape closes it, keys inside it reach their element:"
          f" {'yes' if not faults else 'NO: ' + '; '.join(faults)}")
    return not faults


# ---------------------------------------------------------------- offline

def kept_files(driver):
    return driver.execute_async_script("""
const done = arguments[arguments.length - 1];
caches.keys().then(async (names) => {
  let count = 0;
  for (const name of names) count += (await (await caches.open(name)).keys()).length;
  done([names, count]);
}).catch(() => done([[], 0]));
""")


def offline():
    with visit() as (server, driver, address):
        end = time.time() + 90
        names, count = [], 0
        while time.time() < end:
            names, count = kept_files(driver)
            if count >= 16:
                break
            time.sleep(0.5)
        print(f"  after one visit: {count} files kept in {', '.join(names) or 'no cache'}")
        server.terminate()
        server.wait()
        driver.get(address)
        wait_flips(driver, 30)
        # Into an arcade game: its music comes from the kept copy.
        hands = Keys_(driver)
        hands.start()
        for name in ("A", "down", "A", "A", "A"):
            tap(hands, name)
        time.sleep(1.0)
        flips = driver.execute_script("return Module['flips']")
        waits = driver.execute_script("return Module['musicWaits'] || []")
        ok = count >= 16 and flips > 60 and len(waits) == 1
        print(f"  server stopped, page reloaded: {flips} flips, an arcade game started,"
              f" its music loaded in {waits[0]['ms']:.0f} ms" if waits else
              f"  server stopped, page reloaded: {flips} flips, NO music loaded")
    return ok


# ---------------------------------------------------------------- a game site's zip

def site_zip():
    """build-web/gaprunner-web.zip as a game site takes it: index.html at
    its root, at most 1,000 files, relative names only, nothing of the
    replay or the build. Unpacked into a folder of a site and played from
    there, every file the page asks for is in that folder under the very
    name it asks for; after one visit it plays offline, a level's music
    included."""
    faults = []
    with zipfile.ZipFile(os.path.join(root, "build-web/gaprunner-web.zip")) as z:
        names = z.namelist()
        folder = os.path.join(work, "site", "games", "gaprunner")
        shutil.rmtree(os.path.join(work, "site"), ignore_errors=True)
        z.extractall(folder)
    if "index.html" not in names:
        faults.append("no index.html at the root")
    if len(names) > 1000:
        faults.append(f"{len(names)} files")
    strays = [n for n in names if n.startswith("/") or ".." in n.split("/") or "\\" in n
              or n.startswith(("gaprunner-replay", "cmake/")) or n == "gaprunner.html"]
    if strays:
        faults.append(f"files that are not the page's: {strays}")
    asked = []

    class Site(PageHandler):
        def send_response(self, code, message=None):
            asked.append((self.path.split("?")[0], code))
            super().send_response(code, message)

    server = QuietServer(("127.0.0.1", 0), functools.partial(Site, directory=os.path.join(work, "site")))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    address = f"http://127.0.0.1:{server.server_address[1]}/games/gaprunner/"
    driver = browser()
    served = True
    try:
        driver.get(address)
        wait_flips(driver, 3)
        end = time.time() + 90
        caches, count = [], 0
        while time.time() < end and count < 16:
            time.sleep(0.5)
            caches, count = kept_files(driver)
        outside = sorted({p for p, _ in asked if not p.startswith("/games/gaprunner/")})
        missing = sorted({p for p, code in asked if code not in (200, 304)})
        if outside:
            faults.append(f"asked outside its folder: {outside}")
        if missing:
            faults.append(f"asked for files the zip does not have: {missing}")
        print(f"  {len(names)} files; served from /games/gaprunner/: {len(set(p for p, _ in asked))} files asked for,"
              f" {count} kept in {', '.join(caches) or 'no cache'}")
        server.shutdown()
        server.server_close()
        served = False
        try:
            driver.get(address)
        except WebDriverException as error:
            faults.append(f"offline, the page does not load: {error.msg}")
            return False
        wait_flips(driver, 30)
        hands = Keys_(driver)
        hands.start()
        for name in ("A", "down", "A", "A", "A"):
            tap(hands, name)
        time.sleep(1.0)
        flips = driver.execute_script("return Module['flips']")
        waits = driver.execute_script("return Module['musicWaits'] || []")
        if count < 16 or flips <= 60 or len(waits) != 1:
            faults.append(f"offline: {count} files kept, {flips} flips, {len(waits)} music loads")
        print(f"  server stopped, page reloaded from its folder: {flips} flips, an arcade game started,"
              f" {len(waits)} music load")
    finally:
        driver.quit()
        if served:
            server.shutdown()
            server.server_close()
        if faults:
            print("  FAULT: " + "; ".join(faults))
    return not faults
# ---------------------------------------------------------------- the player's controls

class RemappedKeys(Keys_):
    """The keyboard once the controls panel has moved confirm to K."""
    names = {"A": "k", "up": Keys.ARROW_UP, "down": Keys.ARROW_DOWN}


# A standard gamepad of the test's own, its buttons held as the test sets
# window.fakeButtons, there before the page's scripts run.
FAKE_PAD = """
window.fakeButtons = [];
const fakePad = () => ({ id: 'test pad', index: 0, connected: true, mapping: 'standard',
  timestamp: performance.now(), axes: [0, 0, 0, 0],
  buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: !!window.fakeButtons[i],
    touched: !!window.fakeButtons[i], value: window.fakeButtons[i] ? 1 : 0 })) });
Object.defineProperty(Navigator.prototype, 'getGamepads', { configurable: true, writable: true,
  value: function () { return [fakePad()]; } });
"""

PRESSES = "return (Module['replayLog'] || []).filter((l) => l.indexOf(' press ') >= 0)"


def presses_after(driver, action, wait=0.6):
    """The page log's press lines that `action` adds."""
    before = len(driver.execute_script(PRESSES))
    action()
    time.sleep(wait)
    return [line.split()[-1] for line in driver.execute_script(PRESSES)[before:]]


def pad_tap(driver, button):
    driver.execute_script(f"window.fakeButtons[{button}] = true")
    time.sleep(0.15)
    driver.execute_script(f"window.fakeButtons[{button}] = false")


def controls_panel():
    """The help's controls panel, as a player uses it: confirm moved to K
    ("change", then a press of P, which pause has, refused, then K) and to
    the gamepad's B; kept in the browser's storage and applied after a
    reload, where Enter and the gamepad's A press nothing and the session
    played with K, its log played again by the native replay, shows the
    very same frames; "reset to defaults" gives Enter back."""
    server, address = serve()
    driver = browser()
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": FAKE_PAD})
    cell = '#controls-panel tr[data-action="confirm"] '
    try:
        driver.get(address + "?log")
        wait_flips(driver, 3)
        driver.find_element("id", "help-button").click()
        driver.find_element("css selector", cell + 'button[data-kind="keys"]').click()
        ActionChains(driver).send_keys("p").perform()
        refused = driver.find_element("id", "controls-note").text
        ActionChains(driver).send_keys("k").perform()
        driver.find_element("css selector", cell + 'button[data-kind="pad"]').click()
        time.sleep(0.2)
        pad_tap(driver, 1)
        time.sleep(0.3)
        shown = (driver.find_element("css selector", cell + "td.keys").text,
                 driver.find_element("css selector", cell + "td.buttons").text)
        driver.find_element("id", "help-close").click()
        # Nothing reached the game while the panel asked.
        asked_presses = driver.execute_script(PRESSES)
        kept = json.loads(driver.execute_script("return localStorage.getItem('gaprunner-controls')") or "{}")

        driver.get(address + "?log")
        wait_flips(driver, 3)
        Keys_(driver).start()
        old_keys = presses_after(driver, lambda: tap(Keys_(driver), "A"))
        old_pad = presses_after(driver, lambda: pad_tap(driver, 0))
        new_pad = presses_after(driver, lambda: pad_tap(driver, 1))   # leaves the title
        session = play_session(driver, RemappedKeys(driver), address)

        driver.find_element("id", "help-button").click()
        driver.find_element("id", "controls-reset").click()
        driver.find_element("id", "help-close").click()
        cleared = driver.execute_script("return localStorage.getItem('gaprunner-controls')")
        driver.get(address + "?log")
        wait_flips(driver, 3)
        Keys_(driver).start()
        reset_keys = presses_after(driver, lambda: tap(Keys_(driver), "A"))
    finally:
        driver.quit()
        server.terminate()
    print(f"  the panel: P refused ({refused!r}); confirm shows {shown}; kept: {kept.get('keys', {}).get('confirm')}"
          f" and pad {kept.get('pad', {}).get('confirm')}; presses while it asked: {asked_presses}")
    print(f"  after a reload, presses in the log: Enter {old_keys}, the pad's A {old_pad}, its B {new_pad};"
          f" after \"reset to defaults\" (storage {cleared!r}): Enter {reset_keys}")
    same = compare_natively("controls", *session)
    return (same and "already" in refused and shown == ("K", "B") and kept.get("keys", {}).get("confirm") == ["KeyK"]
            and kept.get("pad", {}).get("confirm") == [1] and asked_presses == [] and old_keys == []
            and old_pad == [] and new_pad == ["15"] and cleared is None and reset_keys == ["15"])


# ---------------------------------------------------------------- the best score

KEPT_SCORE = "try { return FS.readFile('/save/score.sav', {encoding: 'utf8'}); } catch (e) { return null; }"


def kept_best():
    """A new best score reaches the browser's storage: an arcade game played
    out (up held: the last ship is lost some 18 s in, with a score), the
    page reloaded in the same browser, the score read back from what the
    page restores of its storage before the game starts."""
    with visit() as (server, driver, address):
        if driver.execute_script(KEPT_SCORE) is not None:
            print("  a new browser already had a best score")
            return False
        hands = Keys_(driver)
        hands.start()
        for name in ("A", "down", "A", "A", "A"):
            tap(hands, name)
        hands.down("up")
        written = None
        end = time.time() + 90
        while time.time() < end and written is None:
            time.sleep(0.5)
            written = driver.execute_script(KEPT_SCORE)
        hands.up("up")
        # The flip after the write hands the file to the storage, which
        # takes its time of its own.
        time.sleep(2.0)
        driver.get(address)
        wait_flips(driver, 3)
        kept = driver.execute_script(KEPT_SCORE)
        mode = driver.execute_script("return (FS.stat('/save/score.sav').mode & 0o777).toString(8)")
        # A best score that an earlier page kept with no permissions at all
        # is read again, and can be written over, after the next load. (The
        # page keeps only its best itself: the whole directory goes to the
        # storage here by IndexedDB's file system's own sync.)
        driver.execute_async_script("""
const done = arguments[arguments.length - 1];
FS.writeFile('/save/score.sav', '4321');
FS.chmod('/save/score.sav', 0);
IDBFS.syncfs(FS.lookupPath('/save').node.mount, false, () => done());
""")
        driver.get(address)
        wait_flips(driver, 3)
        repaired = driver.execute_script(KEPT_SCORE)
    ok = (written is not None and written.isdigit() and int(written) > 0 and kept == written and mode == "644"
          and repaired == "4321")
    print(f"  written at the results: {written!r}, mode {mode}; after a reload: {kept!r};"
          f" a file kept with no permissions, after a reload: {repaired!r}")
    return ok


# ---------------------------------------------------------------- the best score in two tabs

# What the game's save does to the page's file system: the new best in a
# file beside "score.sav", renamed over it; then a few flips, in the first
# of which the page keeps it.
STORE_AS_THE_GAME = """
const best = arguments[0], done = arguments[arguments.length - 1];
FS.writeFile('/save/.gaprunner-temp.score.sav.tabs01', String(best));
FS.rename('/save/.gaprunner-temp.score.sav.tabs01', '/save/score.sav');
const flips = Module['flips'];
(function wait() { if (Module['flips'] > flips + 3) done(); else setTimeout(wait, 20); })();
"""

# What the browser's storage holds for "score.sav", read there directly.
STORED_BEST = """
const done = arguments[arguments.length - 1];
IDBFS.getDB('/save', (err, db) => {
  if (err) return done('error ' + err);
  const request = db.transaction([IDBFS.DB_STORE_NAME]).objectStore(IDBFS.DB_STORE_NAME).get('/save/score.sav');
  request.onsuccess = () => done(request.result ? String.fromCharCode(...request.result.contents) : null);
  request.onerror = () => done('error');
});
"""


def best_in_two_tabs():
    """Two tabs of one browser, both open before either stores a best: the
    one that stores a lower best after the other's higher one keeps the
    higher one, in both orders; the other tab is told, and a reload reads
    the higher best."""
    ok = True
    for first, second in ((("A", 186), ("B", 100)), (("B", 100), ("A", 186))):
        server, address = serve()
        driver = browser()
        try:
            driver.get(address)
            wait_flips(driver, 3)
            tabs = {"A": driver.current_window_handle}
            driver.switch_to.new_window("tab")
            driver.get(address)
            wait_flips(driver, 3)
            tabs["B"] = driver.current_window_handle
            stored = []
            for tab, best in (first, second):
                driver.switch_to.window(tabs[tab])
                driver.execute_async_script(STORE_AS_THE_GAME, best)
                end = time.time() + 10
                while time.time() < end:
                    got = driver.execute_async_script(STORED_BEST)
                    if got == "186" or (got == str(best) and tab == first[0]):
                        break
                    time.sleep(0.2)
                time.sleep(1.0)
                stored.append(driver.execute_async_script(STORED_BEST))
            files = {}
            for tab in ("A", "B"):
                driver.switch_to.window(tabs[tab])
                files[tab] = driver.execute_script(KEPT_SCORE)
            driver.switch_to.window(tabs["B"])
            driver.get(address)
            wait_flips(driver, 3)
            reloaded = driver.execute_script(KEPT_SCORE)
        finally:
            driver.quit()
            server.terminate()
        order = f"{first[0]} stores {first[1]}, then {second[0]} {second[1]}"
        good = stored[-1] == "186" and files == {"A": "186", "B": "186"} and reloaded == "186"
        print(f"  {order}: the storage holds {stored[0]!r}, then {stored[-1]!r}; the tabs' files"
              f" {files['A']!r} and {files['B']!r}; after a reload {reloaded!r}{'' if good else '  FAULT'}")
        ok = ok and good
    return ok


# ---------------------------------------------------------------- a full storage

def tiny_quota():
    """The browser's storage for the page cut to one byte: an arcade game
    played out to its results (up held, as in kept_best), whose new best
    the storage cannot take. The game goes on flipping, the page says once
    that the best is not kept, and the game's file still holds the best."""
    server, address = serve()
    driver = browser()
    try:
        driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                               {"origin": "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(address)),
                                "quotaSize": 1})
        driver.get(address)
        wait_flips(driver, 3)
        hands = Keys_(driver)
        hands.start()
        for name in ("A", "down", "A", "A", "A"):
            tap(hands, name)
        hands.down("up")
        written = None
        end = time.time() + 90
        while time.time() < end and written is None:
            time.sleep(0.5)
            written = driver.execute_script(KEPT_SCORE)
        hands.up("up")
        time.sleep(2.0)
        before = driver.execute_script("return Module['flips']")
        time.sleep(2.0)
        after = driver.execute_script("return Module['flips']")
        said = driver.execute_script("return document.getElementById('storage-note') ?"
                                     " document.getElementById('storage-note').textContent : null")
        logs = [entry["message"] for entry in driver.get_log("browser")] if hasattr(driver, "get_log") else []
    finally:
        driver.quit()
        server.terminate()
    going = after > before + 60
    ok = written is not None and written.isdigit() and going and bool(said)
    print(f"  a 1-byte quota: the best {written!r} written at the results; the game"
          f" {'goes on' if going else 'STOPPED'} ({before} flips, 2 s later {after});"
          f" the page says: {said!r}{'' if ok else '  FAULT'}")
    for line in logs[:5]:
        print("    console: " + line[:200])
    return ok


# ---------------------------------------------------------------- first load

THROTTLE = {"offline": False, "latency": 40, "downloadThroughput": 10e6 / 8, "uploadThroughput": 10e6 / 8}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    """A directory served as scripts/serve-web serves it; with `rate` set,
    through one link of that many bytes a second with `latency` seconds
    before each answer, shared by every connection."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript", ".webmanifest": "application/manifest+json"}
    rate = None
    latency = 0.0
    offline_copy = True
    lock = threading.Lock()
    link_free_at = 0.0

    def log_message(self, *args):
        pass

    def do_GET(self):
        time.sleep(self.latency)
        if self.path.split("?")[0].endswith("/sw.js") and not self.offline_copy:
            self.send_error(404)
            return
        super().do_GET()

    def copyfile(self, source, destination):
        if not self.rate:
            return super().copyfile(source, destination)
        while True:
            chunk = source.read(8192)
            if not chunk:
                return
            with PageHandler.lock:
                start = max(time.monotonic(), PageHandler.link_free_at)
                PageHandler.link_free_at = start + len(chunk) / self.rate
                done_at = PageHandler.link_free_at
            delay = done_at - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            destination.write(chunk)


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer is no fault of the page.
        if not isinstance(sys.exc_info()[1], (ConnectionError, BrokenPipeError)):
            super().handle_error(request, client_address)


def page_server(directory, throttled, offline_copy=True):
    handler = type("Handler", (PageHandler,), {
        "offline_copy": offline_copy,
        "rate": THROTTLE["downloadThroughput"] if throttled else None,
        "latency": THROTTLE["latency"] / 1000 if throttled else 0.0})
    server = QuietServer(("127.0.0.1", 0),
                                             functools.partial(handler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/gaprunner.html"


TITLE = """
const at = window.gaprunnerPage ? gaprunnerPage.titleAt() : performance.now();
const nav = performance.getEntriesByType('navigation')[0];
let bytes = nav.transferSize, files = 1, last = nav.responseEnd;
for (const e of performance.getEntriesByType('resource'))
  if (e.responseEnd <= at) { bytes += e.transferSize; files += 1; last = Math.max(last, e.responseEnd); }
return [at, bytes, files, last];
"""


def first_load(directory, play=True):
    """The page's first visit on a link of 10 Mbit/s with 40 ms of latency:
    the bytes and the time before the title, and the wait for the first
    level's music. Twice: throttled by Chromium's network emulation, and
    by the server itself (the emulation here throttles the page's load, but
    not always its later fetches: the music's wait is the server's)."""
    ok = True
    for how in ("Chromium's emulation", "the server"):
        # The link to the page alone: no service worker, whose offline copy
        # would fill in beside the game.
        server, address = page_server(directory, throttled=how == "the server", offline_copy=False)
        driver = browser()
        try:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            if how != "the server":
                driver.execute_cdp_cmd("Network.emulateNetworkConditions", THROTTLE)
            driver.get(address)
            wait_flips(driver, 1, timeout=120)
            title = driver.execute_script(TITLE)
            print(f"  10 Mbit/s, 40 ms, by {how}: before the title {title[1]} bytes"
                  f" ({title[1] / 1048576:.2f} MiB) in {title[2]} files, the last at {title[3] / 1000:.2f} s;"
                  f" the title at {title[0] / 1000:.2f} s")
            ok = ok and title[0] > 0
            if not play or how != "the server":
                continue
            hands = Keys_(driver)
            hands.start()
            for name in ("A", "down", "A", "A", "A"):
                tap(hands, name)
            end = time.time() + 60
            waits = []
            while time.time() < end and not waits:
                waits = driver.execute_script("return Module['musicWaits'] || []")
                time.sleep(0.2)
            if waits:
                w = waits[0]
                print(f"  the first level's music ({w['file']}, {w['bytes']} bytes): the game waited {w['ms']:.0f} ms")
            ok = ok and bool(waits)
        finally:
            driver.quit()
            server.shutdown()
    return ok


def main():
    global root, work
    if sys.argv[1] == "--first-load":
        return 0 if first_load(sys.argv[2], play=False) else 1
    root, work = sys.argv[1], sys.argv[2]
    wanted = sys.argv[3:] or ["layout", "help", "keys", "touch", "controls", "offline", "zip", "best", "tabs", "quota", "first-load"]
    results = {}
    if "layout" in wanted:
        print(" layout:")
        results["layout"] = layout_table()
    if "help" in wanted:
        print(" the help:")
        results["help"] = help_overlay()
    if "keys" in wanted:
        print(" a game by keys:")
        results["keys"] = game("keys", touch=False)
    if "touch" in wanted:
        print(" a game by touch:")
        results["touch"] = game("touch", touch=True)
    if "controls" in wanted:
        print(" the controls panel:")
        results["controls"] = controls_panel()
    if "offline" in wanted:
        print(" offline:")
        results["offline"] = offline()
    if "zip" in wanted:
        print(" a game site's zip:")
        results["zip"] = site_zip()
    if "best" in wanted:
        print(" the best score kept:")
        results["best score"] = kept_best()
    if "tabs" in wanted:
        print(" the best score with two tabs open:")
        results["two tabs"] = best_in_two_tabs()
    if "quota" in wanted:
        print(" a full storage:")
        results["full storage"] = tiny_quota()
    if "first-load" in wanted:
        print(" the first load, throttled:")
        results["first load"] = first_load(os.path.join(root, "build-web"))
    for name, ok in results.items():
        print(f"  {name}: {'passed' if ok else 'FAILED'}")
    return 0 if all(results.values()) else 1


sys.exit(main())
