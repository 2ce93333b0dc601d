#!/usr/bin/python3
"""Runs the program under a window manager, as a user with a screen reader
would: three pointer presses into the drawing area, then Alt+A for About,
Alt+S for System Info. Checks what the reader reads and hears through the
accessibility bus, and the titles the window manager is given.

Usage (as the tests run it): dbus-run-session -- realwindow_test.py PROGRAM
"""
import re
import sys
import tempfile

import a11y_harness as h

failures = []
# the labels' names a reader asked for when told they changed, in order
heard = []
# the messages announced, in order
announcements = []


def check(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}: got {actual!r}, expected {expected!r}")
    print(f"{'ok  ' if actual == expected else 'FAIL'} {what}: {actual!r}")


def test(session, program):
    session.display("-screen", "0", "800x600x24", "-dpi", "96")
    session.window_manager()
    session.accessibility_bus()

    def on_name(event):
        if h.role(event.source) == "label":
            heard.append(event.source.name)

    h.pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    h.pyatspi.Registry.registerEventListener(lambda event: announcements.append(event.any_data),
                                             "object:announcement")

    # the program runs with a search path of no programs
    tools = tempfile.mkdtemp(dir=session.root)
    process = session.start([program], dict(session.env, QT_ACCESSIBILITY="1",
                                            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", PATH=tools))
    main_window = h.window("Triangulate")
    app = h.wait_for("the program on the accessibility bus", lambda: h.application("Triangulate"))
    seen = lambda: f"{h.focus(app)}; label names heard: {heard}"  # noqa: E731
    canvas = h.wait_for("the drawing area", lambda: h.find(app, "canvas", "Drawing area"), seen)

    # points inside the white area, within its border two pixels wide, and what each press announces
    presses = (((52, 51), ["Points: 1", "Triangles: 0"]),
               ((192, 31), ["Points: 2"]),
               ((122, 191), ["Points: 3", "Triangles: 1"]))
    expected = []
    counts = lambda: [n for n in heard if n.startswith(("Points", "Triangles"))]  # noqa: E731
    for (x, y), announced in presses:
        h.press(canvas, x, y)
        expected += announced
        h.wait_for(f"{announced} announced after the press at {x}, {y}", lambda: counts() == expected, seen)
    check("announced changes", counts(), expected)

    notifications = [p for p in h.parts(app) if h.role(p) == "notification"]
    if tuple(int(n) for n in app.toolkitVersion.split(".")[:2]) >= (6, 8):
        # each message announced by a notification in a status bar, which never shows
        h.wait_for("the last counts announced", lambda: announcements[-1:] == ["3 points, 1 triangle"], seen)
        check("announcement", [(h.role(n.parent), n.name, h.has(n, h.pyatspi.STATE_SHOWING))
                               for n in notifications], [("status bar", "", False)])
    else:
        # the last announcement, as a label of a notification in a status bar
        check("announcement", [(h.role(n.parent), n.name, [(h.role(q), q.name) for q in h.parts(n)])
                               for n in notifications], [("status bar", "", [("label", "3 points, 1 triangle")])])
    labels = sorted(p.name for p in h.parts(app) if h.role(p) == "label" and p.parent not in notifications)
    check("labels read", labels, ["Click The Pic Box to add points", "Points: 3", "Triangles: 1"])
    check("drawing area", [(p.name, p.description) for p in h.parts(app) if h.role(p) == "canvas"],
          [("Drawing area", "3 points, 1 triangle. At 222, 162.")])
    check("main title bar", h.title_bar(main_window), "Triangulate")

    h.key("alt+a")
    about_window = h.window("About Triangulation")
    check("About title bar", h.title_bar(about_window), "About Triangulation")
    dialog = h.wait_for("the About dialog active with OK focused", lambda: h.has(
        h.find(app, "dialog"), h.pyatspi.STATE_ACTIVE) and h.is_focused(app, "push button", "OK")
        and h.find(app, "dialog"), seen)
    check("About dialog name", dialog.name, "About Triangulation")
    check("About parts without a name",
          [h.role(p) for p in h.parts(dialog) if not p.name], [])
    check("About parts", [(h.role(p), p.name) for p in h.parts(dialog)], [
        ("image", "Triangulate icon"),
        ("label", "Delaunay Triangulation. Version: Non-Constrained."),
        ("label", "Version: Non-Constrained"),
        ("label", "Triangulation by Bowyer\u2013Watson incremental insertion."),
        ("label", "Written in C++ by the Triangulate developers."),
        ("push button", "System Info..."),
        ("push button", "OK"),
    ])

    # nothing shown so far asks the image plugins (a message box's icon does)
    with open(f"/proc/{process.pid}/maps", encoding="utf-8") as f:
        check("image plugins loaded", sorted(set(re.findall(r"imageformats/(\S+)", f.read()))), [])

    # with no system-information tool on the program's path, System Info says so in a box
    h.key("alt+s")
    box = h.wait_for("a second window titled 'Triangulate'", lambda: next(
        (w for w in h.windows("Triangulate") if w != main_window), None), seen)
    check("message box title bar", h.title_bar(box), "Triangulate")
    alert = h.wait_for("the message box on the accessibility bus", lambda: next(
        (p for p in h.parts(app) if any(q.name == "System Information Is Unavailable At This Time"
                                        for q in h.parts(p))), None), seen)
    # read as an alert named by what it says, its caption staying the program's title
    check("message box", (h.role(alert), alert.name), ("alert", "System Information Is Unavailable At This Time"))
    return len(failures)


def main():
    with h.Session("real-window-test-") as session:
        status = h.main(lambda: test(session, sys.argv[1]))
        session.keep = status != 0
    return status


if __name__ == "__main__":
    sys.exit(main())
