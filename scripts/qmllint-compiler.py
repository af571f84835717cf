#!/usr/bin/env python3
"""qmllint's compiler check over the app's QML: the bindings and functions that the ahead-of-time
compiler cannot turn into C++ stay at most LIMIT. Each one it does compile is typed end to end;
the count may only go down, so a new untyped binding fails here rather than running slower.

Usage: qmllint-compiler.py QMLLINT MODULE_BUILD_FOLDER LIMIT FILE.qml..."""
import subprocess
import sys


def main():
    qmllint, build, limit, files = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    run = subprocess.run([qmllint, "--compiler", "warning", "-I", build, *files],
                         capture_output=True, text=True)
    warnings = [line for line in (run.stdout + run.stderr).splitlines() if line.startswith("Warning:")]
    by_file = {}
    for line in warnings:
        name = line.split(":")[1].strip()
        by_file[name] = by_file.get(name, 0) + 1
    for name, count in sorted(by_file.items(), key=lambda kv: -kv[1]):
        print(f"{count:4} {name}")
    print(f"{len(warnings)} compiler warnings, at most {limit} allowed")
    if len(warnings) > limit:
        print("\n".join(warnings))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
