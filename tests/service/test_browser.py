#!/usr/bin/env python3
"""The service's form in a real browser: headless Chromium, driven over the
DevTools protocol, loads the form, gets text typed into it, clicks Translate
and reads the result box of the answer page.

Usage: test_browser.py PATH-TO-tolkoran-service

Skips (exit 0, saying so) when Chromium is missing, unless CI is "true".
"""
import base64
import json
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

WAIT = 60  # seconds for any one step; a hang fails the test instead of blocking it


class WebSocket:
    """Just enough of RFC 6455 for the DevTools protocol: text frames from
    the client (masked), text and control frames from the server."""

    def __init__(self, url):
        assert url.startswith("ws://"), url
        hostport, _, path = url[5:].partition("/")
        host, _, port = hostport.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=WAIT)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET /%s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n" % (path, hostport, key)).encode())
        self.pending = b""
        while b"\r\n\r\n" not in self.pending:
            self.pending += self._recv()
        head, _, self.pending = self.pending.partition(b"\r\n\r\n")
        if not head.startswith(b"HTTP/1.1 101"):
            raise RuntimeError("WebSocket handshake refused: %r" % head)

    def _recv(self):
        data = self.sock.recv(65536)
        if not data:
            raise RuntimeError("the browser closed the DevTools connection")
        return data

    def _take(self, n):
        while len(self.pending) < n:
            self.pending += self._recv()
        data, self.pending = self.pending[:n], self.pending[n:]
        return data

    def send(self, text):
        payload = text.encode()
        head = bytes([0x81])  # FIN, text
        n = len(payload)
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 65536:
            head += bytes([0x80 | 126]) + struct.pack("!H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack("!Q", n)
        mask = os.urandom(4)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def receive(self):
        message = b""
        while True:
            b0, b1 = self._take(2)
            n = b1 & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._take(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._take(8))[0]
            mask = self._take(4) if b1 & 0x80 else None
            payload = self._take(n)
            if mask:
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise RuntimeError("the browser closed the DevTools connection")
            if opcode == 0x9:  # ping: answer with a masked pong
                m = os.urandom(4)
                self.sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + m +
                                  bytes(b ^ m[i % 4] for i, b in enumerate(payload)))
                continue
            if opcode in (0x1, 0x2, 0x0):
                message += payload
                if b0 & 0x80:
                    return message.decode()


class DevTools:
    def __init__(self, url):
        self.ws = WebSocket(url)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s failed: %s" % (method, message["error"]))
                return message.get("result", {})
            self.events.append(message)

    def wait_event(self, method):
        deadline = time.time() + WAIT
        while time.time() < deadline:
            for i, event in enumerate(self.events):
                if event.get("method") == method:
                    del self.events[i]
                    return event
            self.events.append(json.loads(self.ws.receive()))
        raise RuntimeError("no %s within %d s" % (method, WAIT))

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def type_text(self, selector, text):
        """Focuses an element and types into it, as a user would."""
        self.evaluate("document.querySelector(%s).focus()" % json.dumps(selector))
        self.call("Input.insertText", text=text)

    def click(self, selector):
        """A real mouse click in the middle of an element."""
        x, y = self.evaluate("(() => { const r = document.querySelector(%s)"
                             ".getBoundingClientRect(); return [r.x + r.width / 2,"
                             " r.y + r.height / 2]; })()" % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)


failures = 0


