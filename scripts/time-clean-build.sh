#!/usr/bin/env bash
# Times a clean release build of everything (game, tools, tests, benchmarks) in a scratch folder, with the
# compiler cache off so that every file is compiled. Prints the wall time and the processor time of the build;
# on a busy machine, processor time over the job count is the better guess at the wall time on idle cores.
# usage: scripts/time-clean-build.sh [JOBS]   (default 8)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${1:-8}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1

TIMEFORMAT="%R %U %S"
{ time cmake -S . -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null; } 2>"$scratch/configure.time"
{ time cmake --build "$scratch" -j "$jobs" >/dev/null; } 2>"$scratch/build.time"

read -r cw cu cs <"$scratch/configure.time"
read -r bw bu bs <"$scratch/build.time"
awk -v cw="$cw" -v bw="$bw" -v cpu="$(awk -v u="$bu" -v s="$bs" 'BEGIN { print u + s }')" -v j="$jobs" \
  -v n="$(nproc)" -v l="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
    printf "clean release build, -j%d on %d cores (load %s at the end)\n", j, n, l
    printf "  configure %.1f s, build %.1f s wall, %.0f s of processor time (%.1f min over %d jobs)\n",
           cw, bw, cpu, cpu / j / 60, j }'
