"""Helpers for the desktop tests: drive the real `tolkoran` on an X desktop
started by scripts/desktop-session.sh, through xdotool, xprop, xwininfo and
ImageMagick's `import`. Python 3 standard library only.

Every wait polls with a bound; nothing sleeps for a fixed long time.
"""

import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import traceback

# free_port, shared with the benchmarks.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from loopback import free_port  # noqa: E402

MAIN_TITLE = "Tolkoran"
DEFAULT_TIMEOUT = 10.0


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def poll(probe, timeout=DEFAULT_TIMEOUT, interval=0.05):
    """Calls probe until it returns something true; returns that, or None at the bound."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def wait_for(probe, what, timeout=DEFAULT_TIMEOUT):
    value = poll(probe, timeout)
    check(value, "timed out after %.0f s waiting for %s" % (timeout, what))
    return value


def run(*args, check_status=True, timeout=DEFAULT_TIMEOUT, binary=False):
    proc = subprocess.run(list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          timeout=timeout)
    if check_status and proc.returncode != 0:
        raise TestFailure("%s failed (%d): %s" % (" ".join(args), proc.returncode,
                                                   proc.stderr.decode(errors="replace").strip()))
    return proc.stdout if binary else proc.stdout.decode(errors="replace")


def xdotool(*args, check_status=True):
    return run("xdotool", *[str(a) for a in args], check_status=check_status)


def stop_process(proc, timeout=5):
    """Ends a started process: asked first, killed when it does not go."""
    proc.terminate()
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout)


# The program's name on the session bus and its object there.
APP_ID = "io.github.tolkoran.Tolkoran"
APP_PATH = "/io/github/tolkoran/Tolkoran"


class SessionBus:
    """A private session bus for one case; action() runs one of the
    program's org.freedesktop.Application actions on it."""

    def __init__(self):
        self.proc = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                      "--print-address=1"], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL)
        self.address = self.proc.stdout.readline().decode().strip()
        check(self.address, "the private session bus did not start")

    def action(self, name):
        gdbus = ["gdbus", "call", "--session", "--dest", APP_ID, "--object-path", APP_PATH,
                 "--method", "org.freedesktop.Application.ActivateAction", name, "[]", "{}"]
        env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=self.address)
        # The name is taken once the window is set up.
        wait_for(lambda: subprocess.run(gdbus, env=env, capture_output=True,
                                        timeout=10).returncode == 0,
                 "ActivateAction %s to be answered" % name)

    def stop(self):
        stop_process(self.proc)


# ---- windows ---------------------------------------------------------------


def window_info(wid):
    """xwininfo's fields of a window, or None when it no longer exists."""
    proc = subprocess.run(["xwininfo", "-id", str(wid)], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT)
    if proc.returncode != 0:
        return None
    info = {}
    for line in proc.stdout.decode(errors="replace").splitlines():
        key, sep, value = line.strip().partition(":")
        if sep:
            info[key.strip()] = value.strip()
    return info


def is_viewable(wid):
    info = window_info(wid)
    return bool(info) and info.get("Map State") == "IsViewable"


def is_override_redirect(wid):
    info = window_info(wid)
    return bool(info) and info.get("Override Redirect State") == "yes"


def screen_size():
    out = run("xwininfo", "-root")
    width = int(re.search(r"Width:\s*(\d+)", out).group(1))
    height = int(re.search(r"Height:\s*(\d+)", out).group(1))
    return width, height


def frame_extents(wid):
    out = run("xprop", "-id", str(wid), "_NET_FRAME_EXTENTS", check_status=False)
    m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
    return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)


def geometry(wid):
    """(frame_left, frame_top, client_width, client_height) of a mapped window."""
    info = window_info(wid)
    check(info is not None, "window %s is gone" % wid)
    left, _right, top, _bottom = frame_extents(wid)
    return (int(info["Absolute upper-left X"]) - left, int(info["Absolute upper-left Y"]) - top,
            int(info["Width"]), int(info["Height"]))


def children_tree(wid):
    """(id, name, class) of every window below wid."""
    out = run("xwininfo", "-tree", "-id", str(wid), check_status=False)
    found = []
    for m in re.finditer(r'^\s*(0x[0-9a-f]+) (?:"([^"]*)"|\(has no name\)): \(([^)]*)\)', out, re.M):
        found.append((int(m.group(1), 16), m.group(2) or "", m.group(3)))
    return found


def tray_panel():
    ids = xdotool("search", "--classname", "^panel$", check_status=False).split()
    return int(ids[0]) if ids else None


def tray_icons(app_class="tolkoran"):
    """Windows of the given class embedded in the notification area."""
    panel = tray_panel()
    if panel is None:
        return []
    return [wid for wid, _name, cls in children_tree(panel) if ('"%s"' % app_class) in cls]


