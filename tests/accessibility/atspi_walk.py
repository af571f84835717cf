#!/usr/bin/python3
"""The app as a screen reader reads it: through the AT-SPI bridge on a private session bus.

Run inside `dbus-run-session`. Starts a private X server, the accessibility bus and the app (with
a data folder of two saves made by the command line), then walks the tree of every screen a
person reaches from the keyboard: home, the reports menu and a report, History with a row's
menu and the rename dialog, the save dialog. It fails on
  - a focusable node that shows and has no name, or a name with a line break in it;
  - a size field without the EditableText interface or the editable state;
  - a layered pane without a name;
  - a History row that is more than one focus stop;
  - an action that changes nothing that a screen reader can see.

usage: atspi_walk.py APP CLI
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

APP_NAME = "Korvane Estimator"
failures = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def start(args, **kw):
    return subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)


def free_display():
    # Xvfb picks a free display itself and writes its number to the pipe.
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise RuntimeError("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def wait_for(predicate, timeout=10.0, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


def states(node):
    try:
        return node.getState()
    except Exception:
        return None


def showing(node):
    st = states(node)
    return st is not None and st.contains(pyatspi.STATE_SHOWING)


def children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    out = []
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            out.append(child)
    return out


def walk(node, depth=0, hidden=False):
    """Every showing node under node (every node, with hidden), with its depth."""
    yield node, depth
    for child in children(node):
        if hidden or showing(child):
            yield from walk(child, depth + 1, hidden)


def find(root, role=None, name=None, contains=None, hidden=False):
    """The first node that matches; hidden looks past the edge of a scrolled view too."""
    for node, _ in walk(root, hidden=hidden):
        if role and node.getRoleName() != role:
            continue
        if name is not None and node.name != name:
            continue
        if contains is not None and contains not in (node.name or ""):
            continue
        return node
    return None


def snapshot(root):
    """What a screen reader can tell of the screen: every showing node's role, name, states and text."""
    seen = []
    for node, depth in walk(root):
        st = states(node)
        bits = tuple(s for s in (pyatspi.STATE_CHECKED, pyatspi.STATE_FOCUSED, pyatspi.STATE_EXPANDED, pyatspi.STATE_SELECTED)
                     if st is not None and st.contains(s))
        text = ""
        if "Text" in pyatspi.listInterfaces(node):
            try:
                t = node.queryText()
                text = t.getText(0, t.characterCount)
            except Exception:
                pass
        seen.append((depth, node.getRoleName(), node.name, bits, text))
    return seen


def act(app, node, action, what):
    """Does the named action of node and fails unless the tree then differs."""
    if node is None:
        fail(f"{what}: not found")
        return False
    before = snapshot(app)
    try:
        iface = node.queryAction()
    except NotImplementedError:
        fail(f"{what}: no actions")
        return False
    names = [iface.getName(i) for i in range(iface.nActions)]
    if action not in names:
        fail(f"{what}: no action {action!r} among {names}")
        return False
    iface.doAction(names.index(action))
    if not wait_for(lambda: snapshot(app) != before, timeout=5):
        fail(f"{what}: the action {action!r} changed nothing")
        return False
    time.sleep(0.4)  # let a transition finish before the next walk
    return True


def check_screen(app, screen):
    """The rules every screen keeps; screen names the place for the messages."""
    for node, in_tab_list in nodes_with_place(app):
        role = node.getRoleName()
        st = states(node)
        name = node.name or ""
        interfaces = pyatspi.listInterfaces(node)
        if st is not None and st.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
            fail(f"{screen}: a focusable {role} has no name")
        if "\n" in name:
            fail(f"{screen}: {role} {name!r} has a line break in its name")
        if role == "layered pane" and not name.strip():
            fail(f"{screen}: a layered pane has no name")
        if role in ("text", "entry") and st.contains(pyatspi.STATE_FOCUSABLE):
            if "EditableText" not in interfaces:
                fail(f"{screen}: field {name!r} has no EditableText interface")
            if not st.contains(pyatspi.STATE_EDITABLE):
                fail(f"{screen}: field {name!r} is not editable")


def nodes_with_place(node, in_tab_list=False):
    """Every showing node, and whether it stands in a tab strip."""
    yield node, in_tab_list
    inside = in_tab_list or node.getRoleName() == "page tab list"
    for child in children(node):
        if showing(child):
            yield from nodes_with_place(child, inside)


MENU_KEY = 0xFF67  # the X keysym of the Menu key


def press_key(app, keysym, what):
    """Presses a key as the keyboard does, through the X server; fails unless the tree changes."""
    before = snapshot(app)
    # With no window manager, X gives the keys to the window under the pointer.
    frame = find(app, "frame")
    x, y, w, h = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, "abs")
    time.sleep(0.2)
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    if not wait_for(lambda: snapshot(app) != before, timeout=5):
        fail(f"{what}: changed nothing")
        return False
    time.sleep(0.4)
    return True


def focusable_under(node):
    return [n for n, _ in walk(node) if n is not node and states(n).contains(pyatspi.STATE_FOCUSABLE)]


def app_environment(display, data):
    """The app on the X server, with its accessibility bridge on, keeping its files in data."""
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               KORVANE_DATA_DIR=data, QT_ACCESSIBILITY="1")
    env.pop("WAYLAND_DISPLAY", None)
    # Under the address sanitizer: the X platform's keyboard library hands strndup a keymap name
    # that ends at its buffer's end with no NUL. strndup reads no further than it may, but the
    # strict string check measures the whole string first and stops the app before its window.
    if "strict_string_checks=1" in env.get("ASAN_OPTIONS", ""):
        env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("strict_string_checks=1", "strict_string_checks=0")
    return env


