#!/usr/bin/env python3
"""Side-by-side benchmark of tolkoran-service and Apertium APy.

Starts both servers on free loopback ports, warms them, and measures in one
run: single-sentence latency (direct and pivot pair), throughput with two
concurrent clients, the service's overhead over a bare warm pipeline, the
time from service start to the first answered default-pair request, and
whether both servers give the same translations.

Usage: bench_service.py PATH-TO-tolkoran-service [--apy PATH] [--modes DIR]
"""
import argparse
import html
import http.client
import json
import os
import random
import re
import shlex
import socket
import statistics
import subprocess
import sys
import threading
import time
import urllib.parse

# free_port, shared with the tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "tests", "support"))
from loopback import free_port  # noqa: E402

SENTENCE = "The committee will discuss the new proposal at the meeting next week."
LATENCY_ROUNDS = 60
PARAGRAPHS = 300

# Paragraph material: plain sentences combined deterministically.
MATERIAL = [
    "The city council approved the budget for the next year.",
    "Many people travel to the coast during the summer holidays.",
    "The old bridge was closed because of the heavy rain.",
    "Our teacher explained the history of the region in detail.",
    "She bought fresh bread and cheese at the market this morning.",
    "The company plans to open two new offices in the north.",
    "Children played in the park while their parents talked.",
    "The museum shows paintings from several centuries.",
    "He reads the newspaper every day before work.",
    "The government announced new measures to protect the forests.",
    "We visited the castle and walked along the river.",
    "The doctor recommended more exercise and less sugar.",
    "Scientists discovered a new species of bird in the mountains.",
    "The train arrived late because of a problem with the signals.",
    "My brother works in a small restaurant near the station.",
    "The library will be closed on Monday for repairs.",
]


def make_paragraphs():
    rng = random.Random(7)
    return [" ".join(rng.sample(MATERIAL, rng.randint(3, 6))) for _ in range(PARAGRAPHS)]


class ServiceClient:
    def __init__(self, port):
        self.conn = http.client.HTTPConnection("127.0.0.1", port, timeout=120)

    def translate(self, pair, text):
        # The program's request: raw "|", escaped text ending in CR LF.
        body = "langpair=" + pair + "&text=" + urllib.parse.quote(text + "\r\n", safe="")
        self.conn.request("POST", "/translate_t", body=body.encode(),
                          headers={"Content-Type": "application/x-www-form-urlencoded"})
        resp = self.conn.getresponse()
        page = resp.read().decode()
        if resp.status != 200:
            raise RuntimeError("service answered %d: %s" % (resp.status, page))
        box = page.split("<div id=result_box dir=ltr>", 1)[1].split("</div>", 1)[0]
        box = box.replace("<br>", "\r\n")
        return html.unescape(box).rstrip("\r\n")


class ApyClient:
    def __init__(self, port):
        self.conn = http.client.HTTPConnection("127.0.0.1", port, timeout=120)

    def translate(self, pair, text):
        src, dst = pair
        params = {"q": text, "markUnknown": "no", "format": "txt"}
        if src == "eng" and dst == "por":
            path, params["langpairs"] = "/translateChain", "eng|por"
        else:
            path, params["langpair"] = "/translate", src + "|" + dst
        self.conn.request("POST", path, body=urllib.parse.urlencode(params).encode(),
                          headers={"Content-Type": "application/x-www-form-urlencoded"})
        resp = self.conn.getresponse()
        data = json.loads(resp.read().decode())
        if data.get("responseStatus") != 200:
            raise RuntimeError("APy answered: %s" % data)
        return data["responseData"]["translatedText"].rstrip("\r\n")


class BarePipeline:
    """The eng-spa stages started straight from the mode file, nothing else."""

    def __init__(self, mode_file):
        text = open(mode_file).read().strip()
        self.procs = []
        prev = subprocess.PIPE
        stages = text.split("|")
        for i, stage in enumerate(stages):
            words = [w for w in shlex.split(stage.replace("$1", "-g").replace("$2", ""))]
            words.insert(1, "-z")
            p = subprocess.Popen(words, stdin=prev if i else subprocess.PIPE,
                                 stdout=subprocess.PIPE)
            if i:
                self.procs[-1].stdout.close()
            prev = p.stdout
            self.procs.append(p)
        self.inp = self.procs[0].stdin
        self.out = self.procs[-1].stdout
        self.run("")

    def run(self, stream):
        self.inp.write(stream.encode() + b"\0")
        self.inp.flush()
        data = b""
        while not data.endswith(b"\0"):
            data += os.read(self.out.fileno(), 65536)
        return data

    def close(self):
        self.inp.close()
        for p in self.procs:
            p.kill()
            p.wait()


def wait_port(port, deadline=60):
    end = time.time() + deadline
    while time.time() < end:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("nothing listens on port %d" % port)


def median_ms(fn, rounds):
    times = []
    for _ in range(rounds):
        t = time.perf_counter()
        fn()
        times.append((time.perf_counter() - t) * 1000)
    return statistics.median(times)


