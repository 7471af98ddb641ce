#!/usr/bin/env bash
# Builds the fuzz targets and runs every one of them at once on its seed corpus, for SECONDS or
# for N executions each (with --max-seconds, stopping at that time if the count is not reached).
# Any crash, sanitizer report or broken promise fails the run; the input that did it is kept.
#   fuzz/run.sh [SECONDS] [BUILD_DIR]                            (defaults: 10 s, build-fuzz)
#   fuzz/run.sh --runs N [--max-seconds SECONDS] [--workers K] [BUILD_DIR]
# With --workers, K processes share each target's corpus and the N executions (for the slow
# targets of a long run; the fuzzer reloads what the others found).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=""
seconds=10
workers=1
if [[ "${1:-}" == --runs ]]; then
  runs="$2"
  seconds=0  # no time limit
  shift 2
  if [[ "${1:-}" == --max-seconds ]]; then
    seconds="$2"
    shift 2
  fi
  if [[ "${1:-}" == --workers ]]; then
    workers="$2"
    shift 2
  fi
  dir="${1:-build-fuzz}"
else
  seconds="${1:-10}"
  dir="${2:-build-fuzz}"
fi

if ! command -v clang++ >/dev/null || ! command -v clang >/dev/null; then
  echo "fuzz: clang is not installed; fuzz targets skipped"
  exit 0
fi
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DMAKEOVER_FUZZ=ON -DMAKEOVER_TESTS=OFF -DMAKEOVER_BENCH=OFF
fi
cmake --build "$dir" --target fuzz_all

work="$(mktemp -d)"
artifacts="$dir/fuzz-artifacts"
mkdir -p "$artifacts"
trap 'rm -rf "$work"' EXIT

declare -A jobs
names=()
for binary in "$dir"/fuzz/fuzz_*; do
  [[ -x "$binary" && -f "$binary" ]] || continue
  name="$(basename "$binary")"
  names+=("$name")
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts/$name-")
  [[ -n "$runs" ]] && options+=(-runs="$(((runs + workers - 1) / workers))")
  [[ -f "fuzz/dict/$name.dict" ]] && options+=(-dict="fuzz/dict/$name.dict")
  # JSON readers refuse documents nested past 64 levels and level, sound and settings files past
  # 256 KiB; their inputs may grow past both, so the fuzzer tries the refusals and what lies beyond.
  case "$name" in
    fuzz_settings | fuzz_data_level | fuzz_level_file | fuzz_clip_synth | fuzz_sound_file | \
      fuzz_remote_document | fuzz_remote_cache)
      options+=(-max_len=300000) ;;
  esac
  # New inputs go to the first folder, so the seeds in the tree stay as they are.
  mkdir -p "$work/$name"
  for ((worker = 1; worker <= workers; worker++)); do
    "$binary" "${options[@]}" "$work/$name" "fuzz/corpus/$name" \
      >"$work/$name.$worker.log" 2>&1 &
    jobs[$name.$worker]=$!
  done
done

if [[ ${#jobs[@]} -eq 0 ]]; then
  echo "fuzz: no fuzz targets in $dir/fuzz (is it configured with clang?)"
  exit 1
fi
# Figures of one worker, from its log $log.
stat() { grep -o "stat::$1: *[0-9]*" "$log" | grep -o '[0-9]*$' || true; }
# The last progress line (#N ...) counts the executions when a crash cut the final stats short.
done_runs() {
  local n
  n="$(stat number_of_executed_units)"
  [[ -n "$n" ]] || n="$(grep -o '^#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)"
  echo "${n:-0}"
}
failed=0
for name in "${names[@]}"; do
  total=0 took=0 slowest=0 crashed=""
  for ((worker = 1; worker <= workers; worker++)); do
    log="$work/$name.$worker.log"
    wait "${jobs[$name.$worker]}" || crashed="$log"
    total=$((total + $(done_runs)))
    # A worker cut short has no "Done" line.
    t="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | grep -o 'in [0-9]*' | tr -dc '0-9' || true)"
    ((${t:-0} > took)) && took="$t"
    s="$(stat slowest_unit_time_sec)"
    ((${s:-0} > slowest)) && slowest="$s"
  done
  if [[ -z "$crashed" ]]; then
    echo "fuzz: $name ok ($total runs in $took s, 0 crashes, slowest $slowest s)"
  else
    failed=1
    echo "fuzz: $name FAILED after $total runs, 1 crash; inputs kept in $artifacts/"
    grep -v '^#[0-9]' "$crashed" | tail -n 60 || true
  fi
done
exit "$failed"
