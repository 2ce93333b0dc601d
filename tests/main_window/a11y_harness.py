"""What the tests that drive the real program on a virtual display share: a
private session (home, runtime folder, X display, accessibility bus, a window
manager), waits bounded in time that say what they waited for and what was
there instead, and finding controls in the accessibility tree to press them
where they are shown.

The tests run on the session bus dbus-run-session gives them; everything a
Session starts runs in a process group of its own and is stopped however the
test ends.
"""
import os
import secrets
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# the longest any one awaited state may take: the program may run under a
# sanitizer on a machine whose every core is busy
TIMEOUT = 60
# the exit status that tells ctest (SKIP_RETURN_CODE) a test could not run here
SKIPPED = 77


class Failure(Exception):
    """A state that never came, or came wrong: the test ends with this message."""


def pump():
    """Delivers the accessibility events that have arrived."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seen=None, timeout=TIMEOUT):
    """Polls probe until it gives something true, and returns that; when it never
    does, fails naming what was awaited and, from seen(), what was there instead."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            message = f"timed out after {timeout} s waiting for {what}"
            if seen is not None:
                message += f"; {seen()}"
            raise Failure(message)
        time.sleep(0.05)


def run(*command, timeout=TIMEOUT):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=timeout).stdout.strip()


# a window manager that decorates, places and focuses windows, as a desktop's does:
# a click on a window or its title bar focuses and raises it; no key bindings of
# its own, so every key reaches the program
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard/>
  <mouse>
    <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Titlebar"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
  </mouse>
</openbox_config>
"""


class Session:
    """A private home and runtime folder, and the processes a test starts in them.
    Used with `with`: on leaving, everything started is stopped, last first, and the
    folder removed, unless the test did not pass, when it is kept and named for a look."""

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "run")
        os.makedirs(self.home)
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.log = open(os.path.join(self.root, "log.txt"), "w")
        self.processes = []
        self.keep = True

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        for process in reversed(self.processes):
            stop(process)
        self.log.close()
        if self.keep:
            print(f"logs of this run: {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)
        return False

    def path(self, name):
        return os.path.join(self.root, name)

    def start(self, command, env=None):
        """A process in a process group of its own, so that stopping it stops what it started."""
        process = subprocess.Popen(command, env=env or self.env, stdout=self.log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def display(self, *options):
        """A virtual X display of this session's own, made the one every later
        command uses. Xvfb picks the first display number at which it can open
        every kind of socket a client may reach it by: an X server in another
        system tree on this machine has a lock file only that tree sees, but
        shares the abstract socket's name, which a client tries first. Only
        clients with this session's cookie may connect."""
        authority = self.path("Xauthority")
        with open(authority, "wb") as f:
            # one entry for any address (family 0xffff) and any display (no number):
            # the cookie's kind and its 16 bytes, each field after its length
            f.write(b"\xff\xff")
            for field in (b"", b"", b"MIT-MAGIC-COOKIE-1", secrets.token_bytes(16)):
                f.write(len(field).to_bytes(2, "big") + field)
        ready, told = os.pipe()
        process = subprocess.Popen(["Xvfb", "-displayfd", str(told), "-auth", authority, "-nolisten", "tcp",
                                    *options], stdout=self.log, stderr=subprocess.STDOUT, pass_fds=(told,),
                                   start_new_session=True)
        self.processes.append(process)
        os.close(told)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            if not select.select([ready], [], [], max(0, deadline - time.monotonic()))[0]:
                raise Failure(f"timed out after {TIMEOUT} s waiting for Xvfb to name its display")
            chunk = os.read(ready, 16)
            if not chunk:
                raise Failure(f"Xvfb stopped before it named a display (exit {process.wait()}; see {self.log.name})")
            number += chunk
        os.close(ready)
        for env in (self.env, os.environ):
            env["DISPLAY"] = ":" + number.decode().strip()
            env["XAUTHORITY"] = authority

    def window_manager(self):
        config = self.path("openbox.xml")
        with open(config, "w") as f:
            f.write(OPENBOX_CONFIG)
        command = ["openbox", "--config-file", config]
        openbox = self.start(command)
        starts = 1

        def running():
            nonlocal openbox, starts
            if "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
                return True
            # On a busy machine openbox has once found the new display closed to it ("Failed
            # to open the display") and ended, though the display took xprop at once after:
            # started again, as a desktop session would, a few times.
            if openbox.poll() is not None and starts < 3:
                print(f"note openbox ended (exit {openbox.returncode}) before it took the display; starting it again",
                      file=self.log, flush=True)
                openbox = self.start(command)
                starts += 1
            return False

        wait_for("the window manager", running,
                 lambda: f"the display's root window names no window manager; openbox started {starts} times, "
                         f"{'still running' if openbox.poll() is None else f'ended with exit {openbox.returncode}'}"
                         f" (see {self.log.name})")

    def accessibility_bus(self):
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        desktop = wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0))
        # every question asks the program afresh, so no answer lags behind an event not yet delivered
        desktop.set_cache_mask(Atspi.Cache.NONE)


