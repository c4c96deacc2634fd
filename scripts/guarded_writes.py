#!/usr/bin/env python3
"""The guarded-write rule: every UPDATE or DELETE the system's windows write by
hand over rows they read states in its WHERE what it read or requires (a
value read, a state, a condition the row must still meet), or its own run is
counted: the statement inside a db::requireWritten / requireWrittenAll /
requireUnchanged call (platform/db/GuardedWrite.h), set into a query that such
a call (or a comparison of its rowsAffected()) then names before the query
takes another statement, run into a value that is then counted or compared,
or handed to a routine of the file that counts what it runs. A count of one
statement clears no other in its routine. A write by key alone, never
counted, overwrites what another clerk did meanwhile.

    guarded_writes.py ROOT [EXCEPTIONS]
    guarded_writes.py --entries ROOT [EXCEPTIONS]


scans ROOT's system folders (not platform/, server/, host/, libs/, demo/),
prints each refused statement as "file:line: statement" and exits 1 when
there is one. EXCEPTIONS (default ROOT/scripts/guarded-writes-exceptions.txt)
names, one a line, "file: start of the statement | reason": a write that
needs no guard (a per-session list, a log) or is left for a later change.
An exception that matches nothing is refused too, so the list stays short.
--entries prints each refused statement as an exception line instead ("file:
start | not swept yet"), for a list to be brought in line after a merge;
each line still wants its reason or its sweep.
"""
import os
import re
import sys

FOLDERS = ["frame", "edoc", "bankslip", "receivables", "integration", "billing", "fiscalnotes", "shipping",
           "orders", "invoices", "incoming", "payables", "layouts", "legacy-incoming"]

# Tables private to each session (global temporary tables): no other clerk
# writes their rows.
SESSION_TABLES = {"CLAUSULA_IN", "ZELTA_SESSION", "WORK_RECEBIMENTO", "TEMP_REMESSA_ARMAZENAGEM"}

GUARD_CALL = re.compile(r"\brequire(Written|WrittenAll|Unchanged)\s*\(")
STATEMENT = re.compile(
    r"\b(?:UPDATE\s+(?:/\*.*?\*/\s*)?(?P<utable>[\w$.\"]+)(?:\s+\w+)?\s+SET\b"
    r"|DELETE\s+(?:/\*.*?\*/\s*)?(?:FROM\s+)?(?P<dtable>[\w$.\"]+)(?:\s+\w+)?\s*(?:WHERE\b|;|$))",
    re.IGNORECASE | re.DOTALL)
# What a WHERE carries besides the row's key: a value read (a bind named as
# read, an old value), a state compared with a literal, a null test, a
# condition on other rows, an inequality.
READ_OR_REQUIRED = re.compile(
    r"(:\w*(?:LID[OA]S?|OLD_\w+|ANTERIOR|ATUAL)\b"
    r"|\bNVL\s*\(\s*[\w.]+\s*,[^)]*\)\s*(?:=|<>|!=)\s*NVL\s*\("
    r"|(?:[\w.]+|\))\s*(?:=|<>|!=|<=|>=|<|>)\s*(?:'[^']*'|-?\d+(?:\.\d+)?\b)"
    r"|\bIS\s+(?:NOT\s+)?NULL\b|\bEXISTS\s*\(|<>|!=)",
    re.IGNORECASE)


def past_comment(text, i, end):
    """Where the comment or character literal at `i` ends; None when there is none."""
    if text.startswith("//", i):
        j = text.find("\n", i)
        return end if j < 0 else j
    if text.startswith("/*", i):
        j = text.find("*/", i + 2)
        return end if j < 0 else j + 2
    if text[i] == "'":
        j = i + 1
        while j < end and text[j] != "'":
            j += 2 if text[j] == "\\" else 1
        return j + 1
    return None


