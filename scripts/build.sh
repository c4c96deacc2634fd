#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/ with all cores.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTA_BUILD_DIR:-$root/build}
# The compiler cache sees paths relative to the tree, and not the folder a
# build runs in, so that a fresh clone anywhere reuses what another clone
# compiled (debug builds would otherwise miss on the folder name alone).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${ZELTA_BUILD_TYPE:-Release} ${ZELTA_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
