#!/usr/bin/env python3
"""The service's pipelines against bare Apertium pipelines, side by side in one
run: the service's own time for one sentence, start to the first answer of
the default pair, the latency spread of nine clients at once, and memory
before and after the pipelines of unused directions are stopped.

Usage: bench_pipelines.py PATH-TO-tolkoran-service [--modes DIR] [--quick]
"""
import argparse
import os
import statistics
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench as sb  # noqa: E402

SENTENCE = sb.SENTENCES["en"][0]
# What the service sends the engine for SENTENCE followed by CR LF.
SENTENCE_STREAM = (SENTENCE + ".[][\n]").encode()


def overhead(service, modes, rounds):
    """Medians of one sentence eng→spa through a warm service and through a
    bare warm pipeline, in alternating blocks."""
    proc, port = sb.start_service(service, "--modes", modes)
    bare = sb.Bare("eng-spa", modes)
    try:
        client = sb.Client(port)
        data = sb.request_bytes(port, "en|es", SENTENCE)
        for _ in range(20):
            status, _, _ = client.exchange(data)
            assert status == 200, status
            bare.run(SENTENCE_STREAM)
        s_times, b_times = [], []
        for _ in range(rounds):
            for _ in range(20):
                t = time.perf_counter()
                client.exchange(data)
                s_times.append((time.perf_counter() - t) * 1000)
            for _ in range(20):
                t = time.perf_counter()
                bare.run(SENTENCE_STREAM)
                b_times.append((time.perf_counter() - t) * 1000)
        return statistics.median(s_times), statistics.median(b_times)
    finally:
        bare.close()
        proc.terminate()
        proc.wait()


def bare_start(modes):
    """Start eng-spa and spa-por at once and send "Hello world" through both."""
    t = time.perf_counter()
    first, second = sb.Bare("eng-spa", modes), sb.Bare("es-pt", modes)
    try:
        out = second.run(first.run(b"Hello world.[][\n]"))
        return (time.perf_counter() - t) * 1000, out.decode()
    finally:
        first.close()
        second.close()


def service_start(service, modes):
    t = time.perf_counter()
    proc, port = sb.start_service(service, "--modes", modes)
    try:
        status, text = sb.Client(port).translate("en|pt", "Hello world")
        assert status == 200, status
        return (time.perf_counter() - t) * 1000, text
    finally:
        proc.terminate()
        proc.wait()


def nine_clients(service, modes, requests, warmups):
    """Nine clients at once, one pair each; latencies after warm-ups."""
    pairs = sb.OFFLINE_PAIRS + ["es|pt"]
    proc, port = sb.start_service(service, "--modes", modes)
    barrier = threading.Barrier(len(pairs))
    times = {pair: [] for pair in pairs}
    errors = []

    def client(pair):
        try:
            c = sb.Client(port)
            sentences = sb.SENTENCES[pair.split("|")[0]]
            data = [sb.request_bytes(port, pair, s) for s in sentences]
            for i in range(warmups):
                status, _, _ = c.exchange(data[i % len(data)])
                assert status == 200, (pair, status)
            barrier.wait()
            for i in range(requests):
                t = time.perf_counter()
                status, _, _ = c.exchange(data[i % len(data)])
                times[pair].append((time.perf_counter() - t) * 1000)
                assert status == 200, (pair, status)
        except Exception as e:  # reported below
            errors.append(e)
            barrier.abort()

    try:
        threads = [threading.Thread(target=client, args=(p,)) for p in pairs]
        for th in threads:
            th.start()
        for th in threads:
            th.join()
        if errors:
            raise RuntimeError(errors[0])
        pss = sb.pss_kib(proc.pid)
        return times, pss
    finally:
        proc.terminate()
        proc.wait()


