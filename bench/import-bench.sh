#!/usr/bin/env bash
# Imports of hostile shapes, each within the 64 MiB file limit: time, peak memory and how each ended
# (a refusal or a machine), under a 2 GB address-space cap. Usage: bench/import-bench.sh [RUNNER]
# (default build/orrinvale-run). Needs python3 to write the files.
set -uo pipefail
runner=${1:-build/orrinvale-run}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'EOF'
import sys
w = sys.argv[1]
def write(name, parts):
    with open(f"{w}/{name}", "w") as f:
        for p in parts: f.write(p)
# Rule lines: 10^6 states whose wildcard rules fill every column of nine symbols.
write("states-1M.txt", [f"0 {c} {c} r s1\n" for c in "abcdefgh"] + [f"s{i} * * r s{i+1}\n" for i in range(1, 10**6)]
      + ["s1000000 _ _ * halt\n"])
# Rule lines: 100,000 states, a table that fits: its report is one line a state.
write("states-100k.txt", [f"{i} a b r {i+1}\n" for i in range(100000)] + ["100000 _ _ * halt\n"])
# JFLAP: 300,000 states with "~" rules, over 73 symbols named by state 0's reads.
symbols = [chr(c) for c in range(0x21, 0x7f) if chr(c) not in "<>&!~"][:72]
write("states-300k.jff", ["<structure><type>turing</type><automaton>"]
      + [f'<state id="{i}"{"><initial/></state>" if i == 0 else "/>"}' for i in range(300000)]
      + [f"<transition><from>0</from><to>1</to><read>{s}</read><write>{s}</write><move>R</move></transition>" for s in symbols]
      + [f"<transition><from>{i}</from><to>{i+1}</to><read>~</read><write>~</write><move>R</move></transition>" for i in range(1, 299999)]
      + ["</automaton></structure>"])
# YAML: 10^6 states, a chain.
write("states-1M.yaml", ["blank: ' '\nstart state: s0\ntable:\n"] + [f"  s{i}: {{a: {{R: s{i+1}}}}}\n" for i in range(10**6)] + ["  s1000000:\n"])
# YAML: 66,000 states, a machine that fits.
write("states-66k.yaml", ["blank: ' '\nstart state: s0\ntable:\n"] + [f"  s{i}: {{a: {{R: s{i+1}}}}}\n" for i in range(66000)] + ["  s66000:\n"])
# YAML: one key of 30 million symbols "1,1,...".
write("key-30M.yaml", ["blank: ' '\nstart state: s\ntable:\n  s:\n    ? '", "1," * 30_000_000, "1'\n    : R\n"])
# YAML: 43 MB of list keys.
write("lists-43MB.yaml", ["blank: ' '\nstart state: s\ntable:\n  s:\n"] + ["    ? [" + "a," * 1000 + "a]\n    : R\n"] * 21500)
# Busy-beaver notation: one line of 1 MB.
write("line-1MB.bb", ["1RB" * 350000, "\n"])
EOF

printf '%-18s %8s %10s  %s\n' file size seconds "peak, end"
for file in "$work"/*; do
  name=$(basename "$file")
  size=$(du -m "$file" | cut -f1)
  start=$(date +%s.%N)
  prlimit --as=2147483648 /usr/bin/time -f "%M" -o "$work/.peak" "$runner" "$file" --tape a --max-steps 1 \
    > /dev/null 2> "$work/.err"
  status=$?
  end=$(date +%s.%N)
  refusal=$(grep -m1 -o 'Cannot import: .*' "$work/.err" | awk '{ print substr($0, 1, 70) "... (" length($0) " bytes)" }')
  ended=${refusal:-"imported (exit $status), $(wc -l < "$work/.err") report lines"}
  grep -q -e 'bad_alloc' -e 'Aborted' "$work/.err" && ended="ABORTED: $(tail -n1 "$work/.err")"
  printf '%-18s %6s MB %10.1f  %s MB, %s\n' "$name" "$size" "$(awk "BEGIN { print $end - $start }")" \
    "$(( $(tail -n1 "$work/.peak" 2>/dev/null || echo 0) / 1024 ))" "$ended"
done
