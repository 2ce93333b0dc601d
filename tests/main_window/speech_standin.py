#!/usr/bin/python3
"""A stand-in synthesiser for speech-dispatcher: an output module of its own
that voices nothing, but notes what it is given to say.

speech-dispatcher starts it with its configuration file, talks to it on its
standard input and output (a command a line; a reply or an event a line, a
three-digit code first) and hands it each message the moment it is to be
spoken. The message is noted then, before the next command is even read, so a
stop that follows can cut it short but never lose it.

A message is said in parts, cut after each full stop that a space follows. Each
part, as it starts, is appended to the speech file and noted with the time in
the timing log; when it has taken as long as its length at the pace the pace
file gives (characters a second; 0: no time at all), its end is noted too. A
stop cuts the part being said short, with no end noted, and the parts after it
are never said.

Configuration (the file speech-dispatcher names): lines of a key and a path,
SpeechFile, TimingFile, PaceFile and LogFile; the log notes every command
speech-dispatcher sends, with the time it came.
"""
import html
import re
import shlex
import sys
import threading
import time


def parts(text):
    """A message's parts, as the generic module of speech-dispatcher would say them."""
    return [part for part in re.split(r"(?<=\.)(?=\s)", text) if part.strip()]


def plain(data):
    """The words of a message, which may come as SSML."""
    return html.unescape(re.sub(r"<[^>]*>", "", data))


class Standin:
    def __init__(self, config):
        self.speech, self.timing, self.pace, self.log = (
            config[key] for key in ("SpeechFile", "TimingFile", "PaceFile", "LogFile"))
        # what is written to speech-dispatcher and the files, by the command loop and
        # by the thread that paces a message, goes under this lock
        self.lock = threading.Lock()
        # the message being said: a threading.Event set when it is stopped, or None
        self.saying = None

    def note(self, path, line):
        with open(path, "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def reply(self, *lines):
        sys.stdout.write("".join(line + "\n" for line in lines))
        sys.stdout.flush()

    def characters_a_second(self):
        try:
            with open(self.pace, encoding="utf-8") as f:
                return float(f.read().strip() or 0)
        except (OSError, ValueError):
            return 0

    def start(self, part):
        """Notes a part as it starts and gives how long it takes; under the lock."""
        self.note(self.speech, part)
        self.note(self.timing, f"start {time.time():.6f} {' '.join(part.splitlines())}")
        pace = self.characters_a_second()
        return len(part) / pace if pace > 0 else 0

    def end(self, part):
        self.note(self.timing, f"end {time.time():.6f} {' '.join(part.splitlines())}")

    def say(self, text):
        """Starts saying a message: its first part is noted before this returns."""
        said = parts(text)
        stopped = threading.Event()
        with self.lock:
            self.reply("200 OK SPEAKING", "701 BEGIN")
            if not said:
                self.reply("702 END")
                return
            self.saying = stopped
            seconds = self.start(said[0])
        threading.Thread(target=self.pace_out, args=(said, seconds, stopped), daemon=True).start()

    def pace_out(self, said, seconds, stopped):
        for i, part in enumerate(said):
            if stopped.wait(seconds):
                return
            with self.lock:
                if stopped.is_set():
                    return
                self.end(part)
                if i + 1 < len(said):
                    seconds = self.start(said[i + 1])
                else:
                    self.saying = None
                    self.reply("702 END")

    def stop(self, event):
        with self.lock:
            if self.saying is not None:
                self.saying.set()
                self.saying = None
                self.reply(event)

    def block(self):
        """The lines up to the one that holds a single full stop, a leading full stop
        undoubled, as speech-dispatcher sends a message or settings."""
        lines = []
        for line in sys.stdin:
            line = line.rstrip("\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith("..") else line)
        return "\n".join(lines)

    def serve(self):
        for line in sys.stdin:
            command = line.rstrip("\n")
            if command not in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
                self.note(self.log, f"{time.time():.6f} {command}")
            if command == "INIT":
                self.reply("299-the stand-in synthesiser is ready", "299 OK LOADED SUCCESSFULLY")
            elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
                self.reply("202 OK RECEIVING MESSAGE")
                data = self.block()
                self.note(self.log, f"{time.time():.6f} {command} |{' '.join(data.splitlines())}|")
                # a sound icon's name is no words
                self.say("" if command == "SOUND_ICON" else plain(data) if command == "SPEAK" else data)
            elif command == "STOP":
                self.stop("703 STOP")
            elif command == "PAUSE":
                self.stop("704 PAUSE")
            elif command == "SET":
                self.reply("203 OK RECEIVING SETTINGS")
                self.block()
                self.reply("203 OK SETTINGS RECEIVED")
            elif command == "AUDIO":
                self.reply("207 OK RECEIVING AUDIO SETTINGS")
                self.block()
                self.reply("203 OK AUDIO INITIALIZED")
            elif command == "LOGLEVEL":
                self.reply("207 OK RECEIVING LOGLEVEL SETTINGS")
                self.block()
                self.reply("203 OK LOGLEVEL SET")
            elif command == "LIST VOICES":
                self.reply("200-standin\ten\tnone", "200 OK VOICE LIST SENT")
            elif command.startswith("DEBUG"):
                self.reply("200 OK DEBUGGING SET")
            elif command == "QUIT":
                self.stop("703 STOP")
                self.reply("210 OK QUIT")
                return
            else:
                self.reply("300 ERR UNKNOWN COMMAND")


def configuration(path):
    config = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = shlex.split(line, comments=True)
            if len(words) == 2:
                config[words[0]] = words[1]
    return config


if __name__ == "__main__":
    # whatever the locale: speech-dispatcher speaks UTF-8
    sys.stdin.reconfigure(encoding="utf-8", errors="replace")
    sys.stdout.reconfigure(encoding="utf-8")
    Standin(configuration(sys.argv[1])).serve()
