#!/usr/bin/env bash
# Fuzzes every parser of outside input: builds the libFuzzer drivers of fuzz/
# with clang (ZELTA_FUZZ=ON, address and undefined-behaviour sanitizers) into
# build-fuzz/, then runs each driver for SECONDS (default 60), seeded from
# fuzz/seeds/ (the tests' fixtures) and the tree's SQL scripts.
#
#   bash scripts/fuzz.sh [SECONDS] [DRIVER...]     e.g.  bash scripts/fuzz.sh 300 fuzz_xml
#
# A crash, sanitizer report, leak or timeout leaves its input in
# fuzz/findings/<driver>/ as a reproducer, and the run fails at the end. Replay
# one with `build-fuzz/fuzz/<driver> <file>`; once mended, keep it as a test
# case. The corpus each run grows stays in build-fuzz/corpus/ for the next run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
# A driver's name given first would be read as the seconds and every driver
# run without a time limit: refuse anything but a whole number of seconds.
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz: SECONDS must be a whole number of seconds, not '$seconds' (bash scripts/fuzz.sh [SECONDS] [DRIVER...])" >&2
  exit 2
fi
# A name that is no driver would otherwise be reported as a finding.
for name in "$@"; do
  if [ ! -f "$root/fuzz/$name.cpp" ]; then
    echo "fuzz: there is no driver named '$name' (the drivers are fuzz/fuzz_*.cpp)" >&2
    exit 2
  fi
