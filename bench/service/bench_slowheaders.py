#!/usr/bin/env python3
"""A normal client's latency beside 200 slow-header connections, side by
side in one run: rounds without them and with them alternate on one service.

In a round the normal client sends one sentence en|es on a new connection
each time (as after an idle close), --requests times. In a round "with", 200
connections (and, with --idle, that many idle ones besides) are held open,
each sending its header one byte at a time, 200 bytes a second in all, and
opened again when the service closes them. Prints median and maximum per
side and their ratios; the targets are a maximum of 1 s at most with them and
a median of 1.5 times the one without at most.

Usage: bench_slowheaders.py PATH-TO-tolkoran-service [--rounds N] [--requests N] [--idle N]
"""
import argparse
import os
import resource
import socket
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench  # noqa: E402

SLOW = 200
SENTENCE = "The committee will discuss the new proposal at the meeting next week."


class SlowCrowd:
    """Connections that send a header a byte at a time and never finish it."""

    def __init__(self, port, count, idle):
        self.port = port
        self.header = (b"POST /translate_t HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n" % port +
                       b"X-Slow: " + b"a" * 4000)
        self.slow = [self.open() for _ in range(count)]
        self.idle = [self.open() for _ in range(idle)]
        self.sent = [0] * count
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def open(self):
        s = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        s.setblocking(False)
        return s

    def run(self):
        # 200 bytes a second in all, in turn; a connection the service has
        # closed is opened again (bounded by the event).
        i = 0
        while not self.stop.is_set():
            k = i % len(self.slow)
            try:
                self.slow[k].send(self.header[self.sent[k] % len(self.header):][:1])
                self.sent[k] += 1
            except OSError:
                self.slow[k].close()
                try:
                    self.slow[k] = self.open()
                    self.sent[k] = 0
                except OSError:
                    pass
            i += 1
            time.sleep(1.0 / 200)

    def close(self):
        self.stop.set()
        self.thread.join()
        for s in self.slow + self.idle:
            s.close()


def round_latencies(port, count):
    data = svcbench.request_bytes(port, "en|es", SENTENCE, keep_alive=False)
    times = []
    for _ in range(count):
        client = svcbench.Client(port, timeout=30)
        start = time.perf_counter()
        try:
            status, _, _ = client.exchange(data)
        except OSError:
            status = 0
        elapsed = time.perf_counter() - start
        client.close()
        times.append(elapsed if status == 200 else float("inf"))
        time.sleep(0.02)
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("service")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--requests", type=int, default=40)
    parser.add_argument("--idle", type=int, default=0)
    args = parser.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

    proc, port = svcbench.start_service(args.service)
    try:
        round_latencies(port, 5)  # warm
        without, with_slow = [], []
        for _ in range(args.rounds):
            without += round_latencies(port, args.requests)
            crowd = SlowCrowd(port, SLOW, args.idle)
            time.sleep(0.5)
            with_slow += round_latencies(port, args.requests)
            crowd.close()
        failed = sum(1 for t in with_slow + without if t == float("inf"))
        med0, max0 = statistics.median(without), max(without)
        med1, max1 = statistics.median(with_slow), max(with_slow)
        print("normal client, one sentence en|es on a new connection, %d requests a side"
              % len(without))
        print("%-34s %10s %10s" % ("", "median ms", "max ms"))
        print("%-34s %10.2f %10.2f" % ("without slow-header connections", med0 * 1e3, max0 * 1e3))
        print("%-34s %10.2f %10.2f" % ("with %d slow-header%s" % (
            SLOW, " + %d idle" % args.idle if args.idle else ""), med1 * 1e3, max1 * 1e3))
        print("ratio with/without: median %.2f, max %.2f; failed requests: %d"
              % (med1 / med0, max1 / max0, failed))
        ok = max1 <= 1.0 and med1 <= 1.5 * med0 and failed == 0
        print("targets (max with <= 1 s, median with <= 1.5x without): %s"
              % ("met" if ok else "NOT met"))
        return 0 if ok else 1
    finally:
        proc.terminate()
        proc.wait()


if __name__ == "__main__":
    sys.exit(main())
