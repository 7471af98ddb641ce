#!/usr/bin/env bash
# Instructions per level frame: runs the scratch-step level-frame benchmark under callgrind,
# counting only the measured frames, and prints the count per frame. Unlike its time, the count
# hardly depends on the machine or its load.
#   scripts/frame-instructions.sh [build folder] [frames]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
frames="${2:-60}"
bench="$dir/bench/makeover_bench"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
MAKEOVER_BENCH_FRAMES="$frames" valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
  --collect-atstart=no "--toggle-collect=*MeasuredLevelFrame*" \
  "$bench" --benchmark_filter='^BM_LevelFrameDuringScratchStep/' >"$out/bench.txt" 2>"$out/valgrind.txt" || {
  cat "$out/valgrind.txt" >&2
  exit 1
}
total="$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out/callgrind.out")"
[ -n "$total" ] || { echo "callgrind gave no summary" >&2; exit 1; }
echo "level frame during a scratch step: $((total / frames)) instructions per frame ($frames frames)"
