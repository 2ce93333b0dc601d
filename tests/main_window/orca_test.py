#!/usr/bin/python3
"""Runs the program with Debian's screen reader, Orca, under a window manager,
and checks what it speaks and brailles: three pointer presses, keyboard moves
and a Space press, Where Am I, two Page Down steps, the replay of the last
insertion and the one before with Where Am I in it, Alt+F, opening About, a press in the main
window while About stays open, a burst of moves at four keys a second, points
added at one key a second, the return from About and About's second opening.
Speech goes through speech-dispatcher to a stand-in synthesiser that appends
each utterance to a file as it starts and logs when it starts and when it
ends; for the timed part, from the burst on, it speaks at a fixed pace, 14
characters a second, and Orca cuts it short on every key as it does by
default. (Before that it takes no time: Orca may hear of a mouse press after
the program has announced what the press did, and would cut that short.) Braille is what Orca's debug log shows of its braille
line: each announcement flashed there, and the drawing area's state shown
again, and kept, once the flash of a press's and of a move's message has had
its time. The home, the runtime folder and the sound device (ALSA's null device)
are private to the run.

Before each key it waits until the accessibility tree shows what the last one
did (the window that is active, the part that has the focus, the menu that is
showing) and Orca has said it; the first expectation missed ends the run with
what was heard and what had the focus.

Usage (as the tests run it): dbus-run-session -- orca_test.py PROGRAM
Runs of it on one machine take turns; it exits with 77 (skipped) when an Orca
it did not start runs, which would keep its own from starting.
"""
import functools
import importlib.util
import os
import re
import shlex
import socket
import sys
import threading
import time
import tty

import a11y_harness as h
import speech_standin as standin

# how long Orca may stay silent, with what it was to say still unsaid, before
# the expectation counts as missed
QUIET = 10
# the stand-in synthesiser's pace, characters a second
PACE = 14

class Words:
    """Words said one after another, as one line of text with single spaces, and
    how far the expectations met so far have read them. The phrases awaited are
    the program's own words: whether Orca ends an utterance with a full stop
    differs from one release to another."""

    def __init__(self, lines):
        self.lines = lines
        self.heard = 0

    def text(self):
        return re.sub(r"\s+", " ", " ".join(self.lines())).strip()

    def end_of(self, text, phrases, any_order):
        """Where the phrases end in what was heard since the last expectation, or
        None; a tuple among them is one phrase said in any of its ways, and a
        full stop at a phrase's end may be missing."""
        at = end = self.heard
        for phrase in phrases:
            start = self.heard if any_order else at
            ways = [way.rstrip(".") for way in (phrase if isinstance(phrase, tuple) else (phrase,))]
            found = [(text.find(way, start), way) for way in ways]
            found = [(where, way) for where, way in found if where >= 0]
            if not found:
                return None
            where, way = min(found)
            at = where + len(way)
            end = max(end, at)
        return end

    def since(self):
        """What was said after what the expectations met so far have read."""
        return self.text()[self.heard:].strip()


def lines_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


