#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for RUNS inputs (default 20000)
# from its seed corpus in fuzz/corpus/<target>/. A longer run: scripts/fuzz.sh 10000000
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20000}
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DGLENROW_FUZZ=ON -DGLENROW_TESTS=OFF -DGLENROW_BENCH=OFF -DGLENROW_DATA=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)" --target fuzz_all
# Inputs that fail are kept in build/fuzz/artifacts/ for replaying: <target> <file>.
artifacts=$PWD/build/fuzz/artifacts
mkdir -p "$artifacts"
# The targets run side by side; each prints its verdict when it ends.
fuzz_one() {
  local target=$1 name work
  name=$(basename "$target")
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  if "$target" -runs="$runs" -max_len=4096 -artifact_prefix="$artifacts/$name-" "$work" >"$work.log" 2>&1; then
    echo "$name: $runs runs, no fault"
  else
    echo "$name: FAILED"; tail -n 40 "$work.log"; rm -rf "$work" "$work.log"; return 1
  fi
  rm -rf "$work" "$work.log"
}
pids=()
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  fuzz_one "$target" & pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
exit $status
