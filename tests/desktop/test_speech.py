#!/usr/bin/env python3
"""Reading aloud on an X desktop (through scripts/desktop-session.sh): the
program speaks through a private speech-dispatcher with its espeak-ng module,
which plays into a private PulseAudio daemon whose default sink is a null
sink; the sink's monitor is recorded with parec and measured with sox. The
voice and language come from the program's debug log (the tolkoran.speech
category), the actions through gdbus on a private session bus, Ctrl+Shift+R
with xdotool; a speech service that is not there gives one notice (message
boxes are logged to TOLKORAN_MESSAGE_LOG).

    test_speech.py path/to/tolkoran
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from desklib import (Program, SessionBus, check, poll, require_tools, run, run_cases,
                     stop_process, wait_for, xdotool)

BINARY = None
# Louder than this (of full scale) is sound; espeak-ng's speech peaks near 1.
SOUND = 0.05
# Quieter than this is silence.
SILENCE = 0.005


class Speech:
    """A private PulseAudio daemon (a null sink as default) and a private
    speech-dispatcher playing into it, for one case."""

    def __init__(self, config=None):
        self.dir = tempfile.mkdtemp(prefix="tolkoran-speech-")
        self.socket = os.path.join(self.dir, "speechd.sock")
        self.pulse = os.path.join(self.dir, "native")
        self.procs = []
        with open(os.path.join(self.dir, "default.pa"), "w") as f:
            f.write("load-module module-null-sink sink_name=tolkoran_test\n"
                    "set-default-sink tolkoran_test\n"
                    "load-module module-native-protocol-unix auth-anonymous=1 socket=%s\n"
                    % self.pulse)
        own = {"HOME": self.dir, "XDG_RUNTIME_DIR": self.dir, "XDG_CACHE_HOME": self.dir,
               "XDG_CONFIG_HOME": self.dir}
        self.env = dict(os.environ, PULSE_SERVER="unix:" + self.pulse, **own)
        self.procs.append(subprocess.Popen(
            ["pulseaudio", "-n", "-F", os.path.join(self.dir, "default.pa"), "--daemonize=no",
             "--exit-idle-time=-1", "--use-pid-file=no", "--disable-shm=yes"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_for(lambda: subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                        timeout=5).returncode == 0,
                 "the private PulseAudio daemon", timeout=15)
        self.log_dir = os.path.join(self.dir, "log")
        os.makedirs(self.log_dir)
        self.procs.append(subprocess.Popen(
            ["speech-dispatcher", "-s", "-t", "0", "-S", self.socket, "-P",
             os.path.join(self.dir, "speechd.pid"), "-L", self.log_dir, "-l", "5",
             "-C", config or "/etc/speech-dispatcher"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # Its output modules take a while to start on a busy machine.
        wait_for(lambda: "waiting for clients" in self.log("speech-dispatcher.log"),
                 "speech-dispatcher to take clients", timeout=30)

    def log(self, name):
        try:
            with open(os.path.join(self.log_dir, name), encoding="utf-8",
                      errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def program_env(self):
        """What the program needs to find this service, without autospawning
        another, and to log its reading."""
        return {"SPEECHD_ADDRESS": "unix_socket:" + self.socket,
                "PULSE_SERVER": "unix:" + self.pulse,
                "QT_LOGGING_RULES": "tolkoran.speech.debug=true"}

    def record(self, seconds):
        """Starts recording the null sink's monitor for `seconds`; returns
        the recorder, whose file is read by loudness()."""
        path = os.path.join(self.dir, "rec-%f.wav" % time.monotonic())
        proc = subprocess.Popen(["timeout", str(seconds), "parec", "-d",
                                 "tolkoran_test.monitor", "--file-format=wav", path],
                                env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        proc.path = path
        return proc

    def loudness(self, recorder):
        """The recording's maximum amplitude, 0..1."""
        recorder.wait(30)
        out = subprocess.run(["sox", recorder.path, "-n", "stat"], capture_output=True,
                             text=True, timeout=30).stderr
        found = re.search(r"Maximum amplitude:\s*([-0-9.]+)", out)
        check(found, "sox could not measure the recording: %s" % out.strip())
        return abs(float(found.group(1)))

    def stop(self):
        for proc in reversed(self.procs):
            stop_process(proc)
        shutil.rmtree(self.dir, ignore_errors=True)


def reading_line(p, language):
    """The debug log's line for a reading in `language`, once it is there."""
    def probe():
        for line in p.stderr_text().splitlines():
            if "tolkoran.speech: reading %s with the voice" % language in line:
                return line
        return None
    return wait_for(probe, "the program to read aloud in %s" % language, timeout=30)


def with_program(speech, func, env=None):
    bus = SessionBus()
    e = dict(speech.program_env() if speech else {}, DBUS_SESSION_BUS_ADDRESS=bus.address)
    e.update(env or {})
    try:
        with Program(BINARY, env=e) as p:
            p.wait_shown()
            func(p, bus)
    finally:
        bus.stop()


def voice_asked(speech, voice):
    """Waits for speech-dispatcher's log (level 5) to show the client asking
    for `voice` by name."""
    wait_for(lambda: "SET SELF SYNTHESIS_VOICE %s" % voice in speech.log("speech-dispatcher.log"),
             "speech-dispatcher to be asked for the voice %s" % voice)


def translation_read_in_target_language():
    speech = Speech()
    try:
        def case(p, bus):
            bus.action("read-translation")
            # The first reading makes Qt's speech engine, seconds on a busy
            # machine: the recording starts once the text is given to it.
            line = reading_line(p, "pt")
            recorder = speech.record(3)
            check("Portuguese (Portugal)" in line, "not Portugal's voice: %s" % line)
            voice_asked(speech, "Portuguese (Portugal)")
            check(speech.loudness(recorder) > SOUND, "the null sink heard nothing")
        with_program(speech, case)
    finally:
        speech.stop()


