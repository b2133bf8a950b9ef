#!/usr/bin/env bash
# Times whole processes on the 5-state busy beaver: orrinvale-run against the literal baseline.
# Usage: bench/compare-processes.sh [BUILD_DIR] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
sample="$build/Samples/Busy Beaver 5.kpx"
algorithm="$build/Samples/Busy Beaver 5.alg"

best() {  # the fastest of $runs runs of the command, in seconds
    local best=
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        best=$(awk -v s="$start" -v e="$end" -v b="$best" 'BEGIN { t = e - s; if (b == "" || t < b) print t; else print b }')
    done
    echo "$best"
}

ours=$(best "$build/orrinvale-run" "$sample")
literal=$(best "$build/bench/literal-run" "$algorithm")
awk -v o="$ours" -v l="$literal" 'BEGIN { printf "orrinvale-run: %.3f s   literal-run: %.3f s   speedup: %.1fx\n", o, l, l / o }'
