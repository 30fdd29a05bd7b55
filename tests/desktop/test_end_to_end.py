#!/usr/bin/env python3
"""End to end with real parts only: the built `tolkoran` starts its own
`tolkoran-service` (TOLKORAN_SERVICE_HOST unset), the user types "Hello world"
into the input editor and presses Enter, and the output editor receives the
Portuguese translation from the Apertium engine. Exit through the tray menu
then ends the program and its service.

Run through scripts/desktop-session.sh (with trayer):

    test_end_to_end.py path/to/tolkoran
"""

import os
import signal
import socket
import sys
import time

from desklib import (Program, check, geometry, poll, require_tools, run, run_cases, tray_icons,
                     wait_for, xdotool)

# The documented port of a service run by hand; the program's own service
# takes a free port instead.
SERVICE_PORT = 47080
SERVICE_NAME = "tolkoran-service"
# The engine's en→es→pt answer to "Hello world", compared case-insensitively.
EXPECTED = "olá mundo"

BINARY = None


def port_listens(port):
    with socket.socket() as s:
        s.settimeout(1)
        return s.connect_ex(("127.0.0.1", port)) == 0


def listeners_of(port):
    """Names of the processes that listen on the loopback port (those this user can see)."""
    inodes = set()
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                next(f)
                for line in f:
                    fields = line.split()
                    if int(fields[1].rsplit(":", 1)[1], 16) == port and fields[3] == "0A":
                        inodes.add(fields[9])
        except OSError:
            pass
    names = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            for fd in os.listdir("/proc/%s/fd" % pid):
                target = os.readlink("/proc/%s/fd/%s" % (pid, fd))
                if target.startswith("socket:[") and target[8:-1] in inodes:
                    names.add(os.path.basename(os.readlink("/proc/%s/exe" % pid)).replace(" (deleted)", ""))
        except OSError:
            continue
    return names


def listening_port(pid):
    """The loopback port the process listens on, or None."""
    try:
        inodes = {os.readlink("/proc/%d/fd/%s" % (pid, fd))[8:-1]
                  for fd in os.listdir("/proc/%d/fd" % pid)
                  if os.readlink("/proc/%d/fd/%s" % (pid, fd)).startswith("socket:[")}
    except OSError:
        return None
    with open("/proc/net/tcp") as f:
        next(f)
        for line in f:
            fields = line.split()
            if fields[3] == "0A" and fields[9] in inodes:
                return int(fields[1].rsplit(":", 1)[1], 16)
    return None


def children_named(prog, name):
    found = []
    for pid in prog.children():
        try:
            if os.path.basename(os.readlink("/proc/%d/exe" % pid)).startswith(name):
                found.append(pid)
        except OSError:
            continue
    return found


def process_gone(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except OSError:
        return True
    return stat[stat.rindex(")") + 2] == "Z"


# Editor positions inside the window: the input editor fills the left half of
# the centre panel, the output editor the right half.
def input_point(wid):
    _x, _y, w, h = geometry(wid)
    return w // 4, h // 3


def output_point(wid):
    _x, _y, w, h = geometry(wid)
    return w * 3 // 4, h // 3


def read_editor(wid, point):
    """The text of the editor at point, through select-all and copy."""
    xdotool("mousemove", "--window", wid, *point(wid), "click", 1)
    xdotool("key", "--clearmodifiers", "ctrl+a", "ctrl+c")
    return run("xclip", "-o", "-selection", "clipboard", check_status=False)


def read_output(wid):
    return read_editor(wid, output_point)


def settled_geometry(wid):
    """Waits until two reads of the window's geometry a moment apart agree: a
    click aimed at an editor while the window is still being laid out lands elsewhere."""
    last = [geometry(wid)]

    def same():
        time.sleep(0.3)
        now, before = geometry(wid), last[0]
        last[0] = now
        return now == before

    wait_for(same, "the window's layout to settle")


def type_into_input(wid, text, attempts=3):
    """Replaces the input editor's text with text, checked by reading it back;
    a slow program (a sanitizer build) may take the first click before it is ready."""
    settled_geometry(wid)
    for _ in range(attempts):
        xdotool("mousemove", "--window", wid, *input_point(wid), "click", 1)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "20", text)
        if poll(lambda: read_editor(wid, input_point) == text, timeout=5, interval=0.5):
            return
    check(False, "the input editor holds %r after typing %r" % (read_editor(wid, input_point)[:200], text))


