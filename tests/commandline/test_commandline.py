#!/usr/bin/env python3
"""--help and --version of an executable: what they print, their exit status
(0) without a display, and the manual page naming every option the help
lists.

Usage: test_commandline.py EXECUTABLE VERSION MANUAL-PAGE
"""
import os
import re
import subprocess
import sys


def run(executable, *args):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    done = subprocess.run([executable, *args], capture_output=True, text=True, timeout=30,
                          env=env, stdin=subprocess.DEVNULL)
    return done.returncode, done.stdout, done.stderr


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    executable, version, manual = sys.argv[1:]
    name = os.path.basename(executable)
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAIL  ") + what)
        if not ok:
            failures.append(what)

    cases = [
        # arguments, expected standard output (exact, or a pattern it starts with)
        (["--version"], "%s %s\n" % (name, version), None),
        (["--help"], None, r"Usage: %s " % re.escape(name)),
    ]
    for args, exact, start in cases:
        status, out, err = run(executable, *args)
        label = "%s %s" % (name, " ".join(args))
        check(status == 0, "%s exits with 0 (got %d; stderr %r)" % (label, status, err[-300:]))
        if exact is not None:
            check(out == exact, "%s prints %r (got %r)" % (label, exact, out[-300:]))
        else:
            check(re.match(start, out) is not None, "%s prints its usage (got %r)"
                  % (label, out[:300]))

    # Every option the help names is described in the manual page.
    _status, help_text, _err = run(executable, "--help")
    with open(manual, encoding="utf-8") as f:
        page = f.read().replace("\\-", "-")
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))
    check(bool(options), "%s --help names its options" % name)
    for option in options:
        check(re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(option), page) is not None,
              "%s describes %s" % (os.path.basename(manual), option))

    if failures:
        print("%d failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
