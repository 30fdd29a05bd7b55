#!/usr/bin/env python3
"""Translate a Screen Area on headless sway (through scripts/wayland-session.sh):
a picture of known text shown by a terminal (foot, dark on white, large),
the action run through the program's D-Bus interface
(org.freedesktop.Application.ActivateAction translate-screen-area), the
screen frozen from the desktop's Screenshot portal (xdg-desktop-portal with
its wlroots back end, which the session's PipeWire lets start), the area
dragged with a virtual pointer (tests/support/virtual_pointer.c: headless
sway has no pointer of its own) and the editors read back through AT-SPI;
Escape and a click without a drag cancel and change nothing. Translations
come from the real tolkoran-service beside the program, the text is read by
the real tolkoran-ocr beside it. At a scale of 2 (TOLKORAN_TEST_SCALE=2) the
drag alone: the area, in logical pixels, must be cut from the picture's
device pixels, or it misses the text.

    test_screen_area_sway.py path/to/tolkoran [case...]

Runs with the system interpreter, whose python3-pyatspi reads the window;
the virtual pointer's path comes in TOLKORAN_VIRTUAL_POINTER_TOOL.
"""

import contextlib
import json
import os
import subprocess
import sys
import time

from desklib import check, require_tools, run, run_cases, start_service_beside, wait_for
from waylib import APP_ID, WaylandProgram, focused, sway_views
from test_wayland import expect_quiet
from atspilib import find, main_frame, pump, pyatspi, text_of

BINARY = None
SERVICE = None
POINTER = None
SOURCE = "Hello world"
EXPECTED = "olá mundo"
WELCOME_INPUT = "Tolkoran was made with Qt"
# The terminal showing SOURCE: where it floats and how large, in the
# desktop's logical pixels (the desktop at scale 2 is 640 x 400). Away from
# the corner: an area taken at half or twice its place misses the text.
PICTURE_APP_ID = "tolkoran-test-picture"
PICTURE_AT = (150, 150)
PICTURE_SIZE = (420, 110)
APP_PATH = "/" + APP_ID.replace(".", "/")
# The Screenshot portal's back end on sway, as xdg-desktop-portal finds it.
WLR_PORTAL = "/usr/share/xdg-desktop-portal/portals/wlr.portal"