def translate_hello_world(p):
    """Types "Hello world" into the input editor, presses Enter and waits
    (bounded) for the translation; returns the output editor's text."""
    wid = p.activate()
    type_into_input(wid, "Hello world")
    xdotool("key", "End", "Return")
    text = poll(lambda: (lambda t: t if EXPECTED in t.lower() else None)(read_output(wid)),
                timeout=60, interval=0.5)
    check(text is not None, "no Portuguese translation within 60 s; output editor holds %r"
          % read_output(wid)[:200])
    return text


def exit_through_tray_menu(p):
    """Chooses Exit in the tray menu (Up from no selection reaches it, the
    last item); returns the exit status."""
    p.open_tray_menu()
    xdotool("key", "Up", "Return")
    return p.wait_exit(timeout=15)


def check_port_free_or_skip():
    if port_listens(SERVICE_PORT):
        holders = listeners_of(SERVICE_PORT)
        print("SKIP: port %d is already taken by %s; the case that names it as the service "
              "host needs it free" % (SERVICE_PORT, ", ".join(sorted(holders)) or "another process"))
        sys.exit(77)


def hello_world_through_own_service():
    with Program(BINARY, service_host=None) as p:
        service = wait_for(lambda: children_named(p, SERVICE_NAME),
                           "the program to start %s" % SERVICE_NAME)
        check(len(service) == 1, "%d service processes started" % len(service))
        port = wait_for(lambda: listening_port(service[0]), "the service to listen")
        check(port != SERVICE_PORT, "the program's service took the port of one run by hand")
        text = translate_hello_world(p)
        check(text.strip().lower().startswith(EXPECTED), "output editor holds %r" % text)
        check(len(tray_icons()) == 1, "no tray icon")
        status = exit_through_tray_menu(p)
        check(status == 0, "exit status %d" % status)
        wait_for(lambda: process_gone(service[0]), "the service to end with the program")
        check(not port_listens(port), "something still listens on the service's port")


def killed_service_is_started_again():
    """The service the program relies on is killed: the next Translate
    starts it again from beside the program and is answered, no error shown."""
    with Program(BINARY, service_host=None) as p:
        service = wait_for(lambda: children_named(p, SERVICE_NAME),
                           "the program to start %s" % SERVICE_NAME)
        wait_for(lambda: listening_port(service[0]), "the service to listen")
        os.kill(service[0], signal.SIGKILL)
        wait_for(lambda: process_gone(service[0]), "the killed service to end")
        text = translate_hello_world(p)
        check(text.strip().lower().startswith(EXPECTED), "output editor holds %r" % text)
        check(not p.messages(), "messages shown: %r" % p.messages())
        again = children_named(p, SERVICE_NAME)
        check(len(again) == 1 and again != service, "service processes now: %r" % again)
        status = exit_through_tray_menu(p)
        check(status == 0, "exit status %d" % status)
        wait_for(lambda: process_gone(again[0]), "the new service to end with the program")


def configured_service_is_never_started():
    """With TOLKORAN_SERVICE_HOST set, even to the default address, a refused
    Translate shows the error and starts nothing."""
    with Program(BINARY, service_host="127.0.0.1:%d" % SERVICE_PORT) as p:
        wid = p.activate()
        xdotool("mousemove", "--window", wid, *input_point(wid), "click", 1)
        xdotool("key", "Return")
        wait_for(lambda: p.messages(), "the error message")
        check(not children_named(p, SERVICE_NAME), "a service was started")
        check(not port_listens(SERVICE_PORT), "something listens on the service port")


