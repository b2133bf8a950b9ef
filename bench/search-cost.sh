#!/usr/bin/env bash
# What the search for a proof along a run without a step limit costs: each sample program run whole by
# orrinvale-run as it is (searching) and with --prove 0 (no search), in pairs, RUNS times; the median of
# the pairs' ratios. Usage: bench/search-cost.sh [RUNNER] [RUNS] (default build/orrinvale-run, 9).
set -euo pipefail
cd "$(dirname "$0")/.."
runner=${1:-build/orrinvale-run}
runs=${2:-9}

seconds() {  # the whole process's time, in seconds
    local start end
    start=$(date +%s.%N)
    "$@" > /dev/null || true
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}

printf '%-34s %10s %10s %8s\n' program searching "no search" "median"
for program in resources/samples/*.kpx; do
    ratios=()
    best_on=
    best_off=
    for _ in $(seq "$runs"); do
        on=$(seconds "$runner" "$program")
        off=$(seconds "$runner" --prove 0 "$program")
        ratios+=("$(awk -v a="$on" -v b="$off" 'BEGIN { print a / b }')")
        best_on=$(awk -v t="$on" -v b="$best_on" 'BEGIN { print (b == "" || t < b) ? t : b }')
        best_off=$(awk -v t="$off" -v b="$best_off" 'BEGIN { print (b == "" || t < b) ? t : b }')
    done
    median=$(printf '%s\n' "${ratios[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
    printf '%-34s %8.3f s %8.3f s %7.2fx\n' "$(basename "$program")" "$best_on" "$best_off" "$median"
done
