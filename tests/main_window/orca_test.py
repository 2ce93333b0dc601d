#!/usr/bin/python3
"""Runs the program with Debian's screen reader, Orca, and checks what it
speaks: three pointer presses, keyboard moves and a Space press, Where Am I,
two Page Down steps, the replay of the last insertion, Alt+F, opening About,
and a press while About stays open.
Speech goes through speech-dispatcher to a module that appends each utterance
to a file; the home, the runtime folder and the sound device (ALSA's null
device) are private to the run, and everything started is stopped on every exit.

Usage (as the tests run it; -r keeps keys from repeating when a window opens
between a key's press and its release):
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96 -r" dbus-run-session -- orca_test.py PROGRAM
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TIMEOUT = 30
failures = []


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout.strip()


def start(command, env, log):
    """A process in a session of its own, so that stopping it stops what it started."""
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)


def stop(process):
    if process is None or process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=5)
            return
        except subprocess.TimeoutExpired:
            pass


class Speech:
    """What Orca has spoken so far, as one line of text with single spaces."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                return re.sub(r"\s+", " ", f.read()).strip()
        except FileNotFoundError:
            return ""

    def expect(self, what, phrases):
        """Waits until the phrases are spoken, in order, after what was heard before."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            text = self.text()
            at = self.heard
            found = True
            for phrase in phrases:
                at = text.find(phrase, at)
                if at < 0:
                    found = False
                    break
                at += len(phrase)
            if found:
                print(f"ok   {what}: {text[self.heard:at].strip()!r}")
                self.heard = at
                return True
            if time.monotonic() > deadline:
                failures.append(what)
                print(f"FAIL {what}: expected {phrases!r}, heard {text[self.heard:]!r}")
                self.heard = len(text)
                return False
            time.sleep(0.1)


def speech_dispatcher_config(home, speech_file):
    """A configuration whose only output module appends what it is given to speech_file."""
    config = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as f:
        f.write('AddModule "file" "sd_generic" "file-generic.conf"\n'
                'DefaultModule file\nDefaultLanguage "en"\nAudioOutputMethod "alsa"\n'
                f'LogLevel 3\nLogDir "{home}"\n')
    with open(os.path.join(config, "modules", "file-generic.conf"), "w") as f:
        f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\"$DATA\\" >> {speech_file}"\n'
                'AddVoice "en" "MALE1" "file"\nGenericLanguage "en" "en" "utf-8"\n')
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    return config


def wait_for_file(path):
    deadline = time.monotonic() + TIMEOUT
    while not os.path.exists(path):
        if time.monotonic() > deadline:
            sys.exit(f"FAIL timed out waiting for {path}")
        time.sleep(0.1)


def other_orcas():
    """Orca refuses to start while another of the same user runs, on any display."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


