#!/usr/bin/env python3
"""The real program as assistive technology, a German, an Arabic user see it:
an AT-SPI client (Debian's python3-pyatspi, the library Orca reads through)
checks names, roles, states and the reading order, presses Translate through
the action interface and reads the translation through the text interface,
with every text-changed event free of markup. Answers come from a loopback
stand-in of the translation service that answers POST /translate_t with a
page holding the result box, as the program's own service does. Arabic and
mixed text are checked on screen (drawn, right-aligned); German and Arabic
locales through the names the window and the boxes carry.

Run through scripts/desktop-session.sh inside dbus-run-session:

    test_access.py path/to/tolkoran [screenshot-folder]
"""

import http.server
import json
import os
import sys
import threading
import time

from desklib import Program, check, require_tools, run, run_cases, wait_for, xdotool
from atspilib import (ACCESS_ENV, extents, find, main_frame, press, pump, pyatspi,
                      relation_targets, showing, shown_window, text_of, wait_dialog, walk)

BINARY = None
SHOTS = None


# ---- the stand-in service --------------------------------------------------


class Answers:
    """A loopback service whose next answers are set by the test; GET /pairs
    gives `pairs` (JSON), 404 while it is None."""

    def __init__(self):
        self.box = ""
        self.requests = []
        self.pairs = None
        answers = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def do_GET(self):
                found = self.path == "/pairs" and answers.pairs is not None
                body = (answers.pairs if found else "not here").encode("utf-8")
                self.send_response(200 if found else 404)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def do_POST(self):
                length = int(self.headers.get("Content-Length", "0"))
                answers.requests.append(self.rfile.read(length))
                page = ("<html><body><div id=result_box dir=ltr>%s</div></body></html>"
                        % answers.box).encode("utf-8")
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(page)))
                self.end_headers()
                self.wfile.write(page)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def host(self):
        return "127.0.0.1:%d" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def program(answers=None, env=None):
    e = dict(ACCESS_ENV)
    e.update(env or {})
    if "LANG" in e:
        e["LC_ALL"] = e["LANG"]
    return Program(BINARY, service_host=answers.host if answers else "dummy", env=e)


# ---- on screen -------------------------------------------------------------


def screen_rows(rect, name):
    """Ink columns per pixel row of a screen rectangle: {y: (first_x, last_x)}
    of the pixels that differ clearly from the rectangle's background."""
    x, y, w, h = rect
    data = run("import", "-silent", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
               "-depth", "8", "rgb:-", binary=True)
    if SHOTS:
        run("import", "-silent", "-window", "root", os.path.join(SHOTS, name + ".png"))
    check(len(data) >= w * h * 3, "no picture of the editor")
    # The ground: the commonest colour; the frame's edge is left out.
    counts = {}
    for i in range(0, w * h * 3, 3 * 7):
        counts[data[i:i + 3]] = counts.get(data[i:i + 3], 0) + 1
    background = max(counts, key=counts.get)
    rows = {}
    for row in range(h):
        first = last = None
        for col in range(3, w - 3):
            i = (row * w + col) * 3
            if sum(abs(data[i + k] - background[k]) for k in range(3)) > 200:
                if first is None:
                    first = col
                last = col
        if first is not None:
            rows[row] = (first, last)
    return rows


def lines_of_ink(rows):
    """Groups of consecutive inked rows: one per drawn line of text, as
    (top, bottom, first_x, last_x)."""
    lines = []
    for y in sorted(rows):
        first, last = rows[y]
        if lines and y == lines[-1][1] + 1:
            top, _b, f, l = lines[-1]
            lines[-1] = (top, y, min(f, first), max(l, last))
        else:
            lines.append((y, y, first, last))
    return [l for l in lines if l[1] - l[0] >= 4]