done
build=${ZELTA_FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${ZELTA_FUZZ_JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh"
# Paths relative to the tree for the compiler cache, as scripts/build.sh does.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
# The clang build is kept free of warnings: one fails it (ZELTA_WERROR).
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZELTA_FUZZ=ON -DZELTA_BUILD_TESTS=OFF -DZELTA_BUILD_BENCH=OFF -DZELTA_WERROR=ON
elif ! grep -q '^ZELTA_WERROR:BOOL=ON$' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DZELTA_WERROR=ON
fi
cmake --build "$build" --target zelta-fuzz --parallel "$jobs"

# The seed kinds each driver reads.
declare -A kinds=(
  [fuzz_xml]="xml soap"
  [fuzz_json]="json"
  [fuzz_soap_reply]="soap xml"
  [fuzz_nfe_xml_text]="xml supplierxml"
  [fuzz_cte_versao]="ctexml supplierxml xml"
  [fuzz_sefaz_reply]="xml"
  [fuzz_manager_reply]="manager"
  [fuzz_sync_reply]="manager"
  [fuzz_manager_documents]="manager"
  [fuzz_sat_reply]="sat manager"
  [fuzz_ora_lexer]="sql"
  [fuzz_ora_parser]="sql"
  [fuzz_engine]="sql"
  [fuzz_masks]="masks"
  [fuzz_ini]="ini"
  [fuzz_cnab240_return]="cnab240 cnab400"
  [fuzz_cnab400_return]="cnab400 cnab240"
  [fuzz_insurer_reply]="insurer xml"
  [fuzz_distribution]="distribution xml"
  [fuzz_partner_json]="partnerjson json"
  [fuzz_checkout_reply]="checkout json"
  [fuzz_route_planner_reply]="routeplanner json"
  [fuzz_risk_manager_reply]="riskmanager json"
  [fuzz_smp_reply]="smpreply soap xml"
  [fuzz_supplier_xml]="supplierxml xml"
  [fuzz_partner_cte]="ctexml supplierxml xml"
  [fuzz_certificate_holder]="certificate"
  [fuzz_trusted_file]="trustedfile certificate"
  [fuzz_manager_xml_reply]="managerxmlreply supplierxml manager"
  [fuzz_freight_notes]="freightnotes"
  [fuzz_fiscal_events]="fiscalevents xml"
  [fuzz_correction_letter]="correctionletter manager"
  [fuzz_dacte]="dacte ctexml xml"
  [fuzz_danfe]="danfe xml"
  [fuzz_damdfe]="damdfe xml"
  [fuzz_warehouse_return]="warehouse_return"
  [fuzz_slip_barcode]="slip_barcode"
  [fuzz_barcode_reader]="slip_barcode cheque_reader"
  [fuzz_cheque_reader]="cheque_reader"
  [fuzz_slip_api_reply]="slipapi json"
  [fuzz_webhook_reply]="webhook json"
  [fuzz_base64]="base64"
  [fuzz_soap_base64]="soapbase64 base64 soap"
  [fuzz_partner_cte_mapping]="partnercte"
  [fuzz_import_by_key]="importbykey"
  [fuzz_fiscal_component_reply]="fiscalreply xml"
  [fuzz_incoming_cte]="incomingcte ctexml supplierxml"
  [fuzz_nfe_receipt_reply]="nfereceipt fiscalreply xml"
  [fuzz_wide_number]="wide_number"
  [fuzz_number_text]="number_text"
  [fuzz_pdf_merge]="pdf_merge"
)
# Inputs longer than the default, where a fault needs depth or size to show (a deeply nested reply, a document
# with many items).
declare -A max_lens=(
  [fuzz_fiscal_events]=1048576
  [fuzz_supplier_xml]=1048576
  [fuzz_partner_cte]=1048576
  [fuzz_xml]=1048576
  [fuzz_sefaz_reply]=1048576
  [fuzz_soap_reply]=1048576
  [fuzz_json]=1048576
  [fuzz_base64]=1048576
  [fuzz_soap_base64]=1048576
  [fuzz_partner_cte_mapping]=1048576
  [fuzz_import_by_key]=1048576
  [fuzz_fiscal_component_reply]=1048576
  [fuzz_incoming_cte]=1048576
  [fuzz_nfe_receipt_reply]=1048576
)
sql_scripts=("$root/server/schema" "$root/demo" "$root/tests/edoc/golden")

drivers=("$@")
if [ ${#drivers[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/fuzz_*; do [ -f "$exe" ] && [ -x "$exe" ] && drivers+=("$(basename "$exe")"); done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$root/tests/sanitizers/ubsan.supp}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp}
export QT_QPA_PLATFORM=offscreen

# Drivers are single-threaded: several run side by side (ZELTA_FUZZ_PARALLEL,
# default half the cores, at most six, so that their memory stays well inside
# the machine's), each for the whole SECONDS.
parallel=${ZELTA_FUZZ_PARALLEL:-$(( $(nproc) / 2 ))}
[ "$parallel" -gt 6 ] && [ -z "${ZELTA_FUZZ_PARALLEL:-}" ] && parallel=6
[ "$parallel" -lt 1 ] && parallel=1

run_driver() {
  local name=$1 exe="$build/fuzz/$1" corpus="$build/corpus/$1" findings="$root/fuzz/findings/$1"
  mkdir -p "$corpus" "$findings"
  local seeds=() kind
  for kind in ${kinds[$name]:-}; do seeds+=("$root/fuzz/seeds/$kind"); done
  [ "${kinds[$name]:-}" = "sql" ] && seeds+=("${sql_scripts[@]}")
  # Runs in the corpus folder: nothing an input does lands in the tree.
  local rc=0
  (cd "$corpus" && "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 -max_len="${max_lens[$name]:-65536}" \
      -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>"$corpus.log") || rc=$?
  rmdir "$findings" 2>/dev/null || true
  echo "$rc" >"$corpus.rc"
}

echo "== ${#drivers[@]} drivers, ${seconds}s each, $parallel at a time"
running=0
for name in "${drivers[@]}"; do
  run_driver "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=()
for name in "${drivers[@]}"; do
  corpus="$build/corpus/$name"
  echo "== $name"
  if [ "$(cat "$corpus.rc" 2>/dev/null || echo 1)" != 0 ]; then
    tail -n 60 "$corpus.log"
    failed+=("$name")
  else
    grep -E "stat::number_of_executed_units|cov:" "$corpus.log" | tail -n 2 || true
  fi
  rm -f "$corpus.rc"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (reproducers in fuzz/findings/)"
  exit 1
fi
echo "fuzz: ${#drivers[@]} drivers ran ${seconds}s each without a finding"
