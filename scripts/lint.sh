#!/usr/bin/env bash
# Static checks of the tree: cppcheck (with its Qt library) on every source
# folder, then clang-tidy's bugprone and performance checks (.clang-tidy) on
# the compiled sources. Exits non-zero when either reports something.
#
#   bash scripts/lint.sh            both checks (clang-tidy needs a configured
#                                   build for compile_commands.json; slow)
#   bash scripts/lint.sh --quick    cppcheck only (seconds; what CI runs)
#   bash scripts/lint.sh FILE...    both checks on those files only
#   bash scripts/lint.sh --layering the tree rules only: includes, XML readers,
#                                   file writers, layouts, guarded SQL writes
#                                   (a test runs it)
#
# Every run but one on named files first checks the include rule
# (scripts/layering.py): a folder includes only the folders its CMake target
# links, no other folder's private _p.h header, no circle of libraries, and no
# folder compiles another library's source into its own. The
# rule must also judge its fixtures (tests/lint/layering*) as they expect.
#
# Findings that are not faults (checked by hand) are listed, with the reason,
# in scripts/lint-suppressions.txt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTA_BUILD_DIR:-$root/build}
jobs=${ZELTA_LINT_JOBS:-$(nproc)}
cd "$root"

quick=0
layering_only=0
files=()
for a in "$@"; do
  case "$a" in
    --quick) quick=1 ;;
    --layering) layering_only=1 ;;
    *) files+=("$a") ;;
  esac
done

# The include rule on the tree, then on its fixtures: each tests/lint/NAME with
# a tests/lint/NAME.expected must be refused with exactly those findings; one
# without it is a sound tree and must be accepted.
layering() {
  local ok=0 out fixture
  echo "lint: include layering"
  python3 "$root/scripts/layering.py" "$root" || ok=1
  for fixture in "$root"/tests/lint/layering*/; do
    fixture=${fixture%/}
    if [ ! -f "$fixture.expected" ]; then
      if ! out=$(python3 "$root/scripts/layering.py" "$fixture"); then
        echo "$out"
        echo "lint: the include rule refused its sound fixture ${fixture#"$root"/}" >&2
        ok=1
      fi
    elif out=$(python3 "$root/scripts/layering.py" "$fixture"); then
      echo "lint: the include rule accepted its fixture ${fixture#"$root"/}" >&2
      ok=1
    elif ! diff -u "$fixture.expected" - <<<"$out"; then
      echo "lint: the include rule's findings on ${fixture#"$root"/} differ from ${fixture#"$root"/}.expected" >&2
      ok=1
    fi
  done
  return "$ok"
}
# Outside input is read through the shared XML reader (platform/net), which refuses a DTD, entities and a hostile
# nesting before any tree is built: no product code builds a DOM with QDomDocument::setContent itself.
guarded_readers() {
  local found
  echo "lint: XML read through net::xml"
  found=$(grep -rn --include='*.cpp' --include='*.h' -E '\bsetContent[[:space:]]*\(' \
    frame edoc bankslip receivables integration billing fiscalnotes shipping orders invoices incoming payables \
    layouts legacy-incoming libs host server platform 2>/dev/null | grep -v '^platform/net/' || true)
  if [ -n "$found" ]; then
    echo "$found"
    echo "lint: read XML through net::xml::parse (platform/net/Xml.h), not a bare setContent" >&2
    return 1
  fi
}
# A product file is written whole or not at all (core::AtomicFile / core::writeFileWhole), so a full disk is told
# and never leaves an empty file reported saved. The host, the demo library and the server stand-ins are tools
# around the product, not part of it.
guarded_writers() {
  local found
  echo "lint: files written through core::AtomicFile"
  found=$(grep -rn --include='*.cpp' --include='*.h' -E 'QIODevice::(WriteOnly|Append|ReadWrite)' \
    frame edoc bankslip receivables integration billing fiscalnotes shipping orders invoices incoming payables \
    layouts legacy-incoming 2>/dev/null || true)
  if [ -n "$found" ]; then
    echo "$found"
    echo "lint: write product files through core::AtomicFile (platform/core/AtomicFile.h), not a bare QFile" >&2
    return 1
  fi
}
# A customer layout is described by its DescricaoLayout and printed by ImprimeDescricao: a layout file that places
# text on the kit itself (Imp, ImpF, ImpD) is refused unless it is one of those not yet moved onto the description.
described_layouts() {
  local found pending
  echo "lint: layouts printed through their description"
  pending="$root/scripts/layouts-sem-descricao.txt"
  found=$(cd "$root" && grep -rlE '(\.|->)(Imp|ImpF|ImpD)\(|\bImprimeTextoNota\(' --include='*.cpp' --include='*.h' \
    layouts/outgoing layouts/incoming layouts/standalone layouts/returns layouts/certificates layouts/guides \
    layouts/certframe 2>/dev/null | sort | comm -23 - <(grep -v '^#' "$pending" | sort) || true)
  if [ -n "$found" ]; then
    echo "$found"
    echo "lint: print a layout through its DescricaoLayout and ImprimeDescricao (layouts/DescricaoLayout.h), not Imp/ImpF/ImpD or ImprimeTextoNota" >&2
    return 1
  fi
}
# A hand-written UPDATE or DELETE over rows a window read states what it read or requires in its WHERE, or its
# own run is counted (db::requireWritten, platform/db/GuardedWrite.h): scripts/guarded_writes.py, with
# its named exceptions in scripts/guarded-writes-exceptions.txt. The rule must judge its fixture
# (tests/lint/guarded-writes, a window writing by key alone) as tests/lint/guarded-writes.expected says.
guarded_sql_writes() {
  local ok=0 out fixture="$root/tests/lint/guarded-writes"
  echo "lint: hand-written writes state the row they read"
  python3 "$root/scripts/guarded_writes.py" "$root" || ok=1
  if out=$(python3 "$root/scripts/guarded_writes.py" "$fixture" "$fixture/exceptions.txt"); then
    echo "lint: the guarded-write rule accepted its fixture tests/lint/guarded-writes" >&2
    ok=1
  elif ! diff -u "$fixture.expected" - <<<"$out"; then
    echo "lint: the guarded-write rule's findings on tests/lint/guarded-writes differ from its .expected" >&2
    ok=1
  fi
  if [ "$ok" -ne 0 ]; then
    echo "lint: state the values read in the WHERE or count the write with db::requireWritten (platform/db/GuardedWrite.h)" >&2
  fi
  return "$ok"
}
# A window shows a number by its kind's rule (ui::ValueKind, platform/ui/NumberText.h), not by a mask of its own:
# scripts/display_masks.py, with the files not swept yet and the printouts' own columns counted in
# scripts/display-masks-exceptions.txt. The rule must judge its fixture (tests/lint/display-masks) as its .expected says.
display_masks() {
  local ok=0 out fixture="$root/tests/lint/display-masks"
  echo "lint: numbers shown by their kind's rule"
  python3 "$root/scripts/display_masks.py" "$root" || ok=1
  if out=$(python3 "$root/scripts/display_masks.py" "$fixture" "$fixture/exceptions.txt"); then
    echo "lint: the display rule accepted its fixture tests/lint/display-masks" >&2
    ok=1
  elif ! diff -u "$fixture.expected" - <<<"$out"; then
    echo "lint: the display rule's findings on tests/lint/display-masks differ from its .expected" >&2
    ok=1
  fi
  if [ "$ok" -ne 0 ]; then
    echo "lint: show a number by its kind (ui::ValueKind: ColumnSpec/FieldRow valueKind, ui::setValueKinds, ui::valueText), not a mask" >&2
  fi
  return "$ok"
}
if [ "$layering_only" -eq 1 ]; then
  layering && guarded_readers && guarded_writers && described_layouts && guarded_sql_writes && display_masks && echo "lint: clean"
  exit $?