def check_lines_drawn(editor, name, aligned):
    """Each line of the editor, where AT-SPI says its characters stand, has
    ink on screen, and ends at the editor's right edge or starts at its left
    as `aligned` says ("right" or "left" per line)."""
    ex, ey, ew, eh = extents(editor)
    rows = screen_rows((ex, ey, ew, eh), name)
    text = editor.queryText()
    offset = 0
    for line, side in zip(text_of(editor).split("\n"), aligned):
        rx, ry, _rw, rh = text.getRangeExtents(offset, offset + len(line), pyatspi.DESKTOP_COORDS)
        offset += len(line) + 1
        # The middle of the line: the lines next to it may reach into its edges.
        top, bottom = ry - ey + rh // 4, ry - ey + rh - rh // 4
        inked = [rows[y] for y in range(top, bottom) if y in rows and rows[y][1] > rx - ex]
        check(inked, "%s: the line %r is blank on screen" % (name, line))
        ink_right = max(last for _f, last in inked)
        ink_left = min(first for first, _l in inked)
        if side == "right":
            check(ew - ink_right < 40, "%s: %r ends %d px from the right" % (name, line, ew - ink_right))
            check(ink_right - ink_left > 40, "%s: %r is not drawn whole" % (name, line))
        else:
            check(ew - ink_right > ew // 3, "%s: %r is not at the left" % (name, line))


# ---- cases -----------------------------------------------------------------


def case_tree():
    with program() as prog:
        frame = main_frame(prog)
        check(frame.name == "Tolkoran", "window name %r" % frame.name)
        order = [(o.getRoleName(), o.name) for o in walk(frame)
                 if showing(o) and o.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON,
                                                   pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX)
                 and o.name != "Language pair"]
        expected = [("label", 'Put your text in the box below and press "Translate"'),
                    ("push button", "Options..."),
                    ("text", "Text to translate"), ("text", "Translation"),
                    ("combo box", "English to Portuguese"),
                    ("push button", "Translate"), ("push button", "Save file storage..."),
                    ("push button", "Open file storage...")]
        check(order == expected, "reading order %r" % order)
        for o in walk(frame):
            if showing(o) and o.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT,
                                              pyatspi.ROLE_COMBO_BOX):
                check(o.description, "%s %r has no description" % (o.getRoleName(), o.name))
                check(o.getState().contains(pyatspi.STATE_FOCUSABLE), "%r not focusable" % o.name)
        label = find(frame, pyatspi.ROLE_LABEL, expected[0][1])
        source = find(frame, pyatspi.ROLE_TEXT, "Text to translate")
        target = find(frame, pyatspi.ROLE_TEXT, "Translation")
        check([t.name for t in relation_targets(label, pyatspi.RELATION_LABEL_FOR)] ==
              ["Text to translate"], "the label is not the input's")
        combo = find(frame, pyatspi.ROLE_COMBO_BOX)
        check([t.name for t in relation_targets(combo, pyatspi.RELATION_LABELLED_BY)] ==
              ["Language pair"], "the list's label is not \"Language pair\"")
        for editor in (source, target):
            state = editor.getState()
            for s in (pyatspi.STATE_EDITABLE, pyatspi.STATE_MULTI_LINE, pyatspi.STATE_ENABLED):
                check(state.contains(s), "%r lacks %s" % (editor.name, pyatspi.stateToString(s)))
            check(not state.contains(pyatspi.STATE_READ_ONLY), "%r read-only" % editor.name)


