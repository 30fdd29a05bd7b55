#!/usr/bin/env python3
"""Soak of the real service: mixed pairs (direct, pivot, not installed), mixed
text (short, 100 KB, characters that need escaping), keep-alive and fresh
connections at once, and one pipeline stage killed on the way. Every answer
must be the right translation or a clear error page, every request answered
exactly once; no process may be left behind and the memory of the service
and its pipelines must stay flat. Prints the latencies it saw.

Loopback only; stops by itself (a watchdog ends everything if it overruns).

Usage: soak.py PATH-TO-tolkoran-service [--seconds 60] [--modes DIR]
"""
import argparse
import os
import signal
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench as sb  # noqa: E402

ID_SLOT = "7000001"  # stands for a request's number in the reference texts

SHORT = {
    "en": "The house number {n} is big.",
    "es": "La casa número {n} es grande.",
    "it": "La casa numero {n} è grande.",
}
# Markup, entities, the form's own separators, Apertium's reserved
# characters, non-ASCII text and a second line.
ESCAPES = ('Tom & Jerry say "hi" <b>{n}</b> + 50% #1 *star* @home [x] {{y}} \\ '
           'café ñandú 日本\r\nThe second line, number {n}.')
DIRECT, PIVOT, MISSING = ["en|es", "es|en"], ["en|pt", "it|en"], ["en|de", "ja|en"]


def long_text():
    """About 100 KB of English paragraphs, the request's number on top."""
    import random
    rng = random.Random(11)
    material = sb.SENTENCES["en"] + [
        "The city council approved the budget for the next year.",
        "Our teacher explained the history of the region in detail.",
        "The museum shows paintings from several centuries.",
        "Scientists discovered a new species of bird in the mountains.",
    ]
    parts, size = ["Report {n}\r\n"], 0
    while size < 100 * 1024:
        para = " ".join(rng.choice(material) for _ in range(6)) + "\r\n"
        parts.append(para)
        size += len(para)
    return "".join(parts)


class Failures:
    def __init__(self):
        self.lock = threading.Lock()
        self.items = []

    def add(self, text):
        with self.lock:
            if len(self.items) < 50:
                self.items.append(text)
            else:
                self.items.append(None)


