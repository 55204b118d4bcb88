#!/usr/bin/env bash
# Times a clean release build of everything (game, tools, tests, benchmarks) in a scratch folder, with the
# compiler cache off so that every file is compiled.
# usage: scripts/time-clean-build.sh [JOBS]   (default 8)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-8}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1

start=$(date +%s.%N)
cmake -S . -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
configured=$(date +%s.%N)
cmake --build "$scratch" -j "$jobs" >/dev/null
end=$(date +%s.%N)

awk -v s="$start" -v c="$configured" -v e="$end" -v j="$jobs" -v n="$(nproc)" -v l="$(cut -d' ' -f1 /proc/loadavg)" \
  'BEGIN { printf "clean release build, -j%d on %d cores (load %s at the end): configure %.1f s, build %.1f s, total %.1f s\n", j, n, l, c - s, e - c, e - s }'