def grab_rgb(wid):
    """The window's pixels as (width, height, bytes of RGB triples)."""
    data = run("import", "-silent", "-window", str(wid), "-depth", "8", "ppm:-", binary=True)
    # Binary PPM: "P6" width height maxval, then the pixels.
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    check(fields[0] == b"P6" and fields[3] == b"255", "unexpected picture format from import")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, pixels


def front_colour(wid):
    """'red' (idle picture) or 'blue' (busy picture): the colour of the front
    figure, the one that covers most of the icon; None when neither shows."""
    _w, _h, px = grab_rgb(wid)
    return figure_colour(zip(px[0::3], px[1::3], px[2::3]))


def figure_colour(pixels):
    """front_colour's answer for (r, g, b) pixels of the tray picture."""
    red = blue = 0
    for r, g, b in pixels:
        if r > 150 and r > g + 80 and r > b + 80:
            red += 1
        elif b > 150 and b > r + 80 and b > g + 60:
            blue += 1
    if red < 8 and blue < 8:
        return None
    return "red" if red > blue else "blue"


# ---- the program -----------------------------------------------------------


class Program:
    """One run of the real program on the test desktop."""

    def __init__(self, binary, args=(), service_host="dummy", env=None):
        self.tmp = tempfile.mkdtemp(prefix="tolkoran-desktop-")
        self.message_log = os.path.join(self.tmp, "messages.log")
        e = dict(os.environ)
        e.update({
            "QT_QPA_PLATFORM": "xcb",
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_RUNTIME_DIR": self.tmp,
            "TOLKORAN_MESSAGE_LOG": self.message_log,
        })
        e.pop("QT_QPA_PLATFORMTHEME", None)
        if service_host == "dummy":
            # A loopback port nobody listens on: no service is started.
            e["TOLKORAN_SERVICE_HOST"] = "127.0.0.1:%d" % free_port()
        elif service_host is None:
            e.pop("TOLKORAN_SERVICE_HOST", None)
        else:
            e["TOLKORAN_SERVICE_HOST"] = service_host
        if env:
            e.update(env)
        self.proc = subprocess.Popen([binary] + list(args), env=e, stdout=subprocess.DEVNULL,
                                     stderr=open(os.path.join(self.tmp, "stderr.log"), "wb"))
        self._main = None

    @property
    def pid(self):
        return self.proc.pid

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the program did not end within %.0f s" % timeout)

    def children(self):
        """Process ids whose parent is the program."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/stat" % pid) as f:
                    stat = f.read()
                if int(stat[stat.rindex(")") + 2:].split()[1]) == self.pid:
                    found.append(int(pid))
            except (OSError, ValueError):
                continue
        return found

    def stop(self):
        if self.alive():
            # A program stopped by a signal does not stop its children (a
            # service it started): they are stopped here, not left behind.
            children = self.children()
            stop_process(self.proc)
            for pid in children:
                try:
                    os.kill(pid, 15)
                except OSError:
                    pass
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stderr_text(self):
        try:
            with open(os.path.join(self.tmp, "stderr.log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def messages(self):
        try:
            with open(self.message_log, encoding="utf-8") as f:
                return f.read().splitlines()
        except FileNotFoundError:
            return []

    def windows(self, visible_only=False):
        args = ["search"] + (["--onlyvisible"] if visible_only else []) + ["--pid", self.pid]
        return [int(w) for w in xdotool(*args, check_status=False).split()]

    def main_window(self):
        """The main window's id once it exists (Qt creates it when first shown)."""
        if self._main is None:
            for wid in self.windows():
                out = run("xprop", "-id", str(wid), "WM_NAME", "_NET_WM_WINDOW_TYPE",
                          check_status=False)
                # The message boxes carry the program's name as their title
                # too; they are dialogs.
                if ('"%s"' % MAIN_TITLE in out or '- %s"' % MAIN_TITLE in out) \
                        and "_NET_WM_WINDOW_TYPE_DIALOG" not in out:
                    self._main = wid
                    break
        return self._main

    def window_shown(self):
        wid = self.main_window()
        return wid is not None and is_viewable(wid)

    def wait_shown(self, timeout=DEFAULT_TIMEOUT):
        wait_for(self.window_shown, "the main window to be shown", timeout)
        return self.main_window()

    def wait_hidden(self, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: not self.window_shown(), "the main window to be hidden", timeout)

    def tray_icon(self):
        icons = tray_icons()
        return icons[0] if len(icons) == 1 else None

    def wait_tray_icon(self, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: self.tray_icon() if is_viewable_icon(self.tray_icon()) else None,
                        "the tray icon in the notification area", timeout)

    def activate(self):
        wid = self.wait_shown()
        xdotool("windowactivate", "--sync", wid)
        wait_for(lambda: xdotool("getactivewindow", check_status=False).strip() == str(wid),
                 "the main window to be active")
        return wid

    def popups(self):
        """Visible override-redirect windows of the program other than its tray icon."""
        icon = self.tray_icon()
        return [w for w in self.windows(visible_only=True)
                if w != icon and w != self.main_window() and is_override_redirect(w)]

    def open_tray_menu(self):
        icon = self.wait_tray_icon()
        check(not self.popups(), "a pop-up is already open")
        xdotool("mousemove", "--window", icon, 11, 11, "click", 3)
        return wait_for(lambda: (self.popups() or [None])[0], "the tray menu to open")


