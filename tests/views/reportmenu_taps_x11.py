#!/usr/bin/python3
"""The report menu under a real pointer: presses and releases sent through a private X server.

Run inside `dbus-run-session`. Starts Xvfb, the accessibility bus and the app, and taps a report on
the report menu with xdotool, as a mouse does (a press, a hold, a release), on the upper and the
lower part of its button, short and held, at phone and tablet size. Each tap must open the report it
names and do nothing more: "Stage Costs" comes up with its own share sheet, raised once as it opens,
none of whose buttons was pressed, still open after the release has long passed, and closing it
shows the stage costs' figures; "Bill of Quantities" comes up with no sheet at all. The menu is gone
in both. A tap that went through, its release landing on the new screen, would press a button there
or close the sheet. The state is read through the AT-SPI tree.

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


def share_sheets(app):
    return [node for node, _ in tree.walk(app) if node.getRoleName() == "dialog" and node.name == "Share:"]


def node_text(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return ""


def money_labels(app):
    return [node for node, _ in tree.walk(app) if "$ " in (node.name or "")]


# (menu item, the share button of the report it opens, whether that report raises its sheet on entering)
REPORTS = (("Stage Costs", "Share Stage Totals", True), ("Bill of Quantities", "Share this Bill", False))


def check_report(app, env, case, share_name, shares_on_entering):
    """What the screen a menu tap opened must show, and nothing more."""
    if tree.find(app, "push button", "Stage Costs") or tree.find(app, "push button", "Bill of Quantities"):
        fail(f"{case}: the report menu is still on show")
    if tree.find(app, "push button", "Hide the enquiry panel") is not None:
        fail(f"{case}: the tap went through to the enquiry panel's toggle")
    if not shares_on_entering:
        if share_sheet(app) is not None:
            fail(f"{case}: a share sheet lies over a report that raises none on entering")
        return
    sheets = share_sheets(app)
    if len(sheets) != 1:
        fail(f"{case}: {len(sheets)} share sheets in place of the one raised on entering")
        return
    sheet = sheets[0]
    text = next((node_text(n) for n, _ in tree.walk(sheet) if n.name == "Text to share"), "")
    if "STAGE TOTALS" not in text or "Korvane Architectural" not in text:
        fail(f"{case}: the share sheet holds no stage totals: {text[:60]!r}")
    # A pressed sheet button leaves its mark: a said outcome (copied, no mail program), a save dialog.
    said = [n.name for n, _ in tree.walk(sheet) if n.getRoleName() == "alert" and n.name]
    if said:
        fail(f"{case}: the tap went through to the share sheet's buttons: {said}")
    if tree.find(app, "dialog", contains="Save") is not None:
        fail(f"{case}: the tap went through to the sheet's save button")
    close = tree.find(sheet, "push button", "Close")
    if close is None:
        fail(f"{case}: the share sheet has no Close button")
        return
    press_at(env, close, 0.5, 0.05)
    if not tree.wait_for(lambda: share_sheet(app) is None, timeout=5):
        fail(f"{case}: Close left the share sheet open")
        return
    time.sleep(0.3)
    if tree.find(app, "push button", share_name) is None:
        fail(f"{case}: closing the sheet left no stage costs on show")
    elif len(money_labels(app)) < 3:
        fail(f"{case}: the stage costs under the sheet show no figures")


def main():
    app_path, cli_path = sys.argv[1], sys.argv[2]
    data = tree.make_data_folder(cli_path)
    xvfb, display = tree.free_display()
    env = tree.app_environment(display, data)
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
        passed = 0
        for (width, height, part, hold), (item, share_name, shares_on_entering) in (
                (c, r) for c in cases for r in REPORTS):
            case = f"{item}, {width}x{height}, pressed at {int(part * 100)} % of its height for {int(hold * 1000)} ms"
            before = len(failures)
            xdotool(env, "windowsize", "--sync", window, str(width), str(height))
            reports = tree.wait_for(lambda: tree.find(app, "push button", "Open the reports menu"))
            if reports is None:
                fail(f"{case}: the estimator is not on show")
                return
            time.sleep(0.3)
            press_at(env, reports, 0.5, 0.05)
            menu_button = tree.wait_for(lambda: tree.find(app, "push button", item))
            if menu_button is None:
                fail(f"{case}: the report menu did not open")
                return
            time.sleep(0.6)  # the menu's transition ends before the tap
            press_at(env, menu_button, part, hold)
            if not tree.wait_for(lambda: tree.find(app, "push button", share_name)):
                fail(f"{case}: the tap did not open {item}")
                return
            # Long after the release: a release that reached the new screen has done its harm by now.
            time.sleep(1.0)
            check_report(app, env, case, share_name, shares_on_entering)
            if len(failures) == before:
                passed += 1
            if share_sheet(app) is not None:  # left open by a failure above
                xdotool(env, "key", "Escape")
                tree.wait_for(lambda: share_sheet(app) is None, timeout=3)
            for _ in range(2):
                back = tree.wait_for(lambda: tree.find(app, "push button", "Back"))
                if back is None:
                    fail(f"{case}: no way back to the estimator")
                    return
                time.sleep(0.3)
                press_at(env, back, 0.5, 0.05)
                time.sleep(0.6)
        print(f"{passed} of {len(cases) * len(REPORTS)} taps opened their report as it should open", flush=True)
    finally:
        tree.stop_session(app_process, bus, xvfb, data)


if __name__ == "__main__":
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"{tool} is missing: scripts/deps.sh installs it")
            sys.exit(1)
    main()
    if failures:
        print(f"{len(failures)} tap(s) on the report menu did more than open a screen")
        sys.exit(1)
    print("Every tap on the report menu opened its report and did nothing more")