def literals(text):
    """Yields (offset, value) of each run of adjacent C++ string literals
    (plain and raw), joined as the compiler joins them. Literals joined by
    `+` with QStringLiteral(...) or fromUtf8(...) pieces count as one run."""
    i, n = 0, len(text)
    run, start, last_end = [], None, None
    glue = re.compile(r"\s*(?:\)\s*)?(?:\+\s*)?(?:QStringLiteral\s*\(|QString::fromUtf8\s*\(|QString::fromLatin1\s*\(|u8?)?\s*$")
    while i < n:
        c = text[i]
        skip = past_comment(text, i, n)
        if skip is not None:
            i = skip
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if c == '"' or raw:
            if raw:
                delim = ")" + raw.group(1) + '"'
                body_start = i + raw.end()
                j = text.find(delim, body_start)
                value, end = text[body_start:j], j + len(delim)
            else:
                j, parts = i + 1, []
                while j < n and text[j] != '"':
                    if text[j] == "\\" and j + 1 < n:
                        parts.append({"n": "\n", "t": "\t", '"': '"', "\\": "\\"}.get(text[j + 1], text[j + 1]))
                        j += 2
                    else:
                        parts.append(text[j])
                        j += 1
                value, end = "".join(parts), j + 1
            between = text[last_end:i] if last_end is not None else None
            if run and between is not None and glue.fullmatch(between.replace("\n", " ")):
                run.append(value)
            else:
                if run:
                    yield start, "".join(run)
                run, start = [value], i
            last_end = end
            i = end
            continue
        i += 1
    if run:
        yield start, "".join(run)


CLOSE = re.compile(r"^\}", re.MULTILINE)
SETTER = re.compile(r"(\w+)\s*(?:\.|->)\s*sql\s*\(\s*\)\s*(?:\.|->)\s*(?:setText|setLines|add)\s*$")
CALLEE = re.compile(r"((?:\w+\s*::\s*)*\w+)\s*$")
COMPARISON = r"(?:==|!=|<=|>=|<|>)"


def routine(text, offset):
    """The routine around `offset`, from the block closed at the first column
    before it to the next one (or the file's ends)."""
    start = 0
    for m in CLOSE.finditer(text, 0, offset):
        start = m.end()
    m = CLOSE.search(text, offset)
    return start, m.end() if m else len(text)


def code_spans(text, start, end):
    """Yields (position, char) of the C++ code between start and end, string
    and character literals and comments left out."""
    i = start
    while i < end:
        c = text[i]
        skip = past_comment(text, i, end)
        if skip is not None:
            i = skip
            continue
        raw = re.match(r'R"([^(\s]*)\(', text[i:i + 20])
        if raw:
            j = text.find(")" + raw.group(1) + '"', i + raw.end())
            i = end if j < 0 else j + len(raw.group(1)) + 2
            continue
        if c == '"':
            j = i + 1
            while j < end and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        yield i, c
        i += 1


def enclosing(text, start, offset):
    """The open parentheses around `offset` (innermost last) and where the
    C++ statement holding it begins, scanning its routine from `start`."""
    stack, begin = [], start
    for i, c in code_spans(text, start, offset):
        if c == "(":
            stack.append(i)
        elif c == ")" and stack:
            stack.pop()
        elif c in ";{}" and not stack:
            begin = i + 1
    return stack, begin


def closing(text, open_paren, end):
    """The position of the parenthesis closing the one at `open_paren`."""
    depth = 0
    for i, c in code_spans(text, open_paren, end):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                return i
    return end


def guard_arguments(text, start, end):
    """The argument texts of each guard call in the span, with where each begins."""
    for m in GUARD_CALL.finditer(text, start, end):
        open_paren = m.end() - 1
        yield open_paren, text[open_paren:closing(text, open_paren, end) + 1]


