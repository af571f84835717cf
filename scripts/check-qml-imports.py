#!/usr/bin/env python3
"""Every QML module the app imports is installed, and so is every module those import in turn
(the file dialog's own QML imports a folder model, for one): a module missing here makes a
screen fail only when it is first opened, on a machine set up by scripts/deps.sh alone.

Usage: check-qml-imports.py APP_QML_FOLDER QT_QML_FOLDER"""
import pathlib
import re
import sys

IMPORT = re.compile(r"^\s*import\s+([A-Za-z][\w.]*)", re.M)
QMLDIR_IMPORT = re.compile(r"^\s*(?:depends|import)\s+([A-Za-z][\w.]*)", re.M)
OWN = {"Korvane.App"}


def module_files(folder, top=True):
    """The module's own QML files: a subfolder with a qmldir of its own is another module (a
    style for another platform, say), and a designer folder serves only the design tools."""
    if not top and (folder / "qmldir").is_file() or folder.name == "designer":
        return
    yield from folder.glob("*.qml")
    for sub in sorted(p for p in folder.iterdir() if p.is_dir()):
        yield from module_files(sub, top=False)


def imports_in(folder, top=True):
    found = set()
    for path in module_files(folder, top):
        text = path.read_text(encoding="utf-8", errors="replace")
        # "import QtQuick 2.15" and "import QtQuick" name one module; quoted folder imports have no name.
        found.update(IMPORT.findall(text))
    return found


def main():
    app, qt = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    wanted = sorted(imports_in(app) - OWN)
    seen, missing, queue = set(), [], list(wanted)
    while queue:
        module = queue.pop()
        if module in seen or module in OWN:
            continue
        seen.add(module)
        folder = qt.joinpath(*module.split("."))
        qmldir = folder / "qmldir"
        if not qmldir.is_file():
            missing.append(module)
            continue
        queue.extend(QMLDIR_IMPORT.findall(qmldir.read_text(encoding="utf-8", errors="replace")))
        queue.extend(imports_in(folder))
        # A module's "impl" parts are loaded by its plugin, not imported: the file dialog's
        # QML lives in QtQuick.Dialogs.quickimpl.
        queue.extend(f"{module}.{sub.name}" for sub in folder.iterdir()
                     if sub.is_dir() and sub.name in ("impl", "quickimpl") and (sub / "qmldir").is_file())
    if missing:
        print("QML modules not installed (add their packages to scripts/deps.sh):", ", ".join(sorted(missing)))
        return 1
    print(f"{len(seen)} QML modules installed, {len(wanted)} of them imported by the app:", ", ".join(sorted(seen)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
