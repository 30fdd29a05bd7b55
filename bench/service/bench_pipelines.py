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
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import svcbench as sb  # noqa: E402

SENTENCE = sb.SENTENCES["en"][0]


def engine_stream(text):
    """What the service sends the engine for `text` followed by CR LF."""
    return (text + ".[][\n]").encode()


SENTENCE_STREAM = engine_stream(SENTENCE)
# The nine clients' pairs: the eight offline pairs and es|pt.
NINE_PAIRS = sb.OFFLINE_PAIRS + ["es|pt"]


def overhead(service, modes, rounds):
    """Medians of one sentence eng→spa through a warm service and through a
    bare warm pipeline, in alternating blocks, and the service's CPU time
    per request (microseconds, all its threads)."""
    proc, port = sb.start_service(service, "--modes", modes)
    bare = sb.Bare("eng-spa", modes)
    try:
        client = sb.Client(port)
        data = sb.request_bytes(port, "en|es", SENTENCE)
        for _ in range(20):
            status, _, _ = client.exchange(data)
            assert status == 200, status
            bare.run(SENTENCE_STREAM)
        # The service loads OpenCC's dictionaries on a thread of its own
        # after its start; that load is not a request's CPU time.
        time.sleep(2)
        s_times, b_times = [], []
        cpu_ns = 0
        for _ in range(rounds):
            before = sb.thread_cpu_ns(proc.pid)
            for _ in range(20):
                t = time.perf_counter()
                client.exchange(data)
                s_times.append((time.perf_counter() - t) * 1000)
            cpu_ns += sb.cpu_ns_between(before, sb.thread_cpu_ns(proc.pid))
            for _ in range(20):
                t = time.perf_counter()
                bare.run(SENTENCE_STREAM)
                b_times.append((time.perf_counter() - t) * 1000)
        return (statistics.median(s_times), statistics.median(b_times),
                cpu_ns / len(s_times) / 1000)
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


def run_clients(pairs, open_client, requests, warmups):
    """One thread per pair, all at once: each opens its client (a callable
    sending its i-th request and returning once the answer is in, and a
    close), warms up, waits for the others, then times its requests."""
    barrier = threading.Barrier(len(pairs))
    times = {pair: [] for pair in pairs}
    errors = []

    def client(pair):
        close = None
        try:
            send, close = open_client(pair)
            for i in range(warmups):
                send(i)
            barrier.wait()
            for i in range(requests):
                t = time.perf_counter()
                send(i)
                times[pair].append((time.perf_counter() - t) * 1000)
        except Exception as e:  # reported below
            errors.append(e)
            barrier.abort()
        finally:
            if close:
                close()

    threads = [threading.Thread(target=client, args=(p,)) for p in pairs]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    if errors:
        raise RuntimeError(errors[0])
    return times


def nine_clients(service, modes, requests, warmups):
    """Nine clients at once, one pair each, through the service; latencies
    after warm-ups, and the service's memory after the run."""
    proc, port = sb.start_service(service, "--modes", modes)

    def open_client(pair):
        c = sb.Client(port)
        data = [sb.request_bytes(port, pair, s) for s in sb.SENTENCES[pair.split("|")[0]]]

        def send(i):
            status, _, _ = c.exchange(data[i % len(data)])
            assert status == 200, (pair, status)
        return send, c.close

    try:
        times = run_clients(NINE_PAIRS, open_client, requests, warmups)
        return times, sb.pss_kib(proc.pid)
    finally:
        proc.terminate()
        proc.wait()


def bare_nine_clients(modes, requests, warmups):
    """The same nine clients, each sending the same sentences straight into
    bare warm pipelines of its pair's modes (a pivot pair's text going
    through both), one chain per client: the tail that the pipelines
    themselves show under this load."""
    def open_client(pair):
        chain = [sb.Bare(mode, modes) for mode in sb.route(pair, modes)]
        streams = [engine_stream(s) for s in sb.SENTENCES[pair.split("|")[0]]]

        def send(i):
            out = streams[i % len(streams)]
            for bare in chain:
                out = bare.run(out)

        def close():
            for bare in chain:
                bare.close()
        return send, close

    return run_clients(NINE_PAIRS, open_client, requests, warmups)