def input_read_in_source_language_and_stopped():
    speech = Speech()
    try:
        def case(p, bus):
            # The welcome text takes several seconds to say.
            bus.action("read-input")
            line = reading_line(p, "en")
            check("English (Great Britain)" in line, "not an English voice: %s" % line)
            voice_asked(speech, "English (Great Britain)")
            recorder = speech.record(2)
            check(speech.loudness(recorder) > SOUND, "the input was not heard")
            # Ctrl+Shift+R while reading stops it.
            xdotool("windowactivate", "--sync", p.main_window(), check_status=False)
            xdotool("key", "--window", p.main_window(), "ctrl+shift+r")
            wait_for(lambda: "tolkoran.speech: stopped" in p.stderr_text(),
                     "Ctrl+Shift+R to stop reading")
            time.sleep(0.5)  # what the sink already had plays out
            recorder = speech.record(2)
            check(speech.loudness(recorder) < SILENCE, "still speaking after the stop")
        with_program(speech, case)
    finally:
        speech.stop()


# Text from the clipboard chooses its language's pair; read-input then reads
# it with that language's voice. The translation fails (no service), which
# is beside the point.
CLIPBOARD_ROWS = [
    # (text, language, voice, what the voice is given)
    ("日本語の新聞を読む学生", "ja", "Japanese", "にほんごのしんぶんをよむがくせい"),
    ("我们今天去北京看朋友。", "zh", "Chinese (Mandarin, latin as English)",
     "我们今天去北京看朋友。"),
]


def clipboard_text_read_in_its_language():
    for text, language, voice, spoken in CLIPBOARD_ROWS:
        speech = Speech()
        try:
            def case(p, bus):
                proc = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                proc.stdin.write(text.encode())
                proc.stdin.close()
                wait_for(lambda: run("xclip", "-o", "-selection", "clipboard",
                                     check_status=False) == text, "xclip to own the clipboard")
                bus.action("translate-clipboard")
                bus.action("read-input")
                line = reading_line(p, language)
                recorder = speech.record(3)
                check(voice in line, "%s: not the voice %s: %s" % (language, voice, line))
                check(spoken in line, "%s: not given %s: %s" % (language, spoken, line))
                voice_asked(speech, voice)
                check(spoken in speech.log("speech-dispatcher.log"),
                      "%s: the service was not given %s" % (language, spoken))
                check(speech.loudness(recorder) > SOUND, "%s: nothing was heard" % language)
            with_program(speech, case)
        finally:
            speech.stop()


def missing_service_gives_one_notice():
    # A socket nobody listens on, and autospawning turned off in the
    # user's speech-dispatcher settings: no service at all.
    config = tempfile.mkdtemp(prefix="tolkoran-nospeech-")
    try:
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write("DisableAutoSpawn\n")

        def case(p, bus):
            bus.action("read-translation")
            wait_for(lambda: p.messages(), "the notice")
            time.sleep(1)  # a second notice would come now
            messages = p.messages()
            check(len(messages) == 1, "not one notice: %r" % messages)
            check("speech-dispatcher" in messages[0]
                  and "espeak" not in messages[0], "the notice names no package: %r" % messages)
            check("tolkoran.speech: reading" not in p.stderr_text(), "it read all the same")
            check(p.alive(), "the program ended")
        with_program(None, case, env={
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(config, "dead.sock"),
            "XDG_CONFIG_HOME": config, "QT_LOGGING_RULES": "tolkoran.speech.debug=true"})
    finally:
        shutil.rmtree(config, ignore_errors=True)


def no_voice_for_the_language_gives_one_notice():
    # A service whose one module is speech-dispatcher's dummy (no voice
    # but a placeholder "en"): as without speech-dispatcher-espeak-ng.
    config = tempfile.mkdtemp(prefix="tolkoran-dummyspeech-")
    try:
        shutil.copytree("/etc/speech-dispatcher/modules", os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n')
        speech = Speech(config=config)
        try:
            def case(p, bus):
                bus.action("read-translation")
                wait_for(lambda: p.messages(), "the notice", timeout=20)
                time.sleep(1)  # a second notice would come now
                messages = p.messages()
                check(len(messages) == 1, "not one notice: %r" % messages)
                check("speech-dispatcher-espeak-ng" in messages[0],
                      "the notice names another package: %r" % messages)
                check("tolkoran.speech: reading" not in p.stderr_text(), "it read all the same")
            with_program(speech, case)
        finally:
            speech.stop()
    finally:
        shutil.rmtree(config, ignore_errors=True)


def main():
    global BINARY
    require_tools("xdotool", "xclip", "dbus-daemon", "gdbus", "pulseaudio", "pactl", "parec",
                  "sox", "speech-dispatcher")
    if not os.path.exists("/usr/lib/speech-dispatcher-modules/sd_espeak-ng"):
        print("SKIP: speech-dispatcher-espeak-ng is not installed")
        return 1 if os.environ.get("CI") == "true" else 77
    BINARY = sys.argv[1]
    cases = [
        ("translation_read_in_target_language", translation_read_in_target_language),
        ("input_read_in_source_language_and_stopped", input_read_in_source_language_and_stopped),
        ("clipboard_text_read_in_its_language", clipboard_text_read_in_its_language),
        ("missing_service_gives_one_notice", missing_service_gives_one_notice),
        ("no_voice_for_the_language_gives_one_notice", no_voice_for_the_language_gives_one_notice),
    ]
    return run_cases(cases, only=sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
