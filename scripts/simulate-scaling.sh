#!/usr/bin/env bash
# How `arena simulate` scales with its workers: the batch of
# `simulate --room all --matches 20` at 1, 2, 4, 8 and one worker per core,
# in turn, several rounds, then the simulator's benchmark. Wall figures mean
# something only on a quiet machine; the CPU column (all threads) shows a
# match costing more when many run at once, whatever else is running.
#
#   scripts/simulate-scaling.sh [ROUNDS] [BUILD_DIR]     (defaults: 3, build/default)
# The benchmark at the end takes ARENA_BENCH_ROUNDS turns (default 5).
set -euo pipefail

rounds=${1:-3}
build=${2:-build/default}
arena=$build/src/arena
bench=$build/bench/arena_bench
cores=$(nproc)
[[ -x $arena ]] || { echo "no $arena: build it first (make build)" >&2; exit 2; }

workers=()
for j in 1 2 4 8 "$cores"; do
  if ((j <= cores)) && [[ " ${workers[*]} " != *" $j "* ]]; then workers+=("$j"); fi
done

# One run: "wall cpu" in seconds, the CPU being user + system of all threads.
run() {
  local TIMEFORMAT='%R %U %S'
  { time "$arena" simulate --room all --matches 20 --jobs "$1" >/dev/null 2>&1; } 2>&1 |
    awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.4f\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A wall cpu eff
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((r = 1; r <= rounds; r++)); do
  line="round $r:"
  for j in "${workers[@]}"; do
    read -r w c < <(run "$j")
    wall[$j]+="$w "
    cpu[$j]+="$c "
    # Efficiency against this round's one-worker run, so that both ran close together.
    if ((j == 1)); then one=$w; fi
    e=$(awk -v a="$one" -v b="$w" -v j="$j" 'BEGIN { printf "%.3f", a / (j * b) }')
    eff[$j]+="$e "
    line+=" $j: ${w} s"
  done
  echo "$line"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

values() { tr ' ' '\n' <<<"$1" | grep .; }
percent() { awk -v e="$1" 'BEGIN { printf "%.1f%%", 100 * e }'; }
cpu1=$(values "${cpu[1]}" | median)
printf '%-8s %-10s %-10s %-12s %-16s %-10s\n' workers wall_s cpu_s efficiency "its range" cpu_ratio
for j in "${workers[@]}"; do
  w=$(values "${wall[$j]}" | median)
  c=$(values "${cpu[$j]}" | median)
  e=$(values "${eff[$j]}" | median)
  range="$(percent "$(values "${eff[$j]}" | sort -g | head -1)")-$(percent "$(values "${eff[$j]}" | sort -g | tail -1)")"
  printf '%-8s %-10s %-10s %-12s %-16s %-10s\n' "$j" "$w" "$c" "$(percent "$e")" "$range" \
    "$(awk -v a="$c" -v b="$cpu1" 'BEGIN { printf "%.3f", a / b }')"
done
echo "(medians of $rounds rounds and the lowest and highest round; efficiency: the one-worker wall time over"
echo " workers x wall time of the same round)"

if [[ -x $bench ]]; then
  echo
  "$bench" --benchmark_filter=Simulate
fi
