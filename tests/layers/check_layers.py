#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The files of src/ include one another only as the layer table allows.

The table is the one under "## Layers" in docs/design.md. Its Folder column
names what a row holds (`src/toolkit/units/`, a file such as
`src/login/nickname.h`, or a pattern such as `src/records/recorder.*`); a
file belongs to the row that names it most closely. Its "Depends on" column
names, in backticks, the rows the row's files may include from (as they are
included: `toolkit/units/`, `login/nickname.h`); anything else there (Qt
modules, the standard library, build options) is not checked here.

Prints the graph of row includes and fails on an include of another row that
the table does not name, on a name in "Depends on" that is no row, on a file
that is in no row, and on a cycle of rows.

Usage: check_layers.py DESIGN_MD SRC_DIR
"""
import fnmatch
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+/[^"]+)"')
CODE = re.compile(r"`([^`]+)`")


def read_table(design: pathlib.Path) -> list[tuple[str, list[str], list[str]]]:
    """(layer, folder patterns, dependencies) of each row of the layer table."""
    rows, inside = [], False
    for line in design.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            inside = line.strip() == "## Layers"
            continue
        if not inside or not line.startswith("|") or line.startswith("|---"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if cells[0] == "Layer":
            continue
        patterns = [p.removeprefix("src/") for p in CODE.findall(cells[1]) if p.startswith("src/")]
        if patterns:
            rows.append((cells[0], patterns, [n for n in CODE.findall(cells[2]) if "/" in n]))
    return rows


def row_of(path: str, rows) -> str | None:
    """The row whose pattern matches the path most closely (a folder holds what lies under it)."""
    best, length = None, -1
    for layer, patterns, _ in rows:
        for pattern in patterns:
            glob = pattern + "*" if pattern.endswith("/") else pattern
            if fnmatch.fnmatchcase(path, glob) and len(pattern) > length:
                best, length = layer, len(pattern)
    return best


def main() -> int:
    design, src = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    rows = read_table(design)
    faults = []
    if not rows:
        faults.append(f"{design}: no layer table under ## Layers")
    allowed: dict[str, set[str]] = {}
    for layer, _, names in rows:
        allowed[layer] = set()
        for name in names:
            there = row_of(name, rows)
            if there is None:
                faults.append(f"{design}: {layer} depends on `{name}`, which is no row")
            else:
                allowed[layer].add(there)

    edges: dict[str, set[str]] = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(src).as_posix()
        here = row_of(name, rows)
        if here is None:
            faults.append(f"{name}: in no row of the layer table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            there = row_of(match.group(1), rows)
            if there == here:
                continue
            edges.setdefault(here, set()).add(there or match.group(1))
            if there not in allowed.get(here, set()):
                faults.append(f"{name}:{number}: {here} may not include {match.group(1)}")

    for here in sorted(edges):
        print(f"{here:16} -> {', '.join(sorted(edges[here]))}")
        unused = allowed[here] - edges[here]
        if unused:
            print(f"{'':16}    (named but not included: {', '.join(sorted(unused))})")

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
            faults.append(f"{here} is on a cycle of includes")

    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
