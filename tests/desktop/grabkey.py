#!/usr/bin/env python3
"""Another X client that holds a key: grabs Ctrl+Alt+<key> on the root window
through libX11 (with ctypes), prints "grabbed" once the server has taken the
grab, and keeps it until it is ended.

    grabkey.py [KEYSYM-NAME]     (default: e)
"""

import ctypes
import ctypes.util
import signal
import sys

SHIFT, LOCK, CONTROL, MOD1, MOD2 = 1, 2, 4, 8, 16
GRAB_MODE_ASYNC = 1


def main():
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                             ctypes.c_int, ctypes.c_int, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    display = x11.XOpenDisplay(None)
    if not display:
        print("no display", file=sys.stderr)
        return 1
    keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(
        (sys.argv[1] if len(sys.argv) > 1 else "e").encode()))
    root = x11.XDefaultRootWindow(display)
    for extra in (0, LOCK, MOD2, LOCK | MOD2):
        x11.XGrabKey(display, keycode, CONTROL | MOD1 | extra, root, 1, GRAB_MODE_ASYNC,
                     GRAB_MODE_ASYNC)
    x11.XSync(display, 0)
    print("grabbed", flush=True)
    signal.sigwait({signal.SIGTERM, signal.SIGINT})
    return 0


if __name__ == "__main__":
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})
    sys.exit(main())
