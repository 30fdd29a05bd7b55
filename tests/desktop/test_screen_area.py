#!/usr/bin/env python3
"""Translate a Screen Area on an X desktop (through scripts/desktop-session.sh):
a picture of known text shown with ImageMagick's display, the screen frozen
by --translate-screen-area (handed to the running program), the area
dragged with the real mouse through xdotool, and the input editor read
back; Escape and a click without a drag cancel; Ctrl+Alt+O freezes the
screen too, and with that key held the helper is started soon after start; an area without text, and a
language whose Tesseract data is missing, give their boxes and change
nothing. Translations come from the real tolkoran-service beside the
program; the text is read by the real tolkoran-ocr beside it.

    test_screen_area.py path/to/tolkoran
"""

import os
import subprocess
import sys
import tempfile

from desklib import (Program, check, poll, require_tools, run, run_cases, screen_size,
                     start_service_beside, stop_process, wait_for, window_info, xdotool)
from test_actions import active_is, editor_text, p_env

BINARY = None
SERVICE = None
SOURCE = "Hello world"
EXPECTED = "olá mundo"
WELCOME_INPUT = "Tolkoran was made with Qt"
# Where the picture of the text is put on the screen, and its size.
PICTURE_AT = (60, 80)
PICTURE_SIZE = (360, 70)


