#!/usr/bin/env python3
"""The real `tolkoran` on today's Wayland desktops, whose notification areas
speak StatusNotifierItem over the session bus: headless sway with waybar, or
GNOME Shell with the AppIndicator extension. Run through
scripts/wayland-session.sh (--desktop sway or gnome); the cases start and
stop the notification area themselves through $DESKTOP_PANEL.

    test_wayland.py path/to/tolkoran
"""

import contextlib
import os
import shutil
import subprocess
import sys
import time
import urllib.parse

from desklib import HoldingServer, check, require_tools, run, run_cases, wait_for
from waylib import (WaylandProgram, close_window, dbus_get, desktop, focused, icon_pixmaps,
                    launcher_token, new_tmp, panel, pixmap_colour, screenshot_ppm, set_selection,
                    shell_eval, sway_views)

BINARY = None
# Put into the primary selection, and the clipboard's text, which must not be
# taken while the selection holds text.
SOURCE = "Hello world"
NOT_THIS = "not this one"
# Qt prints these when it places a window or activates it where Wayland
# does not let it; the program must not.
PLACEMENT_WARNINGS = ("does not support", "setGeometry", "requestActivate")


def start(*args, **kw):
    return WaylandProgram(BINARY, args, **kw)


def expect_quiet(p):
    text = p.stderr_text()
    for warning in PLACEMENT_WARNINGS:
        check(warning not in text, "console warning from the program: %s" % text.strip())


def late_panel():
    """The panel starts 2 s after the program: the icon comes, and close then hides."""
    panel("stop")
    try:
        with start() as p:
            p.wait_shown()
            time.sleep(2)
            check(p.item() is None, "an icon registered with no notification area")
            panel("start")
            item = p.wait_item()
            check(pixmap_colour(icon_pixmaps(item)[-1]) == "red", "the icon is not the idle picture")
            close_window(p.pid)
            p.wait_hidden()
            time.sleep(0.5)
            check(p.alive(), "closing ended the program although its icon is in an area")
            expect_quiet(p)
    finally:
        panel("start")


def panel_restarted():
    """The panel goes and comes back: the icon is in the new one, close hides."""
    with start() as p:
        p.wait_shown()
        p.wait_item()
        panel("stop")
        panel("start")
        p.wait_item()
        close_window(p.pid)
        p.wait_hidden()
        time.sleep(0.5)
        check(p.alive(), "closing ended the program although its icon is in an area")


def panel_gone_close_ends():
    """The panel went away: nothing could bring a hidden window back, so close ends."""
    try:
        with start() as p:
            p.wait_shown()
            p.wait_item()
            panel("stop")
            close_window(p.pid)
            check(p.wait_exit() == 0, "the program did not end cleanly")
    finally:
        panel("start")


def background_start():
    """--background: no window, the icon in the area."""
    with start("--background") as p:
        p.wait_item()
        time.sleep(0.5)
        check(not p.shown(), "--background showed the window")


def display_spellings_make_one():
    """One start names the compositor's socket by its path, another by its
    name in the runtime folder (as GNOME Shell's launcher does): one program,
    the second start hands over."""
    socket = os.environ["WAYLAND_DISPLAY"]
    runtime, name = os.path.dirname(socket), os.path.basename(socket)
    with start("--background", env={"XDG_RUNTIME_DIR": runtime}) as p:
        p.wait_item()
        check(p.second_start(BINARY, env={"XDG_RUNTIME_DIR": runtime, "WAYLAND_DISPLAY": name}) == 0,
              "the start with the socket's name did not hand over")
        p.wait_shown()