def choose_pair(wid, caption):
    """Opens the pair list above the buttons with a click and types the pair's caption."""
    _x, _y, w, h = geometry(wid)
    xdotool("mousemove", "--window", wid, w // 2, h * 87 // 100, "click", 1)
    time.sleep(0.5)
    xdotool("type", "--delay", "20", caption)
    xdotool("key", "Return")


def translate_in_pair(p, caption):
    """Once the program's own service listens and the list knows its pairs,
    chooses the pair; returns the window."""
    wid = p.activate()
    service = wait_for(lambda: children_named(p, SERVICE_NAME),
                       "the program to start %s" % SERVICE_NAME)
    wait_for(lambda: listening_port(service[0]), "the service to listen")
    time.sleep(1)  # the list's pairs asked for and answered
    choose_pair(wid, caption)
    return wid


def sentence_in_a_words_only_pair():
    """English to German has only a dictionary here: a sentence gets the
    service's own reason (words only, sentences need a server), which the
    program knows to keep because it asked the service it started for its
    pairs once that service listened."""
    with Program(BINARY, service_host=None) as p:
        wid = translate_in_pair(p, "English to German")
        type_into_input(wid, "The old house stands near the quiet river.")
        xdotool("key", "End", "Return")
        said = wait_for(lambda: p.messages(), "the error message")
        check("Only single words" in said[0] and "FreeDict" in said[0],
              "the box does not give the service's reason: %r" % said)
        check("cannot be translated on this computer" not in said[0],
              "the box calls a pair with words not translatable here: %r" % said)
        status = exit_through_tray_menu(p)
        check(status == 0, "exit status %d" % status)


def word_in_a_words_only_pair():
    """English to German has only a dictionary: an inflected word gets its
    translation, and below it, in the same editor so that Save keeps both,
    the dictionary's entry under the dictionary's name."""
    with Program(BINARY, service_host=None) as p:
        wid = translate_in_pair(p, "English to German")
        type_into_input(wid, "houses")
        xdotool("key", "End", "Return")
        shown = wait_for(lambda: (lambda t: t if "FreeDict" in t else None)(read_output(wid)),
                         "the dictionary's entry in the output editor")
        lines = shown.splitlines()
        # FreeDict has the plural as a headword of its own ("Häuser"); other
        # editions lead it to the base form ("Haus").
        check(lines and ("Häuser" in lines[0] or "Haus" in lines[0]),
              "the first line is not the translation: %r" % shown)
        titles = [line for line in lines if line.startswith("\u2500\u2500 ") and "FreeDict" in line]
        check(titles, "no line titles the entry with the dictionary's name: %r" % shown)
        entry = "\n".join(lines[lines.index(titles[0]) + 1:])
        check("house" in entry.lower(), "the entry does not follow its title: %r" % shown)
        check(not p.messages(), "a box was shown: %r" % p.messages())
        status = exit_through_tray_menu(p)
        check(status == 0, "exit status %d" % status)


def main():
    global BINARY
    require_tools("xdotool", "xprop", "xwininfo", "xclip")
    BINARY = sys.argv[1]
    service_binary = os.path.join(os.path.dirname(os.path.abspath(BINARY)), SERVICE_NAME)
    if not os.access(service_binary, os.X_OK):
        print("SKIP: %s is not built" % service_binary)
        return 77
    check_port_free_or_skip()
    return run_cases([
        ("hello_world_through_own_service", hello_world_through_own_service),
        ("killed_service_is_started_again", killed_service_is_started_again),
        ("configured_service_is_never_started", configured_service_is_never_started),
        ("sentence_in_a_words_only_pair", sentence_in_a_words_only_pair),
        ("word_in_a_words_only_pair", word_in_a_words_only_pair),
    ])


if __name__ == "__main__":
    sys.exit(main())