fi
folders=(platform frame edoc bankslip receivables integration billing fiscalnotes shipping orders invoices incoming payables layouts legacy-incoming libs host server)
targets=()
if [ ${#files[@]} -gt 0 ]; then
  # A file that is not there would be checked as nothing and pass.
  for f in "${files[@]}"; do
    if [ ! -e "$f" ]; then
      echo "lint: $f does not exist" >&2
      exit 2
    fi
  done
  targets=("${files[@]}")
else
  for d in "${folders[@]}"; do [ -d "$d" ] && targets+=("$d"); done
fi

status=0
if [ ${#files[@]} -eq 0 ]; then
  layering || status=1
  guarded_readers || status=1
  guarded_writers || status=1
  described_layouts || status=1
  guarded_sql_writes || status=1
  display_masks || status=1
fi

echo "lint: cppcheck on ${targets[*]}"
cppcheck_out=$(mktemp)
trap 'rm -f "$cppcheck_out"' EXIT
cppcheck --quiet -j "$jobs" --library=qt --std=c++20 --language=c++ \
  --enable=warning,style,performance,portability --inline-suppr -I . \
  --suppressions-list="$root/scripts/lint-suppressions.txt" \
  --template='{file}:{line}: {severity}({id}): {message}' \
  "${targets[@]}" 2>"$cppcheck_out" >/dev/null || true
if [ -s "$cppcheck_out" ]; then
  cat "$cppcheck_out"
  status=1
fi

if [ "$quick" -eq 0 ]; then
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json; configure the build first (scripts/build.sh)" >&2
    exit 2
  fi
  # The compiled sources of the tree (not the moc output, not build/). Only
  # diagnostics in the tree count: clang's own complaints about the system's
  # C++ library headers (recursive types in vectors) are no findings of ours.
  mapfile -t sources < <(python3 - "$build/compile_commands.json" "$root" "${targets[@]}" <<'PY'
import json, os, sys
db, root, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
prefixes = [os.path.join(root, w) for w in wanted]
seen = set()
for entry in json.load(open(db)):
    f = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if not f.startswith(root + "/") or "/build" in f[len(root):] or "_autogen" in f or f in seen:
        continue
    if any(f == p or f.startswith(p.rstrip("/") + "/") for p in prefixes):
        seen.add(f)
        print(f)
PY
)
  echo "lint: clang-tidy on ${#sources[@]} files"
  tidy_out=$(mktemp)
  trap 'rm -f "$cppcheck_out" "$tidy_out"' EXIT
  printf '%s\n' "${sources[@]}" |
    xargs -r -P "$jobs" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null |
    grep -E "^$root/.*: (warning|error):" | sort -u >"$tidy_out" || true
  # clang 14 cannot compile the vectors of recursive types (SOAP and JSON
  # values) against this C++ library; g++ does. Those files are named, not failed.
  if grep -q 'clang-diagnostic-error' "$tidy_out"; then
    echo "lint: note: clang could not parse all of: $(grep 'clang-diagnostic-error' "$tidy_out" | cut -d: -f1 | sort -u | tr '\n' ' ')"
  fi
  if grep -v 'clang-diagnostic-error' "$tidy_out" >"$tidy_out.findings"; then
    cat "$tidy_out.findings"
    status=1
  fi
  rm -f "$tidy_out.findings"
fi

if [ "$status" -eq 0 ]; then echo "lint: clean"; fi
exit "$status"
