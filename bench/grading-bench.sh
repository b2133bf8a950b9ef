#!/usr/bin/env bash
# Grades a class in one call: 30 algorithms against a test set of 1,000 additions (up to 60 + 60),
# once on one thread and once on every core. Usage: bench/grading-bench.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq -w 1 30); do cp "resources/samples/Math Addition.alg" "$work/student-$i.alg"; done
awk 'BEGIN {
  srand(1); print "name,tape,result"
  for (r = 1; r <= 1000; r++) {
    a = int(rand() * 61); b = int(rand() * 61); x = ""; y = ""; s = ""
    for (i = 0; i < a; i++) x = x "1"
    for (i = 0; i < b; i++) y = y "1"
    for (i = 0; i < a + b; i++) s = s "1"
    if (s == "") continue
    printf "%d + %d,%s+%s,%s\n", a, b, x, y, s
  }
}' > "$work/additions.csv"
rows=$(($(wc -l < "$work/additions.csv") - 1))
echo "30 algorithms x $rows rows, $(nproc) cores"
for jobs in 1 "$(nproc)"; do
  /usr/bin/time -f "--jobs $jobs: %e s, %M KB peak" "$build/orrinvale-run" --tests "$work/additions.csv" \
    --jobs "$jobs" "$work"/student-*.alg > "$work/out-$jobs.txt" || true
  tail -n 1 "$work/out-$jobs.txt"
done
cmp -s "$work/out-1.txt" "$work/out-$(nproc).txt" && echo "same verdicts on 1 and $(nproc) threads"
