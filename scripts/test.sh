#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: a normal build, a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, and bounded runs of the fuzz targets.
# Any failing test, sanitizer report or fuzz fault fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MESA_SHADER_CACHE_DIR="$tmp/mesa" XDG_DATA_HOME="$tmp/xdg"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Every stage runs even when an earlier one failed, so one broken target does not hide the
# results of the rest; any failure fails the whole run at the end. A layer without tests yet
# is not an error; a test that hangs is.
status=0
build() {
  cmake --build "$1" -j "$jobs" -- -k 0 || { echo "== build of $1 FAILED"; status=1; }
}
summary=()
run_tests() {
  local log="$tmp/ctest-$(basename "$1").log"
  ctest --test-dir "$1" --output-on-failure --timeout 600 -j "$jobs" 2>&1 | tee "$log" || status=1
  summary+=("$1: $(grep -E 'tests passed|No tests were found' "$log" | tail -n 1)")
}

echo "== normal build"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build build/test
run_tests build/test

echo "== sanitizer build"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
# The leak checker of the system compiler crashes in its tracer while reading other threads'
# thread-local storage once the GL driver's shader cache is warm ("Tracer caught signal 11"),
# so that storage is not read. Leaving roots out can only add reports, never hide a leak.
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0:use_tls=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLENROW_SANITIZE=ON -DGLENROW_BENCH=OFF >/dev/null
build build/asan
run_tests build/asan

if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz targets (bounded)"
  # The fuzzers carry their own sanitizers; the settings above are for the test programs.
  unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
  bash scripts/fuzz.sh 20000 || status=1
fi
echo "== summary"
printf '%s\n' "${summary[@]}"
if [ $status -ne 0 ]; then
  echo "== FAILED (see above)"
  exit 1
fi
echo "== every test passed"
