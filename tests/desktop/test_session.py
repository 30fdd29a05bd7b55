#!/usr/bin/env python3
"""Real desktop sessions: a notification area that comes after the program,
and one program per user session (a second start hands over to the first;
the socket of a killed first program is taken over).

Run through scripts/desktop-session.sh --no-tray: the cases start trayer
themselves, before or after the program.

    test_session.py path/to/tolkoran
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desklib import (Program, check, click_tray, is_viewable, poll, require_tools, run_cases,
                     stop_process, tray_icons, tray_panel, wait_for, xdotool)

BINARY = None


class Tray:
    """trayer as the session starts it, started and stopped by a case."""

    def __init__(self):
        self.proc = subprocess.Popen(
            ["trayer", "--edge", "top", "--align", "right", "--widthtype", "request",
             "--height", "24", "--expand", "true", "--SetDockType", "true",
             "--SetPartialStrut", "true", "--transparent", "false", "--tint", "0xffffff"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: tray_panel() is not None and is_viewable(tray_panel()),
                 "the notification area to come up", timeout=30)

    def stop(self):
        stop_process(self.proc)
        wait_for(lambda: tray_panel() is None, "the notification area to go")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Session:
    """Programs of one user session: a shared runtime folder."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="tolkoran-session-")
        os.chmod(self.runtime, 0o700)

    def start(self, *args):
        return Program(BINARY, args, env={"XDG_RUNTIME_DIR": self.runtime})

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.runtime, ignore_errors=True)


def active_window():
    return xdotool("getactivewindow", check_status=False).strip()


def wait_active(p):
    wid = p.wait_shown()
    wait_for(lambda: active_window() == str(wid), "the first program's window to be active")
    return wid


def second_start_ends(session, *args):
    second = session.start(*args)
    try:
        status = second.wait_exit(timeout=10)
        check(status == 0, "the second start ended with status %d" % status)
        check(not second.windows(), "the second start made a window")
    finally:
        second.stop()


# ---- a notification area that comes late -----------------------------------


def late_area(args, delay):
    def case():
        with Session() as s, s.start(*args) as p:
            # No notification area yet: the window shows (--background too,
            # as nothing could bring a hidden window back).
            wid = p.wait_shown()
            time.sleep(delay)
            with Tray():
                icon = p.wait_tray_icon()
                # The window stays as it was when the area came.
                check(not poll(lambda: not p.window_shown(), timeout=0.5),
                      "the window went away when the area came")
                xdotool("windowactivate", "--sync", wid)
                xdotool("key", "Escape")
                p.wait_hidden()
                check(poll(lambda: not p.alive(), timeout=0.5) is None,
                      "the program ended on close although its icon is in the area")
                check(tray_icons() == [icon], "the icon left the area")
                click_tray(icon)
                p.wait_shown()
    return case


def area_gone_then_close_ends():
    with Session() as s:
        tray = Tray()
        with s.start() as p:
            p.wait_tray_icon()
            tray.stop()
            p.activate()
            xdotool("key", "Escape")
            status = p.wait_exit()
            check(status == 0, "exit status %d" % status)


# ---- one program per session ------------------------------------------------


def second_start_shows_first():
    """First started in the background, second start without the switch:
    the first one's window comes up, active."""
    with Tray(), Session() as s, s.start("--background") as first:
        first.wait_tray_icon()
        check(not poll(first.window_shown, timeout=0.5), "--background showed the window")
        second_start_ends(s)
        wait_active(first)
        check(len(tray_icons()) == 1, "%d tray icons" % len(tray_icons()))


def background_second_start_changes_nothing():
    """First started with its window, second start with --background: the
    window stays as it is, shown or hidden."""
    with Tray(), Session() as s, s.start() as first:
        first.activate()
        icon = first.wait_tray_icon()
        second_start_ends(s, "--background")
        check(first.window_shown(), "the window went away")
        xdotool("key", "Escape")
        first.wait_hidden()
        second_start_ends(s, "--background")
        check(not poll(first.window_shown, timeout=1.0), "a --background start showed the window")
        check(tray_icons() == [icon], "the tray icons changed")
        check(first.alive(), "the first program ended")


