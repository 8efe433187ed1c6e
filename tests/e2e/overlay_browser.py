#!/usr/bin/python3
"""The browser overlay in a real browser: headless Chromium, driven by Selenium, against a qel
running under the test's Xvfb, with keys pressed through xdotool. CONTROL is a script of the
test's that does to qel what a user would: CONTROL colour | pause | stop | start.
Usage: overlay_browser.py URL CONTROL   Prints PASS or FAIL lines; exits with the failures' count."""
import http.client
import json
import socket
import subprocess
import sys
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

URL = sys.argv[1]
CONTROL = sys.argv[2]
PARSED = urllib.parse.urlparse(URL)
PORT = PARSED.port
TOKEN = urllib.parse.parse_qs(PARSED.query)["token"][0]
FAILURES = 0
SHOT = "/tmp/qel-overlay-page.png"


def check(name, expected, actual):
    global FAILURES
    if expected == actual:
        print(f"PASS: {name}")
    else:
        print(f"FAIL: {name} (expected {expected!r}, got {actual!r})")
        FAILURES += 1


def soon(probe, expected, seconds=5.0):
    """What probe() gives once it gives expected, or at the end of the time."""
    deadline = time.monotonic() + seconds
    while True:
        got = probe()
        if got == expected or time.monotonic() > deadline:
            return got
        time.sleep(0.05)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def status(path, host=None):
    connection = http.client.HTTPConnection("127.0.0.1", PORT, timeout=5)
    connection.putrequest("GET", path, skip_host=True)
    connection.putheader("Host", host or f"127.0.0.1:{PORT}")
    connection.endheaders()
    response = connection.getresponse()
    body = response.read()
    return response.status, body


def websocket(origin, token=TOKEN):
    """Opens the events by hand with the given Origin; gives the first frame's opcode and whether a
    state message came, or None when the handshake was refused."""
    sock = socket.create_connection(("127.0.0.1", PORT), timeout=3)
    request = (f"GET /events?token={token} HTTP/1.1\r\nHost: 127.0.0.1:{PORT}\r\nUpgrade: websocket\r\n"
               "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
               f"Sec-WebSocket-Version: 13\r\nOrigin: {origin}\r\n\r\n")
    sock.sendall(request.encode())
    data = b""
    try:
        while b"\r\n\r\n" not in data:
            chunk = sock.recv(4096)
            if not chunk:
                break
            data += chunk
        head, _, rest = data.partition(b"\r\n\r\n")
        if not head.startswith(b"HTTP/1.1 101"):
            return None
        sock.settimeout(2)
        while len(rest) < 2:
            chunk = sock.recv(4096)
            if not chunk:
                break
            rest += chunk
    except socket.timeout:
        pass
    finally:
        sock.close()
    if len(rest) < 2:
        return ("nothing", False)
    opcode = rest[0] & 0x0F
    return ("close" if opcode == 8 else "text" if opcode == 1 else str(opcode), b'"state"' in rest)


options = Options()
options.binary_location = "/usr/bin/chromium"
for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=800,400",
                 "--no-first-run", "--disable-extensions", "--disable-background-networking"):
    options.add_argument(argument)
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
driver.execute_cdp_cmd("Emulation.setDefaultBackgroundColorOverride", {"color": {"r": 0, "g": 0, "b": 0, "a": 0}})


def cap_lit(name):
    elements = driver.find_elements(By.CSS_SELECTOR, f'[data-name="{name}"]')
    return bool(elements) and "lit" in elements[0].get_attribute("class")


def board_shown():
    return driver.execute_script("const b = document.getElementById('board'); return !!b && !b.hidden;")


def history():
    return driver.execute_script(
        "return [...document.querySelectorAll('#history .pressed')].map((e) => e.textContent);")


def control(what):
    subprocess.run([CONTROL, what], check=True)


try:
    driver.get(URL + "&mouse=1&history=5")
    check("the page loads and connects", True, soon(board_shown, True))
    check("A at rest", False, cap_lit("cap41"))
    xdotool("keydown", "a")
    check("A lit while xdotool holds A", True, soon(lambda: cap_lit("cap41"), True))
    colour = driver.execute_script(
        "return getComputedStyle(document.querySelector('[data-name=cap41]')).backgroundColor;")
    check("in the held colour", "rgb(255, 187, 187)", colour)
    xdotool("keyup", "a")
    check("A at rest again", False, soon(lambda: cap_lit("cap41"), False))
    xdotool("mousemove", "5", "5", "mousedown", "3")
    check("a right button held lights the mouse block's cap", True, soon(lambda: cap_lit("capRightButton"), True))
    xdotool("mouseup", "3")
    driver.save_screenshot(SHOT)
    alpha = subprocess.run(["/usr/bin/convert", SHOT, "-format", "%[fx:int(255*p{790,390}.a)]", "info:"],
                           capture_output=True, text=True).stdout
    check("the background is transparent", "0", alpha)
    xdotool("key", "ctrl+c")
    check("the history strip shows the chord", True, soon(lambda: "Ctrl+C" in history(), True))
    hosts = driver.execute_script("return performance.getEntriesByType('resource').map((r) => new URL(r.name).host);")
    check("nothing is fetched from elsewhere", set(), set(hosts) - {f"127.0.0.1:{PORT}"})

    check("the page with the token", 200, status(f"/?token={TOKEN}")[0])
    check("no token", (403, b""), status("/"))
    check("a wrong token", (403, b""), status("/?token=" + "0" * 32))
    check("the layout without the token", 403, status("/layout.json")[0])
    check("a foreign Host", (403, b""), status(f"/?token={TOKEN}", host=f"evil.example:{PORT}"))
    check("no other file", (404, b""), status(f"/etc/passwd?token={TOKEN}"))
    check("the page's own Origin gets the state", ("text", True), websocket(f"http://127.0.0.1:{PORT}"))
    refused = (None, ("close", False), ("nothing", False))
    for origin in ("http://evil.example", "null", f"http://127.0.0.1:{PORT + 1}"):
        got = websocket(origin)
        check(f"the events from {origin} are closed before anything is sent", "refused",
              "refused" if got in refused else repr(got))
    got = websocket(f"http://127.0.0.1:{PORT}", "0" * 32)
    check("the events with a wrong token", "refused", "refused" if got in refused else repr(got))

    control("colour")
    got = soon(lambda: driver.execute_script(
        "return getComputedStyle(document.documentElement).getPropertyValue('--held').trim();"), "#00ff00")
    check("a colour loaded in the options dialog reaches the page", "#00ff00", got)

    control("pause")
    check("nothing shows while qel is paused", False, soon(board_shown, False))
    xdotool("keydown", "b")
    time.sleep(0.5)
    check("a key held while paused reaches no cap", False, cap_lit("cap42"))
    xdotool("keyup", "b")
    check("nor the history strip", False, any("B" in entry for entry in history()))
    control("pause")
    check("the keyboard shows again on resuming", True, soon(board_shown, True))

    control("stop")
    check("a page whose qel has gone shows nothing", False, soon(board_shown, False))
    control("start")
    check("the page reconnects by itself once qel is back", True, soon(board_shown, True, 15))
    xdotool("keydown", "a")
    check("and lights A again", True, soon(lambda: cap_lit("cap41"), True))
    xdotool("keyup", "a")
finally:
    driver.quit()
sys.exit(FAILURES)
