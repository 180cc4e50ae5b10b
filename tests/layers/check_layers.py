#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folders of src/ include one another in one direction only.

Prints the graph of folder includes (folder -> the folders it includes) and
fails when a file below the main window includes anything of mainwindow/
(only main.cpp and mainwindow/ itself may), or when two folders include each
other through any path.

Usage: check_layers.py SRC_DIR
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^/"]+)/')


def folder_of(path: pathlib.Path, src: pathlib.Path) -> str:
    """The file's folder under src/, or the file's own name for main.cpp."""
    return path.relative_to(src).parts[0]


def main() -> int:
    src = pathlib.Path(sys.argv[1])
    edges: dict[str, set[str]] = {}
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        here = folder_of(path, src)
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) == here:
                continue
            there = match.group(1)
            edges.setdefault(here, set()).add(there)
            if there == "mainwindow" and here != "main.cpp":
                faults.append(f"{path.relative_to(src)}:{number}: includes mainwindow/")

    for here in sorted(edges):
        print(f"{here:12} -> {' '.join(sorted(edges[here]))}")

    def reaches(start: str) -> set[str]:
        seen, todo = set(), [start]
        while todo:
            for there in edges.get(todo.pop(), ()):
                if there not in seen:
                    seen.add(there)
                    todo.append(there)
        return seen

    for here in sorted(edges):
        if here in reaches(here):
            faults.append(f"{here}/ is on a cycle of folder includes")

    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
