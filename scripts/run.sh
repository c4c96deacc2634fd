#!/usr/bin/env bash
# Sets up this machine, builds, and runs the main job.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${ZELTA_BUILD_DIR:-$root/build}
exec "$build/host/zelta-selfcheck" "$@"
