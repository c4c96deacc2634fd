#!/usr/bin/env bash
# The scripts refuse, loudly and before any work, what they cannot do as
# asked: a file to lint that is not there, seconds that are not a number, a
# fuzz driver that does not exist; and the build configures again when its
# settings change. cmake is replaced by a recorder, so nothing is built.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fails=0
expect() { # expected-exit message command...
  local want=$1 text=$2 out rc
  shift 2
  out=$("$@" 2>&1); rc=$?
  if [ "$rc" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: $* -> exit $rc (wanted $want), output: $out"
    fails=$((fails + 1))
  fi
}

expect 2 "lint: does/not/exist.cpp does not exist" bash "$root/scripts/lint.sh" does/not/exist.cpp
expect 2 "SECONDS must be a whole number of seconds, not 'fuzz_xml'" bash "$root/scripts/fuzz.sh" fuzz_xml
expect 2 "not '-5'" bash "$root/scripts/fuzz.sh" -5
expect 2 "there is no driver named 'fuzz_nada'" bash "$root/scripts/fuzz.sh" 5 fuzz_xml fuzz_nada

# The build: a recording cmake on PATH, a build folder of its own.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/build"
cat >"$tmp/bin/cmake" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_LOG"
if [ "$1" = "-S" ]; then
  [ -f "$4/CMakeCache.txt" ] && echo "cache kept" >>"$CMAKE_LOG"
  touch "$4/build.ninja" "$4/CMakeCache.txt"
fi
SH
chmod +x "$tmp/bin/cmake"
export CMAKE_LOG="$tmp/log"
build() { : >"$CMAKE_LOG"; env PATH="$tmp/bin:$PATH" ZELTA_BUILD_DIR="$tmp/build" "$@" bash "$root/scripts/build.sh" >/dev/null 2>&1; }
configured() { grep -c -- "^-S " "$CMAKE_LOG"; }
check() { # what expected-configures
  local got
  got=$(configured)
  if [ "$got" != "$2" ]; then
    echo "FAIL: build.sh $1: configured $got times, wanted $2 ($(cat "$CMAKE_LOG"))"
    fails=$((fails + 1))
  fi
}
build ZELTA_BUILD_TYPE=Release; check "first run" 1
build ZELTA_BUILD_TYPE=Release; check "same settings" 0
build ZELTA_BUILD_TYPE=Debug; check "another build type" 1
grep -q "CMAKE_BUILD_TYPE=Debug" "$CMAKE_LOG" || { echo "FAIL: Debug not passed"; fails=$((fails + 1)); }
build ZELTA_BUILD_TYPE=Debug ZELTA_CMAKE_ARGS=-DZELTA_SANITIZE=ON; check "other CMake arguments" 1
grep -q "cache kept" "$CMAKE_LOG" || { echo "FAIL: other arguments emptied the CMake cache"; fails=$((fails + 1)); }
build ZELTA_BUILD_TYPE=Debug ZELTA_CMAKE_ARGS=-DZELTA_SANITIZE=ON CC=clang CXX=clang++; check "other compilers" 1
grep -q "cache kept" "$CMAKE_LOG" && { echo "FAIL: other compilers kept the CMake cache"; fails=$((fails + 1)); }
build ZELTA_BUILD_TYPE=Debug ZELTA_CMAKE_ARGS=-DZELTA_SANITIZE=ON CC=clang CXX=clang++; check "compilers kept" 0
build ZELTA_BUILD_JOBS=3; grep -q -- "--parallel 3" "$CMAKE_LOG" || { echo "FAIL: ZELTA_BUILD_JOBS not used"; fails=$((fails + 1)); }
expect 2 "ZELTA_BUILD_JOBS must be a whole number" env PATH="$tmp/bin:$PATH" ZELTA_BUILD_DIR="$tmp/build" ZELTA_BUILD_JOBS=x bash "$root/scripts/build.sh"

if [ "$fails" -gt 0 ]; then exit 1; fi
echo "scripts: every refusal and reconfiguration as expected"
