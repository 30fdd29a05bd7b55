#!/usr/bin/env python3
"""Read aloud to first sound: the time from asking the running program to
read its translation (the D-Bus action read-translation, sent with gdbus) to
the first sound on a null sink, side by side with speech-dispatcher's own
client (spd-say) saying the same text through the same service. Run it on
an X display (through scripts/desktop-session.sh).

A private PulseAudio daemon with a null sink as default and a private
speech-dispatcher (espeak-ng) playing into it; the sink's monitor is read
raw by parec at 16 kHz mono. The recorder is started first and its first
bytes awaited; the moment of the request is then taken, and the first
sample above 1/20 of full scale dates the sound by its position in the
stream (bytes / rate after the request's moment, counted from the bytes
already received then). Rounds alternate program and spd-say; the program's
first reading (which makes Qt's speech engine and connects to the service)
is reported apart from the later ones. The program is then started again:
texts were read aloud before, so it makes the engine after the start, and
the first reading of that start is reported too.

    bench_speech.py path/to/tolkoran [--rounds N]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

RATE = 16000
THRESHOLD = 32768 // 20
TARGET_MS = 300
# The engine is made 3 s after a start and takes some seconds more.
WARM_SECONDS = 12
APP_ID = "io.github.tolkoran.Tolkoran"
APP_PATH = "/io/github/tolkoran/Tolkoran"


def wait(probe, what, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if probe():
            return
        time.sleep(0.05)
    sys.exit("timed out waiting for %s" % what)


class Recorder:
    """Reads the monitor continuously; remembers the bytes' arrival."""

    def __init__(self, env):
        self.proc = subprocess.Popen(["parec", "-d", "bench.monitor", "--raw", "--format=s16le",
                                      "--rate=%d" % RATE, "--channels=1", "--latency-msec=5"],
                                     env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.data = bytearray()
        self.lock = threading.Lock()
        threading.Thread(target=self._read, daemon=True).start()
        wait(lambda: len(self.data) > 0, "the recorder's first bytes")

    def _read(self):
        while True:
            chunk = self.proc.stdout.read1(4096)
            if not chunk:
                return
            with self.lock:
                self.data += chunk

    def mark(self):
        with self.lock:
            return len(self.data) // 2

    def first_sound_after(self, start, timeout=10):
        """Milliseconds from sample `start` to the first loud sample, or None."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self.lock:
                samples = memoryview(bytes(self.data[start * 2:])).cast("h")
            for i, s in enumerate(samples):
                if abs(s) > THRESHOLD:
                    return i * 1000.0 / RATE
            time.sleep(0.05)
        return None

    def quiet(self, ms=300, timeout=30):
        """Waits until the last `ms` of the stream are silent."""
        n = RATE * ms // 1000
        def probe():
            with self.lock:
                if len(self.data) < n * 2:
                    return False
                tail = memoryview(bytes(self.data[-n * 2:])).cast("h")
            return all(abs(s) <= THRESHOLD for s in tail)
        wait(probe, "silence", timeout)

    def stop(self):
        self.proc.terminate()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolkoran")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    tmp = tempfile.mkdtemp(prefix="bench-speech-")
    procs = []
    try:
        with open(os.path.join(tmp, "default.pa"), "w") as f:
            f.write("load-module module-null-sink sink_name=bench\nset-default-sink bench\n"
                    "load-module module-native-protocol-unix auth-anonymous=1 socket=%s/native\n"
                    % tmp)
        env = dict(os.environ, HOME=tmp, XDG_RUNTIME_DIR=tmp, XDG_CACHE_HOME=tmp,
                   XDG_CONFIG_HOME=tmp, PULSE_SERVER="unix:%s/native" % tmp)
        procs.append(subprocess.Popen(["pulseaudio", "-n", "-F", tmp + "/default.pa",
                                       "--daemonize=no", "--exit-idle-time=-1",
                                       "--use-pid-file=no"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait(lambda: subprocess.run(["pactl", "info"], env=env,
                                    capture_output=True).returncode == 0, "PulseAudio")
        os.makedirs(tmp + "/log")
        procs.append(subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-S",
                                       tmp + "/speechd.sock", "-P", tmp + "/speechd.pid",
                                       "-L", tmp + "/log"], env=env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait(lambda: os.path.exists(tmp + "/speechd.sock") and subprocess.run(
            ["spd-say", "-w", "-o", "dummy", "."], capture_output=True,
            env=dict(env, SPEECHD_ADDRESS="unix_socket:" + tmp + "/speechd.sock")).returncode == 0,
            "speech-dispatcher")
        speech_env = dict(env, SPEECHD_ADDRESS="unix_socket:" + tmp + "/speechd.sock")
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=1"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
        procs.append(bus)
        address = bus.stdout.readline().decode().strip()
        program_env = dict(speech_env, DBUS_SESSION_BUS_ADDRESS=address,
                           TOLKORAN_SERVICE_HOST="127.0.0.1:9", QT_QPA_PLATFORM="xcb")
        gdbus = ["gdbus", "call", "--session", "--dest", APP_ID, "--object-path", APP_PATH,
                 "--method", "org.freedesktop.Application.ActivateAction"]

        def start_program():
            proc = subprocess.Popen([args.tolkoran], env=program_env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            procs.append(proc)
            wait(lambda: subprocess.run(gdbus + ["show", "[]", "{}"], env=program_env,
                                        capture_output=True).returncode == 0, "the program")
            return proc

        # The program's welcome translation, said by spd-say the same way.
        text = "O Tolkoran foi feito com o Qt"
        recorder = Recorder(env)

        def first_sound(who):
            recorder.quiet()
            start = recorder.mark()
            if who == "program":
                call = subprocess.Popen(gdbus + ["read-translation", "[]", "{}"],
                                        env=program_env, stdout=subprocess.DEVNULL)
            else:
                call = subprocess.Popen(["spd-say", "-l", "pt", text], env=speech_env)
            ms = recorder.first_sound_after(start)
            call.wait()
            if ms is None:
                sys.exit("no sound from %s" % who)
            # Every client's speech cancelled before the next.
            subprocess.run(["spd-say", "-C"], env=speech_env, capture_output=True)
            return ms

        # A first start: nothing was ever read aloud, so the engine is made
        # at the first reading.
        proc = start_program()
        program, spd = [], []
        for _ in range(args.rounds + 1):
            program.append(first_sound("program"))
            spd.append(first_sound("spd-say"))
        first = program.pop(0)
        spd.pop(0)
        # A later start: the engine is made a little after it, in the
        # background; the first reading comes once that is done.
        proc.terminate()
        proc.wait(10)
        start_program()
        time.sleep(WARM_SECONDS)
        later_start = first_sound("program")
        recorder.stop()
        print("read aloud to first sound, ms (median of %d; first readings apart):" % args.rounds)
        print("  program, first reading ever            %7.0f" % first)
        print("  program, first reading of a later start %6.0f   (target <= %d)" %
              (later_start, TARGET_MS))
        print("  program, later readings                %7.0f   (target <= %d)" %
              (statistics.median(program), TARGET_MS))
        print("  spd-say, same service                  %7.0f" % statistics.median(spd))
        print("  includes gdbus's own start; rounds:", ["%.0f" % x for x in program])
        return 0 if later_start <= TARGET_MS and statistics.median(program) <= TARGET_MS else 1
    finally:
        for proc in reversed(procs):
            proc.terminate()
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
