#!/usr/bin/env python3
"""The platform layer talks down, never up: no file of src/gui/shell includes a header of the
program or the screens above it, nor one of a file that includes it in turn, directly or through
others. A header and its source file count as one part; the parts and their includes must form
layers with no way back up.

    check_shell_layers.py SHELL_DIR
"""
import os
import re
import sys

# Known calls back up, each with the reason it stands: (part, the part above it that it includes).
# None stands now: the canvas asks its window through `CanvasClient`.
ALLOWED = set()


upward = []


def parts(shell):
    includes = {}
    for name in sorted(os.listdir(shell)):
        stem, ext = os.path.splitext(name)
        if ext not in (".h", ".cpp"):
            continue
        with open(os.path.join(shell, name), encoding="utf-8") as f:
            text = f.read()
        found = re.findall(r'^#include "gui/shell/(\w+)\.h"', text, re.M)
        includes.setdefault(stem, set()).update(p for p in found if p != stem)
        for above in re.findall(r'^#include "(gui/(?!shell/)[\w/]+\.h)"', text, re.M):
            upward.append(f"{name} includes {above}")
    return includes


def main():
    includes = parts(sys.argv[1])
    edges = {p: {q for q in qs if (p, q) not in ALLOWED} for p, qs in includes.items()}
    failures = list(upward)
    # Every part that reaches itself again through its includes stands in a cycle.
    for start in sorted(edges):
        path, seen, stack = {start: None}, set(), [start]
        while stack:
            here = stack.pop()
            for there in sorted(edges.get(here, ())):
                if there == start:
                    chain = [here]
                    while path[chain[-1]] is not None:
                        chain.append(path[chain[-1]])
                    failures.append(" -> ".join([start] + chain[::-1][1:] + [start]))
                    stack = []
                    break
                if there not in seen:
                    seen.add(there)
                    path[there] = here
                    stack.append(there)
    for allowed in sorted(ALLOWED):
        if allowed[1] not in includes.get(allowed[0], set()):
            print(f"note: {allowed[0]} no longer includes {allowed[1]}; ALLOWED may lose it")
    for f in failures:
        print("FAIL: " + f)
    if failures:
        sys.exit(1)
    print(f"{len(includes)} parts of the platform layer include only the parts below them")


if __name__ == "__main__":
    main()