def memory(service, modes, idle_s):
    """PSS right after start, after each offline pair once, and after the
    idle limit has passed."""
    proc, port = sb.start_service(service, "--modes", modes, "--pipeline-idle-s", str(idle_s))
    try:
        c = sb.Client(port)
        assert c.translate("en|pt", "Hello world")[0] == 200
        time.sleep(1)
        at_start = sb.pss_kib(proc.pid)
        for pair in sb.OFFLINE_PAIRS:
            assert c.translate(pair, sb.SENTENCES[pair.split("|")[0]][0])[0] == 200
        time.sleep(1)
        all_pairs = sb.pss_kib(proc.pid)
        # The idle check runs once a second; the stops run in the background.
        time.sleep(idle_s + 3)
        after_idle = sb.pss_kib(proc.pid)
        return at_start, all_pairs, after_idle
    finally:
        proc.terminate()
        proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("service")
    ap.add_argument("--modes", default=sb.MODES)
    ap.add_argument("--quick", action="store_true", help="fewer rounds")
    args = ap.parse_args()
    print("load average at start: %.2f %.2f %.2f" % os.getloadavg())

    # Start to first answer: one untimed round each fills the page cache.
    bare_start(args.modes)
    service_start(args.service, args.modes)
    b_starts, s_starts = [], []
    for _ in range(2 if args.quick else 5):
        s_starts.append(service_start(args.service, args.modes)[0])
        b_starts.append(bare_start(args.modes)[0])
    b_start, s_start = statistics.median(b_starts), statistics.median(s_starts)

    s_ms, b_ms = overhead(args.service, args.modes, 5 if args.quick else 15)

    times, pss_nine = nine_clients(args.service, args.modes, 50 if args.quick else 150, 3)

    at_start, all_pairs, after_idle = memory(args.service, args.modes, 5)

    print("load average at end: %.2f %.2f %.2f" % os.getloadavg())
    print()
    print("Start to first en|pt answer (median of %d, ms): service %.0f, bare eng-spa + "
          "spa-por pipelines %.0f, ratio %.2f (target <= 1.2)"
          % (len(s_starts), s_start, b_start, s_start / b_start))
    print("One sentence eng→spa, warm (median, ms): service %.3f, bare pipeline %.3f, "
          "service's own time %.3f (target <= 0.3)" % (s_ms, b_ms, s_ms - b_ms))
    print()
    print("Nine clients at once, one pair each, %d requests each after 3 warm-ups (ms):"
          % len(next(iter(times.values()))))
    print("  %-7s %8s %8s %8s %10s %10s" % ("pair", "median", "p99", "max", "p99/med", "max/med"))
    everything = []
    worst_p99, worst_max = 0, 0
    for pair, values in times.items():
        med, p99, top = statistics.median(values), sb.percentile(values, 0.99), max(values)
        worst_p99, worst_max = max(worst_p99, p99 / med), max(worst_max, top / med)
        everything += values
        print("  %-7s %8.2f %8.2f %8.2f %10.2f %10.2f" % (pair, med, p99, top, p99 / med,
                                                           top / med))
    med = statistics.median(everything)
    print("  %-7s %8.2f %8.2f %8.2f %10.2f %10.2f" % (
        "all", med, sb.percentile(everything, 0.99), max(everything),
        sb.percentile(everything, 0.99) / med, max(everything) / med))
    print("  worst pair: p99/median %.2f (target <= 3), max/median %.2f (target <= 5)"
          % (worst_p99, worst_max))
    print("  after the run: %d processes, PSS %.0f MiB" % (pss_nine[1], pss_nine[0] / 1024))
    print()
    print("Memory, service and its pipelines (PSS, MiB; processes):")
    print("  right after start (default pair warm): %7.1f  %3d" % (at_start[0] / 1024, at_start[1]))
    print("  after each offline pair once:          %7.1f  %3d" % (all_pairs[0] / 1024,
                                                                  all_pairs[1]))
    print("  5 s idle limit passed:                 %7.1f  %3d  ratio to start %.2f "
          "(target <= 1.2)" % (after_idle[0] / 1024, after_idle[1], after_idle[0] / at_start[0]))


if __name__ == "__main__":
    sys.exit(main())
