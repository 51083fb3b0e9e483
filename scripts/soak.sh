#!/usr/bin/env bash
# Kill soak: plays on one profile folder round after round and kills the game
# with SIGKILL at a random moment each time, then checks that the profile
# still loads, is well formed, and has not lost progress that was on the disk.
#
#   scripts/soak.sh [--rounds N] [--seed S] [--binary PATH] [--profile DIR] [--keep] [--verbose]
#                   [--disk-full-every K]
#
# With --disk-full-every K, every K-th round plays a longer run on a tiny
# tmpfs that is full when it starts (its saves fail, and the game retries
# them), gets its space back (or not) a moment later, and the kill comes
# while the game may still be retrying. That needs the right to mount; without it those
# rounds are skipped, and the summary says so.
#
# Progress is measured as total experience: every level's cost plus XP. It
# only ever grows (coins do not: fees and the shop spend them), so a drop
# from the state the previous round left on the disk can only mean a saved
# change was lost. The work of frames not yet on the disk when the kill came
# is reported too, but it is allowed to be lost.
set -u

rounds=10
seed=$$
binary=""
profile=""
keep=0
verbose=0
disk_full_every=0
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --binary) binary="$2"; shift 2 ;;
    --profile) profile="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --verbose) verbose=1; shift ;;
    --disk-full-every) disk_full_every="$2"; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
case "$rounds" in ''|*[!0-9]*) echo "soak: --rounds needs a number" >&2; exit 2 ;; esac
case "$disk_full_every" in ''|*[!0-9]*) echo "soak: --disk-full-every needs a number" >&2; exit 2 ;; esac

here="$(cd "$(dirname "$0")/.." && pwd)"
[ -n "$binary" ] || binary="$here/build/default/src/arena"
if [ ! -x "$binary" ]; then
  echo "soak: no arena binary at $binary (build it first: make build)" >&2
  exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/arena-soak-XXXXXX")"
disk="$work/disk"
mounted=0
disk_full_note=""
if [ "$disk_full_every" -gt 0 ]; then
  mkdir -p "$disk"
  if [ -n "$profile" ]; then
    disk_full_note="disk-full rounds skipped: they need the profile on their own tmpfs, not --profile"
    disk_full_every=0
  elif mount_error="$(mount -t tmpfs -o size=2m,mode=0755 tmpfs "$disk" 2>&1)"; then
    mounted=1
    profile="$disk/profile"
  else
    disk_full_note="disk-full rounds skipped: cannot mount a tmpfs here (${mount_error:-no reason given})"
    disk_full_every=0
  fi
fi
[ -n "$profile" ] || profile="$work/profile"
cleanup() {
  [ "$mounted" = 1 ] && umount -l "$disk" 2>/dev/null
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT
RANDOM=$seed

# Lengths of the ownership strings, one flag per item.
declare -A owned_len=([SKINSDATA]=15 [HAIRDATA]=14 [BEARDDATA]=12 [HELMETDATA]=33 [ACESSDATA]=3 \
                      [PISTOLDATA]=12 [RIFLEDATA]=33 [KNIFEDATA]=5)

now_ns() { date +%s%N; }

# Total experience from a dump on stdin: levels 1..L-1 cost 500*(l+1) each.
total_xp() {
  awk -F'\t' '$1=="LEVEL"{l=$3} $1=="XP"{x=$3}
    END { if (l=="" && x=="") { print -1; exit } if (l=="") l=1; if (x=="") x=0;
          t=x; for (i=1; i<l; i++) t+=500*(i+1); print t }'
}

# Checks a dump; prints one reason per problem.
check_dump() {
  local dump="$1" seen_profile="$2"
  if grep -qi "damaged\|missing and the last good copy" "$dump"; then echo "recovery notice: $(grep -i 'damaged\|missing' "$dump" | head -1)"; fi
  local key
  for key in "${!owned_len[@]}"; do
    local line value
    line="$(awk -F'\t' -v k="$key" '$1==k' "$dump")"
    if [ -z "$line" ]; then
      [ "$seen_profile" = 1 ] && echo "$key is missing"
      continue
    fi
    value="$(printf '%s' "$line" | cut -f3)"
    value="${value#\"}"; value="${value%\"}"
    if [ "${#value}" -ne "${owned_len[$key]}" ]; then echo "$key has ${#value} flags, not ${owned_len[$key]}: $value"; fi
    case "$value" in *[!01]*) echo "$key holds more than 0 and 1: $value" ;; esac
  done
  awk -F'\t' -v seen="$seen_profile" '
    $1=="COINS" { c=1; if ($2!="int" || $3<0) print "COINS is " $3 }
    $1=="LEVEL" { l=1; if ($2!="int" || $3<1) print "LEVEL is " $3 }
    $1=="XP"    { x=1; if ($2!="int" || $3<0) print "XP is " $3 }
    END { if (seen==1) { if (!c) print "COINS is missing"; if (!l) print "LEVEL is missing"; if (!x) print "XP is missing" } }' "$dump"
}