def shown_first_comes_to_front():
    """The first program's window is shown but not active: a second start
    raises and activates it."""
    with Tray(), Session() as s, s.start() as first:
        wid = first.activate()
        other = subprocess.Popen(["xmessage", "-center", "in front"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: active_window() not in ("", str(wid)), "another window to be active")
            second_start_ends(s)
            wait_active(first)
        finally:
            other.terminate()
            other.wait(5)


def killed_first_is_replaced():
    with Tray(), Session() as s:
        first = s.start()
        first.wait_shown()
        first.wait_tray_icon()
        os.kill(first.pid, signal.SIGKILL)
        first.wait_exit()
        first.stop()
        wait_for(lambda: not tray_icons(), "the killed program's icon to leave")
        with s.start("--background") as second:
            second.wait_tray_icon()
            check(second.alive(), "the start after a killed program ended")
            # It now owns the session: a third start hands over to it.
            second_start_ends(s)
            wait_active(second)
            check(len(tray_icons()) == 1, "%d tray icons" % len(tray_icons()))


def starts_at_once_make_one():
    """Four starts at the same moment: one runs, the others hand over to it
    and end with status 0 (none waits the lock out and runs alone)."""
    with Tray(), Session() as s:
        starts = [s.start("--background") for _ in range(4)]
        try:
            wait_for(lambda: sum(not p.alive() for p in starts) >= 3, "three of the starts to end")
            ended = [p for p in starts if not p.alive()]
            check(len(ended) == 3, "all four starts ended")
            for p in ended:
                check(p.wait_exit() == 0, "a later start ended with another status")
            wait_for(lambda: len(tray_icons()) == 1, "one tray icon")
            check(not poll(lambda: len(tray_icons()) != 1, timeout=0.5),
                  "%d tray icons" % len(tray_icons()))
        finally:
            for p in starts:
                p.stop()


def display_spellings_make_one():
    """The display spelt ":N" by one start and "unix:N.0" by another is one
    display: the second start hands over to the first."""
    number = os.environ["DISPLAY"].split(":")[-1].split(".")[0]
    with Tray(), Session() as s, Program(BINARY, ("--background",),
                                         env={"XDG_RUNTIME_DIR": s.runtime,
                                              "DISPLAY": ":" + number}) as first:
        first.wait_tray_icon()
        second = Program(BINARY, (), env={"XDG_RUNTIME_DIR": s.runtime,
                                          "DISPLAY": "unix:%s.0" % number})
        try:
            status = second.wait_exit(timeout=10)
            check(status == 0, "the second start ended with status %d" % status)
        finally:
            second.stop()
        wait_active(first)
        check(len(tray_icons()) == 1, "%d tray icons" % len(tray_icons()))


def other_session_runs_its_own():
    """Another display or user (another runtime folder here) is another session."""
    with Tray(), Session() as a, Session() as b, a.start("--background") as first, \
            b.start("--background") as second:
        wait_for(lambda: len(tray_icons()) == 2, "two tray icons")
        check(first.alive() and second.alive(), "one of the programs ended")


def main():
    global BINARY
    require_tools("xdotool", "xprop", "xwininfo", "trayer", "xmessage")
    BINARY = sys.argv[1]
    cases = [
        ("late_area_window_start", late_area((), 1.0)),
        ("late_area_background_start", late_area(("--background",), 2.0)),
        ("area_gone_then_close_ends", area_gone_then_close_ends),
        ("second_start_shows_first", second_start_shows_first),
        ("background_second_start_changes_nothing", background_second_start_changes_nothing),
        ("shown_first_comes_to_front", shown_first_comes_to_front),
        ("killed_first_is_replaced", killed_first_is_replaced),
        ("starts_at_once_make_one", starts_at_once_make_one),
        ("display_spellings_make_one", display_spellings_make_one),
        ("other_session_runs_its_own", other_session_runs_its_own),
    ]
    return run_cases(cases)


if __name__ == "__main__":
    sys.exit(main())
