#!/usr/bin/env python3
"""The actions that translate where the text is, on an X desktop (through
scripts/desktop-session.sh, with trayer): the primary selection and the
clipboard set with xclip, the system-wide shortcut Ctrl+Alt+E pressed with
xdotool, the --translate-selection and --translate-clipboard options, and the
org.freedesktop.Application interface on a private session bus called with
gdbus. Translations come from the real tolkoran-service (beside the program)
on a free loopback port.

    test_actions.py path/to/tolkoran
"""

import os
import subprocess
import sys

from desklib import (APP_ID, APP_PATH, Program, SessionBus, check, geometry, poll,
                     require_tools, run, run_cases, start_service_beside, stop_process,
                     wait_for, xdotool)

BINARY = None
SERVICE = None
# The engine's en→es→pt answer, compared case-insensitively.
SOURCE = "Hello world"
EXPECTED = "olá mundo"
WELCOME_INPUT = "Tolkoran was made with Qt"
WELCOME_OUTPUT = "O Tolkoran foi feito com o Qt"


def set_selection(which, text):
    """Puts text into PRIMARY or CLIPBOARD; xclip keeps serving it in the background."""
    proc = subprocess.Popen(["xclip", "-selection", which, "-i"], stdin=subprocess.PIPE,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proc.stdin.write(text.encode())
    proc.stdin.close()
    # xclip owns the selection once it forked to serve it.
    wait_for(lambda: run("xclip", "-o", "-selection", which, check_status=False) == text,
             "xclip to own %s" % which)


SENTINEL = "(the copy has not arrived)"


def click_editor(p, which):
    wid = p.main_window()
    _x, _y, w, h = geometry(wid)
    x = w // 4 if which == "input" else w * 3 // 4
    xdotool("mousemove", "--window", wid, x, h // 3, "click", 1)


def editor_text(p, which):
    """An editor's text, through a click, select-all and copy (changes CLIPBOARD);
    waits for the program to take the clipboard."""
    set_selection("clipboard", SENTINEL)
    click_editor(p, which)
    xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
    text = wait_for(lambda: (lambda t: t if t != SENTINEL else None)(
        run("xclip", "-o", "-selection", "clipboard", check_status=False)),
        "the copy of the %s editor" % which)
    return text


def active_is(wid):
    return xdotool("getactivewindow", check_status=False).strip() == str(wid)


def wait_translation_in_front(p):
    """The window shown and active with the translation in the output editor."""
    wid = p.wait_shown()
    wait_for(lambda: active_is(wid), "the window to be active")
    text = poll(lambda: (lambda t: t if EXPECTED in t.lower() else None)(editor_text(p, "output")),
                timeout=30, interval=0.3)
    check(text is not None, "no translation; output editor holds %r"
          % editor_text(p, "output")[:200])
    source = editor_text(p, "input")
    check(source.strip() == SOURCE, "input editor holds %r" % source[:200])
    check(not p.messages(), "messages shown: %r" % p.messages())


def start(*args, **kw):
    kw.setdefault("service_host", SERVICE.host)
    return Program(BINARY, args, **kw)


def other_window():
    """Another program's window, focused."""
    proc = subprocess.Popen(["xmessage", "-name", "otherprogram", "another program"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wid = wait_for(lambda: xdotool("search", "--onlyvisible", "--classname", "^otherprogram$",
                                   check_status=False).split(), "the other window")[0]
    xdotool("windowactivate", "--sync", wid)
    wait_for(lambda: active_is(wid), "the other window to be active")
    return proc


def wait_shortcut_held(p):
    """The program has taken the key once its tray icon is up (it grabs first)."""
    p.wait_tray_icon()


# ---- cases -----------------------------------------------------------------


def shortcut_with_window_hidden():
    with start("--background") as p:
        wait_shortcut_held(p)
        set_selection("primary", SOURCE)
        set_selection("clipboard", "not this one")
        xdotool("key", "ctrl+alt+e")
        wait_translation_in_front(p)
        # The window carries the application id as its X11 class.
        wm_class = run("xprop", "-id", str(p.main_window()), "WM_CLASS")
        check('"%s"' % APP_ID in wm_class, "WM_CLASS is %r" % wm_class)
        # The replaced text comes back with Undo.
        click_editor(p, "input")
        xdotool("key", "--clearmodifiers", "ctrl+z")
        check(wait_for(lambda: editor_text(p, "input").startswith(WELCOME_INPUT) or None,
                       "the welcome text back after Undo", timeout=5), "Undo")


def shortcut_with_other_window_focused():
    with start() as p:
        p.wait_shown()
        wait_shortcut_held(p)
        other = other_window()
        try:
            set_selection("primary", SOURCE)
            xdotool("key", "ctrl+alt+e")
            wait_translation_in_front(p)
        finally:
            stop_process(other)


def empty_selection_falls_back_to_clipboard():
    with start("--background") as p:
        wait_shortcut_held(p)
        set_selection("primary", "  \n")
        set_selection("clipboard", SOURCE)
        xdotool("key", "ctrl+alt+e")
        wait_translation_in_front(p)


def option_hands_over_to_running_program():
    with start("--background") as p:
        wait_shortcut_held(p)
        set_selection("clipboard", SOURCE)
        set_selection("primary", "not this one")
        done = subprocess.run([BINARY, "--translate-clipboard"], env=p_env(p), timeout=20,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check(done.returncode == 0, "--translate-clipboard ended with %d" % done.returncode)
        wait_translation_in_front(p)


def option_starts_the_program():
    set_selection("primary", SOURCE)
    with start("--translate-selection") as p:
        wait_translation_in_front(p)


def dbus_activate_action():
    bus = SessionBus()
    try:
        with start("--background", env={"DBUS_SESSION_BUS_ADDRESS": bus.address}) as p:
            wait_shortcut_held(p)
            set_selection("primary", SOURCE)
            gdbus = ["gdbus", "call", "--session", "--dest", APP_ID, "--object-path", APP_PATH,
                     "--method"]
            env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=bus.address)
            # The name is taken once the window is set up.
            wait_for(lambda: subprocess.run(
                gdbus + ["org.freedesktop.Application.ActivateAction", "translate-selection",
                         "[]", "{}"], env=env, capture_output=True, timeout=10).returncode == 0,
                "ActivateAction to be answered")
            wait_translation_in_front(p)
            # An action the program does not have is an error, and changes nothing.
            wrong = subprocess.run(gdbus + ["org.freedesktop.Application.ActivateAction",
                                            "translate-everything", "[]", "{}"],
                                   env=env, capture_output=True, text=True, timeout=10)
            check(wrong.returncode != 0 and "translate-selection" in wrong.stderr,
                  "unknown action answered %r" % (wrong.stdout + wrong.stderr))
            # Activate brings the hidden window back.
            xdotool("key", "Escape")
            p.wait_hidden()
            subprocess.run(gdbus + ["org.freedesktop.Application.Activate", "{}"], env=env,
                           check=True, capture_output=True, timeout=10)
            p.wait_shown()
            check(p.alive(), "program ended")
    finally:
        bus.stop()


def shortcut_taken_by_another_client():
    holder = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__),
                                                            "grabkey.py")],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        check(holder.stdout.readline().strip() == b"grabbed", "the other client did not grab")
        with start("--background") as p:
            p.wait_tray_icon()
            said = wait_for(lambda: p.stderr_text().strip(), "the program to say so")
            check("Ctrl+Alt+E is used by another program" in said, "it said %r" % said)
            check(not p.messages(), "a box was shown: %r" % p.messages())
            # It goes on, and its other ways still work.
            set_selection("clipboard", SOURCE)
            done = subprocess.run([BINARY, "--translate-clipboard"], env=p_env(p), timeout=20)
            check(done.returncode == 0, "--translate-clipboard ended with %d" % done.returncode)
            wait_translation_in_front(p)
            check(p.alive(), "program ended")
    finally:
        stop_process(holder)


def nothing_to_translate():
    with start() as p:
        p.wait_shown()
        wait_shortcut_held(p)
        # Translated once; then both are emptied: the earlier text must not come again.
        set_selection("primary", SOURCE)
        xdotool("key", "ctrl+alt+e")
        wait_translation_in_front(p)
        before = (editor_text(p, "input"), editor_text(p, "output"))
        set_selection("primary", "")
        set_selection("clipboard", "")
        xdotool("key", "ctrl+alt+e")
        lines = wait_for(p.messages, "the box")
        check(lines == ["Tolkoran|Nothing to translate: the selection and the clipboard are "
                        "empty."], "box: %r" % lines)
        after = (editor_text(p, "input"), editor_text(p, "output"))
        check(after == before, "editors changed: %r -> %r" % (before, after))


def nothing_to_translate_at_start():
    with start() as p:
        p.wait_shown()
        set_selection("clipboard", "")
        done = subprocess.run([BINARY, "--translate-clipboard"], env=p_env(p), timeout=20)
        check(done.returncode == 0, "--translate-clipboard ended with %d" % done.returncode)
        lines = wait_for(p.messages, "the box")
        check(lines == ["Tolkoran|Nothing to translate: the clipboard is empty."],
              "box: %r" % lines)
        check(editor_text(p, "input").startswith(WELCOME_INPUT), "input editor changed")
        check(editor_text(p, "output").startswith(WELCOME_OUTPUT), "output editor changed")


def p_env(p):
    """The environment of a later start on the same session as `p`."""
    return dict(os.environ, XDG_RUNTIME_DIR=p.tmp, XDG_CONFIG_HOME=os.path.join(p.tmp, "config"),
                QT_QPA_PLATFORM="xcb")


def main():
    global BINARY, SERVICE
    require_tools("xdotool", "xprop", "xwininfo", "xclip", "xmessage", "dbus-daemon", "gdbus")
    BINARY = sys.argv[1]
    SERVICE = start_service_beside(BINARY)
    try:
        cases = [
            ("shortcut_with_window_hidden", shortcut_with_window_hidden),
            ("shortcut_with_other_window_focused", shortcut_with_other_window_focused),
            ("empty_selection_falls_back_to_clipboard", empty_selection_falls_back_to_clipboard),
            ("option_hands_over_to_running_program", option_hands_over_to_running_program),
            ("option_starts_the_program", option_starts_the_program),
            ("dbus_activate_action", dbus_activate_action),
            ("shortcut_taken_by_another_client", shortcut_taken_by_another_client),
            ("nothing_to_translate", nothing_to_translate),
            ("nothing_to_translate_at_start", nothing_to_translate_at_start),
        ]
        return run_cases(cases, only=sys.argv[2:])
    finally:
        SERVICE.stop()


if __name__ == "__main__":
    sys.exit(main())