def tail_table(title, times):
    """Prints a latency table per pair; returns the worst pair's
    p99/median and max/median."""
    print(title)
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
    return worst_p99, worst_max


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
    ap.add_argument("--tail-rounds", type=int, default=2,
                    help="rounds of the nine clients, service and bare pipelines in turn")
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

    s_ms, b_ms, s_cpu = overhead(args.service, args.modes, 5 if args.quick else 15)
    # The same with a stand-in engine that answers at once (one sed stage
    # copying each block): the service's own cost without the machine's
    # state after a dozen Apertium processes have run on it.
    with tempfile.TemporaryDirectory() as stand_in:
        with open(os.path.join(stand_in, "eng-spa.mode"), "w") as f:
            f.write("sed -u ''\n")
        s_ms0, b_ms0, s_cpu0 = overhead(args.service, stand_in, 5 if args.quick else 15)

    # The nine clients through the service and through bare pipelines, in
    # alternating rounds: the load on the machine's host drifts over minutes.
    n_requests = 50 if args.quick else 150
    s_tails, b_tails = [], []
    for _ in range(args.tail_rounds):
        s_tails.append(nine_clients(args.service, args.modes, n_requests, 3))
        b_tails.append(bare_nine_clients(args.modes, n_requests, 3))

    at_start, all_pairs, after_idle = memory(args.service, args.modes, 5)

    print("load average at end: %.2f %.2f %.2f" % os.getloadavg())
    print()
    print("Start to first en|pt answer (median of %d, ms): service %.0f, bare eng-spa + "
          "spa-por pipelines %.0f, ratio %.2f (target <= 1.2)"
          % (len(s_starts), s_start, b_start, s_start / b_start))
    print("One sentence eng→spa, warm (median, ms): service %.3f, bare pipeline %.3f, "
          "service's own time %.3f (target <= 0.3); the service's CPU %.0f us a request"
          % (s_ms, b_ms, s_ms - b_ms, s_cpu))
    print("Same, stand-in engine (one sed stage): service %.3f, bare stage %.3f, "
          "service's own time %.3f; the service's CPU %.0f us a request"
          % (s_ms0, b_ms0, s_ms0 - b_ms0, s_cpu0))
    print()
    for k, ((times, pss_nine), bare_times) in enumerate(zip(s_tails, b_tails), 1):
        print("Nine clients at once, one pair each, %d requests each after 3 warm-ups, "
              "round %d of %d (ms)" % (n_requests, k, args.tail_rounds))
        s_p99, s_max = tail_table("through the service:", times)
        b_p99, b_max = tail_table("through bare pipelines, one chain per client:", bare_times)
        print("  worst pair, service: p99/median %.2f (target <= 3), max/median %.2f "
              "(target <= 5)" % (s_p99, s_max))
        print("  worst pair, bare pipelines: p99/median %.2f, max/median %.2f" % (b_p99, b_max))
        print("  service after the run: %d processes, PSS %.0f MiB"
              % (pss_nine[1], pss_nine[0] / 1024))
        print()
    print("Memory, service and its pipelines (PSS, MiB; processes):")
    print("  right after start (default pair warm): %7.1f  %3d" % (at_start[0] / 1024, at_start[1]))
    print("  after each offline pair once:          %7.1f  %3d" % (all_pairs[0] / 1024,
                                                                  all_pairs[1]))
    print("  5 s idle limit passed:                 %7.1f  %3d  ratio to start %.2f "
          "(target <= 1.2)" % (after_idle[0] / 1024, after_idle[1], after_idle[0] / at_start[0]))


if __name__ == "__main__":
    sys.exit(main())