class Picture:
    """A window showing SOURCE, dark on white, drawn by ImageMagick."""

    def __init__(self, tmp):
        path = os.path.join(tmp, "text.png")
        run("convert", "-size", "%dx%d" % PICTURE_SIZE, "xc:white", "-font", "DejaVu-Sans",
            "-pointsize", "28", "-fill", "black", "-gravity", "center", "-annotate", "+0+0",
            SOURCE, path)
        self.proc = subprocess.Popen(["display", "-geometry", "+%d+%d" % PICTURE_AT, path],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wid = wait_for(lambda: xdotool("search", "--onlyvisible", "--name",
                                            "^ImageMagick: text.png$", check_status=False).split(),
                            "the picture's window")[0]
        xdotool("windowmove", "--sync", self.wid, *PICTURE_AT)
        # Where its pixels are on the screen, inside the frame.
        info = window_info(self.wid)
        self.x = int(info["Absolute upper-left X"])
        self.y = int(info["Absolute upper-left Y"])

    def stop(self):
        stop_process(self.proc)


def overlay_windows(p):
    """The program's frozen screen: its visible windows as large as the screen."""
    width, height = screen_size()
    found = []
    for wid in p.windows(visible_only=True):
        out = xdotool("getwindowgeometry", "--shell", wid, check_status=False)
        try:
            geo = dict(line.split("=") for line in out.split())
        except ValueError:
            continue
        if int(geo.get("WIDTH", 0)) == width and int(geo.get("HEIGHT", 0)) == height:
            found.append(wid)
    return found


def freeze(p):
    """The action handed over by a second start; waits for the frozen screen."""
    done = subprocess.run([BINARY, "--translate-screen-area"], env=p_env(p), timeout=20,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check(done.returncode == 0, "--translate-screen-area ended with %d" % done.returncode)
    return wait_for(lambda: overlay_windows(p), "the frozen screen")


def drag(x0, y0, x1, y1):
    xdotool("mousemove", "--sync", x0, y0)
    xdotool("mousedown", "1")
    for step in range(1, 6):
        xdotool("mousemove", "--sync", x0 + (x1 - x0) * step // 5, y0 + (y1 - y0) * step // 5)
    xdotool("mouseup", "1")


def start(**kw):
    kw.setdefault("service_host", SERVICE.host)
    p = Program(BINARY, ["--background"], **kw)
    p.wait_tray_icon()
    return p


def input_unchanged(p):
    """The input editor still holds the welcome text; the window is shown
    for it by a later start."""
    if not p.window_shown():
        subprocess.run([BINARY], env=p_env(p), timeout=20, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    p.wait_shown()
    text = editor_text(p, "input")
    check(text.startswith(WELCOME_INPUT), "the input editor holds %r" % text[:200])


# ---- cases -----------------------------------------------------------------


def dragged_area_is_read_and_translated():
    with tempfile.TemporaryDirectory() as tmp:
        picture = Picture(tmp)
        try:
            with start() as p:
                freeze(p)
                drag(picture.x + 5, picture.y + 5,
                     picture.x + PICTURE_SIZE[0] - 5, picture.y + PICTURE_SIZE[1] - 5)
                wait_for(lambda: not overlay_windows(p) or None, "the frozen screen to go")
                wid = p.wait_shown()
                wait_for(lambda: active_is(wid), "the window to be active")
                out = poll(lambda: (lambda t: t if EXPECTED in t.lower() else None)(
                    editor_text(p, "output")), timeout=60, interval=0.3)
                check(out is not None, "no translation; output editor holds %r"
                      % editor_text(p, "output")[:200])
                source = editor_text(p, "input")
                check(source.strip() == SOURCE, "input editor holds %r" % source[:200])
                check(not p.messages(), "messages shown: %r" % p.messages())
        finally:
            picture.stop()


def cancelled_changes_nothing():
    with tempfile.TemporaryDirectory() as tmp:
        picture = Picture(tmp)
        try:
            with start() as p:
                # Escape.
                freeze(p)
                xdotool("key", "Escape")
                wait_for(lambda: not overlay_windows(p) or None, "Escape to end the frozen screen")
                # A click without a drag.
                freeze(p)
                xdotool("mousemove", "--sync", picture.x + 20, picture.y + 20, "click", "1")
                wait_for(lambda: not overlay_windows(p) or None, "a click to end the frozen screen")
                check(not p.messages(), "messages shown: %r" % p.messages())
                check(not p.window_shown(), "the window came up on cancelling")
                input_unchanged(p)
        finally:
            picture.stop()


def area_without_text():
    with start() as p:
        freeze(p)
        width, height = screen_size()
        # The desktop's plain background at the bottom right.
        drag(width - 300, height - 200, width - 60, height - 60)
        wait_for(lambda: p.messages() or None, "the box", timeout=60)
        check(p.messages() == ["Tolkoran|Nothing to translate: no text was found in the "
                               "screen area."], "messages: %r" % p.messages())
        input_unchanged(p)


def missing_language_data():
    with tempfile.TemporaryDirectory() as tmp:
        picture = Picture(tmp)
        empty = os.path.join(tmp, "tessdata")
        os.mkdir(empty)
        try:
            with start(env={"TESSDATA_PREFIX": empty}) as p:
                freeze(p)
                drag(picture.x + 5, picture.y + 5,
                     picture.x + PICTURE_SIZE[0] - 5, picture.y + PICTURE_SIZE[1] - 5)
                wait_for(lambda: p.messages() or None, "the box", timeout=60)
                messages = p.messages()
                check(len(messages) == 1 and "tesseract-ocr-eng" in messages[0],
                      "messages: %r" % messages)
                input_unchanged(p)
        finally:
            picture.stop()


def child_names(p):
    names = []
    for pid in p.children():
        try:
            with open("/proc/%d/comm" % pid) as f:
                names.append(f.read().strip())
        except OSError:
            pass
    return names


def shortcut_freezes_the_screen():
    with start() as p:
        # With its key held, the helper is started in the background soon
        # after the start, so the first area is read at once.
        wait_for(lambda: "tolkoran-ocr" in child_names(p) or None,
                 "the helper to be started in the background")
        xdotool("key", "ctrl+alt+o")
        wait_for(lambda: overlay_windows(p), "the frozen screen")
        xdotool("key", "Escape")
        wait_for(lambda: not overlay_windows(p) or None, "Escape to end the frozen screen")
        check(not p.messages(), "messages shown: %r" % p.messages())


def main():
    global BINARY, SERVICE
    BINARY = sys.argv[1]
    require_tools("xdotool", "xclip", "convert", "display")
    if not os.access(os.path.join(os.path.dirname(os.path.abspath(BINARY)), "tolkoran-ocr"),
                     os.X_OK):
        print("SKIP: tolkoran-ocr is not built")
        return 77
    SERVICE = start_service_beside(BINARY)
    try:
        return run_cases([
            ("dragged area is read and translated", dragged_area_is_read_and_translated),
            ("Escape and a click cancel", cancelled_changes_nothing),
            ("an area without text", area_without_text),
            ("missing language data", missing_language_data),
            ("the shortcut freezes the screen", shortcut_freezes_the_screen),
        ])
    finally:
        SERVICE.stop()


if __name__ == "__main__":
    sys.exit(main())