class VirtualPointer:
    """The pointer the test moves: a client of sway's virtual pointer
    protocol, running while the test runs, so that every client sees a seat
    with a pointer from the start."""

    def __init__(self, tool, width, height):
        self.proc = subprocess.Popen([tool, str(width), str(height)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        check(self.proc.stdout.readline().strip() == "ready", "the virtual pointer did not start")

    def _send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline().strip()
        check(answer == "ok", "the virtual pointer answered %r to %r" % (answer, line))

    def move(self, x, y):
        self._send("move %d %d" % (x, y))

    def drag(self, x0, y0, x1, y1):
        self.move(x0, y0)
        self._send("press")
        for step in range(1, 6):
            time.sleep(0.03)
            self.move(x0 + (x1 - x0) * step // 5, y0 + (y1 - y0) * step // 5)
        self._send("release")

    def click(self, x, y):
        self.move(x, y)
        self._send("press")
        self._send("release")

    def stop(self):
        self.proc.stdin.close()
        self.proc.wait(5)


@contextlib.contextmanager
def picture():
    """A floating terminal without a frame showing SOURCE, dark on white;
    the rectangle of its text's area in logical pixels."""
    proc = subprocess.Popen(
        ["foot", "-a", PICTURE_APP_ID, "-f", "monospace:size=20",
         "-o", "colors.background=ffffff", "-o", "colors.foreground=000000",
         "-o", "pad=8x8", "sh", "-c", r"printf '\033[?25l%s'; exec sleep 600" % SOURCE],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for(lambda: view_rect(view_of(proc.pid)) == PICTURE_AT + PICTURE_SIZE,
                 "the picture's window in its place")
        yield PICTURE_AT + PICTURE_SIZE
    finally:
        proc.kill()
        proc.wait()
        wait_for(lambda: not view_of(proc.pid), "the picture's window to go")


def place_pictures():
    """A rule for the picture's windows, which sway follows as it maps one:
    moved and sized after the terminal has drawn at its first size, one
    would keep that size at times."""
    run("swaymsg", "for_window [app_id=%s] 'floating enable, border none, resize set %d %d, "
        "move absolute position %d %d'" % ((PICTURE_APP_ID,) + PICTURE_SIZE + PICTURE_AT))


def view_of(pid):
    return next((v for v in sway_views() if v["pid"] == pid), None)


def view_rect(view):
    """Where a window's own pixels are, in the desktop's logical pixels."""
    if view is None:
        return None
    rect, inner = view["rect"], view["window_rect"]
    return (rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"])


def desktop_size():
    output = json.loads(run("swaymsg", "-t", "get_outputs"))[0]
    return output["rect"]["width"], output["rect"]["height"]


def gdbus(method, *args):
    return subprocess.run(["gdbus", "call", "--session", "--dest", APP_ID, "--object-path",
                           APP_PATH, "--method", "org.freedesktop.Application." + method]
                          + list(args), capture_output=True, timeout=10).returncode == 0


def frozen(p):
    """The program's frozen screen: a full-screen window of its own."""
    return [v for v in sway_views() if v["pid"] == p.pid and v.get("fullscreen_mode")]


def main_window_shown(p):
    return any(not v.get("fullscreen_mode") for v in sway_views() if v["pid"] == p.pid)


def freeze(p):
    """The action through the D-Bus interface; waits for the frozen screen."""
    check(gdbus("ActivateAction", "translate-screen-area", "[]", "{}"),
          "ActivateAction translate-screen-area was not answered")
    wait_for(lambda: frozen(p), "the frozen screen", timeout=20)


def editor(p, name):
    """An editor's text through AT-SPI ("Text to translate", "Translation")."""
    return text_of(find(main_frame(p), pyatspi.ROLE_TEXT, name))


# ---- what the user does on the frozen screen, and what follows ---------------


def drag_over_text(p, area):
    x, y, w, h = area
    POINTER.drag(x + 4, y + 4, x + w - 4, y + h - 4)


def press_escape(p, area):
    # wtype's keyboard comes to the seat with this command and goes with
    # it: a key sent at once reaches the program before it has taken the
    # new keyboard in, and is lost. A real keyboard is there all along.
    run("wtype", "-s", "300", "-k", "Escape")


def click_once(p, area):
    x, y, _w, _h = area
    POINTER.click(x + 20, y + 20)


def translated(p):
    # A box (no text found, say) ends the wait at once.
    wait_for(lambda: p.messages() or main_window_shown(p), "the window with the translation",
             timeout=30)
    wait_for(lambda: pump() or p.messages() or EXPECTED in editor(p, "Translation").lower(),
             "the translation of the area's text", timeout=30)
    check(not p.messages(), "messages shown: %r" % p.messages())
    source = editor(p, "Text to translate")
    check(source.strip() == SOURCE, "the input editor holds %r" % source[:200])
    wait_for(lambda: focused(p.pid), "the window with the translation to have the focus")


def unchanged(p):
    # Time for a wrong reading or box to come, were one on its way.
    time.sleep(0.5)
    check(not p.messages(), "messages shown: %r" % p.messages())
    check(not main_window_shown(p), "the window came up on cancelling")
    check(gdbus("Activate", "{}"), "Activate was not answered")
    wait_for(lambda: main_window_shown(p), "the window shown by Activate")
    source = editor(p, "Text to translate")
    check(source.startswith(WELCOME_INPUT), "the input editor holds %r" % source[:200])


# name, what the user does, what must follow
CASES = [
    ("dragged area is read and translated", drag_over_text, translated),
    ("Escape cancels", press_escape, unchanged),
    ("a click without a drag cancels", click_once, unchanged),
]
SCALE2_CASES = ["dragged area is read and translated"]


def run_case(gesture, outcome):
    def case():
        with picture() as area:
            with WaylandProgram(BINARY, ["--background"], service_host=SERVICE.host,
                                env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                                     "LANGUAGE": ""}) as p:
                p.wait_item()
                freeze(p)
                gesture(p, area)
                wait_for(lambda: not frozen(p), "the frozen screen to go")
                outcome(p)
                expect_quiet(p)
    return case


def main():
    global BINARY, SERVICE, POINTER
    BINARY = os.path.abspath(sys.argv[1])
    require_tools("swaymsg", "foot", "wtype", "gdbus", "pipewire")
    missing = None
    if not os.environ.get("TOLKORAN_VIRTUAL_POINTER_TOOL"):
        missing = "the virtual-pointer tool (Debian: libwayland-dev libwayland-bin)"
    elif not os.path.exists(WLR_PORTAL):
        missing = "the portal's wlroots back end (Debian: xdg-desktop-portal-wlr)"
    if missing:
        print("SKIP: missing %s" % missing)
        return 1 if os.environ.get("CI") == "true" else 77
    if not os.access(os.path.join(os.path.dirname(BINARY), "tolkoran-ocr"), os.X_OK):
        print("SKIP: tolkoran-ocr is not built")
        return 77
    only = sys.argv[2:]
    if os.environ.get("TOLKORAN_TEST_SCALE") == "2" and not only:
        only = SCALE2_CASES
    SERVICE = start_service_beside(BINARY)
    POINTER = VirtualPointer(os.environ["TOLKORAN_VIRTUAL_POINTER_TOOL"], *desktop_size())
    place_pictures()
    try:
        return run_cases([(name, run_case(gesture, outcome)) for name, gesture, outcome in CASES],
                         only=only)
    finally:
        POINTER.stop()
        SERVICE.stop()


if __name__ == "__main__":
    sys.exit(main())