def is_viewable_icon(wid):
    return wid is not None and is_viewable(wid)


def click_tray(icon, button=1):
    xdotool("mousemove", "--window", icon, 11, 11, "click", button)


def expect_centred(wid, size=None):
    sw, sh = screen_size()
    x, y, w, h = geometry(wid)
    if size is not None:
        check((w, h) == tuple(size), "window size %dx%d, expected %dx%d" % (w, h, size[0], size[1]))
    ex, ey = max(0, (sw - w) // 2), max(0, (sh - h) // 2)
    check(abs(x - ex) <= 1 and abs(y - ey) <= 1,
          "window frame at %d,%d, expected centred at %d,%d" % (x, y, ex, ey))


# ---- a service that keeps the program busy ----------------------------------


class HoldingServer:
    """A loopback service that takes a request and answers nothing until released."""

    def __init__(self):
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.port = self.sock.getsockname()[1]
        self.release = threading.Event()
        self.got_request = threading.Event()
        self.request = b""  # the whole request, once got_request is set
        self.thread = threading.Thread(target=self._serve, daemon=True)
        self.thread.start()

    def _serve(self):
        # The program asks for the pair list (GET /pairs) beside its
        # translations: that is answered at once, as "not here".
        while True:
            conn, _ = self.sock.accept()
            data = self._read(conn)
            if not data.startswith(b"GET /pairs "):
                break
            conn.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
            conn.close()
        self.request = data
        self.got_request.set()
        self.release.wait(30)
        conn.close()

    @staticmethod
    def _read(conn):
        conn.settimeout(5)
        data = b""
        try:
            while len(data) < 65536:
                head, sep, body = data.partition(b"\r\n\r\n")
                length = re.search(rb"(?i)content-length:\s*(\d+)", head)
                if sep and len(body) >= (int(length.group(1)) if length else 0):
                    break
                more = conn.recv(65536)
                if not more:
                    break
                data += more
        except OSError:
            pass
        return data

    def close(self):
        self.release.set()
        self.sock.close()


# ---- the real translation service -----------------------------------------


def start_service_beside(binary):
    """The tolkoran-service built beside the program, started on a free
    port; the test is skipped when it is not built."""
    path = os.path.join(os.path.dirname(os.path.abspath(binary)), "tolkoran-service")
    if not os.access(path, os.X_OK):
        print("SKIP: %s is not built" % path)
        sys.exit(77)
    return Service(path)


class Service:
    """The real translation service on a free loopback port."""

    def __init__(self, binary):
        self.port = free_port()
        self.proc = subprocess.Popen([binary, "--listen", "127.0.0.1", "--port", str(self.port)],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def listens():
            with socket.socket() as s:
                return s.connect_ex(("127.0.0.1", self.port)) == 0
        wait_for(listens, "the service to listen", timeout=30)

    @property
    def host(self):
        return "127.0.0.1:%d" % self.port

    def stop(self):
        stop_process(self.proc)


# ---- running cases ---------------------------------------------------------


def run_cases(cases, only=()):
    """Runs (name, function) pairs, or only those named in `only` when it
    names any; prints one line per case and a closing line; returns the
    process exit status."""
    passed = failed = 0
    for name, func in cases:
        if only and name not in only:
            continue
        start = time.monotonic()
        try:
            func()
        except TestFailure as e:
            failed += 1
            print("FAIL %s: %s" % (name, e), flush=True)
        except Exception:  # a broken driver is a failure too
            failed += 1
            print("FAIL %s: unexpected error" % name, flush=True)
            traceback.print_exc()
        else:
            passed += 1
            print("PASS %s (%.1f s)" % (name, time.monotonic() - start), flush=True)
    print("%d passed, %d failed" % (passed, failed), flush=True)
    return 1 if failed else 0


def require_tools(*tools):
    missing = [t for t in tools if shutil.which(t) is None]
    if missing:
        print("SKIP: missing %s" % ", ".join(missing))
        # In CI every tool is installed by scripts/deps.sh: missing is a failure.
        sys.exit(1 if os.environ.get("CI") == "true" else 77)