class Soak:
    def __init__(self, service, modes, seconds):
        self.service, self.modes, self.seconds = service, modes, seconds
        self.failures = Failures()
        self.lat = {}  # class -> [ms]
        self.counts = {"sent": 0, "translated": 0, "error pages": 0, "not installed": 0}
        self.lock = threading.Lock()
        self.next_id = 2000000
        self.reference = {}
        self.seen_pids = {}  # pid -> start time, of every process under the service

    def new_id(self):
        with self.lock:
            self.next_id += 1
            return str(self.next_id)

    def record(self, cls, ms, outcome):
        with self.lock:
            self.lat.setdefault(cls, []).append(ms)
            self.counts["sent"] += 1
            self.counts[outcome] += 1

    # The right answer for a text is what the service gives for it alone,
    # before the soak, with the request's number in place of ID_SLOT.
    def prepare(self, port):
        c = sb.Client(port)
        jobs = [(p, SHORT[p.split("|")[0]]) for p in DIRECT + PIVOT]
        jobs += [(p, ESCAPES) for p in ["en|es", "en|pt"]]
        jobs += [(p, long_text()) for p in ["en|es", "en|pt"]]
        for pair, template in jobs:
            status, text = c.translate(pair, template.format(n=ID_SLOT))
            if status != 200 or text is None or text.count(ID_SLOT) != template.count("{n}"):
                raise RuntimeError("no usable reference for %s %r: %s %r"
                                   % (pair, template[:40], status, (text or "")[:200]))
            self.reference[(pair, template)] = text
        c.close()

    def check(self, pair, template, n, status, body):
        page = body.decode("utf-8", "replace")
        text = sb.result_text(page)
        if pair in MISSING:
            if (status == 200 and text is not None and pair in text) or (
                    status >= 400 and "<div id=error_box>" in page):
                return "not installed"
            return "bad answer for a missing pair: %d %r" % (status, page[:300])
        if status == 200 and text is not None:
            expected = self.reference[(pair, template)].replace(ID_SLOT, n)
            if text == expected:
                return "translated"
            return "wrong translation %s #%s: got %r, expected %r" % (pair, n, text[:200],
                                                                     expected[:200])
        box = page.split("<div id=error_box>", 1)
        if status >= 500 and len(box) == 2 and box[1].split("</div>", 1)[0].strip():
            return "error pages"
        return "unclear answer %s #%s: %d %r" % (pair, n, status, page[:300])

    def client(self, name, plan, fresh, deadline):
        """plan: list of (pair, template); fresh: a new connection per request."""
        c = sb.Client(self.port, timeout=180)
        i = 0
        while time.monotonic() < deadline:
            pair, template = plan[i % len(plan)]
            i += 1
            n = self.new_id()
            data = sb.request_bytes(self.port, pair, template.format(n=n), keep_alive=not fresh)
            t = time.perf_counter()
            try:
                status, _, body = c.exchange(data)
            except OSError as e:
                self.failures.add("%s: request %s %s lost: %s" % (name, pair, n, e))
                c.close()
                continue
            ms = (time.perf_counter() - t) * 1000
            if status == 0:
                self.failures.add("%s: request %s %s: connection closed without an answer"
                                  % (name, pair, n))
                continue
            if c.rest:
                self.failures.add("%s: bytes behind the answer to %s: %r" % (name, n, c.rest[:80]))
            outcome = self.check(pair, template, n, status, body)
            if outcome not in self.counts:
                self.failures.add(name + ": " + outcome)
                continue
            size = "long" if len(template) > 10000 else (
                "escapes" if template == ESCAPES else "short")
            cls = "%s %s%s" % (size, "fresh" if fresh else "keep-alive",
                               ", not installed" if pair in MISSING else "")
            self.record(cls, ms, outcome)
            if fresh:
                # The server closes after a "Connection: close" answer, and
                # nothing else arrives.
                if c.sock is not None:
                    self.failures.add("%s: connection kept open after Connection: close" % name)
                    c.close()
        if c.sock is not None:
            c.sock.setblocking(False)
            try:
                stray = c.sock.recv(100)
                if stray:
                    self.failures.add("%s: a second answer arrived: %r" % (name, stray))
            except BlockingIOError:
                pass
            c.close()

    def watch_processes(self, stop):
        while not stop.wait(0.5):
            self.note_processes()

    def note_processes(self):
        for pid in sb.descendants(self.proc.pid)[1:]:
            start = start_time(pid)
            if start is not None:
                self.seen_pids.setdefault(pid, start)

    def kill_one_stage(self):
        for pid in sb.descendants(self.proc.pid)[1:]:
            try:
                cmd = open("/proc/%d/cmdline" % pid).read()
            except OSError:
                continue
            if cmd.startswith("apertium-transfer") and "eng-spa" in cmd:
                os.kill(pid, signal.SIGKILL)
                return pid
        self.failures.add("no eng-spa transfer stage to kill")
        return None

    def run(self):
        self.proc, self.port = sb.start_service(self.service, "--modes", self.modes)
        stop = threading.Event()
        try:
            self.prepare(self.port)
            # Every direction in use gets the pipelines it will have, so that
            # memory is compared in a steady state: three at once per pair.
            burst = [threading.Thread(target=lambda p=p: sb.Client(self.port).translate(
                p, SHORT.get(p.split("|")[0], "x").format(n=1))) for p in DIRECT + PIVOT
                for _ in range(3)]
            for th in burst:
                th.start()
            for th in burst:
                th.join()

            t0 = time.monotonic()
            deadline = t0 + self.seconds
            en_short, es_short, it_short = SHORT["en"], SHORT["es"], SHORT["it"]
            big = long_text()
            plans = [
                ("keep-alive 1", [("en|es", en_short), ("en|pt", en_short), ("it|en", it_short),
                                  ("en|de", en_short)], False),
                ("keep-alive 2", [("es|en", es_short), ("en|pt", ESCAPES), ("en|es", ESCAPES)],
                 False),
                ("fresh 1", [("en|es", en_short), ("es|en", es_short), ("ja|en", en_short),
                             ("en|pt", en_short)], True),
                ("fresh 2", [("it|en", it_short), ("en|es", ESCAPES)], True),
                ("long", [("en|es", big), ("en|pt", big)], False),
            ]
            threads = [threading.Thread(target=self.client, args=(name, plan, fresh, deadline))
                       for name, plan, fresh in plans]
            watcher = threading.Thread(target=self.watch_processes, args=(stop,))
            watcher.start()
            for th in threads:
                th.start()

            time.sleep(max(0, t0 + self.seconds / 3 - time.monotonic()))
            killed = self.kill_one_stage()
            time.sleep(max(0, t0 + self.seconds / 2 - time.monotonic()))
            pss_mid = sb.pss_kib(self.proc.pid)
            for th in threads:
                th.join()
            pss_end = sb.pss_kib(self.proc.pid)
            stop.set()
            watcher.join()
            self.note_processes()

            # Retired pipelines are reaped in the background, at once.
            if not sb.wait_until(lambda: not zombies(self.proc.pid), 10):
                self.failures.add("zombie children: %s" % zombies(self.proc.pid))
            if killed and not sb.wait_until(lambda: start_time(killed) is None, 10):
                self.failures.add("the killed stage %d was not reaped" % killed)
        finally:
            stop.set()
            self.proc.terminate()
            try:
                self.proc.wait(timeout=30)
            except Exception:
                self.proc.kill()
                self.proc.wait()
        left = [pid for pid, start in self.seen_pids.items() if start_time(pid) == start]
        if not sb.wait_until(lambda: not [p for p in left if start_time(p) is not None], 5):
            self.failures.add("processes left behind: %s" % left)

        self.report(pss_mid, pss_end)
        growth = pss_end[0] / pss_mid[0]
        if growth > 1.1 and sanitized(self.service):
            # AddressSanitizer holds freed memory back in quarantine.
            print("  (memory growth not held against a sanitizer build)")
        elif growth > 1.1:
            self.failures.add("memory grew: PSS %.1f MiB at half time, %.1f MiB at the end"
                              % (pss_mid[0] / 1024, pss_end[0] / 1024))
        if self.counts["translated"] == 0 or not any(k.startswith("long") for k in self.lat):
            self.failures.add("too little got through: %s" % self.counts)
        return self.failures.items

    def report(self, pss_mid, pss_end):
        print("soak: %.0f s, %s" % (self.seconds, ", ".join(
            "%s %d" % kv for kv in self.counts.items())))
        print("  %-34s %6s %8s %8s %8s %8s" % ("latency (ms)", "count", "p50", "p90", "p99",
                                              "max"))
        for cls in sorted(self.lat):
            v = self.lat[cls]
            print("  %-34s %6d %8.1f %8.1f %8.1f %8.1f" % (
                cls, len(v), sb.percentile(v, .5), sb.percentile(v, .9),
                sb.percentile(v, .99), max(v)))
        print("  PSS of the service and its pipelines: %.1f MiB (%d processes) at half time, "
              "%.1f MiB (%d processes) at the end, ratio %.3f" % (
                  pss_mid[0] / 1024, pss_mid[1], pss_end[0] / 1024, pss_end[1],
                  pss_end[0] / pss_mid[0]))
        print("  processes seen under the service: %d" % len(self.seen_pids))