# A first run on a scratch folder tells how long a whole run takes here, so
# the kill lands anywhere from start-up to just past the end.
calib="$work/calibrate"
t0=$(now_ns)
"$binary" play --headless --matches 3 --seed 1 --profile "$calib" >/dev/null 2>&1
est_ms=$(( ($(now_ns) - t0) / 1000000 ))
[ "$est_ms" -ge 5 ] || est_ms=5

failures=0
prev_total=-1
seen_profile=0
max_lost=0       # experience that was on the disk and then gone: must stay 0
max_unflushed=0  # experience announced in the transcript but not yet on the disk at the kill
declare -A moments=([start-up]=0 [lobby]=0 [mid-match]=0 [results]=0 [finished]=0)
disk_full_rounds=0
saved_again=0       # disk-full rounds in which a retried save landed after the space came back
killed_retrying=0   # disk-full rounds killed after a failed save and before one landed again

for ((round = 1; round <= rounds; round++)); do
  out="$work/round.out"
  dump="$work/round.dump"
  # One round in eight dies during start-up; the rest anywhere up to just past the end.
  if (( RANDOM % 8 == 0 )); then delay_ms=$(( RANDOM % 4 )); else delay_ms=$(( RANDOM % (est_ms + est_ms / 10 + 1) )); fi
  disk_full=0
  matches=3
  if [ "$disk_full_every" -gt 0 ] && (( round % disk_full_every == 0 )); then
    # Long enough for the writer's retries (after 250 ms, 750 ms, 1.75 s) to come during play.
    disk_full=1
    matches=150
    disk_full_rounds=$((disk_full_rounds + 1))
  fi
  # Full from the start: records go into space the file already has, so only
  # the session's first save (a whole rewrite) can meet a full disk.
  [ "$disk_full" = 1 ] && dd if=/dev/zero of="$disk/filler" bs=64k >/dev/null 2>&1
  t0=$(now_ns)
  # Line-buffered, so the transcript holds every line printed before the kill.
  # (stdbuf works by preloading a library; a sanitizer build must be told that is fine.)
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    stdbuf -oL "$binary" play --headless --matches "$matches" --seed "$round" --profile "$profile" >"$out" 2>&1 &
  pid=$!
  if [ "$disk_full" = 1 ]; then
    # Space back (two rounds in three) 100-900 ms in, the kill up to 400 ms after that.
    hold_ms=$(( 100 + RANDOM % 800 )); kill_ms=$(( RANDOM % 400 ))
    sleep "$(printf '%d.%03d' $((hold_ms / 1000)) $((hold_ms % 1000)))"
    (( RANDOM % 3 != 0 )) && rm -f "$disk/filler"
    sleep "$(printf '0.%03d' "$kill_ms")"
    delay_ms=$(( hold_ms + kill_ms ))
  else
    sleep "$(printf '0.%03d' "$delay_ms")" 2>/dev/null || sleep 0
  fi
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  wait "$pid" 2>/dev/null
  rc=$?
  rm -f "$disk/filler"
  if [ "$disk_full" = 1 ]; then
    if grep -q '^Saving works again' "$out"; then
      saved_again=$((saved_again + 1))
    elif [ "$rc" -eq 137 ] && grep -q '^Could not save your progress' "$out"; then
      killed_retrying=$((killed_retrying + 1))
    fi
  fi
  ran_ms=$(( ($(now_ns) - t0) / 1000000 ))

  if [ "$rc" -ne 137 ]; then
    moment=finished
    [ "$disk_full" = 1 ] || est_ms=$ran_ms  # runs grow longer as the profile gets richer
    # A disk still full at quit is exit 5: the save was tried again and failed again.
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 4 ] && ! { [ "$disk_full" = 1 ] && [ "$rc" -eq 5 ]; }; then
      echo "round $round: the game exited with $rc before the kill"; sed 's/^/    /' "$out" | tail -5
      failures=$((failures + 1))
    fi
  elif tail -n 1 "$out" | grep -q '^match=\|^  results:\|^  level up:'; then
    moment=results
  elif grep -q '^match [0-9]*:' "$out"; then
    moment=mid-match
  elif grep -q '^lobby:' "$out"; then
    moment=lobby
  else
    moment=start-up
  fi
  moments[$moment]=$(( ${moments[$moment]} + 1 ))

  "$binary" prefs dump --profile "$profile" >"$dump" 2>&1
  dump_rc=$?
  problems=""
  if [ "$dump_rc" -ne 0 ]; then
    problems="prefs dump exited with $dump_rc: $(head -c 300 "$dump")"
  else
    problems="$(check_dump "$dump" "$seen_profile")"
  fi
  if compgen -G "$profile/*.damaged-*" >/dev/null; then
    problems="$problems${problems:+$'\n'}a damaged file was set aside: $(cd "$profile" && ls -- *.damaged-*)"
  fi

  total=$(total_xp <"$dump")
  [ "$total" -ge 0 ] && seen_profile=1
  if [ "$prev_total" -ge 0 ]; then
    lost=$(( prev_total - total ))
    if [ "$lost" -gt 0 ]; then
      problems="$problems${problems:+$'\n'}progress went back: total experience $prev_total -> $total"
      [ "$lost" -gt "$max_lost" ] && max_lost=$lost
    fi
  fi
  # Experience the transcript announced this round, against what reached the disk.
  announced=$(awk '/^  kill [0-9]+: .* xp$/ { sub(/ xp$/, ""); n=split($0, a, "+"); s+=a[n] } END { print s+0 }' "$out")
  base=$prev_total; [ "$base" -ge 0 ] || base=0
  unflushed=0
  [ "$total" -ge 0 ] && unflushed=$(( base + announced - total ))
  [ "$unflushed" -gt "$max_unflushed" ] && max_unflushed=$unflushed
  if [ "$moment" = finished ] && [ "$rc" -ne 5 ] && [ "$unflushed" -ne 0 ]; then
    problems="$problems${problems:+$'\n'}a normal quit left $unflushed announced experience off the disk"
  fi

  if [ -n "$problems" ]; then
    failures=$((failures + 1))
    echo "round $round (seed $round, killed at ${delay_ms} ms, $moment): FAILED"
    printf '%s\n' "$problems" | sed 's/^/    /'
    cp -r "$profile" "$work/failed-round-$round" 2>/dev/null && keep=1 && echo "    profile kept at $work/failed-round-$round"
  elif [ "$verbose" = 1 ]; then
    echo "round $round: killed at ${delay_ms} ms ($moment), total experience $total"
  fi
  [ "$total" -ge 0 ] && prev_total=$total
done

echo "soak: $rounds rounds, $failures failed; kills at start-up ${moments[start-up]}, lobby ${moments[lobby]}," \
     "mid-match ${moments[mid-match]}, results ${moments[results]}; finished before the kill ${moments[finished]}"
if [ "$disk_full_every" -gt 0 ]; then
  echo "soak: disk-full rounds $disk_full_rounds; a retried save landed after the space came back in $saved_again," \
       "killed while still retrying in $killed_retrying"
elif [ -n "$disk_full_note" ]; then
  echo "soak: $disk_full_note"
fi
echo "soak: most progress lost (saved experience gone later): $max_lost;" \
     "most experience not yet on the disk at a kill: $max_unflushed; final total experience $prev_total"
[ "$failures" -eq 0 ]
