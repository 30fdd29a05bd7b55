"""Helpers for the desktop tests on Wayland: drive the real `tolkoran` on a
desktop started by scripts/wayland-session.sh (sway with waybar, or GNOME
Shell with the AppIndicator extension), through the session bus (the
StatusNotifierItem protocol), swaymsg, GNOME Shell's Eval, grim and wtype.
Python 3 standard library only.
"""

import ast
import json
import os
import re
import subprocess
import tempfile

from desklib import DEFAULT_TIMEOUT, Program, check, figure_colour, run, wait_for

APP_ID = "io.github.tolkoran.Tolkoran"
WATCHER = ("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
           "org.kde.StatusNotifierWatcher")


def desktop():
    """'sway' or 'gnome', as the session says."""
    return "gnome" if os.environ.get("XDG_CURRENT_DESKTOP") == "GNOME" else "sway"


def panel(action):
    """Starts or stops the notification area; returns once it is there or gone."""
    run(os.environ["DESKTOP_PANEL"], action, timeout=30)


# ---- the session bus --------------------------------------------------------


def dbus_get(service, path, interface, prop, check_status=True):
    return run("dbus-send", "--session", "--print-reply", "--dest=" + service, path,
               "org.freedesktop.DBus.Properties.Get", "string:" + interface, "string:" + prop,
               check_status=check_status)


def watcher_items():
    """The items registered with the notification area's watcher ([] without one)."""
    out = dbus_get(*WATCHER, "RegisteredStatusNotifierItems", check_status=False)
    return re.findall(r'string "([^"]*)"', out)


def bus_pid(service):
    out = run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
              "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + service,
              check_status=False)
    m = re.search(r"uint32 (\d+)", out)
    return int(m.group(1)) if m else None


def item_of(pid):
    """(service, path) of the item the process registered, or None."""
    for item in watcher_items():
        # "service/path" (waybar) or "service@/path" (GNOME's extension)
        service, _sep, path = item.partition("/")
        service = service.rstrip("@")
        if service and bus_pid(service) == pid:
            return service, "/" + (path or "StatusNotifierItem")
    return None


def icon_pixmaps(item, prop="IconPixmap"):
    """The item's pictures as (width, height, ARGB bytes), smallest first;
    `prop` AttentionIconPixmap for the ones it shows while it asks for attention."""
    out = dbus_get(item[0], item[1], "org.kde.StatusNotifierItem", prop)
    found = []
    for m in re.finditer(r"int32 (\d+)\s+int32 (\d+)\s+array of bytes \[([0-9a-f\s]*)\]", out):
        data = bytes(int(b, 16) for b in m.group(3).split())
        found.append((int(m.group(1)), int(m.group(2)), data))
    return sorted(found)


def pixmap_colour(pixmap):
    """'red' (idle picture) or 'blue' (busy picture): the front figure's colour."""
    _w, _h, data = pixmap
    opaque = [tuple(data[i + 1:i + 4]) for i in range(0, len(data), 4) if data[i] >= 200]
    return figure_colour(opaque)


# ---- windows ----------------------------------------------------------------


def sway_views(node=None):
    """Every window (view) in sway's tree, as its JSON object."""
    if node is None:
        node = json.loads(run("swaymsg", "-t", "get_tree"))
    found = [node] if node.get("pid") else []
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found += sway_views(child)
    return found


def shell_eval(script):
    """Runs JavaScript in GNOME Shell (started with --unsafe-mode); its result,
    which the shell hands back as JSON text."""
    out = run("gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
              "/org/gnome/Shell", "--method", "org.gnome.Shell.Eval", script).strip()
    m = re.match(r"\((true|false), (.*)\)$", out, re.S)
    check(m and m.group(1) == "true", "GNOME Shell did not run %r: %s" % (script, out))
    text = ast.literal_eval(m.group(2))  # GVariant's quoting of the text
    return json.loads(text) if text else None


def windows_of(pid):
    """Titles of the process's shown windows, with whether each has the focus."""
    if desktop() == "sway":
        return [(v.get("name"), bool(v.get("focused"))) for v in sway_views() if v["pid"] == pid]
    found = shell_eval("global.get_window_actors().map(a => a.meta_window)"
                       ".filter(w => w.get_pid() == %d).map(w => [w.get_title(), w.has_focus()])"
                       % pid)
    return [tuple(w) for w in found]


def focused(pid):
    return any(has_focus for _title, has_focus in windows_of(pid))


def close_window(pid):
    """Closes the process's window as its close box would."""
    if desktop() == "sway":
        run("swaymsg", "[pid=%d] kill" % pid)
    else:
        shell_eval("global.get_window_actors().map(a => a.meta_window)"
                   ".filter(w => w.get_pid() == %d).forEach(w => w.delete(global.get_current_time()))"
                   % pid)


def set_selection(text, primary=False):
    """Puts text into the clipboard (or the primary selection) with wl-copy,
    which goes on serving it in the background until another client takes it."""
    args = ["wl-copy"] + (["--primary"] if primary else []) + ["--", text]
    subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT, check=True)
    wait_for(lambda: run("wl-paste", "--no-newline", *(["--primary"] if primary else []),
                         check_status=False) == text,
             "wl-copy to hold the %s" % ("primary selection" if primary else "clipboard"))


def screenshot_ppm(path):
    """The whole screen as (width, height, RGB bytes), taken with grim."""
    run("grim", "-t", "ppm", path)
    with open(path, "rb") as f:
        data = f.read()
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    check(m is not None, "unexpected picture format from grim")
    return int(m.group(1)), int(m.group(2)), data[m.end():]


def launcher_token():
    """An activation token as a launcher gets one from the compositor before
    it starts a program (tests/desktop/activation_token.cpp)."""
    tool = os.environ.get("TOLKORAN_ACTIVATION_TOKEN_TOOL")
    check(tool, "no activation-token tool (Debian: libwayland-dev libwayland-bin wayland-protocols)")
    return run(tool, APP_ID).strip()


# ---- the program --------------------------------------------------------------


class WaylandProgram(Program):
    """One run of the real program on the Wayland test desktop."""

    def __init__(self, binary, args=(), env=None, **kw):
        e = {"QT_QPA_PLATFORM": "wayland"}
        e.update(env or {})
        super().__init__(binary, args, env=e, **kw)

    def stderr_text(self):
        with open(os.path.join(self.tmp, "stderr.log"), encoding="utf-8", errors="replace") as f:
            return f.read()

    def shown(self):
        return bool(windows_of(self.pid))

    def wait_shown(self, timeout=DEFAULT_TIMEOUT):
        wait_for(self.shown, "the main window to be shown", timeout)

    def wait_hidden(self, timeout=DEFAULT_TIMEOUT):
        wait_for(lambda: not self.shown(), "the main window to be hidden", timeout)

    def item(self):
        return item_of(self.pid)

    def wait_item(self, timeout=DEFAULT_TIMEOUT):
        return wait_for(self.item, "the tray icon registered with the notification area", timeout)

    def second_start(self, binary, args=(), env=None):
        """Starts the program again beside this one; its exit status."""
        e = dict(os.environ)
        e.update({"QT_QPA_PLATFORM": "wayland",
                  "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
                  "XDG_RUNTIME_DIR": self.tmp})
        e.update(env or {})
        return subprocess.run([binary] + list(args), env=e, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT).returncode


def new_tmp():
    return tempfile.mkdtemp(prefix="tolkoran-wayland-")

