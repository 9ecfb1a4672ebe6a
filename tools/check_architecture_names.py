#!/usr/bin/env python3
"""Checks the name table of docs/architecture.md against the sources: every
class the table names must be declared (`class NAME` with a body or a base)
in the file the table gives, and every such file must exist.

Usage: tools/check_architecture_names.py [ROOT]; exit status 1 on any fault.
"""
import pathlib
import re
import sys


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    doc = (root / "docs" / "architecture.md").read_text(encoding="utf-8")
    rows = re.findall(r"^\| *(\w+) *\| *(\w+) *\| *(src/[\w/]+\.h) *\|", doc, re.M)
    if not rows:
        print("no name table found in docs/architecture.md")
        return 1
    faults = 0
    for unit, cls, path in rows:
        source = root / path
        if not source.is_file():
            print(f"{unit}: {path} does not exist")
            faults += 1
            continue
        text = source.read_text(encoding="utf-8")
        if not re.search(rf"^\s*class {cls}\b[^;]*$", text, re.M):
            print(f"{unit}: class {cls} is not declared in {path}")
            faults += 1
    print(f"{len(rows)} names checked, {faults} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
