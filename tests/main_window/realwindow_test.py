#!/usr/bin/python3
"""Runs the program on the X display and session bus it is given, as a user
with a screen reader would: three pointer presses into the drawing area, then
Alt+A for About, Alt+S for System Info. Checks what the reader reads and hears through the
accessibility bus, and the titles the window manager is given.

Usage (as the tests run it):
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" dbus-run-session -- realwindow_test.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = 30
failures = []
# the labels' names a reader asked for when told they changed, in order
heard = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: got {actual!r}, expected {expected!r}")
    print(f"{'ok  ' if actual == expected else 'FAIL'} {what}: {actual!r}")


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while True:
        pump()
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            sys.exit(f"FAIL timed out waiting for {what}; heard {heard}")
        time.sleep(0.1)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout.strip()


def window(title):
    """The X window with exactly this title, once it is shown."""
    return run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$").split()[0]


def title_bar(window_id):
    """What the window manager shows: the window's _NET_WM_NAME."""
    line = run("xprop", "-id", window_id, "-notype", "_NET_WM_NAME")
    return line.split(" = ", 1)[1].strip('"') if " = " in line else line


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


def main():
    program = sys.argv[1]
    # the program runs with a search path of no programs
    tools = tempfile.mkdtemp()
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    app_process = None
    try:
        # the registry answers once the accessibility bus is up
        wait_for("the accessibility registry", lambda: pyatspi.Registry.getDesktop(0) is not None)

        def on_name(event):
            if event.source.getRoleName() == "label":
                heard.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")

        env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_QPA_PLATFORM", None)
        env["PATH"] = tools
        app_process = subprocess.Popen([program], env=env)
        main_window = window("Triangulate")
        app = wait_for("the program on the accessibility bus", lambda: application("Triangulate"))
        wait_for("the drawing area", lambda: any(p.name == "Drawing area" for p in parts(app)))

        # window positions inside the drawing area, below the menu bar, and what each press announces
        presses = (((60, 110), ["Points: 1", "Triangles: 0"]),
                   ((200, 90), ["Points: 2"]),
                   ((130, 250), ["Points: 3", "Triangles: 1"]))
        expected = []
        counts = lambda: [h for h in heard if h.startswith(("Points", "Triangles"))]
        for (x, y), announced in presses:
            run("xdotool", "mousemove", "--window", main_window, str(x), str(y), "click", "1")
            expected += announced
            wait_for(f"{announced} announced", lambda: counts() == expected)
        check("announced changes", counts(), expected)

        labels = sorted(p.name for p in parts(app) if p.getRoleName() == "label")
        check("labels read", labels, ["Click The Pic Box to add points", "Points: 3", "Triangles: 1"])
        canvas = [p for p in parts(app) if p.getRoleName() == "canvas"]
        check("drawing area", [(p.name, p.description) for p in canvas],
              [("Drawing area", "Click to add a point. Points: 3, Triangles: 1. Position 222, 162. "
                                "Arrow keys move the position by a pixel, with Shift by ten; Space or Return adds "
                                "a point there; Page Down and Page Up step through the triangles; "
                                "I replays the last insertion, Page Down and Page Up stepping through it; "
                                "P marks every point; E shows every circle and flags what breaks the "
                                "empty-circle rule; Escape ends these.")])
        check("main title bar", title_bar(main_window), "Triangulate")

        run("xdotool", "key", "--window", main_window, "alt+a")
        about_window = window("About Triangulation")
        check("About title bar", title_bar(about_window), "About Triangulation")
        dialog = wait_for("the About dialog on the accessibility bus",
                          lambda: next((p for p in parts(app) if p.getRoleName() == "dialog"), None))
        check("About dialog name", dialog.name, "About Triangulation")
        check("About parts without a name",
              [p.getRoleName() for p in parts(dialog) if not p.name], [])
        check("About parts", [(p.getRoleName(), p.name) for p in parts(dialog)], [
            ("image", "Triangulate icon"),
            ("label", "Delaunay Triangulation"),
            ("label", "Version: Non-Constrained"),
            ("label", "Triangulation by Bowyer\u2013Watson incremental insertion."),
            ("label", "Written in C++ by the Triangulate developers."),
            ("push button", "System Info..."),
            ("push button", "OK"),
            ("notification", "Delaunay Triangulation. Version: Non-Constrained"),
        ])

        # with no system-information tool on the program's path, System Info says so in a box
        run("xdotool", "key", "--window", about_window, "alt+s")
        box = wait_for("the message box", lambda: next(
            (w for w in run("xdotool", "search", "--onlyvisible", "--name", "^Triangulate$").split()
             if w != main_window), None))
        check("message box title bar", title_bar(box), "Triangulate")
        alert = wait_for("the message box on the accessibility bus", lambda: next(
            (p for p in parts(app) if any(q.name == "System Information Is Unavailable At This Time"
                                          for q in parts(p))), None))
        check("message box name", alert.name, "Triangulate")
    finally:
        for process in (app_process, bus):
            if process is not None:
                process.terminate()
                process.wait(timeout=TIMEOUT)
        os.rmdir(tools)

    print(f"{len(failures)} failed" if failures else "all as a reader should hear them")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
