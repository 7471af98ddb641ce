#!/usr/bin/env bash
# Runs the benchmarks (or reads a saved JSON run) and prints every goal of bench/goals.tsv as
# "figure / goal / met". Exit 1 when a goal is missed or its figure is missing.
#   scripts/bench-report.sh [BUILD_DIR] [--json FILE] [-- extra makeover_bench flags]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
json=""
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
    --json) json="$2"; shift 2 ;;
    --) shift; extra=("$@"); break ;;
    *) build="$1"; shift ;;
  esac
done
command -v jq >/dev/null || { echo "bench-report: needs jq" >&2; exit 2; }
if [ -z "$json" ]; then
  json="$(mktemp)"
  trap 'rm -f "$json"' EXIT
  "$build/bench/makeover_bench" --benchmark_format=json --benchmark_out="$json" \
    --benchmark_out_format=json "${extra[@]}" >&2
fi

missed=0
printf '%-44s %-16s %10s %10s  %-7s %s\n' benchmark counter figure goal met what
while IFS=$'\t' read -r name counter goal unit what; do
  case "$name" in ''|'#'*) continue ;; esac
  # A trailing * matches every benchmark that starts with the rest.
  figure="$(jq -r --arg n "$name" --arg c "$counter" '
      [.benchmarks[] | (.name | sub("/(iterations|repeats):[0-9]+"; ""; "g")) as $b
       | select(($n | endswith("*") and ($b | startswith($n[:-1]))) or $b == $n)
       | select(.run_type != "aggregate" or .aggregate_name == "median") | .[$c] | select(. != null)]
      | if length == 0 then "" else (sort | .[length / 2 | floor]) end' "$json")"
  limit="${goal#[<>]=}"
  if [ -z "$figure" ]; then
    met="missing"; missed=1; shown="-"
  else
    shown="$(printf '%.2f' "$figure")"
    case "$goal" in
      '<='*) ok="$(jq -n --argjson f "$figure" --argjson l "$limit" '$f <= $l')" ;;
      '>='*) ok="$(jq -n --argjson f "$figure" --argjson l "$limit" '$f >= $l')" ;;
      *) echo "bench-report: bad goal '$goal' for $name" >&2; exit 2 ;;
    esac
    if [ "$ok" = true ]; then met="yes"; else met="NO"; missed=1; fi
  fi
  printf '%-44s %-16s %10s %10s  %-7s %s\n' "$name" "$counter" "$shown $unit" "$goal $unit" "$met" "$what"
done < "$root/bench/goals.tsv"
exit $missed
