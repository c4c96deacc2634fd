#!/usr/bin/env python3
"""The display rule: a window shows a number by the kind of value it is (money,
quantity, weight, id, percent, unit price, count: ui::ValueKind, platform/ui/NumberText.h),
never by a mask of its own. A string literal that is a number mask with a
thousands mark or digit placeholders (",0.00", "###,###,##0.000", "#,0") in the
windows' folders is refused. Plain written forms without them ("0.00", "0.000")
are how documents, files and queries write numbers, and pass.

    display_masks.py ROOT [EXCEPTIONS]
    display_masks.py --entries ROOT [EXCEPTIONS]

prints each refused mask as "file:line: mask" and exits 1 when there is one.
EXCEPTIONS (default ROOT/scripts/display-masks-exceptions.txt) names, one a
line, "file: count | reason": a file that keeps that many masks (a printout's
own columns, a window not swept yet). A file with more masks than its line
says is refused, and so is one with fewer, so the count is brought down with
each sweep and the list only shrinks. --entries prints the lines that would
list today's findings.
"""
import os
import re
import sys

FOLDERS = ["frame", "edoc", "bankslip", "receivables", "integration", "billing", "fiscalnotes", "shipping",
           "orders", "invoices", "incoming", "payables", "legacy-incoming", "libs"]

MASK = re.compile(r'^(?:[#0]*,[#,0]*|#[#,0]*)0(?:\.[0#]+)?$')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
COMMENT = re.compile(r'//[^\n]*|/\*.*?\*/', re.DOTALL)


def masks(text):
    """(line, mask) of each mask literal, comments left out."""
    clean = COMMENT.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)), text)
    for m in LITERAL.finditer(clean):
        if MASK.match(m.group(1)):
            yield clean.count("\n", 0, m.start()) + 1, m.group(1)


def load_exceptions(path):
    out = {}
    if not os.path.exists(path):
        return out
    for raw in open(path, encoding="utf-8"):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        target, _, reason = line.partition("|")
        file, _, count = target.partition(":")
        if not reason.strip() or not count.strip().isdigit():
            sys.exit("display_masks: an exception is \"file: count | reason\": " + line)
        out[file.strip()] = int(count)
    return out


def check(root, exceptions_path, entries=False):
    exceptions = load_exceptions(exceptions_path)
    found = {}
    for folder in FOLDERS:
        for dirpath, dirs, names in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(names):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(dirpath, name)
                    hits = list(masks(open(path, encoding="utf-8", errors="replace").read()))
                    if hits:
                        found[os.path.relpath(path, root)] = hits
    if entries:
        for rel in sorted(found):
            print("%s: %d | not swept yet" % (rel, len(found[rel])))
        return 0
    refused = False
    for rel in sorted(found):
        kept = exceptions.get(rel, 0)
        if len(found[rel]) > kept:
            refused = True
            for line, mask in found[rel]:
                print("%s:%d: %s" % (rel, line, mask))
            if kept:
                print("%s: %d masks, its exception keeps %d" % (rel, len(found[rel]), kept))
    for rel in sorted(exceptions):
        if len(found.get(rel, [])) < exceptions[rel]:
            refused = True
            print("%s: the exception keeps %d masks, the file has %d: lower its count" %
                  (rel, exceptions[rel], len(found.get(rel, []))))
    return 1 if refused else 0


if __name__ == "__main__":
    args = sys.argv[1:]
    entries = bool(args) and args[0] == "--entries"
    if entries:
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    root = args[0]
    exceptions = args[1] if len(args) > 1 else os.path.join(root, "scripts", "display-masks-exceptions.txt")
    sys.exit(check(root, exceptions, entries))
