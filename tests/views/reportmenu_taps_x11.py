#!/usr/bin/python3
"""The report menu under a real pointer: presses and releases sent through a private X server.

Run inside `dbus-run-session`. Starts Xvfb, the accessibility bus and the app, and taps "Stage
Costs" on the report menu with xdotool, as a mouse does (a press, a hold, a release), on the upper
and the lower part of the button, short and held, at phone and tablet size. Each tap must open the
stage costs and nothing over them: the share sheet comes from the report's share button alone,
which is then pressed the same way and must raise it. The state is read through the AT-SPI tree.

usage: reportmenu_taps_x11.py APP CLI
"""
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
import atspi_walk as tree  # noqa: E402  the X server, the bus and the tree walk of the screen-reader test

import pyatspi  # noqa: E402

failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True).stdout


def press_at(env, node, fraction, hold):
    """A press on node at that height within it (0 top, 1 bottom), held for hold seconds."""
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool(env, "mousemove", str(x + w // 2), str(y + int(h * fraction)))
    time.sleep(0.15)
    xdotool(env, "mousedown", "1")
    time.sleep(hold)
    xdotool(env, "mouseup", "1")


def share_sheet(app):
    return tree.find(app, "dialog", "Share:")


def main():
    app_path, cli_path = sys.argv[1], sys.argv[2]
    data = tree.make_data_folder(cli_path)
    xvfb, display = tree.free_display()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               KORVANE_DATA_DIR=data, QT_ACCESSIBILITY="1")
    env.pop("WAYLAND_DISPLAY", None)
    bus = tree.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    time.sleep(0.5)
    app_process = tree.start([app_path], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = tree.wait_for(lambda: next((a for a in tree.children(desktop) if a.name == tree.APP_NAME), None), timeout=90)
        if app is None:
            fail("the app never appeared on the accessibility bus")
            return
        if not tree.wait_for(lambda: tree.find(app, "push button", "Open the reports menu"), timeout=60):
            fail("the estimator never showed its reports button")
            return
        window = xdotool(env, "search", "--sync", "--name", "^Korvane Estimator$").split()[0]
        # (width, height, the part of the button pressed, how long the press is held)
        cases = [(w, h, part, hold) for (w, h) in ((390, 844), (800, 1280))
                 for part in (0.25, 0.8) for hold in (0.02, 0.15)]
        for width, height, part, hold in cases:
            case = f"{width}x{height}, pressed at {int(part * 100)} % of its height for {int(hold * 1000)} ms"
            xdotool(env, "windowsize", "--sync", window, str(width), str(height))
            reports = tree.wait_for(lambda: tree.find(app, "push button", "Open the reports menu"))
            if reports is None:
                fail(f"{case}: the estimator is not on show")
                return
            time.sleep(0.3)
            press_at(env, reports, 0.5, 0.05)
            costs_button = tree.wait_for(lambda: tree.find(app, "push button", "Stage Costs"))
            if costs_button is None:
                fail(f"{case}: the report menu did not open")
                return
            time.sleep(0.6)  # the menu's transition ends before the tap
            press_at(env, costs_button, part, hold)
            share_button = tree.wait_for(lambda: tree.find(app, "push button", "Share Stage Totals"))
            if share_button is None:
                fail(f"{case}: the tap did not open the stage costs")
                return
            time.sleep(0.8)  # whatever the tap was going to raise is up by now
            if share_sheet(app) is not None:
                fail(f"{case}: the stage costs opened under the share sheet")
                xdotool(env, "key", "Escape")
                tree.wait_for(lambda: share_sheet(app) is None, timeout=5)
            if tree.find(app, "push button", "Hide the enquiry panel") is not None:
                fail(f"{case}: the tap went through to the enquiry panel's toggle")
            # The share button, pressed the same way, does raise the sheet.
            press_at(env, share_button, part, hold)
            if not tree.wait_for(lambda: share_sheet(app), timeout=5):
                fail(f"{case}: the share button raised no share sheet")
            xdotool(env, "key", "Escape")
            if not tree.wait_for(lambda: share_sheet(app) is None, timeout=5):
                fail(f"{case}: Escape left the share sheet open")
            for _ in range(2):
                back = tree.wait_for(lambda: tree.find(app, "push button", "Back"))
                if back is None:
                    fail(f"{case}: no way back to the estimator")
                    return
                time.sleep(0.3)
                press_at(env, back, 0.5, 0.05)
                time.sleep(0.6)
    finally:
        app_process.terminate()
        try:
            app_process.wait(5)
        except subprocess.TimeoutExpired:
            app_process.kill()
        bus.terminate()
        xvfb.terminate()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is missing: scripts/deps.sh installs it")
            sys.exit(1)
    main()
    if failures:
        print(f"{len(failures)} tap(s) on the report menu did more than open a screen")
        sys.exit(1)
    print("Every tap on the report menu opened its screen and nothing over it")
