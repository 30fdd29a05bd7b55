#!/usr/bin/env python3
"""Runs bench_gui_action on the test desktop: starts tolkoran-service on a free
loopback port, warms it with the benchmark's sentence, puts the sentence into
the primary selection with xclip and lets the harness time 20 rounds.

    bench_action.py path/to/bench_gui_action path/to/tolkoran-service
"""

import os
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

# free_port, shared with the tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "support"))
from loopback import free_port  # noqa: E402

SENTENCE = "Hello world"
EXPECTED = "Olá mundo"
ROUNDS = 20


def main():
    harness, service_binary = sys.argv[1:3]
    port = free_port()
    service = subprocess.Popen([service_binary, "--listen", "127.0.0.1", "--port", str(port)],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        body = urllib.parse.urlencode({"langpair": "en|pt", "text": SENTENCE}).encode()
        deadline = time.monotonic() + 30
        while True:
            try:
                for _ in range(5):  # warm: the pipelines are up and have run
                    urllib.request.urlopen("http://127.0.0.1:%d/translate_t" % port, body,
                                           timeout=10).read()
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        xclip = subprocess.Popen(["xclip", "-selection", "primary", "-i"], stdin=subprocess.PIPE)
        xclip.communicate(SENTENCE.encode())
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, TOLKORAN_SERVICE_HOST="127.0.0.1:%d" % port,
                       XDG_CONFIG_HOME=tmp, XDG_RUNTIME_DIR=tmp, QT_QPA_PLATFORM="xcb",
                       TOLKORAN_MESSAGE_LOG=os.path.join(tmp, "messages.log"))
            return subprocess.run([harness, str(ROUNDS), EXPECTED], env=env,
                                  timeout=300).returncode
    finally:
        service.terminate()
        service.wait(10)


if __name__ == "__main__":
    sys.exit(main())
