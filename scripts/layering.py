#!/usr/bin/env python3
"""Checks the include lines of the system's folders against the libraries
their CMake targets link.

Each folder's target names, in target_link_libraries or zelta_uses
(cmake/Zelta.cmake), the libraries it may use; a file may include headers of its own target and of any target reachable
through those links, nothing else. A header ending in _p.h belongs to its
directory: only files of that directory include it. Neither the declared links
nor the includes may go round in a circle: a library that uses a library
that uses it (through any number of others) is one library split in two.
No folder compiles another library's source into its own, and no library
declares a link to one it includes nothing of.

    layering.py [ROOT]           check the tree (exit 1 on a finding)
    layering.py --graph [ROOT]   print the folder include graph as measured
"""
import os
import re
import sys

# Directory (relative to the root) -> the target its sources build. A file
# belongs to the longest directory listed that holds it.
TARGETS = {
    "platform": "zelta-platform",
    "frame": "zelta_frame",
    "edoc": "zelta_edoc",
    "bankslip": "zelta_bankslip",
    "receivables": "zelta_receivables",
    "integration": "zelta_integration",
    "billing": "zelta_billing",
    "fiscalnotes": "zelta_fiscalnotes",
    "shipping": "zelta_shipping",
    "orders": "zelta_orders",
    "invoices": "zelta_invoices",
    "invoices/sat": "zelta_sat",
    "incoming": "zelta_incoming",
    "incoming/rules": "zelta_incoming_rules",
    "payables": "zelta_payables",
    "layouts": "zelta_layoutkit",
    "layouts/outgoing": "zelta_layouts",
    "layouts/incoming": "zelta_layouts",
    "layouts/standalone": "zelta_layouts",
    "layouts/returns": "zelta_layouts_returns",
    "layouts/certificates": "zelta_certificates",
    "layouts/guides": "zelta_certificates",
    "layouts/certframe": "zelta_layouts_certframe",
    "legacy-incoming": "zelta_legacy_incoming",
}
# Folders checked only for other folders' private headers (they sit above
# every library, or beside them). The benchmarks, like the tests, time the
# windows' own statements and may read them where the windows keep them.
TOP = ["libs", "host", "server", "fuzz"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
FOREIGN_SOURCE = re.compile(r"\$\{(PROJECT_SOURCE_DIR|CMAKE_SOURCE_DIR|CMAKE_CURRENT_SOURCE_DIR)\}/([A-Za-z0-9_./\-]+\.(?:cpp|h))")
LINK = re.compile(r"(?:target_link_libraries|zelta_uses)\s*\(\s*([A-Za-z0-9_\-]+)([^)]*)\)", re.S)


def owner(path):
    best = None
    for d in TARGETS:
        if path == d or path.startswith(d + "/"):
            if best is None or len(d) > len(best):
                best = d
    return best


def cmake_file(root, folder):
    """The CMakeLists.txt that declares the target of `folder`."""
    d = folder
    while "/" in d and not os.path.isfile(os.path.join(root, d, "CMakeLists.txt")):
        d = d.rsplit("/", 1)[0]
    return d + "/CMakeLists.txt"


def read_links(root):
    """target -> the targets it links (only targets of TARGETS count)."""
    known = set(TARGETS.values())
    links = {t: set() for t in known}
    dirs = sorted({d.split("/")[0] for d in TARGETS})
    for d in dirs:
        for dp, _, files in os.walk(os.path.join(root, d)):
            if "CMakeLists.txt" not in files:
                continue
            text = open(os.path.join(dp, "CMakeLists.txt"), encoding="utf-8").read()
            text = re.sub(r"#.*", "", text)
            for m in LINK.finditer(text):
                target, rest = m.group(1), m.group(2)
                if target not in links:
                    continue
                for word in rest.split():
                    if word in known and word != target:
                        links[target].add(word)
    return links


def foreign_sources(root):
    """A folder's CMakeLists.txt that compiles another library's source into
    its own: the object is built twice and the layer is passed by a copy."""
    found = []
    for d in sorted({d.split("/")[0] for d in TARGETS}):
        for dp, _, files in os.walk(os.path.join(root, d)):
            if "CMakeLists.txt" not in files:
                continue
            here = os.path.relpath(dp, root).replace(os.sep, "/")
            mine = owner(here)
            text = open(os.path.join(dp, "CMakeLists.txt"), encoding="utf-8").read()
            for n, line in enumerate(text.splitlines(), 1):
                for m in FOREIGN_SOURCE.finditer(re.sub(r"#.*", "", line)):
                    source = m.group(2)
                    if m.group(1) == "CMAKE_CURRENT_SOURCE_DIR":
                        source = os.path.normpath(os.path.join(here, source)).replace(os.sep, "/")
                    there = owner(source)
                    if there and mine and TARGETS[there] != TARGETS[mine]:
                        found.append(f"{here}/CMakeLists.txt:{n}: compiles {source}, a source of"
                                     f" {TARGETS[there]}, into {TARGETS[mine]} (link the library that owns it)")
    return found


def reachable(links, target):
    seen, todo = set(), [target]
    while todo:
        t = todo.pop()
        if t in seen:
            continue
        seen.add(t)
        todo.extend(links.get(t, ()))
    return seen


def cycles(graph):
    """The circles of `graph` (node -> successors): one per strongly connected
    part of more than one node, as the shortest way round from its least node."""
    index, low, stack, on, parts = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = set()
            while True:
                w = stack.pop()
                on.discard(w)
                part.add(w)
                if w == v:
                    break
            if len(part) > 1:
                parts.append(part)

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return sorted(way_round(graph, part) for part in parts)


def way_round(graph, part):
    """The shortest circle through the least node of `part`."""
    start = min(part)
    came, todo = {start: None}, [start]
    while todo:
        nxt = []
        for v in todo:
            for w in sorted(graph.get(v, ())):
                if w == start:
                    path = [v]
                    while came[path[-1]] is not None:
                        path.append(came[path[-1]])
                    return list(reversed(path)) + [start]
                if w in part and w not in came:
                    came[w] = v
                    nxt.append(w)
        todo = nxt
    raise AssertionError("a strongly connected part has a circle")


def sources(root, top):
    base = os.path.join(root, top)
    for dp, dn, files in os.walk(base):
        dn[:] = [d for d in dn if d != "build"]
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                full = os.path.join(dp, f)
                yield os.path.relpath(full, root).replace(os.sep, "/")


def includes(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as fh:
        for n, line in enumerate(fh, 1):
            m = INCLUDE.match(line)
            if m:
                yield n, m.group(1)


def main(argv):
    graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    links = read_links(root)
    tops = sorted({d.split("/")[0] for d in TARGETS}) + TOP
    findings, edges, uses = foreign_sources(root), {}, {}
    for top in tops:
        for rel in sources(root, top):
            mine = owner(rel)
            allowed = reachable(links, TARGETS[mine]) if mine else None
            for n, inc in includes(root, rel):
                there = owner(inc)
                if there is None and inc.split("/")[0] not in TOP:
                    continue  # not a header of the tree's folders (Qt, system, local)
                if inc.endswith("_p.h") and os.path.dirname(inc) != os.path.dirname(rel):
                    findings.append(f"{rel}:{n}: includes {inc}, a private header of another folder")
                if mine is None or there is None or there == mine:
                    continue
                edges.setdefault((mine, there), 0)
                edges[(mine, there)] += 1
                if TARGETS[there] != TARGETS[mine]:
                    uses.setdefault((TARGETS[mine], TARGETS[there]), f"{rel}:{n}")
                if TARGETS[there] not in allowed:
                    findings.append(
                        f"{rel}:{n}: includes {inc}, but {TARGETS[mine]} does not link {TARGETS[there]}"
                        f" (add it to {cmake_file(root, mine)} if the layering allows it)")
    if graph:
        for (a, b), count in sorted(edges.items()):
            print(f"{a} -> {b} ({count})")
        return 0
    # A declared link that no include uses says the library leans on one it does not: the README's table
    # and the graph would show an arrow that does not exist. The platform and the frame are the ground
    # every library stands on, linked by each whether or not it names them.
    for a in sorted(links):
        for b in sorted(links[a] - {"zelta-platform", "zelta_frame"}):
            if (a, b) not in uses and any(TARGETS[d] == a for d in TARGETS):
                folder = min((d for d in TARGETS if TARGETS[d] == a), key=len)
                findings.append(f"{cmake_file(root, folder)}: {a} declares a link to {b}, but no file of {a}"
                                f" includes a header of {b} (remove the link)")
    includes_graph = {}
    for a, b in uses:
        includes_graph.setdefault(a, set()).add(b)
    for kind, graph_of in (("declared", links), ("includes", includes_graph)):
        for path in cycles(graph_of):
            way = " -> ".join(path)
            if kind == "declared":
                findings.append(f"circle in the declared libraries: {way}")
            else:
                way = path[0] + "".join(f" -> {b} ({uses[(a, b)]})" for a, b in zip(path, path[1:]))
                findings.append(f"circle in the includes: {way}")
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
