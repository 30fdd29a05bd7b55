"""Shared parts of the service benchmarks and the soak: starting the service,
a lean HTTP client, bare Apertium pipelines, and memory of a process tree."""
import os
import re
import shlex
import socket
import subprocess
import time
import urllib.parse

MODES = "/usr/share/apertium/modes"
RESULT_OPEN = "<div id=result_box dir=ltr>"

# One sentence per source language, for the pairs installed by scripts/deps.sh.
SENTENCES = {
    "en": ["The committee will discuss the new proposal at the meeting next week.",
           "Many people travel to the coast during the summer holidays.",
           "The old bridge was closed because of the heavy rain."],
    "es": ["El comité discutirá la nueva propuesta en la reunión de la semana próxima.",
           "Mucha gente viaja a la costa durante las vacaciones de verano.",
           "El puente viejo fue cerrado por la lluvia fuerte."],
    "pt": ["O comitê discutirá a nova proposta na reunião da próxima semana.",
           "Muitas pessoas viajam para a costa durante as férias de verão.",
           "A ponte velha foi fechada por causa da chuva forte."],
    "fr": ["Le comité discutera la nouvelle proposition à la réunion de la semaine prochaine.",
           "Beaucoup de gens voyagent vers la côte pendant les vacances d'été.",
           "Le vieux pont a été fermé à cause de la forte pluie."],
    "it": ["Il comitato discuterà la nuova proposta alla riunione della prossima settimana.",
           "Molte persone viaggiano verso la costa durante le vacanze estive.",
           "Il vecchio ponte è stato chiuso a causa della pioggia forte."],
}

# The program's pairs that the Apertium packages of scripts/deps.sh serve:
# direct ones and pivots through Spanish.
OFFLINE_PAIRS = ["en|es", "es|en", "en|pt", "pt|en", "en|fr", "fr|en", "en|it", "it|en"]


