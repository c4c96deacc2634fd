#!/usr/bin/env python3
"""The table of README.md that says which folder library links which, made
from the CMake files themselves, so that it cannot go stale.

    python3 scripts/readme_links.py            prints the table
    python3 scripts/readme_links.py --check    fails when README.md's differs
    python3 scripts/readme_links.py --write    puts the table into README.md

The table sits in README.md between the lines "<!-- links: begin -->" and
"<!-- links: end -->". A row groups the libraries with the same links; rows
go lowest first (a library after everything it links), and a library's links
are the folder libraries its CMakeLists.txt names (target_link_libraries or
zelta_uses), frame only when it is all a library links (every library above
it links it), the platform only when it links nothing else.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
BEGIN, END = "<!-- links: begin -->", "<!-- links: end -->"
SKIP = {"build", "tests", "fuzz", "bench", "platform", "server", "host", "demo", "libs"}
PLATFORM = "zelta-platform"


def cmake_files():
    for path in sorted(ROOT.rglob("CMakeLists.txt")):
        rel = path.relative_to(ROOT)
        if len(rel.parts) > 1 and rel.parts[0] not in SKIP and not rel.parts[0].startswith("build"):
            yield path


def links():
    """Each folder library and the set of libraries it links."""
    graph = {}
    call = re.compile(r"\b(add_library|target_link_libraries|zelta_uses)\s*\(([^)]*)\)", re.S)
    for path in cmake_files():
        text = re.sub(r"#.*", "", path.read_text())
        for kind, args in call.findall(text):
            words = args.split()
            if not words or not words[0].startswith("zelta_"):
                continue
            target = words[0]
            graph.setdefault(target, set())
            if kind == "add_library":
                continue
            graph[target].update(w for w in words[1:] if w.startswith("zelta_") or w == PLATFORM)
    return graph


def table(graph):
    depth = {}

    def level(lib, seen=()):
        if lib in depth:
            return depth[lib]
        if lib in seen:
            raise SystemExit(f"readme_links: the links of {lib} go round in a circle")
        deps = [d for d in graph.get(lib, ()) if d in graph]
        depth[lib] = 1 + max((level(d, seen + (lib,)) for d in deps), default=0)
        return depth[lib]

    for lib in graph:
        level(lib)

    def shown(lib):
        deps = sorted(d for d in graph[lib] if d in graph)
        # Lower libraries first, as a reader climbs the layers.
        deps.sort(key=lambda d: (depth[d], d))
        # Every library above frame links it; it is named only where it is all.
        if len(deps) > 1:
            deps = [d for d in deps if d != "zelta_frame"]
        names = [d[len("zelta_"):] for d in deps]
        return ", ".join(names) if names else "the platform"

    rows = {}
    for lib in sorted(graph, key=lambda l: (depth[l], l)):
        rows.setdefault((depth[lib], shown(lib)), []).append(lib)
    out = ["| Library | Links |", "|---|---|"]
    for (_, linked), libs in sorted(rows.items(), key=lambda kv: (kv[0][0], kv[1][0])):
        out.append("| " + ", ".join(f"`{l}`" for l in libs) + " | " + linked + " |")
    return "\n".join(out) + "\n"


def main(argv):
    made = table(links())
    readme = ROOT / "README.md"
    text = readme.read_text()
    if BEGIN not in text or END not in text:
        raise SystemExit(f"readme_links: README.md has no {BEGIN} ... {END} section")
    head, rest = text.split(BEGIN, 1)
    current, tail = rest.split(END, 1)
    if "--check" in argv:
        if current.strip() != made.strip():
            sys.stderr.write("readme_links: README.md's link table differs from the CMake files; "
                             "run python3 scripts/readme_links.py --write\n--- README.md\n" + current.strip() +
                             "\n--- the CMake files\n" + made)
            return 1
        return 0
    if "--write" in argv:
        readme.write_text(head + BEGIN + "\n" + made + END + tail)
        return 0
    sys.stdout.write(made)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