def checks(text, name, start, end, query):
    """Whether what `name` holds, after `start`, is counted: named in a guard
    call's arguments, or (a query's rows, a count) compared."""
    word = re.escape(name)
    for _, args in guard_arguments(text, start, end):
        if re.search(r"\b%s\b" % word, args):
            return True
    code = "".join(c for _, c in code_spans(text, start, end))
    value = r"\b%s\s*(?:\.|->)\s*rowsAffected\s*\(\s*\)" % word if query else r"\b%s\b" % word
    return bool(re.search(r"%s\s*%s|%s\s*%s|if\s*\(\s*!?\s*%s\s*\)" % (value, COMPARISON, COMPARISON, value, value), code))


def counts_what_it_runs(text, name):
    """Whether `name` is a lambda or function defined in this file whose body
    has a guard call."""
    if name in ("QStringLiteral", "QString", "fromUtf8", "fromLatin1", "arg", "setText", "add", "setLines", "S", "texto"):
        return False
    n = re.escape(name)
    definition = re.compile(
        r"(?:\bauto\s+%s\s*=\s*\[[^\]]*\]\s*\([^;{]*\)\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?"
        r"|^[A-Za-z][\w:<>,*& ]*[\s*&](?:\w+::)*%s\s*\([^;{]*\)\s*(?:const\s*)?)\{" % (n, n), re.MULTILINE)
    for m in definition.finditer(text):
        body_start = m.end() - 1
        depth = 0
        for i, c in code_spans(text, body_start, len(text)):
            if c == "{":
                depth += 1
            elif c == "}":
                depth -= 1
                if depth == 0:
                    if GUARD_CALL.search(text, body_start, i):
                        return True
                    break
    return False


def counted_at(text, offset, start, end):
    """Whether the statement whose text is at `offset` (its literal, or a
    constant's use) is counted where it runs: inside a guard call's arguments,
    set into a query whose own count is then checked (before the query is given
    another statement), or run into a value that is then checked."""
    stack, begin = enclosing(text, start, offset)
    for open_paren, args in guard_arguments(text, start, end):
        if open_paren < offset <= open_paren + len(args):
            return True
    for open_paren in reversed(stack):
        setter = SETTER.search(text, max(start, open_paren - 160), open_paren)
        if setter:
            query = setter.group(1)
            after = closing(text, open_paren, end)
            again = re.compile(r"\b%s\s*(?:\.|->)\s*sql\s*\(\s*\)\s*(?:\.|->)\s*(?:setText|setLines|clear)\s*\(" %
                               re.escape(query))
            nxt = again.search(text, after, end)
            return checks(text, query, after, nxt.start() if nxt else end, True)
        # A statement handed to a routine (a lambda of this one, a function of this file) that counts what it runs.
        callee = CALLEE.search(text, max(start, open_paren - 80), open_paren)
        if callee and counts_what_it_runs(text, callee.group(1).split("::")[-1].strip()):
            return True
        # A query handed to the routine that runs the statement on it: executa(q, "UPDATE ...").
        for query in re.findall(r"(?:^|,)\s*\*?\s*(\w+)\s*(?=,)", text[open_paren + 1:offset]):
            if checks(text, query, closing(text, open_paren, end), end, True):
                return True
    statement = "".join(c for _, c in code_spans(text, begin, stack[0] if stack else offset))
    assigned = re.match(r"\s*(?:[\w:<>&*]+\s+)*?(\w+)\s*=(?!=)", statement)
    if assigned:
        return checks(text, assigned.group(1), text.find(";", offset) if text.find(";", offset) >= 0 else end, end, False)
    return False


def counted(text, offset, start, end):
    """Whether the statement at `offset` is counted. A constant's statement
    (`kSql... = "UPDATE ..."` outside a routine) counts where every use of it runs."""
    if counted_at(text, offset, start, end):
        return True
    const = re.search(r"\b(\w+)\s*=\s*(?:QStringLiteral\s*\(|QString::fromUtf8\s*\()?\s*$", text[max(0, offset - 200):offset])
    if not const:
        return False
    uses = [m.start() for m in re.finditer(r"\b%s\b" % re.escape(const.group(1)), text) if m.start() > offset]
    return bool(uses) and all(counted_at(text, u, *routine(text, u)) for u in uses)


