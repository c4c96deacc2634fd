#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/ with all cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTA_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZELTA_BUILD_TYPE:-Release} ${ZELTA_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