class Speech(Words):
    """What Orca has spoken so far: what the stand-in synthesiser said, from its
    speech file. Beside it, for a missed expectation, what Orca sent to
    speech-dispatcher (its debug log's SPEECH OUTPUT) and what speech-dispatcher
    handed to the stand-in (its log), so that the failure says where the words
    were lost."""

    def __init__(self, path, sent, handed):
        super().__init__(lambda: lines_of(path))
        self.sent = Words(sent)
        self.handed = Words(lambda: handed_messages(lines_of(handed)))
        self._heard = 0

    @property
    def heard(self):
        return self._heard

    @heard.setter
    def heard(self, at):
        """Set from outside: all said so far counts as read, in each account of it."""
        self._heard = at
        for words in (getattr(self, "sent", None), getattr(self, "handed", None)):
            if words is not None:
                words.heard = len(words.text())

    def expect(self, what, phrases, seen, any_order=False, quiet=QUIET):
        """Waits until Orca has said the phrases, in this order unless any_order,
        after what it said for the expectations before; Orca's echo of the keys
        pressed may come between them. Gives up once Orca has been quiet for
        quiet seconds (when not None) or at the harness's timeout."""
        last_change = time.monotonic()
        deadline = last_change + h.TIMEOUT
        before = None
        while True:
            text = self.text()
            end = self.end_of(text, phrases, any_order)
            if end is not None:
                print(f"ok   {what}: {text[self.heard:end].strip()!r}")
                self._heard = end
                for words in (self.sent, self.handed):
                    at = words.end_of(words.text(), phrases, any_order)
                    if at is not None:
                        words.heard = at
                return
            now = time.monotonic()
            if text != before:
                before, last_change = text, now
            if (quiet is not None and now - last_change > quiet) or now > deadline:
                raise h.Failure(f"{what}: expected {phrases!r}{' in any order' if any_order else ''}, "
                                f"heard {text[self.heard:]!r}; {self.where_lost(phrases, any_order)}; {seen()}")
            time.sleep(0.05)

    def where_lost(self, phrases, any_order):
        sent, handed = (words.end_of(words.text(), phrases, any_order) is not None
                        for words in (self.sent, self.handed))
        if not [words for words in self.sent.lines() if words != STOPPED]:
            verdict = "Orca's debug log shows nothing it sent (no SPEECH OUTPUT lines), so where they were lost is unknown"
        elif not sent:
            verdict = "Orca never sent them to speech-dispatcher"
        elif not handed:
            verdict = "Orca sent them, but speech-dispatcher never handed them to the stand-in synthesiser"
        else:
            verdict = "the stand-in synthesiser was handed them, but a stop cut them short before it said them"
        return (f"{verdict} (Orca sent {self.sent.since()!r}; the stand-in was handed {self.handed.since()!r}; "
                f"{STOPPED} where Orca stopped its speech)")


# where Orca stopped its speech, among the words it sent and those the stand-in was handed
STOPPED = "(stop)"


def handed_messages(log):
    """The words of each message speech-dispatcher handed the stand-in, and its
    stops, from its log."""
    handed = []
    for line in log:
        match = re.match(r"\S+ (SPEAK|CHAR|KEY) \|(.*)\|$", line)
        if match:
            handed.append(standin.plain(match[2]) if match[1] == "SPEAK" else match[2])
        elif re.match(r"\S+ STOP$", line):
            handed.append(STOPPED)
    return handed


def spoken(line):
    """What a line of Orca's debug output says Orca sent to speech-dispatcher, or
    that it stopped its speech there, or None."""
    if "DEFAULT: Interrupting presentation" in line:
        return STOPPED
    # the words are quoted; the voice may follow, as Orca 43 and 48 write it
    match = re.search(r"SPEECH OUTPUT: '(.*?)'(?=\s*(?:\{|$))", line)
    return match[1] if match else None


# Some releases of Orca (48 does, 43 does not) keep what they said about an
# object for up to two seconds, until a thread of theirs clears it, so that
# Where Am I right after a change still says what was true before it; the
# debug output says when the clearing comes.
CLEARED = "GENERATOR: Clearing cache."


def keeps_words():
    """Whether this Orca keeps what it said for a while (its own source says so)."""
    generator = os.path.join(os.path.dirname(importlib.util.find_spec("orca").origin), "generator.py")
    with open(generator, encoding="utf-8") as f:
        return CLEARED in f.read()