def start_service(path, *args):
    """Starts the service on a free port; returns (process, port)."""
    proc = subprocess.Popen([path, "--port", "0", *args], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    line = proc.stdout.readline().decode()
    match = re.match(r"listening on .*:(\d+)", line)
    if not match:
        proc.kill()
        proc.wait()
        raise RuntimeError("the service did not start: %r" % line)
    return proc, int(match.group(1))


def request_bytes(port, pair, text, keep_alive=True):
    """The program's request to the service on `port`: raw "|", escaped text
    ending in CR LF, and the Host header the service accepts."""
    body = ("langpair=" + pair + "&text=" +
            urllib.parse.quote(text + "\r\n", safe="")).encode()
    return (b"POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port +
            b"Content-Type: application/x-www-form-urlencoded\r\n" +
            (b"" if keep_alive else b"Connection: close\r\n") +
            b"Content-Length: %d\r\n\r\n" % len(body) + body)


class Client:
    """One keep-alive connection; sends prepared request bytes and reads the
    answer by its Content-Length. Lean, so that the client's own time stays
    small beside the service's."""

    def __init__(self, port, timeout=120):
        self.port = port
        self.timeout = timeout
        self.sock = None
        self.rest = b""

    def connect(self):
        self.sock = socket.create_connection(("127.0.0.1", self.port), timeout=self.timeout)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.rest = b""

    def close(self):
        if self.sock:
            self.sock.close()
        self.sock = None

    def exchange(self, data):
        """Returns (status, headers, body); status 0 when the connection
        closed without an answer."""
        if self.sock is None:
            self.connect()
        self.sock.sendall(data)
        buf = self.rest
        while b"\r\n\r\n" not in buf:
            chunk = self.sock.recv(65536)
            if not chunk:
                self.close()
                return 0, "", b""
            buf += chunk
        head, _, buf = buf.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        status = int(lines[0].split()[1])
        length = 0
        close = False
        for line in lines[1:]:
            name, _, value = line.partition(":")
            if name.lower() == "content-length":
                length = int(value)
            elif name.lower() == "connection" and value.strip().lower() == "close":
                close = True
        while len(buf) < length:
            chunk = self.sock.recv(max(65536, length - len(buf)))
            if not chunk:
                self.close()
                return 0, "", b""
            buf += chunk
        body, self.rest = buf[:length], buf[length:]
        if close:
            self.close()
        return status, head.decode("latin-1"), body

    def translate(self, pair, text):
        status, _, body = self.exchange(request_bytes(self.port, pair, text))
        return status, result_text(body.decode())


def result_text(page):
    """The text of a page's result box, decoded; None without one."""
    import html
    if RESULT_OPEN not in page:
        return None
    box = page.split(RESULT_OPEN, 1)[1].split("</div>", 1)[0]
    return html.unescape(box.replace("<br>", "\r\n")).rstrip("\r\n")


def mode_stages(mode, modes=MODES):
    text = open(os.path.join(modes, mode + ".mode")).read().strip()
    stages = []
    for stage in text.split("|"):
        words = shlex.split(stage.replace("$1", "-g").replace("$2", ""))
        words.insert(1, "-z")
        stages.append(words)
    return stages


# Three-letter language codes of mode names that the program writes in two.
THREE_TO_TWO = {"ara": "ar", "zho": "zh", "nld": "nl", "eng": "en", "fra": "fr", "fre": "fr",
                "deu": "de", "ger": "de", "ell": "el", "ita": "it", "jpn": "ja", "kor": "ko",
                "por": "pt", "rus": "ru", "spa": "es"}


def route(pair, modes=MODES):
    """The modes that the service runs for a "source|target" pair: the
    shortest chain of plain "xx-yy" modes, the first name winning when two
    translate the same direction (as the service's router chooses)."""
    edges = {}
    for name in sorted(f[:-5] for f in os.listdir(modes) if f.endswith(".mode")):
        sides = name.split("-")
        if len(sides) != 2 or not all(re.fullmatch(r"[a-z]{2,3}", x) for x in sides):
            continue
        a, b = (THREE_TO_TWO.get(x, x) for x in sides)
        if a != b:
            edges.setdefault(a, {}).setdefault(b, name)
    source, target = pair.split("|")
    previous, queue = {source: None}, [source]
    while queue and target not in previous:
        lang = queue.pop(0)
        for nxt in sorted(edges.get(lang, {})):
            if nxt not in previous:
                previous[nxt] = lang
                queue.append(nxt)
    if target not in previous:
        raise RuntimeError("no modes for " + pair)
    chain, lang = [], target
    while lang != source:
        chain.append(edges[previous[lang]][lang])
        lang = previous[lang]
    return chain[::-1]


class Bare:
    """A mode's stages started straight from its mode file with -z, chained
    by pipes, nothing else: the floor for the service's own time."""

    def __init__(self, mode, modes=MODES):
        self.procs = []
        prev = None
        for words in mode_stages(mode, modes):
            p = subprocess.Popen(words, stdin=prev if prev else subprocess.PIPE,
                                 stdout=subprocess.PIPE)
            if prev:
                prev.close()
            prev = p.stdout
            self.procs.append(p)
        self.inp = self.procs[0].stdin.fileno()
        self.out = prev.fileno()

    def run(self, stream):
        """One NUL-ended block in, its output up to the NUL back."""
        os.write(self.inp, stream + b"\0")
        data = b""
        while not data.endswith(b"\0"):
            chunk = os.read(self.out, 65536)
            if not chunk:
                raise RuntimeError("a stage of the bare pipeline ended")
            data += chunk
        return data[:-1]

    def close(self):
        for p in self.procs:
            p.kill()
        for p in self.procs:
            if p.stdin:
                p.stdin.close()
            if p.stdout:
                p.stdout.close()
            p.wait()


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(children.get(p, []))
    return out


def pss_kib(pid):
    """Proportional set size of a process and its descendants, in KiB, and
    the number of processes."""
    total, count = 0, 0
    for p in descendants(pid):
        try:
            with open("/proc/%d/smaps_rollup" % p) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        total += int(line.split()[1])
                        count += 1
                        break
        except OSError:
            pass
    return total, count


def thread_cpu_ns(pid):
    """CPU time of each thread of a process so far, in nanoseconds, by
    thread id."""
    times = {}
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                times[tid] = int(f.read().split()[0])
        except OSError:
            pass  # a thread that ended meanwhile
    return times


def cpu_ns_between(before, after):
    """CPU time that the threads used between two thread_cpu_ns readings
    (a thread that ended meanwhile is not counted)."""
    return sum(ns - before.get(tid, 0) for tid, ns in after.items())


def percentile(values, q):
    values = sorted(values)
    if not values:
        return float("nan")
    k = (len(values) - 1) * q
    lo = int(k)
    hi = min(lo + 1, len(values) - 1)
    return values[lo] + (values[hi] - values[lo]) * (k - lo)


def wait_until(predicate, limit, step=0.1):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step)
    return predicate()
