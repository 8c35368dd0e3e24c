#!/usr/bin/env python3
"""Fails when a library's source includes a header of a folder it does not depend on.

Usage: check_layers.py SOURCE_ROOT LAYER_MAP
The map has one line per library: "name|folder|dep,dep,...|left-out file,...".
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def main():
    root, map_path = sys.argv[1], sys.argv[2]
    folders, deps, left_out = {}, {}, {}
    with open(map_path, encoding="utf-8") as lines:
        for line in lines:
            line = line.strip()
            if not line:
                continue
            name, folder, dep_text, left_out_text = line.split("|")
            folders[name] = folder
            deps[name] = [d for d in dep_text.split(",") if d]
            left_out[name] = {f for f in left_out_text.split(",") if f}

    def reachable(name, seen=None):
        seen = set() if seen is None else seen
        for dep in deps.get(name, []):
            if dep not in seen:
                seen.add(dep)
                reachable(dep, seen)
        return seen

    problems = []
    for name, folder in sorted(folders.items()):
        allowed = {folder} | {folders[d] for d in reachable(name) if d in folders}
        directory = os.path.join(root, folder)
        for entry in sorted(os.listdir(directory)):
            if not entry.endswith((".h", ".cpp")) or entry in left_out[name]:
                continue
            path = os.path.join(directory, entry)
            with open(path, encoding="utf-8") as source:
                text = source.read()
            for match in INCLUDE.finditer(text):
                included = match.group(1)
                target = os.path.dirname(included)
                if target in allowed or not os.path.exists(os.path.join(root, included)):
                    continue
                line = text.count("\n", 0, match.start()) + 1
                owner = next((n for n, f in folders.items() if f == target), "no library")
                problems.append(f"{folder}/{entry}:{line}: includes {included}, but {name} does not depend on {owner}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
