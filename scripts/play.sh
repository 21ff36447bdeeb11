#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it from its run folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLENROW_TESTS=OFF -DGLENROW_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
if [ ! -x build/release/run/glenrow ]; then
  echo "The game has no entry point yet: the libraries and the data set are built, nothing to start."
  exit 0
fi
cd build/release/run
exec ./glenrow
