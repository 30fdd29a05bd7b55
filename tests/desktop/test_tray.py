#!/usr/bin/env python3
"""Tray icon and window life cycle of the real `tolkoran` on an X desktop with
a notification area (run through scripts/desktop-session.sh, with trayer).

    test_tray.py path/to/tolkoran
"""

import os
import re
import sys
import time

from desklib import (HoldingServer, Program, check, click_tray, expect_centred, frame_extents,
                     front_colour, grab_rgb, geometry, is_viewable, poll, require_tools, run,
                     run_cases, tray_icons, wait_for, window_info, xdotool)

BINARY = None
START_SIZE = (750, 400)


def frame_window(wid):
    out = run("xwininfo", "-children", "-id", str(wid))
    for line in out.splitlines():
        if "Parent window id:" in line:
            return int(line.split()[3], 16)
    raise AssertionError("no parent window")


def click_close_box(wid):
    """Clicks the close button of the window manager's title bar: the
    rightmost square button in the band above the client."""
    x, y, w, _h = geometry(wid)
    tree = run("xwininfo", "-tree", "-id", str(frame_window(wid)))
    best = None
    for m in re.finditer(r"\): \(\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)", tree):
        bw, bh, ax, ay = (int(v) for v in m.groups())
        if bw == bh and 8 <= bw <= 32 and y <= ay < y + 30 and ax > x + w // 2:
            if best is None or ax > best[0]:
                best = (ax, ay, bw)
    check(best is not None, "no close button found in the title bar")
    ax, ay, bw = best
    xdotool("mousemove", ax + bw // 2, ay + bw // 2, "click", 1)


def start(*args, **kw):
    return Program(BINARY, args, **kw)


def menu_rows_min_luminance(menu):
    """Darkest luminance of each band of drawn rows in the middle of the menu
    (item texts and separator), top to bottom."""
    width, height, px = grab_rgb(menu)
    bg = px[0:3]
    bands = []
    current = None
    for row in range(height):
        darkest = 255
        for col in range(width // 5, width * 4 // 5):
            i = (row * width + col) * 3
            r, g, b = px[i], px[i + 1], px[i + 2]
            if (r, g, b) != tuple(bg):
                darkest = min(darkest, (299 * r + 587 * g + 114 * b) // 1000)
        if darkest < 230:
            current = min(current, darkest) if current is not None else darkest
        elif current is not None:
            bands.append(current)
            current = None
    if current is not None:
        bands.append(current)
    return bands


def show_program_greyed(menu):
    bands = menu_rows_min_luminance(menu)
    check(len(bands) >= 3, "tray menu shows %d rows, expected the items" % len(bands))
    # Row 0 is Help (always enabled), row 1 Show Program.
    return bands[1] > bands[0] + 60


def close_menu(prog):
    xdotool("key", "Escape")
    wait_for(lambda: not prog.popups(), "the tray menu to close")


# ---- cases -----------------------------------------------------------------


def start_shows_window_and_idle_icon():
    with start() as p:
        wid = p.wait_shown()
        expect_centred(wid, START_SIZE)
        icon = p.wait_tray_icon()
        check(front_colour(icon) == "red", "tray picture is not the idle one")
        check(p.alive(), "program ended")


def background_start_then_tray_click():
    with start("--background") as p:
        icon = p.wait_tray_icon()
        check(front_colour(icon) == "red", "tray picture is not the idle one")
        # Settle: the window must stay hidden while the program runs.
        check(not poll(p.window_shown, timeout=1.0), "--background showed the window")
        click_tray(icon)
        wid = p.wait_shown()
        expect_centred(wid, START_SIZE)


def close_way(action):
    def case():
        with start() as p:
            wid = p.activate()
            icon = p.wait_tray_icon()
            action(p, wid)
            p.wait_hidden()
            check(poll(lambda: not p.alive(), timeout=0.5) is None, "program ended on close")
            check(tray_icons() == [icon] and is_viewable(icon), "tray icon left")
            # And it comes back.
            click_tray(icon)
            p.wait_shown()
    return case


def by_close_box(p, wid):
    click_close_box(wid)


def by_alt_f4(p, wid):
    # The window manager closes the active window: make sure it is still
    # ours once the tray icon has come.
    p.activate()
    xdotool("key", "alt+F4")


def by_escape_in_window(p, wid):
    xdotool("key", "Escape")


def by_escape_in_editor(p, wid):
    # Click into the input editor (left half, below the label), then Escape.
    xdotool("mousemove", "--window", wid, 150, 150, "click", 1)
    time.sleep(0.1)
    xdotool("key", "Escape")


def expect_frame_in_work_area(wid):
    left, right, top, bottom = frame_extents(wid)
    x, y, w, h = geometry(wid)
    w, h = w + left + right, h + top + bottom
    out = run("xprop", "-root", "_NET_WORKAREA")
    ax, ay, aw, ah = (int(v) for v in re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", out).groups())
    check(ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah,
          "the window with its frame, %dx%d at %d,%d, passes the free area %dx%d at %d,%d"
          % (w, h, x, y, aw, ah, ax, ay))


def fits_free_area_at_scale_two():
    """At scale 2 a 1280 x 800 screen has room for less than 750 x 400: the
    window with its frame stays within the area the panel leaves free, when
    first shown and when shown again from the tray."""
    with start() as p:
        wid = p.activate()
        expect_frame_in_work_area(wid)
        xdotool("key", "Escape")
        p.wait_hidden()
        click_tray(p.wait_tray_icon())
        expect_frame_in_work_area(p.wait_shown())


def tray_click_on_visible_window_changes_nothing():
    with start() as p:
        wid = p.wait_shown()
        xdotool("windowmove", "--sync", wid, 40, 80)
        moved = wait_for(lambda: geometry(wid)[:2] != (265, 200) and geometry(wid), "the move")
        click_tray(p.wait_tray_icon())
        # Nothing is expected to happen; give a wrong reaction time to show.
        time.sleep(0.5)
        check(geometry(wid) == moved, "a tray click moved the visible window: %s -> %s"
              % (moved, geometry(wid)))


def moved_window_comes_back_centred():
    with start() as p:
        wid = p.activate()
        xdotool("windowsize", "--sync", wid, 600, 300)
        xdotool("windowmove", "--sync", wid, 30, 60)
        wait_for(lambda: geometry(wid)[2:] == (600, 300) and geometry(wid)[:2] != (340, 250),
                 "the user's move and resize")
        xdotool("key", "Escape")
        p.wait_hidden()
        click_tray(p.wait_tray_icon())
        p.wait_shown()
        wait_for(lambda: geometry(wid)[2:] == (600, 300), "the size to stay")
        expect_centred(wid, (600, 300))


def tray_menu_show_program_state():
    with start() as p:
        p.wait_shown()
        menu = p.open_tray_menu()
        check(is_viewable(menu), "tray menu not mapped")
        check(show_program_greyed(menu), "Show Program enabled while the window is visible")
        close_menu(p)
        check(p.window_shown(), "the window changed when the menu closed")


def tray_menu_show_program_when_hidden():
    with start("--background") as p:
        menu = p.open_tray_menu()
        check(not show_program_greyed(menu), "Show Program disabled while the window is hidden")
        # Help, Show Program.
        xdotool("key", "Down", "Down", "Return")
        wid = p.wait_shown()
        expect_centred(wid, START_SIZE)


def about_from_tray_menu():
    with start("--background") as p:
        p.open_tray_menu()
        # Help, into its submenu (About is first), choose.
        xdotool("key", "Down", "Right")
        time.sleep(0.2)
        xdotool("key", "Return")
        lines = wait_for(p.messages, "the About message")
        check(len(lines) == 1 and lines[0].startswith('Tolkoran|Tolkoran ') and
              'Licence: ' in lines[0] and 'example.org' not in lines[0], "About message: %r" % lines)
        check(not p.window_shown() and p.alive(), "About changed the window or ended")


def exit_from(shown):
    def case():
        with start() if shown else start("--background") as p:
            if shown:
                p.wait_shown()
            icon = p.wait_tray_icon()
            p.open_tray_menu()
            # Up from no selection reaches the last item, Exit.
            xdotool("key", "Up", "Return")
            shown_during_exit = False
            deadline = time.monotonic() + 10
            while p.alive() and time.monotonic() < deadline:
                if not shown and p.window_shown():
                    shown_during_exit = True
                time.sleep(0.02)
            status = p.wait_exit()
            check(status == 0, "exit status %d" % status)
            check(not shown_during_exit, "Exit showed the hidden window first")
            check(window_info(icon) is None and not tray_icons(), "tray icon still present")
    return case


def busy_picture_while_request_in_flight():
    server = HoldingServer()
    try:
        with start(service_host="127.0.0.1:%d" % server.port) as p:
            wid = p.activate()
            icon = p.wait_tray_icon()
            check(front_colour(icon) == "red", "tray picture is not the idle one at start")
            # The Translate button: bottom left of the window.
            _x, _y, _w, h = geometry(wid)
            xdotool("mousemove", "--window", wid, 80, h - 19, "click", 1)
            check(server.got_request.wait(10), "no request reached the service")
            wait_for(lambda: front_colour(icon) == "blue", "the busy picture")
            server.release.set()
            wait_for(lambda: front_colour(icon) == "red", "the idle picture after the answer")
            check(p.alive(), "program ended")
    finally:
        server.close()


def main():
    global BINARY
    require_tools("xdotool", "xprop", "xwininfo", "import")
    BINARY = sys.argv[1]
    if os.environ.get("TOLKORAN_TEST_SCALE") == "2":
        return run_cases([("fits_free_area_at_scale_two", fits_free_area_at_scale_two)])
    cases = [
        ("start_shows_window_and_idle_icon", start_shows_window_and_idle_icon),
        ("background_start_then_tray_click", background_start_then_tray_click),
        ("close_box_hides", close_way(by_close_box)),
        ("alt_f4_hides", close_way(by_alt_f4)),
        ("escape_in_window_hides", close_way(by_escape_in_window)),
        ("escape_in_editor_hides", close_way(by_escape_in_editor)),
        ("tray_click_on_visible_window_changes_nothing",
         tray_click_on_visible_window_changes_nothing),
        ("moved_window_comes_back_centred", moved_window_comes_back_centred),
        ("tray_menu_show_program_greyed_while_shown", tray_menu_show_program_state),
        ("tray_menu_show_program_when_hidden", tray_menu_show_program_when_hidden),
        ("about_from_tray_menu", about_from_tray_menu),
        ("exit_while_hidden", exit_from(shown=False)),
        ("exit_while_shown", exit_from(shown=True)),
        ("busy_picture_while_request_in_flight", busy_picture_while_request_in_flight),
    ]
    return run_cases(cases, only=sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
