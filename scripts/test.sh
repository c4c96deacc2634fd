#!/usr/bin/env bash
# Sets up this machine, builds, and runs every test suite in parallel.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${ZELTA_BUILD_DIR:-$root/build}
cd "$build"
jobs=${ZELTA_TEST_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test: ZELTA_TEST_JOBS must be a whole number, not '$jobs'" >&2
  exit 2
fi
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs" --timeout 300 "$@"