class DebugOutput:
    """Orca's debug output as it comes, kept in a file. Orca writes a file in
    blocks, a terminal line by line, so it is given a terminal, read here."""

    def __init__(self, path):
        self.reader, self.writer = os.openpty()
        tty.setraw(self.writer)
        self.device = os.ttyname(self.writer)
        self.cleared = 0
        # what Orca sent to speech-dispatcher, in order, and where it stopped its speech
        self.sent = []
        self.file = open(path, "wb")
        self.copying = threading.Thread(target=self.copy, daemon=True)
        self.copying.start()

    def copy(self):
        tail = b""
        while True:
            try:
                chunk = os.read(self.reader, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.file.write(chunk)
            self.file.flush()
            tail += chunk
            lines = tail.split(b"\n")
            tail = lines.pop()
            self.cleared += sum(CLEARED.encode() in line for line in lines)
            self.sent += [words for words in (spoken(line.decode("utf-8", "replace")) for line in lines)
                          if words is not None]

    def close(self):
        """Once Orca has stopped: the rest of what it wrote copied, the file closed."""
        os.close(self.writer)
        self.copying.join(h.TIMEOUT)
        self.file.close()


@functools.cache
def orca_release():
    """Orca's major version, from what it says of itself: "43.1", or
    "Orca version 48.1, AT-SPI2 version: 2.56.2"."""
    return int(re.search(r"\d+", h.run("orca", "--version"))[0])


def hears_shortcut_late():
    """Orca 48 hears of a key that opens a window only after the window has
    opened, and so stops presenting it for the key's echo; Orca 43 does not hear
    of it at all."""
    return orca_release() >= 48


def speaks_every_description():
    """Orca 48 speaks each change of the focused part's description that it is
    told of, and reads the description it was told last when asked where the
    focus is. Orca 43 does not speak such changes."""
    return orca_release() >= 48


def is_drawing_area_line(line, ending):
    """Whether a braille line is the drawing area's, with a state that ends with ending:
    Orca 43 brailles the area's text, then its role; Orca 48 its name and role, then
    its description."""
    if orca_release() >= 48:
        return line.startswith("Drawing area canvas ") and line.endswith(ending)
    return line.endswith(f"{ending} canvas")


# how long Orca flashes a message on the braille line, by default
FLASH_SECONDS = 5


def paced(what, seconds, limit):
    """A figure of the timed part held to its limit."""
    if seconds > limit:
        raise h.Failure(f"{what}: {seconds:.2f} s, over {limit} s")
    print(f"ok   {what}: {seconds:.2f} s")


# the About dialog's button as Orca 43 and 48 name its role
OK_BUTTON = ("OK push button", "OK button")


def chord(speech, modifier, key, echo, seen):
    """A key pressed with a modifier held, as fingers do it: the modifier first,
    and the key only once Orca has echoed the modifier. Orca is asked about every
    key before the program acts on it, but not about a shortcut's key, so a
    modifier pressed a moment before its key could reach the program after it
    (and Alt alone, released, opens the menu bar)."""
    h.run("xdotool", "keydown", modifier)
    h.wait_for(f"Orca's echo of {modifier}", lambda: re.search(echo, speech.text()[speech.heard:]),
               lambda: f"heard {speech.text()[speech.heard:]!r}; {seen()}")
    h.key(key)
    h.run("xdotool", "keyup", modifier)


class Utterances:
    """When the stand-in synthesiser started and ended each utterance, from its log."""

    def __init__(self, path):
        self.path = path

    def all(self):
        """(start, end or None, text) of every utterance, in the order they started."""
        said = []
        try:
            with open(self.path, encoding="utf-8") as f:
                for line in f:
                    kind, at, text = (line.rstrip("\n").split(" ", 2) + [""])[:3]
                    if kind == "start":
                        said.append([float(at), None, text])
                    elif kind == "end":
                        match = next((u for u in reversed(said) if u[2] == text and u[1] is None), None)
                        if match is not None:
                            match[1] = float(at)
        except FileNotFoundError:
            pass
        return said

    def since(self, moment):
        return [u for u in self.all() if u[0] >= moment]

    def whole(self, what, text, since, seen):
        """Waits for an utterance of text, started after since, to be heard to its end;
        gives its start and end."""
        def found():
            return next(((u[0], u[1]) for u in self.since(since) if phrase_of(u[2]) == text and u[1] is not None), None)
        return h.wait_for(f"{what}: {text!r} heard to its end", found,
                          lambda: f"heard {[(round(u[0] - since, 2), u[1] and round(u[1] - since, 2), u[2]) for u in self.since(since)]}; {seen()}")


def phrase_of(chunk):
    """An utterance as a phrase of the program's: without the full stop Orca ends it with."""
    return chunk.strip().rstrip(".")


def brailled(orca_log):
    """Every line Orca put on its braille display, in order."""
    with open(orca_log, encoding="utf-8", errors="replace") as f:
        return [m[1] for m in re.finditer(r"BRAILLE LINE:\s+'(.*)'$", f.read(), re.M)]


def speech_dispatcher_config(home, speech_file, timing_file, pace_file, log_file):
    """A configuration whose only output module is the stand-in synthesiser,
    speech_standin.py beside this file: it notes each message as it is handed
    over, before a stop can cut it short. (speech-dispatcher's generic module
    would start a shell for each part of a message, in a process group that a
    stop kills: a stop that came before the shell had noted the words lost them.)"""
    config = os.path.join(home, ".config", "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    set_pace(pace_file, 0)
    standin = os.path.join(os.path.dirname(os.path.abspath(__file__)), "speech_standin.py")
    with open(os.path.join(config, "speechd.conf"), "w") as f:
        f.write(f'AddModule "standin" "{standin}" "standin.conf"\n'
                'DefaultModule standin\nDefaultLanguage "en"\nAudioOutputMethod "alsa"\n'
                f'LogLevel 3\nLogDir "{home}"\n')
    with open(os.path.join(config, "modules", "standin.conf"), "w") as f:
        for key, path in (("SpeechFile", speech_file), ("TimingFile", timing_file), ("PaceFile", pace_file),
                          ("LogFile", log_file)):
            f.write(f"{key} {shlex.quote(path)}\n")
    with open(os.path.join(home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    return config


def set_pace(pace_file, characters_a_second):
    with open(pace_file, "w") as f:
        f.write(f"{characters_a_second}\n")


def test(session, program):
    speech_file = session.path("speech.txt")
    speechd_socket = session.path("speechd.sock")
    config = speech_dispatcher_config(session.home, speech_file, session.path("timing.txt"), session.path("pace"),
                                      session.path("standin.log"))
    session.env["SPEECHD_ADDRESS"] = f"unix_socket:{speechd_socket}"
    debug = DebugOutput(session.path("orca.log"))
    speech = Speech(speech_file, lambda: debug.sent, session.path("standin.log"))
    utterances = Utterances(session.path("timing.txt"))
    # every announcement, as the braille display is to show it
    announced = []

    # keys do not repeat (-r): a key's release can reach a window other than the one its press opened
    session.display("-screen", "0", "800x600x24", "-dpi", "96", "-r")
    session.window_manager()
    session.accessibility_bus()
    session.start(["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", speechd_socket,
                   "-P", session.path("speechd.pid")])
    h.wait_for("speech-dispatcher's socket", lambda: os.path.exists(speechd_socket))
    orca = session.start(["orca", "--debug-file", debug.device])
    try:
        # however long its start takes on a busy machine
        speech.expect("Orca starts", ["Screen reader on."], lambda: "no program started yet", quiet=None)
    except h.Failure:
        # one started since, from where the tests' lock does not reach (another
        # system's tree on this machine), keeps this one from starting
        if orca.poll() is not None and h.other_processes("orca"):
            h.skip(f"Orca stopped at its start as another of this user runs: {'; '.join(h.other_processes('orca'))}")
        raise

    session.start([program], dict(session.env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    main_window = h.window("Triangulate")
    app = h.wait_for("the program on the accessibility bus", lambda: h.application("Triangulate"))
    seen = lambda: h.focus(app)  # noqa: E731
    canvas = h.wait_for("the drawing area focused", lambda: h.is_focused(app, "canvas", "Drawing area"), seen)
    speech.expect("the window opens on the drawing area", ["Triangulate frame", "Drawing area canvas"], seen)

    def described(part):
        return lambda: part in canvas.description

    # points inside the white area, which a border two pixels wide surrounds: each
    # is spoken as the white area counts it, two less each way
    for (x, y), counts in (((52, 51), "1 point, 0 triangles"),
                           ((192, 31), "2 points, 0 triangles"),
                           ((122, 191), "3 points, 1 triangle")):
        h.press(canvas, x, y)
        h.wait_for(f"the drawing area described with {counts}", described(counts), seen)
        speech.expect(f"press at {x}, {y}", [counts], seen)
        announced.append(counts)

    # the keyboard position starts at the white area's centre, 445 by 325 pixels
    for key, position, spoken in (("Right", "At 223, 162", "223, 162"),
                                  ("shift+Down", "At 223, 172", "223, 172"),
                                  ("space", "4 points, 2 triangles", "4 points, 2 triangles")):
        h.key(key)
        h.wait_for(f"the drawing area described with {position}", described(position), seen)
        speech.expect(f"key {key}", [spoken], seen)
        announced.append(spoken)

    def where_am_i():
        if speaks_every_description():
            # the drawing area's description is told once its changes pause, and
            # this Orca says it; what it read before that is what it would say
            speech.expect("the description told once the changes pause", [canvas.description], seen)
        if keeps_words():
            # what Orca said about the drawing area before its last change goes
            # first, as for someone who lets a moment pass before asking
            since = debug.cleared
            h.wait_for("Orca to clear what it keeps about what it presented",
                       lambda: debug.cleared > since, seen)
        h.key("KP_Enter")

    where_am_i()
    speech.expect("Where Am I", ["Drawing area", "4 points, 2 triangles.", "At 223, 172."], seen)

    # each with its circle, its centre and radius worked out from the corners by hand
    for step, spoken in ((1, "First triangle, 1 of 2: 190, 29; 120, 189; 223, 172; circle centre 160, 111, "
                             "radius 87; no point inside; no point on it."),
                         (2, "Last triangle, 2 of 2: 190, 29; 50, 49; 120, 189; circle centre 128, 97, "
                             "radius 92; no point inside; no point on it.")):
        h.key("Next")
        speech.expect(f"Page Down {step}", [spoken], seen)
        announced.append(spoken.rstrip("."))
    h.key("Escape")
    speech.expect("Escape", ["Exploring ended"], seen)
    announced.append("Exploring ended")

    # the construction replayed from its last insertion: point 4 lay right of the
    # others, so the super-triangle moved
    for what, key, phrases in (
            ("replay step 1", "i", ["Replay of the construction", "Insertion 4 of 4: point 4 at 223, 172",
                                    "Step 1 of 5: 7 triangles", "the super-triangle is new"]),
            ("replay step 2", "Next", ["Step 2 of 5", "The circles of", "of 7 triangles contain point 4"]),
            ("replay step 3", "Next", ["The hole has", "edges"]),
            ("replay step 4", "Next", ["new triangles"]),
            ("replay step 5", "Next", ["triangles with a super-triangle corner dropped; 2 triangles"]),
            ("the insertion before", "ctrl+Prior", ["Insertion 3 of 4: point 3 at 120, 189", "Step 1 of 5"])):
        h.key(key)
        speech.expect(what, phrases, seen)
    where_am_i()
    # to its end, so that what follows is not cut short
    speech.expect("Where Am I in the replay", ["Replay of the construction", "Insertion 3 of 4", "Step 1 of 5",
                                               "counting those with a super-triangle corner"], seen)
    h.key("Escape")
    speech.expect("Escape in the replay", ["Replay ended"], seen)

    # the menu says its own name and Orca the item focused in it, whichever comes first
    chord(speech, "Alt_L", "f", r"\balt\b", seen)
    h.wait_for("the File menu showing with Exit focused", lambda: h.is_focused(app, "menu item", "Exit"), seen)
    speech.expect("Alt+F", ["File.", "Exit."], seen, any_order=True)
    announced.append("File")
    h.key("Escape")
    h.wait_for("the File menu closed, its title focused in the menu bar",
               lambda: h.is_focused(app, "menu item", "File") and not h.has(
                   h.find(app, "popup menu", "File"), h.pyatspi.STATE_SHOWING), seen)
    h.key("Escape")
    h.wait_for("the drawing area focused again", lambda: h.is_focused(app, "canvas", "Drawing area"), seen)
    speech.expect("the menu closed", ["Drawing area canvas"], seen)

    def about_opens(what):
        """Opens About with Alt+A and checks that Orca reads each of its lines once."""
        chord(speech, "Alt_L", "a", r"\balt\b", seen)
        h.wait_for("About active with OK focused", lambda: h.has(h.find(app, "dialog", "About Triangulation"),
                                                                 h.pyatspi.STATE_ACTIVE)
                   and h.is_focused(app, "push button", "OK"), seen)
        since = speech.heard
        lines = ["About Triangulation dialog", "Delaunay Triangulation.", "Version: Non-Constrained.",
                 "Triangulation by Bowyer\u2013Watson incremental insertion.",
                 "Written in C++ by the Triangulate developers."]
        if hears_shortcut_late():
            # Orca hears the key that opened About once About is open, and stops
            # reading it for the key's echo: what is left is the button focused
            lines = []
        speech.expect(what, lines + [OK_BUTTON], seen)
        # and nothing of it again once Orca is done with it
        quiet(utterances, 2, seen)
        read = speech.text()[since:]
        twice = [line for line in lines + [OK_BUTTON]
                 if sum(read.count(way) for way in (line if isinstance(line, tuple) else (line,))) != 1]
        if twice:
            raise h.Failure(f"{what}: not read once each: {twice!r} in {read!r}")
        print(f"ok   {what}, each line once")
        speech.heard = len(speech.text())

    about_opens("About opens")

    # back in the main window through the window manager, with About still open,
    # the keyboard adds a fifth point
    h.activate(main_window)
    h.wait_for("the main window active with the drawing area focused", lambda: h.has(
        h.find(app, "frame", "Triangulate"), h.pyatspi.STATE_ACTIVE) and h.is_focused(app, "canvas", "Drawing area"),
        seen)
    speech.expect("the main window again", ["Drawing area canvas"], seen)
    for key, state, spoken in (("shift+Left", "At 213, 172", "213, 172"),
                               ("space", "5 points, 3 triangles", "5 points, 3 triangles")):
        h.key(key)
        h.wait_for(f"the drawing area described with {state}", described(state), seen)
        speech.expect(f"key {key} with About open", [spoken], seen)
        announced.append(spoken)

    # from here on the synthesiser takes its time; only keys follow, which Orca hears of first
    quiet(utterances, 1, seen)
    set_pace(session.path("pace"), PACE)

    # a burst of moves at four keys a second: the position reached is heard whole
    # within a second of the last key, the ones before it cut short by the next key
    for _ in range(4):
        time.sleep(0.25)
        h.key("Right")
    last_key = time.time()
    started, ended = utterances.whole("the burst's last position", "217, 172", last_key - 0.25, seen)
    paced("four moves at four keys a second: the last heard whole after the last key", ended - last_key, 1.0)
    speech.expect("the burst", ["217, 172"], seen)
    announced.append("217, 172")

    # points added at one key a second: the counts come first once Orca has echoed the key, the
    # point count at their head; the last, with no key after it, is heard whole
    keys = [("space", "6 points, 4 triangles"), ("Right", "218, 172"), ("space", "7 points, 5 triangles")]
    for key, spoken in keys:
        pressed = time.time()
        h.key(key)
        time.sleep(1)
        head = next((u for u in utterances.since(pressed) if phrase_of(u[2]) == spoken), None)
        if head is None:
            raise h.Failure(f"{key} at one key a second: {spoken!r} not begun before the next key; "
                            f"heard {utterances.since(pressed)!r}")
        announced.append(spoken)
    utterances.whole("the last counts at one key a second", keys[-1][1], pressed, seen)
    print("ok   counts at one key a second: the last heard whole")
    speech.expect("points at one key a second", [spoken for _, spoken in keys], seen)

    # back from About: the drawing area's name, the counts and the position, short
    about_window = h.window("About Triangulation")
    h.activate(about_window)
    h.wait_for("About active again", lambda: h.has(h.find(app, "dialog", "About Triangulation"),
                                                   h.pyatspi.STATE_ACTIVE), seen)
    speech.expect("About again", [OK_BUTTON], seen)
    quiet(utterances, 2, seen)
    closed = time.time()
    h.key("Escape")
    h.wait_for("the drawing area focused after About", lambda: h.is_focused(app, "canvas", "Drawing area"), seen)
    # Orca 48 names the frame on the way back only now and then; the words that
    # are the program's are the drawing area's
    speech.expect("the return from About", ["Drawing area canvas", "7 points, 5 triangles.",
                                            "At 218, 172."], seen)
    _, ended = utterances.whole("the return from About", "At 218, 172", closed, seen)
    first = min(u[0] for u in utterances.since(closed) if phrase_of(u[2]) != "escape")
    paced("the return from About said", ended - first, 5.5)

    about_opens("About opens a second time")
    h.key("Escape")
    h.wait_for("the drawing area focused after About", lambda: h.is_focused(app, "canvas", "Drawing area"), seen)

    # at once again: a point at an earlier point's place, the key help a line at a time, the
    # message of coincident corners (the ninth point, on one Y with two points at its place)
    set_pace(session.path("pace"), 0)
    quiet(utterances, 1, seen)
    log = session.path("orca.log")

    def braille_line(what, test, since):
        """Waits for a braille line after the first since lines for which test holds."""
        h.wait_for(f"braille: {what}", lambda: any(test(line) for line in brailled(log)[since:]),
                   lambda: f"it showed {brailled(log)[since:]!r}; {seen()}")

    def braille_shows(what, ending, since):
        """Waits for a braille line after the first since lines that ends with ending."""
        braille_line(what, lambda line: line.endswith(ending), since)
        print(f"ok   braille: {what}")

    def key_says(key, what, phrase):
        """Presses key and waits for phrase, which the braille line is to show too."""
        h.key(key)
        speech.expect(what, [phrase], seen)
        announced.append(phrase)

    def line_stays(what, flash, state, since):
        """Waits for a message's flash on the braille line and then for the drawing
        area's line with state, and checks that this line is the one shown once the
        flash's time has passed: with no key since, the line shows the state again."""
        braille_line(f"the flash of {what}", lambda line: line == flash, since)
        flashed = time.monotonic()
        at = since + brailled(log)[since:].index(flash) + 1
        braille_line(f"the state after {what}", lambda line: is_drawing_area_line(line, state), at)
        time.sleep(max(0.0, flashed + FLASH_SECONDS + 1 - time.monotonic()))
        h.pump()
        shown = brailled(log)
        if not is_drawing_area_line(shown[-1], state):
            raise h.Failure(f"braille: {state!r} expected to stay after {what}, it showed {shown[at:]!r}")
        print(f"ok   braille: the state stays after {what}")

    key_says("Left", "the position", "217, 172")
    # the line after a key other than those that move a caret in a text
    same = "8 points, 6 triangles. Point 8 is at the same place as point 6"
    since = len(brailled(log))
    key_says("space", "a point at an earlier point's place", same)
    line_stays("a press", same, "8 points, 6 triangles. At 217, 172.", since)
    # and after one of those, on which Orca reads the text at a moved caret aloud
    since = len(brailled(log))
    said = len(speech.text())
    key_says("Up", "the position", "217, 171")
    line_stays("a move", "217, 171", "8 points, 6 triangles. At 217, 171.", since)
    # the line brought up to date in silence: the state said only where the description is
    heard = speech.text()[said:]
    if heard.count("At 217, 171") != (1 if speaks_every_description() else 0):
        raise h.Failure(f"after a move: the state said once at most, as its description, heard {heard!r}")
    print("ok   the line brought up to date in silence")
    key_says("Down", "the position", "217, 172")
    h.key("F1")
    speech.expect("F1", ["Arrow keys move the position by a pixel"], seen)
    first = "Arrow keys move the position by a pixel, with Shift by ten."
    since = len(brailled(log))
    h.key("Down")
    speech.expect("Down in the key help", ["Key 1 of", first], seen)
    braille_shows("the key help's first line", first, since)
    braille_line("the key help's first line as the drawing area's",
                 lambda line: is_drawing_area_line(line, first), since)
    print("ok   braille: the key help's first line as the drawing area's")
    key_says("Escape", "the key help closed", "Key help closed")

    message = "INCIRCUM - F - Points are coincident !!"
    since = len(brailled(log))
    h.key("space")
    h.wait_for("the message with OK focused", lambda: h.has(
        h.find(h.find(app, "alert", message), "push button", "OK"), h.pyatspi.STATE_FOCUSED), seen)
    # the message said with the alert, before its button, and brailled; where the key's echo
    # comes once the alert shows, and cuts what is said of it, the button says it
    if hears_shortcut_late():
        speech.expect("the coincident message", [OK_BUTTON, message], seen)
        braille_shows("the coincident message", f"OK button {message}", since)
    else:
        speech.expect("the coincident message", ["alert", message, OK_BUTTON], seen)
        braille_shows("the coincident message", f"{message} alert OK push button", since)
    quiet(utterances, 1, seen)
    since = len(speech.text())
    h.key("Return")
    h.wait_for("the drawing area focused after the message", lambda: h.is_focused(app, "canvas", "Drawing area"),
               seen)
    speech.expect("back from the message", ["Drawing area canvas", "9 points, 7 triangles.", "At 217, 172."], seen)
    quiet(utterances, 2, seen)
    heard = speech.text()[since:]
    if heard.count("9 points, 7 triangles") != 1 or "Point 9 is at the same place as points 6 and 8" not in heard:
        raise h.Failure(f"back from the message: the counts once and the place expected, heard {heard!r}")
    print("ok   back from the message: the counts once, and the place")
    speech.heard = len(speech.text())

    # Where Am I puts the state on the braille line (the description's change was told long
    # since, while the message had the focus, so no Orca says it again)
    since = len(brailled(log))
    if keeps_words():
        cleared = debug.cleared
        h.wait_for("Orca to clear what it keeps about what it presented", lambda: debug.cleared > cleared, seen)
    h.key("KP_Enter")
    speech.expect("Where Am I after the message", ["Drawing area", "9 points, 7 triangles.", "At 217, 172."], seen)
    h.wait_for("braille: the state after Where Am I", lambda: any(
        "9 points, 7 triangles. At 217, 172." in line for line in brailled(log)[since:]),
        lambda: f"it showed {brailled(log)[since:]!r}; {seen()}")
    print("ok   braille: the state after Where Am I")

    # all that Orca wrote, once it has stopped
    h.stop(orca)
    debug.close()
    shown = brailled(session.path("orca.log"))
    at = 0
    for text in announced:
        found = next((i for i in range(at, len(shown)) if shown[i] == text), None)
        if found is None:
            raise h.Failure(f"{text!r} not on the braille display after {shown[at - 1] if at else 'the start'!r}; "
                            f"it showed {shown[at:]!r}")
        at = found + 1
    print(f"ok   braille: each of {len(announced)} announcements shown as it was said")
    return 0


def quiet(utterances, seconds, seen):
    """Waits until the synthesiser has started nothing for so many seconds."""
    def still():
        said = utterances.all()
        # one not ended may still be under way, for as long as its length takes
        busy = max((u[1] or u[0] + len(u[2]) / PACE for u in said), default=0)
        return time.time() - busy > seconds
    h.wait_for(f"{seconds} s of silence", still, seen)


def take_turn():
    """Orca will not start while another of the same user runs, on any display
    and in any system tree on this machine (a chroot has a /tmp of its own, and
    so a lock file of its own). An abstract socket's name is one for the whole
    machine: whichever run holds it has the turn until it ends."""
    turn = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    deadline = time.monotonic() + 240
    while True:
        try:
            turn.bind(f"\0triangulate-orca-test-{os.getuid()}")
            return turn
        except OSError:
            if time.monotonic() > deadline:
                h.skip("another run of this test kept its turn for four minutes")
            time.sleep(0.5)


def main():
    turn = take_turn()  # noqa: F841 (held until the process ends)
    # an Orca running now is none of this test's
    others = h.other_processes("orca")
    if others:
        h.skip(f"another Orca of this user runs, which keeps this one from starting: {'; '.join(others)}")
    with h.Session("orca-test-") as session:
        status = h.main(lambda: test(session, sys.argv[1]))
        session.keep = status != 0
    return status


if __name__ == "__main__":
    sys.exit(main())