def check(condition, what):
    global failures
    print(("PASS " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures += 1


def main():
    if len(sys.argv) < 2:
        print("usage: test_browser.py PATH-TO-tolkoran-service", file=sys.stderr)
        return 2
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        if os.environ.get("CI") == "true":
            print("FAIL Chromium is missing (Debian package chromium), and CI needs this test")
            return 1
        print("SKIPPED: Chromium is missing (Debian package chromium); the browser test did "
              "not run")
        return 0

    service = subprocess.Popen([sys.argv[1], "--port", "0"], stdout=subprocess.PIPE)
    profile = tempfile.mkdtemp(prefix="tolkoran-browser-")
    browser = None
    try:
        line = service.stdout.readline().decode()
        if not line.startswith("listening on "):
            print("FAIL the service did not start: %r" % line)
            return 1
        base = "http://127.0.0.1:%s" % line.strip().rsplit(":", 1)[1]

        browser = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profile, "--remote-debugging-port=0",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        # Chromium writes its DevTools port into the profile once it listens.
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + WAIT
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if time.time() > deadline or browser.poll() is not None:
                print("FAIL Chromium did not open its DevTools port")
                return 1
            time.sleep(0.1)
        devtools_port = open(port_file).read().split("\n")[0]
        targets = json.load(urllib.request.urlopen(
            "http://127.0.0.1:%s/json/list" % devtools_port, timeout=WAIT))
        page = next(t for t in targets if t["type"] == "page")
        tab = DevTools(page["webSocketDebuggerUrl"])
        tab.call("Page.enable")

        # The form, as a first visit shows it.
        tab.call("Page.navigate", url=base + "/")
        tab.wait_event("Page.loadEventFired")
        options = tab.evaluate("[...document.querySelectorAll('select option')]"
                               ".map(o => [o.value, o.textContent])")
        check(len(options) == 29, "29 pairs offered (%d)" % len(options))
        check(options[:2] == [["ar|en", "Arabic to English"], ["zh|en", "Chinese to English"]]
              and options[-1] == ["es|en", "Spanish to English"], "pairs in the program's order")
        selected = tab.evaluate("[document.querySelector('select').value,"
                                " document.querySelector('select option:checked').textContent]")
        check(selected == ["en|pt", "English to Portuguese"],
              "English to Portuguese selected (%r)" % selected)
        check(tab.evaluate("document.querySelector('#result_box') === null"),
              "no result box before a translation")
        loaded = tab.evaluate("performance.getEntriesByType('resource').map(e => e.name)"
                              ".filter(n => !n.endsWith('/favicon.ico'))")
        check(loaded == [], "nothing loaded besides the page (%r)" % (loaded,))

        # Type, click Translate, read the result box.
        tab.type_text("textarea", "Hello world")
        tab.click("button[type=submit]")
        tab.wait_event("Page.loadEventFired")
        result = tab.evaluate("document.querySelector('#result_box').innerText")
        check(result == "Ol\u00e1 Mundo", "en|pt translated (%r)" % result)
        kept = tab.evaluate("[document.querySelector('textarea').value,"
                            " document.querySelector('select').value]")
        check(kept == ["Hello world", "en|pt"], "text and pair kept (%r)" % kept)

        # Another pair, two lines and markup, replacing the kept text.
        tab.evaluate("document.querySelector('select').value = 'en|es'")
        tab.evaluate("document.querySelector('textarea').select()")
        text = "Good morning\n<b>&</b> \"x\""
        tab.type_text("textarea", text)
        tab.click("button[type=submit]")
        tab.wait_event("Page.loadEventFired")
        result = tab.evaluate("document.querySelector('#result_box').innerText")
        check(result == "Buenos d\u00edas\n<b>&</b> \"x\"", "en|es translated (%r)" % result)
        kept = tab.evaluate("[document.querySelector('textarea').value,"
                            " document.querySelector('select').value]")
        check(kept == [text, "en|es"], "markup and line break kept in the form (%r)" % kept)

        # A pair that is not installed: the reason in the error box, no
        # result box, the text and pair kept in the form.
        tab.evaluate("document.querySelector('select').value = 'en|ko'")
        tab.click("button[type=submit]")
        tab.wait_event("Page.loadEventFired")
        reason = tab.evaluate("document.querySelector('#error_box').innerText")
        check(reason.startswith("The language pair English to Korean (en|ko) is not available "
                                "on this machine"), "pair not installed said (%r)" % reason)
        check(tab.evaluate("document.querySelector('#result_box') === null"),
              "no result box for a pair not installed")
        kept = tab.evaluate("[document.querySelector('textarea').value,"
                            " document.querySelector('select').value]")
        check(kept == [text, "en|ko"], "text and pair kept after the error (%r)" % kept)
    finally:
        if browser:
            try:
                os.killpg(browser.pid, signal.SIGTERM)
                browser.wait(timeout=10)
            except (subprocess.TimeoutExpired, ProcessLookupError):
                os.killpg(browser.pid, signal.SIGKILL)
                browser.wait()
        service.terminate()
        service.wait()
        shutil.rmtree(profile, ignore_errors=True)
    print("FAILED (%d failed checks)" % failures if failures else "OK")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