@contextlib.contextmanager
def other_window():
    """A terminal of another program, once it has the focus."""
    other = subprocess.Popen(["foot", "-a", "other", "sleep", "60"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: focused(other.pid), "the other window to take the focus")
        yield other
    finally:
        other.kill()
        other.wait()


def second_start_takes_focus():
    """Another window has the focus; a second start, launched with the
    launcher's activation token, brings the program's window forward."""
    with start() as p:
        p.wait_shown()
        with other_window():
            token = launcher_token()
            check(p.second_start(BINARY, env={"XDG_ACTIVATION_TOKEN": token}) == 0,
                  "the second start did not hand over")
            wait_for(lambda: focused(p.pid), "the program's window to get the focus")
            check(p.alive(), "the program ended")
            expect_quiet(p)


def second_start_without_token():
    """Another window has the focus; a second start without a launcher's
    token (from a shell) still brings the window forward: on a visible
    workspace sway gives it the focus, on another it marks it urgent."""
    with start() as p:
        p.wait_shown()
        with other_window():
            check(p.second_start(BINARY, env={"XDG_ACTIVATION_TOKEN": ""}) == 0,
                  "the second start did not hand over")
            wait_for(lambda: focused(p.pid), "the program's window to get the focus")
            # Its own workspace out of sight: the window asks for attention.
            run("swaymsg", "[pid=%d] move container to workspace hidden" % p.pid)
            wait_for(lambda: not focused(p.pid), "the program's window to leave the workspace")
            check(p.second_start(BINARY, env={"XDG_ACTIVATION_TOKEN": ""}) == 0,
                  "the second start did not hand over")
            wait_for(lambda: any(v.get("urgent") for v in sway_views() if v["pid"] == p.pid),
                     "the program's window to be marked urgent")
            check(p.alive(), "the program ended")
            expect_quiet(p)


def translate_selection_option():
    """Another client's text in the primary selection (wl-copy --primary), the
    focus on another window: a later start with --translate-selection and
    its launcher's activation token hands the action over; the running
    program reads the selection through wl-paste, sends it for translation
    and its window comes forward. (The editors' contents and Undo are
    checked on X11, where a test can click into the window.)"""
    server = HoldingServer()
    other = None
    try:
        with start("--background", service_host="127.0.0.1:%d" % server.port) as p:
            p.wait_item()
            other = subprocess.Popen(["foot", "-a", "other", "sleep", "60"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for(lambda: any(v.get("focused") and v.get("app_id") == "other"
                                 for v in sway_views()), "the other window to take the focus")
            set_selection(NOT_THIS)
            set_selection(SOURCE, primary=True)
            check(p.second_start(BINARY, ["--translate-selection"],
                                 env={"XDG_ACTIVATION_TOKEN": launcher_token()}) == 0,
                  "the second start did not hand over")
            check(server.got_request.wait(10), "no request reached the service")
            sent = urllib.parse.unquote(urllib.parse.unquote_plus(
                server.request.partition(b"\r\n\r\n")[2].decode()))
            check(SOURCE in sent and NOT_THIS not in sent,
                  "the request did not carry the selection: %r" % sent[-300:])
            wait_for(lambda: focused(p.pid), "the program's window to get the focus")
            check(not p.messages(), "messages shown: %r" % p.messages())
            expect_quiet(p)
    finally:
        server.close()
        if other is not None:
            other.kill()
            other.wait()


def busy_picture_on_the_bus():
    """A translation in flight: the item's picture turns busy, then idle again."""
    server = HoldingServer()
    try:
        with start(service_host="127.0.0.1:%d" % server.port) as p:
            p.wait_shown()
            item = p.wait_item()
            check(pixmap_colour(icon_pixmaps(item)[-1]) == "red", "not idle at start")
            wait_for(lambda: focused(p.pid), "the window to have the focus")
            run("wtype", "-s", "300", "-M", "alt", "t", "-m", "alt")
            check(server.got_request.wait(10), "no request reached the service")
            wait_for(lambda: pixmap_colour(icon_pixmaps(item)[-1]) == "blue",
                     "the busy picture on the bus")
            server.release.set()
            wait_for(lambda: pixmap_colour(icon_pixmaps(item)[-1]) == "red",
                     "the idle picture after the answer")
    finally:
        server.close()


def tray_offers_every_size():
    """The item offers its picture at several sizes, so a panel at any scale
    takes a sharp one."""
    with start() as p:
        item = p.wait_item()
        sizes = {(w, h) for w, h, _data in icon_pixmaps(item)}
        for size in (16, 24, 32, 48, 64):
            check((size, size) in sizes, "no %d px tray picture on the bus: %s" % (size, sorted(sizes)))


def sharp_at_scale_two():
    """At a scale of 2 the Translate button shows the 32 px picture pixel for
    pixel (a 16 px one enlarged would not match)."""
    sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "res"))
    from pictures import read_png  # the committed pictures' own reader
    picture = read_png(os.path.join(os.path.dirname(__file__), "..", "..", "res", "icons",
                                    "32", "ok.png"))
    tmp = new_tmp()
    try:
        with start() as p:
            p.wait_shown()
            time.sleep(0.5)
            width, height, rgb = screenshot_ppm(os.path.join(tmp, "screen.ppm"))
            check(find_picture(picture, width, height, rgb),
                  "the 32 px Translate picture is not on the screen at scale 2")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def find_picture(picture, width, height, rgb):
    """True when the picture's opaque pixels appear unchanged somewhere on screen."""
    pw, ph, rgba = picture
    opaque = [(x, y, rgba[(y * pw + x) * 4:(y * pw + x) * 4 + 3])
              for y in range(ph) for x in range(pw) if rgba[(y * pw + x) * 4 + 3] == 255]
    check(opaque, "the picture has no opaque pixel")
    x0, y0, first = opaque[0]
    start_at = 0
    while True:
        at = rgb.find(first, start_at)
        if at < 0:
            return False
        start_at = at + 1
        if at % 3:
            continue
        sx, sy = (at // 3) % width - x0, (at // 3) // width - y0
        if sx < 0 or sy < 0 or sx + pw > width or sy + ph > height:
            continue
        if all(rgb[((sy + y) * width + sx + x) * 3:((sy + y) * width + sx + x) * 3 + 3] == px
               for x, y, px in opaque):
            return True


def gnome_icon_registered():
    """GNOME Shell: the icon is registered with the extension's watcher. GNOME
    offers programs no shortcut, so the start tells so in a notice; while the
    notice asks for attention the panel shows its picture in the icon's place,
    which must be the program's own, not a stock information icon."""
    with start() as p:
        p.wait_shown()
        item = p.wait_item()
        check(icon_pixmaps(item), "the icon offers no picture")
        wait_for(lambda: "no system-wide shortcut" in p.stderr_text(), "the start's notice")
        status = dbus_get(item[0], item[1], "org.kde.StatusNotifierItem", "Status")
        check("NeedsAttention" in status, "the notice asks for no attention: %s" % status.strip())
        attention = icon_pixmaps(item, "AttentionIconPixmap")
        check(attention, "the notice offers no picture for the icon's place")
        check(pixmap_colour(attention[-1]) == "red", "the notice's picture is not the program's")


def gnome_second_start_shows_hidden_window():
    """GNOME Shell: a second start shows the window hidden to the tray."""
    with start("--background") as p:
        p.wait_item()
        check(not p.shown(), "--background showed the window")
        check(p.second_start(BINARY) == 0, "the second start did not hand over")
        p.wait_shown()


def gnome_second_start_asks_for_attention():
    """GNOME Shell: another window has the focus; a second start without a
    launcher's token makes the window ask for attention (or gives it the
    focus), where before the shell was not told at all."""
    def windows(p, test):
        return shell_eval("global.get_window_actors().map(a => a.meta_window)"
                          ".some(w => w.get_pid() == %d && (%s))" % (p.pid, test))

    with start() as p:
        p.wait_shown()
        # The shell may leave a window it did not focus at its showing
        # asking for attention: it starts with the focus here.
        windows(p, "w.activate(global.get_current_time()) || true")
        wait_for(lambda: focused(p.pid), "the program's window to get the focus")
        with other_window():
            check(not windows(p, "w.demands_attention"), "the window asked for attention early")
            check(p.second_start(BINARY, env={"XDG_ACTIVATION_TOKEN": ""}) == 0,
                  "the second start did not hand over")
            wait_for(lambda: windows(p, "w.demands_attention || w.has_focus()"),
                     "the program's window to ask for attention")
            check(p.alive(), "the program ended")


def main():
    global BINARY
    BINARY = os.path.abspath(sys.argv[1])
    scale = os.environ.get("TOLKORAN_TEST_SCALE", "1")
    if desktop() == "gnome":
        require_tools("gdbus", "gsettings", "dbus-send", "foot")
        cases = [
            ("gnome_icon_registered", gnome_icon_registered),
            ("gnome_second_start_shows_hidden_window", gnome_second_start_shows_hidden_window),
            ("gnome_second_start_asks_for_attention", gnome_second_start_asks_for_attention),
            ("late_panel", late_panel),
        ]
    elif scale == "2":
        require_tools("grim", "swaymsg", "dbus-send")
        cases = [("sharp_at_scale_two", sharp_at_scale_two),
                 ("tray_offers_every_size", tray_offers_every_size)]
    else:
        require_tools("swaymsg", "dbus-send", "wtype", "foot", "wl-copy", "wl-paste")
        cases = [
            ("late_panel", late_panel),
            ("panel_restarted", panel_restarted),
            ("panel_gone_close_ends", panel_gone_close_ends),
            ("background_start", background_start),
            ("display_spellings_make_one", display_spellings_make_one),
            ("second_start_takes_focus", second_start_takes_focus),
            ("second_start_without_token", second_start_without_token),
            ("busy_picture_on_the_bus", busy_picture_on_the_bus),
            ("translate_selection_option", translate_selection_option),
        ]
    return run_cases(cases, only=sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