def main():
    program = sys.argv[1]
    deadline = time.monotonic() + TIMEOUT
    while other_orcas():
        if time.monotonic() > deadline:
            sys.exit(f"FAIL another Orca of this user runs (pids {' '.join(other_orcas())}), so this one cannot")
        time.sleep(0.5)
    root = tempfile.mkdtemp(prefix="orca-test-")
    home = os.path.join(root, "home")
    runtime = os.path.join(root, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    speech_file = os.path.join(root, "speech.txt")
    socket = os.path.join(root, "speechd.sock")
    config = speech_dispatcher_config(home, speech_file)
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
               SPEECHD_ADDRESS=f"unix_socket:{socket}")
    env.pop("QT_QPA_PLATFORM", None)
    app_env = dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    log = open(os.path.join(root, "log.txt"), "w")
    processes = []
    speech = Speech(speech_file)
    finished = False
    try:
        processes.append(start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env, log))
        processes.append(start(["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", socket,
                                "-P", os.path.join(root, "speechd.pid")], env, log))
        wait_for_file(socket)
        processes.append(start(["orca", "--debug-file", os.path.join(root, "orca.log")], env, log))
        if not speech.expect("Orca starts", ["Screen reader on."]):
            return 1

        processes.append(start([program], app_env, log))
        main_window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Triangulate$").split()[0]
        run("xdotool", "windowfocus", "--sync", main_window)
        speech.expect("the window opens on the drawing area", ["Triangulate frame", "Drawing area canvas"])

        # window positions inside the drawing area, below the menu bar
        for (x, y), counts in (((60, 110), "Points: 1, Triangles: 0"),
                               ((200, 90), "Points: 2, Triangles: 0"),
                               ((130, 250), "Points: 3, Triangles: 1")):
            run("xdotool", "mousemove", "--window", main_window, str(x), str(y), "click", "1")
            speech.expect(f"click at {x}, {y}", ["notification " + counts])

        # the keyboard position starts at the white area's centre, 445 by 325 pixels
        for key, spoken in (("Right", "notification 223, 162"),
                            ("shift+Down", "notification 223, 172"),
                            ("space", "notification Points: 4, Triangles: 2")):
            run("xdotool", "key", key)
            speech.expect(f"key {key}", [spoken])

        run("xdotool", "key", "KP_Enter")
        speech.expect("Where Am I", ["Drawing area", "Points: 4, Triangles: 2. Position 223, 172.",
                                     "Arrow keys move the position by a pixel"])

        for step, spoken in ((1, "notification Triangle 1 of 2: 190, 29; 120, 189; 223, 172."),
                             (2, "notification Triangle 2 of 2: 190, 29; 50, 49; 120, 189.")):
            run("xdotool", "key", "Next")
            speech.expect(f"Page Down {step}", [spoken])
        run("xdotool", "key", "Escape")

        # the last insertion replayed: point 4 lay right of the others, so the super-triangle moved
        for what, key, phrases in (
                ("replay step 1", "i", ["notification Replay of the last insertion, step 1 of 5",
                                        "Before point 4 at 223, 172: 7 triangles", "the super-triangle is new"]),
                ("replay step 2", "Next", ["notification The circles of", "of 7 triangles contain point 4"]),
                ("replay step 3", "Next", ["notification The hole has", "edges"]),
                ("replay step 4", "Next", ["notification", "new triangles"]),
                ("replay step 5", "Next", ["notification",
                                           "triangles with a super-triangle corner dropped; 2 triangles"])):
            run("xdotool", "key", key)
            speech.expect(what, phrases)
        run("xdotool", "key", "KP_Enter")
        # to its end, so that what follows is not cut short
        speech.expect("Where Am I in the replay", ["Replay of the last insertion, step 5 of 5", "Escape ends these"])
        run("xdotool", "key", "Escape")

        run("xdotool", "key", "alt+f")
        speech.expect("Alt+F", ["notification File.", "Exit."])
        run("xdotool", "key", "Escape")
        run("xdotool", "key", "Escape")
        speech.expect("the menu closed", ["Drawing area canvas"])

        run("xdotool", "key", "alt+a")
        run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^About Triangulation$")
        speech.expect("About opens", ["About Triangulation dialog",
                                      "notification Delaunay Triangulation. Version: Non-Constrained."])

        # back in the main window, with About still open, the keyboard adds a fifth point
        run("xdotool", "windowfocus", "--sync", main_window)
        for key, spoken in (("shift+Left", "notification 213, 172"),
                            ("space", "notification Points: 5, Triangles: 3")):
            run("xdotool", "key", key)
            speech.expect(f"key {key} with About open", [spoken])
        finished = True
    finally:
        for process in reversed(processes):
            stop(process)
        log.close()
        if failures or not finished:
            print(f"speech, debug output and logs of this run: {root}")
        else:
            shutil.rmtree(root, ignore_errors=True)

    print(f"{len(failures)} failed" if failures else "all spoken as a listener should hear it")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