def stop_session(app_process, bus, xvfb, data):
    """Ends the app, the accessibility bus and the X server, and removes the data folder."""
    app_process.terminate()
    try:
        app_process.wait(5)
    except subprocess.TimeoutExpired:
        app_process.kill()
    bus.terminate()
    xvfb.terminate()
    shutil.rmtree(data, ignore_errors=True)


def make_data_folder(cli):
    data = tempfile.mkdtemp(prefix="korvane-atspi-")
    history = os.path.join(data, "myHistory")
    os.makedirs(history)
    for name, rooms in (("Lodge", ["main bedroom:4:3.5", "kitchen:3.6:3"]), ("Cottage", ["dining:3:3"])):
        args = [cli]
        for room in rooms:
            args += ["--room", room]
        text = subprocess.run(args + ["save"], check=True, capture_output=True).stdout
        with open(os.path.join(history, f"KORVANE-{name}-HISTORY.txt"), "wb") as f:
            f.write(text)
    # Not a first start: the help of the first start is put away already.
    with open(os.path.join(data, "settings.ini"), "w") as f:
        f.write("[General]\nhelpShown=true\n")
    return data


def main():
    app_path, cli_path = sys.argv[1], sys.argv[2]
    data = make_data_folder(cli_path)
    xvfb, display = free_display()
    env = app_environment(display, data)
    bus = start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env)
    time.sleep(0.5)
    app_process = start([app_path], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        # Generous: under the sanitizers the app takes many times as long to start.
        app = wait_for(lambda: next((a for a in children(desktop) if a.name == APP_NAME), None), timeout=90)
        if app is None:
            fail("the app never appeared on the accessibility bus")
            return
        wait_for(lambda: find(app, "check box", contains="MAIN BEDROOM"), timeout=60)
        tabs = find(app, "page tab list")

        check_screen(app, "home")
        act(app, find(app, "check box", contains="MAIN BEDROOM"), "Toggle", "ticking the main bedroom")
        length = find(app, "text", contains="MAIN BEDROOM length")
        if length is not None and "EditableText" in pyatspi.listInterfaces(length):
            editable = length.queryEditableText()
            editable.setTextContents("4.5")
            if not wait_for(lambda: length.queryText().getText(0, -1) == "4.5", timeout=3):
                fail("home: setting the main bedroom's length through EditableText left it unchanged")

        # The reports menu, and a report opened from it.
        if act(app, find(app, "push button", "Open the reports menu"), "Press", "the reports button"):
            check_screen(app, "reports menu")
            report = find(app, "push button", contains="Bill") or find(app, "menu item", contains="Bill")
            if act(app, report, "Press", "opening the bill of quantities"):
                check_screen(app, "bill of quantities")
            back = find(app, "push button", "Back")
            act(app, back, "Press", "back to the reports menu")
            act(app, find(app, "push button", "Back"), "Press", "back to the estimator")
            # One press, one screen: a press heard twice would have pushed the menu twice.
            if not find(app, "check box", contains="MAIN BEDROOM"):
                fail("two presses of Back did not come back to the estimator")

        # The save dialog.
        if act(app, find(app, "push button", "Save", hidden=True), "Press", "the save button"):
            check_screen(app, "save dialog")

        # History: each row one focus stop with a clean name, its menu and the rename dialog.
        if tabs is not None and act(app, find(tabs, "page tab", "History"), "Press", "the History tab"):
            wait_for(lambda: find(app, contains="Lodge"), timeout=5)
            check_screen(app, "History")
            rows = [n for n, _ in walk(app) if "Lodge" in (n.name or "") or "Cottage" in (n.name or "")]
            row_stops = [n for n in rows if states(n).contains(pyatspi.STATE_FOCUSABLE)]
            for name in ("Lodge", "Cottage"):
                stops = [n for n in row_stops if n.name.startswith(name)]
                if len(stops) != 1:
                    fail(f"History: the row of {name} is {len(stops)} focus stops: {[n.name for n in stops]}")
                for node in stops:
                    extra = focusable_under(node)
                    if extra:
                        fail(f"History: the row of {name} holds further focus stops: {[n.name for n in extra]}")
                    if "GMT" in node.name:
                        fail(f"History: the row of {name} reads the raw date: {node.name!r}")
            # The row's menu opens from the row itself, with the Menu key, as a keyboard user opens it.
            lodge = next((n for n in row_stops if n.name.startswith("Lodge")), None)
            if act(app, lodge, "SetFocus", "focusing the row of Lodge") and \
                    press_key(app, MENU_KEY, "the Menu key on the row of Lodge"):
                check_screen(app, "a row's menu")
                rename = find(app, "menu item", "Rename")
                if act(app, rename, "Press", "Rename"):
                    check_screen(app, "the rename dialog")
    finally:
        stop_session(app_process, bus, xvfb, data)


if __name__ == "__main__":
    if not shutil.which("Xvfb") or not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        print("Xvfb or at-spi2-core is missing: scripts/deps.sh installs them")
        sys.exit(1)
    main()
    if failures:
        print(f"{len(failures)} problem(s) a screen reader meets")
        sys.exit(1)
    print("The tree reads well on every screen walked")