def case_translate_through_actions():
    answers = Answers()
    answers.box = "Ol&#39;a &amp; b<br>c &lt;tag&gt;"
    changes = []

    def on_change(event):
        changes.append(str(event.any_data))

    pyatspi.Registry.registerEventListener(on_change, "object:text-changed")
    shown = []

    def on_showing(event):
        if event.source.getRole() == pyatspi.ROLE_NOTIFICATION and event.detail1:
            shown.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    try:
        with program(answers) as prog:
            frame = main_frame(prog)
            source = find(frame, pyatspi.ROLE_TEXT, "Text to translate")
            target = find(frame, pyatspi.ROLE_TEXT, "Translation")
            source.queryEditableText().setTextContents("Hello world")
            source.queryComponent().grabFocus()
            wait_for(lambda: pump() or source.getState().contains(pyatspi.STATE_FOCUSED),
                     "the focus in the input")
            pump(0.3)
            changes.clear()
            press(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Translate"))
            expected = "Ol'a & b\nc <tag>"
            wait_for(lambda: pump() or text_of(target) == expected, "the translation", 15)
            pump(0.5)
            check(answers.requests and b"langpair=en|pt&text=Hello%20world%0D%0A" in answers.requests[-1],
                  "request %r" % answers.requests)
            check(changes, "no text-changed event")
            for text in changes:
                for markup in ("<br>", "&amp;", "&#39;", "&lt;"):
                    check(markup not in text, "markup %r in a text-changed event %r" % (markup, text))
            check(any("Ol'a & b c <tag>" in name for name in shown),
                  "the translation was not announced: %r" % shown)
            check(source.getState().contains(pyatspi.STATE_FOCUSED), "the focus moved")
    finally:
        pyatspi.Registry.deregisterEventListener(on_change, "object:text-changed")
        pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
        answers.close()


def case_arabic_drawn_right_to_left():
    answers = Answers()
    answers.box = "مرحبا بالعالم<br>Hello مرحبا"
    try:
        with program(answers) as prog:
            frame = main_frame(prog)
            combo = find(frame, pyatspi.ROLE_COMBO_BOX)
            items = [o for o in walk(combo) if o.getRole() == pyatspi.ROLE_LIST_ITEM]
            arabic = [o for o in items if o.name == "English to Arabic"]
            check(arabic, "no English to Arabic item")
            xdotool("windowactivate", "--sync", shown_window(prog))
            # The list comes before the input in the tab order.
            source = find(frame, pyatspi.ROLE_TEXT, "Text to translate")
            source.queryComponent().grabFocus()
            wait_for(lambda: pump() or source.getState().contains(pyatspi.STATE_FOCUSED), "focus on the input")
            xdotool("key", "shift+Tab")
            wait_for(lambda: pump() or combo.getState().contains(pyatspi.STATE_FOCUSED), "focus on the list")
            xdotool("key", "Home")
            for _ in range(5):
                xdotool("key", "Down")
            wait_for(lambda: pump() or combo.name == "English to Arabic", "English to Arabic chosen")
            source = find(frame, pyatspi.ROLE_TEXT, "Text to translate")
            target = find(frame, pyatspi.ROLE_TEXT, "Translation")
            # The input sets each paragraph's direction by its own text.
            source.queryEditableText().setTextContents("مرحبا بالعالم\nHello world")
            press(find(frame, pyatspi.ROLE_PUSH_BUTTON, "Translate"))
            wait_for(lambda: pump() or text_of(target) == "مرحبا بالعالم\nHello مرحبا",
                     "the Arabic translation", 15)
            pump(0.5)
            for editor, name, aligned in ((target, "output_arabic", ["right", "right"]),
                                          (source, "input_mixed", ["right", "left"])):
                check_lines_drawn(editor, name, aligned)
    finally:
        answers.close()


def case_german():
    with program(env={"LANG": "de_DE.UTF-8"}) as prog:
        frame = main_frame(prog)
        check(frame.name == "Tolkoran", "window %r" % frame.name)
        for name in ("Übersetzen", "Dateiablage speichern...", "Dateiablage öffnen...", "Optionen..."):
            check(find(frame, pyatspi.ROLE_PUSH_BUTTON, name), "no button %r" % name)
        check(find(frame, pyatspi.ROLE_TEXT, "Zu übersetzender Text"), "input not named in German")
        check(find(frame, pyatspi.ROLE_COMBO_BOX).name == "Englisch nach Portugiesisch", "list item")
        # The reset question's buttons, from Qt's own translation.
        # From the keyboard: Options is before the list in the tab order; its
        # menu's reset item has the access key Z in German.
        xdotool("windowactivate", "--sync", shown_window(prog))
        source = find(frame, pyatspi.ROLE_TEXT, "Zu übersetzender Text")
        source.queryComponent().grabFocus()
        wait_for(lambda: pump() or source.getState().contains(pyatspi.STATE_FOCUSED), "focus on the input")
        xdotool("key", "shift+Tab", "shift+Tab", "space")
        time.sleep(0.5)
        xdotool("key", "z")
        box = wait_dialog(prog, "the question box")
        buttons = sorted(o.name for o in walk(box) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        check(buttons == ["Abbrechen", "Ja", "Nein"], "box buttons %r" % buttons)
        press(find(box, pyatspi.ROLE_PUSH_BUTTON, "Abbrechen"))
        # The editors' context menu in German: tests/ui/test_texteditor.cpp.


def case_arabic_window_right_to_left():
    with program(env={"LANG": "ar_EG.UTF-8"}) as prog:
        frame = main_frame(prog)
        translate = find(frame, pyatspi.ROLE_PUSH_BUTTON, "ترجمة")
        check(translate, "no Arabic Translate button")
        open_file = find(frame, pyatspi.ROLE_PUSH_BUTTON, "فتح مخزن الملفات...")
        source = find(frame, pyatspi.ROLE_TEXT, "النص المراد ترجمته")
        target = find(frame, pyatspi.ROLE_TEXT, "الترجمة")
        check(extents(translate)[0] > extents(open_file)[0],
              "Translate is not on the right: %r, %r" % (extents(translate), extents(open_file)))
        check(extents(source)[0] > extents(target)[0],
              "the input is not on the right: %r, %r" % (extents(source), extents(target)))
        if SHOTS:
            run("import", "-silent", "-window", "root", os.path.join(SHOTS, "arabic_window.png"))


def case_keyboard_quit_and_about():
    with program() as prog:
        frame = main_frame(prog)
        wid = prog.wait_shown()
        xdotool("windowactivate", "--sync", wid)
        xdotool("key", "F1")
        about = wait_dialog(prog, "the About box")
        texts = " ".join(o.name for o in walk(about))
        check("Licence: " in texts and "example.org" not in texts, "About text %r" % texts)
        press(find(about, pyatspi.ROLE_PUSH_BUTTON))
        wait_for(lambda: pump() or frame.getState().contains(pyatspi.STATE_ACTIVE), "the window back")
        xdotool("windowactivate", "--sync", prog.wait_shown())
        xdotool("key", "ctrl+q")
        check(prog.wait_exit(10) == 0, "Ctrl+Q did not end the program")


def case_pair_marks():
    # en|de has no engine, de|en comes from a dictionary, en|pt translates.
    answers = Answers()
    answers.pairs = json.dumps([
        {"code": "en|de", "caption": "English to German", "engine": None, "available": False},
        {"code": "de|en", "caption": "German to English", "engine": "dictionary",
         "available": True, "words": True, "dictionary": "FreeDict German-English"},
        {"code": "en|pt", "caption": "English to Portuguese", "engine": "apertium",
         "available": True}])
    try:
        with program(answers) as prog:
            frame = main_frame(prog)
            combo = find(frame, pyatspi.ROLE_COMBO_BOX)

            def items():
                pump()
                return {o.name: o.description for o in walk(combo)
                        if o.getRole() == pyatspi.ROLE_LIST_ITEM}
            wait_for(lambda: items().get("English to German"), "the marks on the list's items")
            got = items()
            check(len(got) == 29, "list items %r" % sorted(got))
            check(got["English to German"] == "Needs a translation server", "marks %r" % got)
            check(got["German to English"] == "Words only, from FreeDict German-English",
                  "marks %r" % got)
            check(got["English to Portuguese"] == "", "marks %r" % got)
            # A marked pair stays selectable.
            item = next(o for o in walk(combo) if o.getRole() == pyatspi.ROLE_LIST_ITEM
                        and o.name == "English to German")
            check(item.getState().contains(pyatspi.STATE_ENABLED) and
                  item.getState().contains(pyatspi.STATE_SELECTABLE), "marked item's states")
    finally:
        answers.close()


def main():
    global BINARY, SHOTS
    BINARY = sys.argv[1]
    SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
    require_tools("xdotool", "import", "xwininfo")
    return run_cases([
        ("names, roles, states and reading order", case_tree),
        ("Translate through the action interface, no markup", case_translate_through_actions),
        ("Arabic and mixed text drawn right-to-left", case_arabic_drawn_right_to_left),
        ("German window, boxes and context menu", case_german),
        ("Arabic window laid out right-to-left", case_arabic_window_right_to_left),
        ("Ctrl+Q ends, F1 shows About", case_keyboard_quit_and_about),
        ("the list's marks from the service's pairs", case_pair_marks),
    ])


if __name__ == "__main__":
    sys.exit(main())