def statements(sql):
    """The UPDATE/DELETE statements of one literal, each with its WHERE text."""
    for m in STATEMENT.finditer(sql):
        if re.search(r"\bFOR\s*$", sql[:m.start()], re.IGNORECASE):
            continue  # SELECT ... FOR UPDATE
        table = (m.group("utable") or m.group("dtable") or "").replace('"', "").split(".")[-1].upper()
        rest = sql[m.start():]
        end = re.search(r";", rest)
        body = rest[: end.start()] if end else rest
        where = re.search(r"\bWHERE\b(.*)", body, re.IGNORECASE | re.DOTALL)
        yield table, re.sub(r"\s+", " ", body).strip(), where.group(1) if where else ""


def where_of_expression(text, offset):
    """The WHERE of a statement whose text is built from several literals and
    values in one C++ statement ("UPDATE T SET " + sets + " WHERE ..."): the
    literals up to the statement's end, joined."""
    end = text.find(";\n", offset)
    span = text[offset:end if end >= 0 else len(text)]
    joined = " ".join(v for _, v in literals(span))
    m = re.search(r"\bWHERE\b(.*)", joined, re.IGNORECASE | re.DOTALL)
    return m.group(1) if m else ""


def without_session_lists(where):
    """The WHERE without its selections from a per-session list (a key chosen
    from ZELTA.CLAUSULA_IN is a key, not a value read)."""
    inner = re.compile(r"\((?:[^()]|\([^()]*\))*\)")
    out, changed = where, True
    while changed:
        changed = False
        for m in inner.finditer(out):
            if any(t in m.group(0).upper() for t in SESSION_TABLES):
                out = out[: m.start()] + "(LIST)" + out[m.end():]
                changed = True
                break
    return out


def load_exceptions(path):
    out = []
    if not os.path.exists(path):
        return out
    for raw in open(path, encoding="utf-8"):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        target, _, reason = line.partition("|")
        file, _, start = target.partition(":")
        if not reason.strip():
            sys.exit("guarded_writes: an exception needs its reason: " + line)
        out.append([file.strip(), re.sub(r"\s+", " ", start).strip().upper(), reason.strip(), 0])
    return out


def entry(rel, body):
    """The exception line naming a statement: its file and its first words."""
    start = body.upper()
    if len(start) > 70:
        start = start[:70].rsplit(" ", 1)[0]
    return "%s: %s | not swept yet" % (rel, start)


def check(root, exceptions_path, entries=False):
    exceptions = load_exceptions(exceptions_path)
    findings = []
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, names in os.walk(base):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                text = open(path, encoding="utf-8", errors="replace").read()
                for offset, sql in literals(text):
                    for table, body, where in statements(sql):
                        if table in SESSION_TABLES:
                            continue
                        if not where:
                            where = where_of_expression(text, offset)
                        if where and READ_OR_REQUIRED.search(without_session_lists(where)):
                            continue
                        if counted(text, offset, *routine(text, offset)):
                            continue
                        matched = False
                        for e in exceptions:
                            if e[0] == rel and body.upper().startswith(e[1]):
                                e[3] += 1
                                matched = True
                        if matched:
                            continue
                        line = text.count("\n", 0, offset) + 1
                        findings.append(entry(rel, body) if entries else "%s:%d: %s" % (rel, line, body[:160]))
    for e in exceptions:
        if e[3] == 0:
            findings.append("%s: exception matches no statement: %s" % (e[0], e[1]))
    return findings


def main():
    args = sys.argv[1:]
    entries = bool(args) and args[0] == "--entries"
    if entries:
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    root = os.path.abspath(args[0])
    exceptions = args[1] if len(args) > 1 else os.path.join(root, "scripts", "guarded-writes-exceptions.txt")
    findings = check(root, exceptions, entries)
    for f in findings:
        print(f)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
