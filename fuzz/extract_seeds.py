#!/usr/bin/env python3
"""Writes fuzz/seeds/<kind>/ from the string fixtures of the test suites.

Each run of adjacent C++ string literals in a test file is one fixture; the
ones that look like a kind of input become its seeds (scripts/fuzz.sh names
the kinds each driver reads). Run it again when the tests gain fixtures
worth fuzzing from, then keep only the seeds that add coverage, with the
drivers built by scripts/fuzz.sh, e.g. for the XML kind:

    build-fuzz/fuzz/fuzz_sefaz_reply -merge=1 fuzz/seeds/xml.min fuzz/seeds/xml
    build-fuzz/fuzz/fuzz_xml -merge=1 fuzz/seeds/xml.min fuzz/seeds/xml
"""
import hashlib
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
SEEDS = ROOT / "fuzz" / "seeds"

LITERAL = re.compile(r'(?:u8|u|L)?"((?:[^"\\\n]|\\.)*)"')
RUN = re.compile(r'(?:(?:QStringLiteral\(|QByteArray\()?\s*(?:u8|u|L)?"(?:[^"\\\n]|\\.)*"\s*\)?\s*)+')


def unescape(text):
    out, i = [], 0
    simple = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'", "0": "\0"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            n = text[i + 1]
            if n == "x":
                m = re.match(r"[0-9a-fA-F]+", text[i + 2:])
                out.append(chr(int(m.group(0), 16)))
                i += 2 + len(m.group(0))
                continue
            out.append(simple.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def fixtures(files):
    for f in files:
        source = f.read_text(encoding="utf-8", errors="replace")
        for run in RUN.finditer(source):
            text = "".join(unescape(m.group(1)) for m in LITERAL.finditer(run.group(0)))
            if len(text) >= 4:
                yield text


def tests(*patterns):
    return [p for pattern in patterns for p in sorted(ROOT.glob(pattern))]


RULES = {
    "xml": (tests("tests/platform/net/*.cpp", "tests/edoc/*.cpp"), lambda t: t.lstrip().startswith("<")),
    "soap": (tests("tests/platform/net/Soap*.cpp"), lambda t: t.lstrip().startswith("<")),
    "json": (tests("tests/platform/net/*.cpp", "tests/frame/*.cpp"),
                  lambda t: t.lstrip()[:1] in ("{", "[")),
    "manager": (tests("tests/edoc/*.cpp", "tests/platform/net/ManagerServiceTest.cpp"),
                           lambda t: "|" in t or "EXCEPTION" in t.upper() or "CDATA" in t),
    "ini": (tests("tests/platform/core/*.cpp", "tests/edoc/*.cpp"), lambda t: "=" in t and "[" in t and "\n" in t),
    "masks": (tests("tests/platform/core/*Format*.cpp", "tests/platform/core/Convert*.cpp"),
                   lambda t: len(t) < 40 and not t.isalpha()),
    "sql": (tests("tests/platform/db/oracompat/*.cpp"), lambda t: re.match(r"\s*(SELECT|INSERT|UPDATE|DELETE|BEGIN|DECLARE|CREATE|MERGE)", t, re.I)),
}


def main():
    for kind, (files, wanted) in RULES.items():
        folder = SEEDS / kind
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("fixture-*"):
            old.unlink()
        count = 0
        seen = set()
        for text in fixtures(files):
            if not wanted(text) or text in seen:
                continue
            seen.add(text)
            data = text.encode("utf-8")
            if kind == "manager":
                # the company's delimiter, a NUL, then the reply
                data = b"|\0" + data
            if kind == "masks":
                # eight bytes of a double first, then the mask
                data = (1234.5678).hex().encode()[:8].ljust(8, b"0") + data
            name = "fixture-" + hashlib.sha1(data).hexdigest()[:16]
            (folder / name).write_bytes(data)
            count += 1
        print(f"{kind}: {count} seeds")


if __name__ == "__main__":
    main()
