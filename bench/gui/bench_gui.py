#!/usr/bin/env python3
"""Start-up benchmark of the desktop program against floor programs, side by
side in one run on the current X display (run it through
scripts/desktop-session.sh). The floor is a bare Qt 6 window showing what the
program's window shows (the same widgets with the same pictures and fonts)
and a tray icon; the bare floor, if given, has the same widgets without their
pictures and fonts.

For each program and round: the time from starting the process to the window
manager mapping its window (seen as a MapNotify on the root window, through
Xlib), and the resident memory (VmRSS) one second after that. Rounds
rotate the order of the programs; the first round is a warm-up and is not
counted. Prints medians and the ratios program / floor.

    bench_gui.py path/to/tolkoran path/to/bench_gui_floor [--bare path/to/bench_gui_bare]
                 [--rounds N] [--claim path/to/bench_gui_claim]
"""


import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# free_port, shared with the tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "support"))
from loopback import free_port  # noqa: E402

TITLES = {"tolkoran": b"Tolkoran", "floor": b"Tolkoran floor",
          "bare": b"Tolkoran bare floor"}
CLAIM_RUNS = 15
TARGET_RATIO = 1.15

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class MapWatcher:
    """Reports windows mapped as children of the root window (the window
    manager's frames, or the windows themselves without one) by title."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_char_p)]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("bench_gui: cannot open the X display")
        self.x.XSelectInput(self.dpy, self.x.XDefaultRootWindow(self.dpy),
                            SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.dpy)
        self.fd = self.x.XConnectionNumber(self.dpy)

    def _name(self, window):
        name = ctypes.c_char_p()
        if self.x.XFetchName(self.dpy, window, ctypes.byref(name)) and name.value is not None:
            return name.value
        return None

    def _has_title(self, window, title, depth=0):
        if self._name(window) == title:
            return True
        if depth >= 2:
            return False
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return False
        kids = [children[i] for i in range(count.value)]
        if children:
            self.x.XFree(children)
        return any(self._has_title(k, title, depth + 1) for k in kids)

    def drain(self):
        self.x.XSync(self.dpy, 0)
        ev = XEvent()
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, ctypes.byref(ev))

    def wait_mapped(self, title, deadline):
        """Monotonic time at which a window with the title was mapped, or None."""
        ev = XEvent()
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(ev))
                if ev.type == MAP_NOTIFY:
                    seen = time.monotonic()
                    window = ctypes.cast(ctypes.byref(ev), ctypes.POINTER(XMapEvent))[0].window
                    if self._has_title(window, title):
                        return seen
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], min(left, 0.5))


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def one_run(watcher, binary, title, env):
    watcher.drain()
    start = time.monotonic()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        mapped = watcher.wait_mapped(title, start + 30)
        if mapped is None:
            raise RuntimeError("%s: no window within 30 s" % binary)
        time.sleep(1.0)
        if proc.poll() is not None:
            raise RuntimeError("%s ended early" % binary)
        return (mapped - start) * 1000.0, rss_kib(proc.pid) / 1024.0
    finally:
        proc.terminate()
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def claim_micros(claim, env, tmp):
    """Median times of the check in fresh processes, each with a runtime
    folder of its own, so that each one is a first start: the part before
    the window (Claim) and the part after it (Listen)."""
    before, after = [], []
    for i in range(CLAIM_RUNS):
        runtime = os.path.join(tmp, "claim-%d" % i)
        os.mkdir(runtime, 0o700)
        out = subprocess.run([claim], env=dict(env, XDG_RUNTIME_DIR=runtime),
                             stdout=subprocess.PIPE, check=True, timeout=60)
        claimed, listened = (float(v) for v in out.stdout.decode().split())
        before.append(claimed)
        after.append(listened)
    return statistics.median(before), statistics.median(after)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("tolkoran")
    ap.add_argument("floor")
    ap.add_argument("--bare", help="bench_gui_bare: the same widgets without pictures and fonts")
    ap.add_argument("--rounds", type=int, default=30)
    ap.add_argument("--claim", help="bench_gui_claim: times the single-instance check")
    args = ap.parse_args()

    tmp = tempfile.mkdtemp(prefix="bench-gui-")
    env = dict(os.environ)
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "XDG_CONFIG_HOME": os.path.join(tmp, "config"),
        "XDG_RUNTIME_DIR": tmp,
        "TOLKORAN_MESSAGE_LOG": os.path.join(tmp, "messages.log"),
        # Nothing listens there: the program starts no service of its own,
        # so only the window's own start is measured.
        "TOLKORAN_SERVICE_HOST": "127.0.0.1:%d" % free_port(),
    })
    programs = [("tolkoran", args.tolkoran), ("floor", args.floor)]
    if args.bare:
        programs.append(("bare", args.bare))
    results = {name: {"ms": [], "mib": []} for name, _ in programs}
    load_before = os.getloadavg()[0]
    watcher = MapWatcher()
    try:
        for rnd in range(args.rounds + 1):
            turn = rnd % len(programs)
            for name, binary in programs[turn:] + programs[:turn]:
                ms, mib = one_run(watcher, binary, TITLES[name], env)
                if rnd > 0:
                    results[name]["ms"].append(ms)
                    results[name]["mib"].append(mib)
        claim_us = claim_micros(args.claim, env, tmp) if args.claim else None
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    load_after = os.getloadavg()[0]

    med = {n: {k: statistics.median(v) for k, v in r.items()} for n, r in results.items()}
    t_ratio = med["tolkoran"]["ms"] / med["floor"]["ms"]
    m_ratio = med["tolkoran"]["mib"] / med["floor"]["mib"]
    print("Desktop program start-up, medians of %d runs each (Xvfb, openbox%s), "
          "load average %.2f before, %.2f after"
          % (args.rounds, ", trayer" if shutil.which("trayer") else "", load_before, load_after))
    names = [name for name, _ in programs]
    print("%-30s" % "measure" + "".join("%10s" % n for n in names) + "   ratio to floor"
          + ("   ratio to bare" if "bare" in med else ""))
    for key, label in (("ms", "start to window mapped (ms)"), ("mib", "resident memory, VmRSS (MiB)")):
        row = "%-30s" % label + "".join("%10.1f" % med[n][key] for n in names)
        row += "%18.2f" % (med["tolkoran"][key] / med["floor"][key])
        if "bare" in med:
            row += "%16.2f" % (med["tolkoran"][key] / med["bare"][key])
        print(row)
    for name in names:
        print("  %s times (ms): %s" % (name, " ".join("%.0f" % v for v in results[name]["ms"])))
    if claim_us is not None:
        claim_ms, listen_ms = (v / 1000.0 for v in claim_us)
        print("single-instance check on a first start (medians of %d fresh processes): "
              "%.2f ms before the window, %.3f of the floor's start; %.2f ms listening "
              "once the window is up" % (CLAIM_RUNS, claim_ms, claim_ms / med["floor"]["ms"], listen_ms))
    verdict = all(r <= TARGET_RATIO for r in (t_ratio, m_ratio))
    print("target (both <= %.2fx the floor): %s" % (TARGET_RATIO, "met" if verdict else "NOT met"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
