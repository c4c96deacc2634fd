#!/usr/bin/env bash
# Sets up this machine, builds, and runs the main job: the stand-in host
# program on the embedded demo database (made, with the demo rows, on the
# first run), on the demo company (10) and its user unless --company says
# otherwise. Arguments go to zelta-host (--lib, --entry, --modal,
# --screenshot, --clipped, --company, --language, --user, --db).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
build=${ZELTA_BUILD_DIR:-$root/build}
database=${ZELTA_DEMO_DB:-$build/zelta-demo.db}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
args=("$@")
# Without a screen nobody could close the launcher: it is pictured instead.
if [ "${QT_QPA_PLATFORM:-}" = "offscreen" ] && [ $# -eq 0 ]; then
  args=(--screenshot "$build/zelta-host.png")
  echo "run.sh: no display; the launcher is saved as $build/zelta-host.png" >&2
fi
exec "$build/host/zelta-host" --db "$database" "${args[@]}"
