"""AT-SPI helpers for the desktop tests: find the program's objects as a
screen reader does (Debian's python3-pyatspi), read and press them. The
test runs inside dbus-run-session with the system interpreter; without
python3-pyatspi it is skipped (a failure in CI, where it is installed).
"""

import os
import sys
import time

from desklib import wait_for

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: python3-pyatspi is not installed")
    sys.exit(1 if os.environ.get("CI") == "true" else 77)

# Message boxes shown for real (no message log), the accessibility bridge on.
ACCESS_ENV = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "LANGUAGE": "",
              "TOLKORAN_MESSAGE_LOG": ""}


def pump(seconds=0.0):
    """Lets AT-SPI deliver its events for a while."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= deadline:
            return
        time.sleep(0.02)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid and app.childCount:
                return app
        except Exception:
            continue
    return None


def main_frame(prog):
    app = wait_for(lambda: application(prog.pid), "the program on the accessibility bus", 20)
    return wait_for(lambda: next((c for c in app if c.getRole() == pyatspi.ROLE_FRAME
                                  and c.getState().contains(pyatspi.STATE_SHOWING)), None),
                    "its window")


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def shown_dialogs(prog):
    """The program's dialogs and boxes on screen, in the order it made them."""
    app = application(prog.pid)
    if app is None:
        return []
    return [o for o in app if o is not None and showing(o)
            and o.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)]


def wait_dialog(prog, what, accept=lambda dialog: True, timeout=10.0):
    """The first dialog or box on screen that `accept` takes."""
    return wait_for(lambda: pump() or next((d for d in shown_dialogs(prog) if accept(d)), None),
                    what, timeout)


def walk(obj):
    """Every object below obj in reading order, obj first."""
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None):
    for obj in walk(root):
        if obj.getRole() == role and (name is None or obj.name == name):
            return obj
    return None


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, -1)


def press(obj):
    obj.queryAction().doAction(0)


def extents(obj):
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def relation_targets(obj, kind):
    found = []
    for rel in obj.getRelationSet():
        if rel.getRelationType() == kind:
            found += [rel.getTarget(i) for i in range(rel.getNTargets())]
    return found


def shown_window(prog):
    """The program's visible window, whatever its title's language."""
    return wait_for(lambda: prog.windows(visible_only=True), "a visible window")[0]