def stop(process):
    if process is None or process.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            return
        try:
            process.wait(timeout=10)
            return
        except subprocess.TimeoutExpired:
            pass


def main(test):
    """Runs test(), which returns the number of failed checks, and turns that and
    a Failure into the exit status."""
    try:
        failed = test()
    except Failure as failure:
        print(f"FAIL {failure}")
        return 1
    print(f"{failed} failed" if failed else "all as a user would meet them")
    return 1 if failed else 0


# ---- the accessibility tree


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def parts(node):
    """Every accessible below node, depth first."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from parts(child)


# the roles the tests name, by the names Debian 12's AT-SPI gives them; a later
# one names some otherwise ("button"), but numbers them the same
ROLES = {int(getattr(Atspi.Role, name)): name.lower().replace("_", " ") for name in (
    "ALERT", "CANVAS", "DIALOG", "FILLER", "FRAME", "IMAGE", "LABEL", "MENU_BAR", "MENU_ITEM",
    "NOTIFICATION", "POPUP_MENU", "PUSH_BUTTON", "STATUS_BAR")}


def role(accessible):
    """The accessible's role, as ROLES names it."""
    number = int(accessible.getRole())
    return ROLES.get(number, accessible.getRole().value_nick)


def find(node, kind, name=None):
    """The first accessible below node with this role (and name, when given)."""
    return next((p for p in parts(node) if role(p) == kind and (name is None or p.name == name)), None)


def has(accessible, state):
    return accessible is not None and accessible.getState().contains(state)


def label(accessible):
    return f"{role(accessible)} {accessible.name!r}" if accessible is not None else "nothing"


def focus(app):
    """The window that is active and the part that has the keyboard focus, as a
    screen reader asks for them, and the window the window manager made active."""
    windows = [label(w) for w in parts(app) if role(w) in ("frame", "dialog", "alert")
               and has(w, pyatspi.STATE_ACTIVE)]
    focused = [label(p) for p in parts(app) if has(p, pyatspi.STATE_FOCUSED)]
    try:
        active = run("xdotool", "getactivewindow", "getwindowname", timeout=10)
    except subprocess.SubprocessError:
        active = "none"
    return (f"active: {', '.join(windows) or 'nothing'}; focused: {', '.join(focused) or 'nothing'}; "
            f"window manager's active window: {active!r}")


def is_focused(app, kind, name):
    """Whether the part named so has the keyboard focus in the active window."""
    part = find(app, kind, name)
    return has(part, pyatspi.STATE_FOCUSED) and part


def extents(accessible):
    """Where the accessible is shown on the screen: x, y, width, height."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


# ---- what a user does


def window(title):
    """The X window with exactly this title, once it is shown."""
    return wait_for(f"a window titled {title!r}", lambda: windows(title)[:1])[0]


def windows(title):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                          capture_output=True, text=True, timeout=TIMEOUT).stdout.split()


def activate(window_id):
    """Asks the window manager to make the window active, as a taskbar does."""
    run("xdotool", "windowactivate", window_id)


def press(accessible, x, y):
    """A left click at x, y inside the accessible, counted from its top left corner
    as the screen shows it."""
    left, top, width, height = extents(accessible)
    if not (0 <= x < width and 0 <= y < height):
        raise Failure(f"{x}, {y} is outside {label(accessible)}, {width} by {height} pixels")
    run("xdotool", "mousemove", "--sync", str(left + x), str(top + y), "click", "1")


def key(name):
    """A key pressed and released on the keyboard, into whichever window has the focus."""
    run("xdotool", "key", name)


def title_bar(window_id):
    """What the window manager shows: the window's _NET_WM_NAME."""
    line = run("xprop", "-id", window_id, "-notype", "_NET_WM_NAME")
    return line.split(" = ", 1)[1].strip('"') if " = " in line else line


def other_processes(name):
    """Processes of this user with this name, with their command lines."""
    found = subprocess.run(["pgrep", "-a", "-u", str(os.getuid()), "-x", name], capture_output=True, text=True)
    return found.stdout.strip().splitlines()


def skip(reason):
    print(f"SKIP {reason}")
    sys.exit(SKIPPED)
