#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each one for a
# bounded time on a scratch copy of its seed corpus. Exits non-zero when a
# target crashes, and says where the crashing input was kept.
#
#   scripts/fuzz.sh                 about 5 minutes a target
#   scripts/fuzz.sh --seconds N     N seconds a target
#   scripts/fuzz.sh --ci            45 seconds a target, with a fixed seed
#   scripts/fuzz.sh --only NAME     just that target
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)

seconds=300
only=""
seed=0  # 0: libFuzzer picks one; CI fixes it so a failure there replays
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="${2:?--seconds needs a number}"; shift 2 ;;
    --ci) seconds=45; seed=1; shift ;;
    --only) only="${2:?--only needs a target name}"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "error: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$seconds" in ''|*[!0-9]*) echo "error: --seconds takes a whole number" >&2; exit 2 ;; esac

targets=(fuzz_profile_parser fuzz_profile_startup)
[ -n "$only" ] && targets=("$only")

# clang and its runtime (libFuzzer and the sanitizers) are not in the normal
# build's dependencies, so this script installs them itself when missing.
need=()
command -v clang++ >/dev/null 2>&1 || need+=(clang)
compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || need+=(libclang-rt-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "Installing fuzzing dependencies: ${need[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); elif command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "error: ${need[*]} missing and we are not root (and there is no sudo)" >&2; exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${need[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"

work="$root/build/fuzz/run"
mkdir -p "$work"
failed=0
summary=()
for t in "${targets[@]}"; do
  bin="$root/build/fuzz/fuzz/$t"
  corpus="$work/$t/corpus"
  crashes="$work/$t/crashes"
  log="$work/$t/fuzz.log"
  # The repo's seeds are copied, never written to: new inputs the fuzzer
  # keeps go into the scratch corpus, which carries over to the next run.
  mkdir -p "$corpus" "$crashes"
  cp -n "$root/fuzz/corpus/$t/"* "$corpus/" 2>/dev/null || true
  echo "== $t: ${seconds}s (log: $log)"
  set +e
  "$bin" -max_total_time="$seconds" -seed="$seed" -print_final_stats=1 -timeout=25 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="$crashes/" "$corpus" >"$log" 2>&1
  rc=$?
  set -e
  execs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -1)
  [ -n "$execs" ] || execs=$(sed -n 's/^#\([0-9]*\).*DONE.*/\1/p' "$log" | tail -1)
  [ -n "$execs" ] || execs="?"
  if [ $rc -ne 0 ]; then
    failed=1
    artifact=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    echo "!! $t crashed (exit $rc). Crash input: ${artifact:-see $crashes}"
    grep -m 5 -E "ERROR: |runtime error|fuzz_profile_[a-z]+: " "$log" | sed 's/^/   /' || true
    echo "   reproduce: $bin ${artifact:-<input>}"
    summary+=("$t: CRASHED after $execs executions")
  else
    summary+=("$t: $execs executions in ${seconds}s, no crash")
  fi
done

echo "== fuzz summary"
printf '  %s\n' "${summary[@]}"
exit $failed
