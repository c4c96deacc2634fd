#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (ZELTA_BUILD_DIR), with
# ZELTA_BUILD_JOBS jobs (all cores by default). The build is configured anew
# whenever the build type (ZELTA_BUILD_TYPE), the extra CMake arguments
# (ZELTA_CMAKE_ARGS) or the compilers (CC, CXX) differ from the ones it was
# configured with; a change of compiler starts from an empty CMake cache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTA_BUILD_DIR:-$root/build}
jobs=${ZELTA_BUILD_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "build: ZELTA_BUILD_JOBS must be a whole number, not '$jobs'" >&2
  exit 2
fi
# The compiler cache sees paths relative to the tree, and not the folder a
# build runs in, so that a fresh clone anywhere reuses what another clone
# compiled (debug builds would otherwise miss on the folder name alone).
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
type=${ZELTA_BUILD_TYPE:-Release}
compilers="CC=${CC:-} CXX=${CXX:-}"
settings="type=$type args=${ZELTA_CMAKE_ARGS:-}"
stamp="$build/.zelta-configure"
if [ ! -f "$build/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$settings"$'\n'"$compilers" ]; then
  if [ -f "$stamp" ] && [ "$(sed -n 2p "$stamp")" != "$compilers" ]; then
    # CMake keeps the compilers it first found: another pair needs an empty cache.
    echo "build: compilers now $compilers; configuring $build from an empty cache" >&2
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  elif [ -f "$build/build.ninja" ]; then
    echo "build: settings now $settings; configuring $build again" >&2
  fi
  # shellcheck disable=SC2086 # the extra arguments are meant to split
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${ZELTA_CMAKE_ARGS:-}
  printf '%s\n%s\n' "$settings" "$compilers" >"$stamp"
fi
cmake --build "$build" --parallel "$jobs"