def throughput(make_client, pair, paragraphs):
    results = [None] * len(paragraphs)
    words = sum(len(p.split()) for p in paragraphs)

    def worker(k):
        client = make_client()
        for i in range(k, len(paragraphs), 2):
            results[i] = client.translate(pair, paragraphs[i])

    threads = [threading.Thread(target=worker, args=(k,)) for k in range(2)]
    t = time.perf_counter()
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    return words / (time.perf_counter() - t), results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("service")
    ap.add_argument("--apy", default="/usr/bin/apertium-apy")
    ap.add_argument("--modes", default="/usr/share/apertium/modes")
    args = ap.parse_args()

    svc_port, apy_port = free_port(), free_port()
    started = time.perf_counter()
    svc = subprocess.Popen([args.service, "--port", str(svc_port), "--modes", args.modes],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    svc.stdout.readline()
    first = ServiceClient(svc_port).translate("en|pt", "Hello world")
    first_answer_ms = (time.perf_counter() - started) * 1000

    apy = subprocess.Popen([args.apy, "-p", str(apy_port), args.modes],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    bare = None
    try:
        wait_port(apy_port)
        s, a = ServiceClient(svc_port), ApyClient(apy_port)
        # Warm both: every pipeline used below runs once before timing.
        for _ in range(3):
            s.translate("en|es", SENTENCE), s.translate("en|pt", SENTENCE)
            a.translate(("eng", "spa"), SENTENCE), a.translate(("eng", "por"), SENTENCE)
        for k in range(2):
            threading.Thread(target=lambda: ServiceClient(svc_port).translate(
                "en|es", SENTENCE)).start()

        rows = []
        s_es = median_ms(lambda: s.translate("en|es", SENTENCE), LATENCY_ROUNDS)
        a_es = median_ms(lambda: a.translate(("eng", "spa"), SENTENCE), LATENCY_ROUNDS)
        rows.append(("Median latency, one sentence eng→spa (ms)", s_es, a_es, s_es / a_es))
        s_pt = median_ms(lambda: s.translate("en|pt", SENTENCE), LATENCY_ROUNDS)
        a_pt = median_ms(lambda: a.translate(("eng", "por"), SENTENCE), LATENCY_ROUNDS)
        rows.append(("Median latency, pivot eng→por (ms; APy /translateChain)", s_pt, a_pt,
                     s_pt / a_pt))

        paragraphs = make_paragraphs()
        s_wps, s_out = throughput(lambda: ServiceClient(svc_port), "en|es", paragraphs)
        a_wps, a_out = throughput(lambda: ApyClient(apy_port), ("eng", "spa"), paragraphs)
        rows.append(("Throughput eng→spa, 2 clients, %d paragraphs (words/s)" % len(paragraphs),
                     s_wps, a_wps, s_wps / a_wps))

        bare = BarePipeline(os.path.join(args.modes, "eng-spa.mode"))
        stream = SENTENCE + ".[][\n]"
        b_ms = median_ms(lambda: bare.run(stream), LATENCY_ROUNDS)
        t = time.perf_counter()
        for p in paragraphs:
            bare.run(p + ".[][\n]")
        b_wps = sum(len(p.split()) for p in paragraphs) / (time.perf_counter() - t)
        s_again = median_ms(lambda: s.translate("en|es", SENTENCE), LATENCY_ROUNDS)

        # APy's markUnknown=no removes only "*"; its "#" generation marks stay.
        def unmarked(t):
            return re.sub(r"(^|(?<=\W))#(?=\w)", "", t).strip()
        same_raw = sum(1 for x, y in zip(s_out, a_out) if x.strip() == y.strip())
        same = sum(1 for x, y in zip(s_out, a_out) if unmarked(x) == unmarked(y))
        differ = [(p, x, y) for p, x, y in zip(paragraphs, s_out, a_out)
                  if unmarked(x) != unmarked(y)]
        pivot_s = s.translate("en|pt", paragraphs[0])
        pivot_a = a.translate(("eng", "por"), paragraphs[0])

        print("%-62s %12s %12s %8s" % ("", "service", "APy", "ratio"))
        for name, sv, av, r in rows:
            print("%-62s %12.2f %12.2f %8.3f" % (name, sv, av, r))
        print("Bare warm eng-spa pipeline, one sentence (ms): %.2f" % b_ms)
        print("Service over bare pipeline, median (ms): %.2f" % (s_again - b_ms))
        print("Bare warm eng-spa pipeline, 1 client, same paragraphs (words/s): %.0f" % b_wps)
        print("Service start to first answered en|pt request (ms): %.0f  (%r)"
              % (first_answer_ms, first))
        print("Same translation as APy (eng→spa, format=txt, markUnknown=no): %d of %d "
              "paragraphs (%d byte for byte; the rest differ only by APy's leftover '#' marks)"
              % (same, len(paragraphs), same_raw))
        for p, x, y in differ[:3]:
            print("  differs:\n    source:  %s\n    service: %s\n    APy:     %s" % (p, x, y))
        print("Pivot eng→por, first paragraph, same as APy: %s" % (pivot_s.strip() == pivot_a.strip()))
        if pivot_s.strip() != pivot_a.strip():
            print("    service: %s\n    APy:     %s" % (pivot_s, pivot_a))
    finally:
        if bare:
            bare.close()
        svc.terminate()
        apy.terminate()
        svc.wait()
        apy.wait()


if __name__ == "__main__":
    sys.exit(main())
