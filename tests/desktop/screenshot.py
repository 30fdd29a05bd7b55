#!/usr/bin/env python3
"""Makes the README screenshot: the real program with a real translation of
"Hello world", window frame included. Run through scripts/desktop-session.sh
(see make_screenshot.sh).

    screenshot.py path/to/tolkoran out.png
"""

import sys
import time

from desklib import Program, run, xdotool
from test_end_to_end import (exit_through_tray_menu, input_point, output_point,
                             translate_hello_world)


def main():
    binary, out = sys.argv[1], sys.argv[2]
    with Program(binary, service_host=None) as p:
        translate_hello_world(p)
        wid = p.main_window()
        # Drop the selection the reading left in the output editor and put
        # the caret back in the input editor.
        xdotool("mousemove", "--window", wid, *output_point(wid), "click", 1)
        xdotool("mousemove", "--window", wid, *input_point(wid), "click", 1)
        xdotool("key", "ctrl+End")
        xdotool("mousemove", 5, 700)
        time.sleep(0.5)  # let the last repaint land
        run("import", "-silent", "-frame", "-window", str(wid), out)
        # Ending through Exit also ends the service the program started.
        exit_through_tray_menu(p)
    print("wrote %s" % out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