def start_time(pid):
    """Start time of a live (not zombie) process, None if there is none."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return None if fields[0] == "Z" else fields[19]


def sanitized(path):
    with open(path, "rb") as f:
        return b"AddressSanitizer" in f.read()


def zombies(pid):
    out = []
    for child in sb.descendants(pid)[1:]:
        try:
            with open("/proc/%d/stat" % child) as f:
                if f.read().rsplit(")", 1)[1].split()[0] == "Z":
                    out.append(child)
        except OSError:
            pass
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("service")
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--modes", default=sb.MODES)
    args = ap.parse_args()
    for mode in ["eng-spa", "spa-eng", "es-pt", "ita-spa"]:
        if not os.path.exists(os.path.join(args.modes, mode + ".mode")):
            print("soak: the Apertium mode %s is missing (scripts/deps.sh installs it)" % mode)
            return 1
    soak = Soak(args.service, args.modes, args.seconds)

    # Whatever happens, nothing outlives the allotted time.
    def overrun():
        print("soak: overran its time; stopping", flush=True)
        try:
            soak.proc.kill()
        except Exception:
            pass
        os._exit(2)
    watchdog = threading.Timer(args.seconds + 240, overrun)
    watchdog.daemon = True
    watchdog.start()

    failures = soak.run()
    watchdog.cancel()
    if failures:
        print("soak: FAILED")
        for f in failures:
            print("  " + (f if f else "... (more)"))
        return 1
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
