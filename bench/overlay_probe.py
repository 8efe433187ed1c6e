#!/usr/bin/python3
"""The browser overlay as OBS meets it, in headless Chromium: key press (XTest) to the page's A cap
changed, with presses 300-700 ms and 30-40 ms apart; then CPU over SECONDS idle of qel and of the
browser with the page open, and qel's CPU over SECONDS of typing at 20 keys a second with it open.
Usage: overlay_probe.py URL QEL_PID SECONDS"""
import ctypes
import glob
import os
import random
import statistics
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

URL, QEL_PID, SECONDS = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
A_KEYCODE = 38

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XFlush.argtypes = [ctypes.c_void_p]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)


def key(pressed, keycode=A_KEYCODE):
    xtst.XTestFakeKeyEvent(display, keycode, 1 if pressed else 0, 0)
    x11.XFlush(display)


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
            try:
                with open(stat) as file:
                    total += int(file.read().split()[0])
            except OSError:
                pass
    return total / 1e9


def browser_pids(root):
    """The browser started under chromedriver, and every process below it."""
    children = {}
    for status in glob.glob("/proc/[0-9]*/status"):
        try:
            with open(status) as file:
                fields = dict(line.split(":\t", 1) for line in file if ":\t" in line)
            children.setdefault(int(fields["PPid"]), []).append(int(fields["Pid"]))
        except (OSError, KeyError, ValueError):
            pass
    found, todo = [], list(children.get(root, []))
    while todo:
        pid = todo.pop()
        found.append(pid)
        todo.extend(children.get(pid, []))
    return found


options = Options()
options.binary_location = "/usr/bin/chromium"
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=800,400", "--no-first-run",
                 "--disable-extensions", "--disable-background-networking"):
    options.add_argument(argument)
service = Service("/usr/bin/chromedriver")
driver = webdriver.Chrome(service=service, options=options)
try:
    driver.get(URL)
    for _ in range(200):
        if driver.execute_script("return !!document.querySelector('[data-name=cap41]') && "
                                 "!document.getElementById('board').hidden;"):
            break
        time.sleep(0.05)
    # Records when the A cap's class changes, on the page's own clock, which counts from the same
    # epoch as this one.
    driver.execute_script("""
        window.qelChanges = [];
        const cap = document.querySelector('[data-name=cap41]');
        new MutationObserver(() => window.qelChanges.push([performance.timeOrigin + performance.now(),
                                                          cap.classList.contains('lit')]))
            .observe(cap, {attributes: true, attributeFilter: ['class']});""")

    def wait_for(lit, since, limit=1.0):
        deadline = time.time() + limit
        while time.time() < deadline:
            for at, state in driver.execute_script("return window.qelChanges;"):
                if state == lit and at / 1000 >= since:
                    return at / 1000
            time.sleep(0.002)
        return None

    def latencies(count, low, high):
        rng = random.Random(12345)
        samples, missed = [], 0
        for _ in range(count):
            driver.execute_script("window.qelChanges = [];")
            start = time.time()
            key(True)
            lit = wait_for(True, start)
            key(False)
            if lit is None:
                missed += 1
            else:
                samples.append((lit - start) * 1000)
                wait_for(False, start)
            time.sleep(rng.uniform(low, high) / 1000)
        samples.sort()
        if not samples:
            return f"no change seen in {count} presses"
        p90 = samples[min(len(samples) - 1, int(0.9 * len(samples)))]
        return (f"key to page over {len(samples)} presses: median {statistics.median(samples):.2f} ms, "
                f"p90 {p90:.2f} ms, max {samples[-1]:.2f} ms, missed {missed}")

    print(f"presses 300-700 ms apart: {latencies(40, 300, 700)}", flush=True)
    print(f"presses 30-40 ms apart:   {latencies(150, 30, 40)}", flush=True)

    browser = browser_pids(service.process.pid)
    qel0, browser0 = cpu_seconds([QEL_PID]), cpu_seconds(browser)
    time.sleep(SECONDS)
    qel1, browser1 = cpu_seconds([QEL_PID]), cpu_seconds(browser)
    print(f"idle with the page open: qel {qel1 - qel0:.4f} s CPU, the browser {browser1 - browser0:.4f} s CPU "
          f"over {SECONDS:g} s", flush=True)

    qel0, browser0 = cpu_seconds([QEL_PID]), cpu_seconds(browser)
    keys = [38, 39, 40, 41, 44, 45, 46]  # a s d f j k l
    end = time.time() + SECONDS
    i = 0
    while time.time() < end:
        key(True, keys[i % len(keys)])
        key(False, keys[i % len(keys)])
        i += 1
        time.sleep(0.05)
    qel1, browser1 = cpu_seconds([QEL_PID]), cpu_seconds(browser)
    print(f"typing 20 keys/s with the page open: qel {qel1 - qel0:.4f} s CPU, the browser "
          f"{browser1 - browser0:.4f} s CPU", flush=True)
finally:
    driver.quit()
