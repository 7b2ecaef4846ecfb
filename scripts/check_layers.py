#!/usr/bin/env python3
"""Prints the include graph between the project's folders and checks its layers.

Fails (status 1) on an include from a lower layer to a higher one, on a circle between
folders, and on a window-system or audio header included outside a backend folder.
With --quiet (as the build runs it) only the faults are printed.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]

# Bottom to top. A folder may include its own layer's folders (without circles) and the
# layers below it.
LAYERS = [
    ("ground", ["platform/text", "platform/ground"]),
    ("services", ["platform/clock", "platform/print", "platform/dialog", "platform/files",
                  "platform/console", "platform/font", "platform/screen", "platform/keyboard",
                  "platform/sound", "platform/window"]),
    ("runtime", ["platform/runtime"]),
    ("programs", ["alarm", "converter"]),
]
RANK = {folder: rank for rank, (_, folders) in enumerate(LAYERS) for folder in folders}
LAYER_NAME = {folder: name for name, folders in LAYERS for folder in folders}

# Headers of the window system, OpenGL and audio: only backends may include them.
BACKEND_HEADER = re.compile(r"#include\s*<(X11/|GL/|AL/)")
BACKEND_FOLDERS = {"x11", "openal"}
PROJECT_INCLUDE = re.compile(r'#include\s*"([^"]+)"')


def folder_of(path):
    """The layered folder a project path belongs to, or None."""
    parts = pathlib.PurePosixPath(path).parts
    for length in (2, 1):
        candidate = "/".join(parts[:length])
        if candidate in RANK:
            return candidate
    return None


def sources():
    for top in ("platform", "alarm", "converter"):
        for path in sorted((ROOT / top).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path


def find_circles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return circles


def main():
    quiet = "--quiet" in sys.argv[1:]
    edges = {}
    faults = []
    for path in sources():
        relative = path.relative_to(ROOT).as_posix()
        source = folder_of(relative)
        text = path.read_text(errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            if BACKEND_HEADER.search(line) and not BACKEND_FOLDERS & set(path.relative_to(ROOT).parts):
                faults.append(f"{relative}:{number}: backend header outside a backend folder: {line.strip()}")
            match = PROJECT_INCLUDE.search(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if not source or not target or target == source:
                continue
            edges.setdefault(source, {}).setdefault(target, 0)
            edges[source][target] += 1
            if RANK[target] > RANK[source]:
                faults.append(f"{relative}:{number}: {LAYER_NAME[source]} includes {LAYER_NAME[target]}: "
                              f"{match.group(1)}")

    if not quiet:
        print("Include graph between folders (bottom layer first; count of includes):")
        for name, folders in LAYERS:
            print(f"  {name}")
            for folder in folders:
                targets = edges.get(folder, {})
                listed = ", ".join(f"{target} ({count})" for target, count in sorted(targets.items()))
                print(f"    {folder} -> {listed or '-'}")

    circles = find_circles(edges)
    for circle in circles:
        members = set(circle)
        links = sum(1 for source in circle for target in edges.get(source, {}) if target in members)
        faults.append(f"circle of {len(circle)} folders, {links} links inside it: {', '.join(circle)}")

    if faults:
        print(f"{len(faults)} layering fault(s):")
        for fault in faults:
            print(f"  {fault}")
        return 1
    if not quiet:
        print("Layers hold: no circles, no upward includes, backends in their folders.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
