#!/usr/bin/env python3
"""Words through the service's dictionary engine beside Debian's dictd
reading the same dictionary, side by side in one run.

- a word's round trip: the service's POST /translate_t (en|de, a pair only
  FreeDict English-German serves) against dictd's DEFINE of the same word in
  the same dictionary, each over one kept-open loopback connection; medians
  over a hundred words spread over the index, the two asked alternately;
- the service's own memory (proportional set size, its process alone) after
  a word in every pair that has a dictionary (CC-CEDICT's too, when the
  build made them);
- the time from starting the service to its first en|pt answer, with the
  dictionaries and without (an empty folder), alternately, medians of 7.

Usage: bench_dictionary.py PATH-TO-tolkoran-service [DICTD-FOLDER]
"""
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import time

# free_port, shared with the tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "support"))
from loopback import free_port  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench  # noqa: E402

DICTS = "/usr/share/dictd"
NAME = "freedict-eng-deu"
WORDS_PER_PAIR = {
    "en|de": "house", "de|en": "Haus", "en|fr": "house", "fr|en": "maison", "en|nl": "house",
    "nl|en": "huis", "en|el": "house", "el|en": "σπίτι", "en|it": "house", "it|en": "casa",
    "en|ja": "house", "ja|en": "猫", "en|pt": "house", "pt|en": "casa", "en|es": "house",
    "es|en": "casa", "en|ru": "house", "en|ar": "house", "ar|en": "كتاب", "fr|de": "maison",
    "de|fr": "Haus", "ru|en": "дом", "zh|en": "学生", "en|zh-CN": "house", "en|zh-TW": "house",
}


def sample_words(index, count):
    """Plain ASCII headwords spread evenly over an index."""
    words = []
    with open(index, encoding="utf-8", errors="replace") as f:
        lines = f.readlines()
    step = max(1, len(lines) // (count * 4))
    for line in lines[::step]:
        word = line.split("\t", 1)[0]
        if word.isascii() and word.isalpha() and len(word) > 2:
            words.append(word)
    stride = max(1, len(words) // count)
    return words[::stride][:count]


class Dict:
    """One kept-open connection to dictd (RFC 2229)."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.buf = b""
        self.read_until_status()  # the banner

    def read_until_status(self):
        """Reads lines up to a final status line (250, or an error)."""
        while True:
            while b"\r\n" not in self.buf:
                # dictd writes an answer in several pieces; acknowledged at
                # once, Nagle's algorithm on its side does not hold the
                # last piece back for the client's delayed ACK (40 ms).
                self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_QUICKACK, 1)
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise RuntimeError("dictd closed the connection")
                self.buf += chunk
            line, _, self.buf = self.buf.partition(b"\r\n")
            code = line[:3]
            if code in (b"220", b"250", b"552") or code[:1] in (b"4", b"5"):
                return code

    def define(self, database, word):
        self.sock.sendall(b'DEFINE %s "%s"\r\n' % (database.encode(), word.encode()))
        return self.read_until_status()


def main():
    service_path = sys.argv[1]
    dicts = sys.argv[2] if len(sys.argv) > 2 else DICTS
    if not shutil.which("dictd") and not os.path.exists("/usr/sbin/dictd"):
        print("dictd is missing (Debian package dictd)")
        return 1
    work = tempfile.mkdtemp(prefix="tolkoran-bench-dict-")
    port = free_port()
    conf = os.path.join(work, "dictd.conf")
    with open(conf, "w") as f:
        f.write('global {\n  listen_to 127.0.0.1\n  port %d\n  pid_file "%s/dictd.pid"\n}\n'
                'access { allow 127.0.0.1 }\n'
                'database %s {\n  data "%s/%s.dict.dz"\n  index "%s/%s.index"\n}\n'
                % (port, work, NAME, dicts, NAME, dicts, NAME))
    # dictd writes its pid file after giving up root.
    os.chmod(work, 0o777)
    dictd = subprocess.Popen(["/usr/sbin/dictd", "-c", conf, "-d", "nodetach"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The service's own dictionaries (CC-CEDICT's), made in the build beside bin/.
    own = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(service_path))),
                       "share", "tolkoran", "dictionaries")
    every = dicts + ":" + own if os.path.isdir(own) else dicts
    service, service_port = svcbench.start_service(service_path, "--dictionaries", every)
    try:
        svcbench.wait_until(lambda: _connects(port), 10)
        words = sample_words(os.path.join(dicts, NAME + ".index"), 100)
        client = svcbench.Client(service_port)
        dictd_client = Dict(port)
        # Warm both: the same words once, so that both read from the page cache.
        for word in words:
            client.translate("en|de", word)
            dictd_client.define(NAME, word)
        ours, theirs = [], []
        for i, word in enumerate(words):
            order = (0, 1) if i % 2 == 0 else (1, 0)
            for which in order:
                start = time.perf_counter()
                if which == 0:
                    client.translate("en|de", word)
                    ours.append(time.perf_counter() - start)
                else:
                    dictd_client.define(NAME, word)
                    theirs.append(time.perf_counter() - start)
        a, b = statistics.median(ours), statistics.median(theirs)
        print("words: %d (en|de, FreeDict English-German)" % len(words))
        print("median round trip: service %.3f ms, dictd DEFINE %.3f ms, ratio %.2f"
              % (a * 1000, b * 1000, a / b))
        for pair, word in WORDS_PER_PAIR.items():
            client.translate(pair, word)
        pss = own_pss_kib(service.pid)
        print("service memory after a word in each of %d pairs: %.1f MB (PSS of its own process)"
              % (len(WORDS_PER_PAIR), pss / 1024))
        service.terminate()
        service.wait()
        empty = os.path.join(work, "none")
        os.mkdir(empty)
        starts = {"with": [], "without": []}
        for i in range(14):
            which = "with" if i % 2 == 0 else "without"
            start = time.perf_counter()
            proc, p = svcbench.start_service(service_path, "--dictionaries",
                                             every if which == "with" else empty)
            svcbench.Client(p).translate("en|pt", "The old bridge was closed.")
            starts[which].append(time.perf_counter() - start)
            proc.terminate()
            proc.wait()
        w, wo = statistics.median(starts["with"]), statistics.median(starts["without"])
        print("start to first en|pt answer: with dictionaries %.0f ms, without %.0f ms, "
              "ratio %.2f" % (w * 1000, wo * 1000, w / wo))
    finally:
        service.terminate()
        service.wait()
        dictd.terminate()
        dictd.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


def _connects(port):
    try:
        socket.create_connection(("127.0.0.1", port), timeout=1).close()
        return True
    except OSError:
        return False


def own_pss_kib(pid):
    """Proportional set size of the process alone (not its pipelines), KiB."""
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1])
    return 0


if __name__ == "__main__":
    sys.exit(main())
