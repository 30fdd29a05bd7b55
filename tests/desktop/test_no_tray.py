#!/usr/bin/env python3
"""The real `tolkoran` on an X desktop without a notification area (run
through scripts/desktop-session.sh --no-tray): the window is always shown and
closing it ends the program, since nothing could bring a hidden window back.

    test_no_tray.py path/to/tolkoran
"""

import sys

from desklib import (Program, check, expect_centred, require_tools, run_cases, tray_panel,
                     xdotool)
from test_tray import click_close_box

BINARY = None
START_SIZE = (750, 400)


def close_ends_program(args, close):
    def case():
        check(tray_panel() is None, "a notification area is running")
        with Program(BINARY, args) as p:
            wid = p.activate()
            expect_centred(wid, START_SIZE)
            close(wid)
            status = p.wait_exit()
            check(status == 0, "exit status %d" % status)
    return case


def by_close_box(wid):
    click_close_box(wid)


def by_alt_f4(_wid):
    xdotool("key", "alt+F4")


def by_escape(_wid):
    xdotool("key", "Escape")


def main():
    global BINARY
    require_tools("xdotool", "xprop", "xwininfo")
    BINARY = sys.argv[1]
    cases = [
        ("close_box_ends_program", close_ends_program([], by_close_box)),
        ("background_start_shows_window_alt_f4_ends", close_ends_program(["--background"],
                                                                         by_alt_f4)),
        ("escape_ends_program", close_ends_program([], by_escape)),
    ]
    return run_cases(cases)


if __name__ == "__main__":
    sys.exit(main())
