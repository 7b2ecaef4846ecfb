#!/usr/bin/env python3
"""Prints the include graph between the project's folders and checks it against the build.

The layers are the build's own: each folder belongs to the static library that compiles
its sources (read from the CMakeLists.txt files), and a folder may include only its own
library's folders and those of the libraries that its library links, directly or through
others. Fails (status 1) on an include that no link allows, on a folder that no library
or more than one compiles, on a circle between folders, and on a window-system or audio
header included outside a backend folder.
With --quiet (as the build runs it) only the faults are printed.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
TOPS = ("platform", "alarm", "converter")

# Headers of the window system, OpenGL and audio: only backends may include them.
BACKEND_HEADER = re.compile(r"#include\s*<(X11/|GL/|AL/)")
BACKEND_FOLDERS = {"x11", "openal"}
PROJECT_INCLUDE = re.compile(r'#include\s*"([^"]+)"')
CMAKE_COMMAND = re.compile(r"\b(add_library|target_sources|target_link_libraries)\s*\(([^)]*)\)")
CMAKE_KEYWORDS = {"STATIC", "PUBLIC", "PRIVATE", "INTERFACE"}


def folder_of(path):
    """The folder a project path belongs to (platform/SERVICE, alarm or converter), or None."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts or parts[0] not in TOPS:
        return None
    if parts[0] == "platform":
        return "/".join(parts[:2]) if len(parts) > 2 else None
    return parts[0]


def read_build():
    """The static libraries' folders and links, as the CMakeLists.txt files declare them."""
    folders, links = {}, {}
    for top in TOPS:
        for cmake_file in sorted((ROOT / top).rglob("CMakeLists.txt")):
            text = re.sub(r"#[^\n]*", "", cmake_file.read_text())
            base = cmake_file.parent.relative_to(ROOT)
            for command, arguments in CMAKE_COMMAND.findall(text):
                words = arguments.split()
                if not words:
                    continue
                target, rest = words[0], words[1:]
                if command == "add_library":
                    if not rest or rest[0] != "STATIC":
                        continue
                    folders.setdefault(target, set())
                    links.setdefault(target, set())
                if command == "target_link_libraries":
                    links.setdefault(target, set()).update(w for w in rest if w not in CMAKE_KEYWORDS)
                    continue
                for source in rest:
                    if source in CMAKE_KEYWORDS or source.startswith("$"):
                        continue
                    folder = folder_of((base / source).as_posix())
                    if folder:
                        folders.setdefault(target, set()).add(folder)
    libraries = {name for name in folders if name in links}
    links = {name: {dep for dep in links[name] if dep in libraries} for name in libraries}
    return {name: folders[name] for name in libraries}, links


def below(library, links):
    """Every library that this one links, directly or through others."""
    found, waiting = set(), list(links[library])
    while waiting:
        name = waiting.pop()
        if name not in found:
            found.add(name)
            waiting.extend(links[name])
    return found


def bottom_first(links):
    """The libraries in link order, each after every library it links."""
    depth = {}

    def level(name):
        if name not in depth:
            depth[name] = 1 + max((level(dep) for dep in links[name]), default=-1)
        return depth[name]

    return sorted(links, key=lambda name: (level(name), name))


def sources():
    for top in TOPS:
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
    library_folders, links = read_build()
    faults = []
    library_of = {}
    for library, folders in library_folders.items():
        for folder in folders:
            library_of.setdefault(folder, []).append(library)
    for folder, libraries in sorted(library_of.items()):
        if len(libraries) > 1:
            faults.append(f"{folder}: compiled into more than one library: {', '.join(sorted(libraries))}")
    library_of = {folder: libraries[0] for folder, libraries in library_of.items()}
    reachable = {library: below(library, links) for library in links}

    edges = {}
    for path in sources():
        relative = path.relative_to(ROOT).as_posix()
        source = folder_of(relative)
        if source and source not in library_of:
            faults.append(f"{relative}: its folder {source} is compiled into no library")
            library_of[source] = None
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
            mine, theirs = library_of.get(source), library_of.get(target)
            if mine and theirs and mine != theirs and theirs not in reachable[mine]:
                faults.append(f"{relative}:{number}: {mine} includes {theirs}, which it does not link: "
                              f"{match.group(1)}")

    if not quiet:
        print("Include graph between folders, by library (bottom first; count of includes):")
        for library in bottom_first(links):
            linked = ", ".join(sorted(links[library])) or "nothing of ours"
            print(f"  {library} (links {linked})")
            for folder in sorted(library_folders[library]):
                targets = edges.get(folder, {})
                listed = ", ".join(f"{target} ({count})" for target, count in sorted(targets.items()))
                print(f"    {folder} -> {listed or '-'}")

    circles = find_circles(edges)
    for circle in circles:
        members = set(circle)
        links_inside = sum(1 for source in circle for target in edges.get(source, {}) if target in members)
        faults.append(f"circle of {len(circle)} folders, {links_inside} links inside it: {', '.join(circle)}")

    if faults:
        print(f"{len(faults)} layering fault(s):")
        for fault in faults:
            print(f"  {fault}")
        return 1
    if not quiet:
        print("Layers hold: every include follows a link of the build, no circles, backends in their folders.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
