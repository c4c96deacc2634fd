#!/usr/bin/env bash
# Runs every benchmark once in its short mode, to see that each still runs to
# its end: a hang, a crash, a dialog waiting for nobody or a failed step fails
# the run. No figure is judged here (timings belong to runs made by hand).
#   bash scripts/bench-quick.sh [BUILD_DIR]   (default: build)
# ZELTA_BENCH_QUICK_LIMIT: the seconds one benchmark may take (default 60).
set -uo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}/bench"
limit="${ZELTA_BENCH_QUICK_LIMIT:-60}"
export QT_QPA_PLATFORM=offscreen
runs=(
  "oracompat --quick"
  "dataset --quick"
  "print --quick"
  "bankslip --quick"
  "slip-run --quick"
  "windows --quick"
  "import-xml --quick"
  "first-start --quick"
  "billing --quick"
)
failed=0
start=$SECONDS
for run in "${runs[@]}"; do
  set -- $run
  name="$1"
  shift
  bin="$dir/zelta-bench-$name"
  if [ ! -x "$bin" ]; then
    echo "bench-quick: $bin was not built" >&2
    failed=1
    continue
  fi
  t0=$SECONDS
  log=$(mktemp)
  timeout --kill-after=5 "$limit" "$bin" "$@" >"$log" 2>&1
  rc=$?
  if [ $rc -ne 0 ]; then
    [ $rc -eq 124 ] && why="still running after ${limit} s" || why="exit status $rc"
    echo "bench-quick: zelta-bench-$name $*: $why" >&2
    tail -n 20 "$log" >&2
    failed=1
  else
    echo "bench-quick: zelta-bench-$name $* ran in $((SECONDS - t0)) s"
  fi
  rm -f "$log"
done
echo "bench-quick: all benchmarks in $((SECONDS - start)) s"
exit $failed
