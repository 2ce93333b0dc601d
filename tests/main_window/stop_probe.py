#!/usr/bin/python3
"""What a stop right after a message does to it on its way to the synthesiser,
as Orca's interrupt does when it hears of a mouse press only after the program
has announced what the press did. A private speech-dispatcher speaks through
either the Orca test's stand-in synthesiser (standin) or speech-dispatcher's
generic module running a shell that notes the words, as the test did before
(generic); a client sends a message, cancels it after a delay, and counts the
messages whose words reached the synthesiser's speech file.

Usage: stop_probe.py standin|generic [TRIALS]   (100 trials a delay unless told)
Not one of the tests: it measures, and prints a line a delay.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import speechd

import orca_test

DELAYS_MS = (0, 1, 2, 3, 5, 10)

# as the Orca test noted the words before it had a module of its own: the
# generic module runs a shell for each part of a message, which runs this
# script, which reads its pace and notes the words
GENERIC = """AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
DefaultLanguage "en"
AudioOutputMethod "alsa"
"""
SHELL_STANDIN = """#!/bin/sh
pace=$(cat "$2")
printf '%s\\n' "$3" >> "$1"
"""


def generic_config(home, speech_file, pace_file):
    config = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as f:
        f.write(GENERIC)
    standin = os.path.join(home, "standin.sh")
    with open(standin, "w") as f:
        f.write(SHELL_STANDIN)
    os.chmod(standin, 0o755)
    with open(pace_file, "w") as f:
        f.write("0\n")
    with open(os.path.join(config, "modules", "generic.conf"), "w") as f:
        f.write(f'GenericExecuteSynth "{standin} {speech_file} {pace_file} \\"$DATA\\""\n'
                'AddVoice "en" "MALE1" "generic"\nGenericLanguage "en" "en" "utf-8"\n')
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    return config


def text_of(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def main():
    kind = sys.argv[1]
    trials = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    root = tempfile.mkdtemp(prefix="stop-probe-")
    home, runtime = os.path.join(root, "home"), os.path.join(root, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    speech_file = os.path.join(root, "speech.txt")
    if kind == "generic":
        config = generic_config(home, speech_file, os.path.join(root, "pace"))
    else:
        config = orca_test.speech_dispatcher_config(home, speech_file, os.path.join(root, "timing.txt"),
                                                    os.path.join(root, "pace"), os.path.join(root, "standin.log"))
    address = os.path.join(root, "speechd.sock")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    server = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", address,
                               "-P", os.path.join(root, "speechd.pid")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 30
        while not os.path.exists(address):
            if time.monotonic() > deadline:
                raise SystemExit("speech-dispatcher made no socket in 30 s")
            time.sleep(0.05)
        client = speechd.SSIPClient("stop-probe", address=f"unix_socket:{address}")
        # as Orca speaks
        client.set_priority(speechd.Priority.MESSAGE)
        client.set_data_mode(speechd.DataMode.SSML)
        for delay in DELAYS_MS:
            reached = handed = 0
            for trial in range(trials):
                word = f"w{delay}x{trial}"
                client.speak(f"<speak>{word} points, 0 triangles.</speak>")
                time.sleep(delay / 1000)
                client.cancel()
                # long enough for a shell to have started and written, had it not been stopped
                time.sleep(0.15)
                reached += word in text_of(speech_file)
                handed += word in text_of(os.path.join(root, "standin.log"))
            lost = f"; the stand-in was handed {handed}" if kind == "standin" else ""
            print(f"{kind}: stopped {delay} ms after it was sent: {reached} of {trials} reached the synthesiser{lost}")
        client.close()
    finally:
        server.terminate()
        server.wait(10)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
