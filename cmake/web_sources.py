#!/usr/bin/env python3
"""Lists the sources of the web program: what its entry files reach through their includes.

Usage: web_sources.py SRC_DIR SEED...

From each seed (a file or a folder of src/), every quoted #include is followed; a header brings
the source of the same name beside it. Where a source has a browser implementation beside it
(name_web.cpp for name.cpp, or for name.h), the web program takes that one instead. The answer is
a CMake list of paths relative to SRC_DIR, sources and headers (headers so that moc sees them).
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    root = sys.argv[1]
    seeds = sys.argv[2:]
    found = set()
    pending = []

    def exists(rel):
        return os.path.isfile(os.path.join(root, rel))

    def reach(rel):
        if rel in found or not exists(rel):
            return
        found.add(rel)
        pending.append(rel)

    def source_of(stem):
        if exists(stem + "_web.cpp"):
            return stem + "_web.cpp"
        return stem + ".cpp"

    for seed in seeds:
        path = os.path.join(root, seed)
        if os.path.isdir(path):
            for folder, _, names in os.walk(path):
                for name in sorted(names):
                    if name.endswith((".cpp", ".h")):
                        rel = os.path.relpath(os.path.join(folder, name), root)
                        if name.endswith(".cpp") and not name.endswith("_web.cpp") and \
                                exists(rel[:-4] + "_web.cpp"):
                            continue
                        reach(rel)
        else:
            reach(seed)

    while pending:
        rel = pending.pop()
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for included in INCLUDE.findall(text):
            reach(included)
        if rel.endswith(".h"):
            reach(source_of(rel[:-2]))

    print(";".join(sorted(found)), end="")


if __name__ == "__main__":
    main()
