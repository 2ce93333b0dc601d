#!/usr/bin/python3
"""Runs the program with Debian's screen reader, Orca, under a window manager,
and checks what it speaks: three pointer presses, keyboard moves and a Space
press, Where Am I, two Page Down steps, the replay of the last insertion with
Where Am I in it, Alt+F, opening About, and a press in the main window while
About stays open. Speech goes through speech-dispatcher
to a module that appends each utterance to a file; the home, the runtime
folder and the sound device (ALSA's null device) are private to the run.

Before each key it waits until the accessibility tree shows what the last one
did (the window that is active, the part that has the focus, the menu that is
showing) and Orca has said it; the first expectation missed ends the run with
what was heard and what had the focus. It expects what Debian 12's Orca (43)
and Debian 13's (48) both say where the program is right.

Usage (as the tests run it): dbus-run-session -- orca_test.py PROGRAM
Runs of it on one machine take turns; it exits with 77 (skipped) when an Orca
it did not start runs, which would keep its own from starting.
"""
import importlib.util
import os
import re
import socket
import sys
import threading
import time
import tty

import a11y_harness as h

# how long Orca may stay silent, with what it was to say still unsaid, before
# the expectation counts as missed
QUIET = 10


class Speech:
    """What Orca has spoken so far, as one line of text with single spaces. The
    phrases awaited are the program's own words: whether Orca ends an utterance
    with a full stop differs from one release to another."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                return re.sub(r"\s+", " ", f.read()).strip()
        except FileNotFoundError:
            return ""

    def end_of(self, text, phrases, any_order):
        """Where the phrases end in what was heard since the last expectation, or
        None; a tuple among them is one phrase said in any of its ways."""
        at = end = self.heard
        for phrase in phrases:
            start = self.heard if any_order else at
            found = [(text.find(way, start), way) for way in (phrase if isinstance(phrase, tuple) else (phrase,))]
            found = [(where, way) for where, way in found if where >= 0]
            if not found:
                return None
            where, way = min(found)
            at = where + len(way)
            end = max(end, at)
        return end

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
                self.heard = end
                return
            now = time.monotonic()
            if text != before:
                before, last_change = text, now
            if (quiet is not None and now - last_change > quiet) or now > deadline:
                raise h.Failure(f"{what}: expected {phrases!r}{' in any order' if any_order else ''}, "
                                f"heard {text[self.heard:]!r}; {seen()}")
            time.sleep(0.05)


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
        self.file = open(path, "wb")
        threading.Thread(target=self.copy, daemon=True).start()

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


def test(session, program):
    speech_file = session.path("speech.txt")
    speechd_socket = session.path("speechd.sock")
    config = speech_dispatcher_config(session.home, speech_file)
    session.env["SPEECHD_ADDRESS"] = f"unix_socket:{speechd_socket}"
    speech = Speech(speech_file)

    # keys do not repeat (-r): a key's release can reach a window other than the one its press opened
    session.display("-screen", "0", "800x600x24", "-dpi", "96", "-r")
    session.window_manager()
    session.accessibility_bus()
    session.start(["speech-dispatcher", "-s", "-t", "0", "-C", config, "-S", speechd_socket,
                   "-P", session.path("speechd.pid")])
    h.wait_for("speech-dispatcher's socket", lambda: os.path.exists(speechd_socket))
    debug = DebugOutput(session.path("orca.log"))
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
    for (x, y), counts in (((52, 51), "Points: 1, Triangles: 0"),
                           ((192, 31), "Points: 2, Triangles: 0"),
                           ((122, 191), "Points: 3, Triangles: 1")):
        h.press(canvas, x, y)
        h.wait_for(f"the drawing area described with {counts}", described(counts), seen)
        speech.expect(f"press at {x}, {y}", ["notification " + counts], seen)

    # the keyboard position starts at the white area's centre, 445 by 325 pixels
    for key, position, spoken in (("Right", "Position 223, 162", "notification 223, 162"),
                                  ("shift+Down", "Position 223, 172", "notification 223, 172"),
                                  ("space", "Points: 4, Triangles: 2", "notification Points: 4, Triangles: 2")):
        h.key(key)
        h.wait_for(f"the drawing area described with {position}", described(position), seen)
        speech.expect(f"key {key}", [spoken], seen)

    def where_am_i():
        if keeps_words():
            # what Orca said about the drawing area before its last change goes
            # first, as for someone who lets a moment pass before asking
            since = debug.cleared
            h.wait_for("Orca to clear what it keeps about what it presented",
                       lambda: debug.cleared > since, seen)
        h.key("KP_Enter")

    where_am_i()
    speech.expect("Where Am I", ["Drawing area", "Points: 4, Triangles: 2. Position 223, 172.",
                                 "Arrow keys move the position by a pixel"], seen)

    for step, spoken in ((1, "notification Triangle 1 of 2: 190, 29; 120, 189; 223, 172"),
                         (2, "notification Triangle 2 of 2: 190, 29; 50, 49; 120, 189")):
        h.key("Next")
        speech.expect(f"Page Down {step}", [spoken], seen)
    h.key("Escape")

    # the last insertion replayed: point 4 lay right of the others, so the super-triangle moved
    for what, key, phrases in (
            ("replay step 1", "i", ["notification Replay of the last insertion, step 1 of 5",
                                    "Before point 4 at 223, 172: 7 triangles", "the super-triangle is new"]),
            ("replay step 2", "Next", ["notification The circles of", "of 7 triangles contain point 4"]),
            ("replay step 3", "Next", ["notification The hole has", "edges"]),
            ("replay step 4", "Next", ["notification", "new triangles"]),
            ("replay step 5", "Next", ["notification", "triangles with a super-triangle corner dropped; 2 triangles"])):
        h.key(key)
        speech.expect(what, phrases, seen)
    where_am_i()
    # to its end, so that what follows is not cut short
    speech.expect("Where Am I in the replay", ["Replay of the last insertion, step 5 of 5", "Escape ends these"], seen)
    h.key("Escape")

    # the menu says its own name and Orca the item focused in it, whichever comes first
    chord(speech, "Alt_L", "f", r"\balt\b", seen)
    h.wait_for("the File menu showing with Exit focused", lambda: h.is_focused(app, "menu item", "Exit"), seen)
    speech.expect("Alt+F", ["notification File", "Exit"], seen, any_order=True)
    h.key("Escape")
    h.wait_for("the File menu closed, its title focused in the menu bar",
               lambda: h.is_focused(app, "menu item", "File") and not h.has(
                   h.find(app, "popup menu", "File"), h.pyatspi.STATE_SHOWING), seen)
    h.key("Escape")
    h.wait_for("the drawing area focused again", lambda: h.is_focused(app, "canvas", "Drawing area"), seen)
    speech.expect("the menu closed", ["Drawing area canvas"], seen)

    chord(speech, "Alt_L", "a", r"\balt\b", seen)
    h.wait_for("About active with OK focused", lambda: h.has(h.find(app, "dialog", "About Triangulation"),
                                                             h.pyatspi.STATE_ACTIVE)
               and h.is_focused(app, "push button", "OK"), seen)
    # Orca 43 names the dialog; Orca 48 hears the key that opened it only after it
    # began to, and so stops that for the key's echo and then names the button focused
    speech.expect("About opens", [("About Triangulation dialog", "OK button"),
                                  "notification Delaunay Triangulation. Version: Non-Constrained"], seen)

    # back in the main window through the window manager, with About still open,
    # the keyboard adds a fifth point
    h.activate(main_window)
    h.wait_for("the main window active with the drawing area focused", lambda: h.has(
        h.find(app, "frame", "Triangulate"), h.pyatspi.STATE_ACTIVE) and h.is_focused(app, "canvas", "Drawing area"),
        seen)
    speech.expect("the main window again", ["Drawing area canvas"], seen)
    for key, state, spoken in (("shift+Left", "Position 213, 172", "notification 213, 172"),
                               ("space", "Points: 5, Triangles: 3", "notification Points: 5, Triangles: 3")):
        h.key(key)
        h.wait_for(f"the drawing area described with {state}", described(state), seen)
        speech.expect(f"key {key} with About open", [spoken], seen)
    return 0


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
