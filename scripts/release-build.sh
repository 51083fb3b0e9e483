#!/usr/bin/env bash
# Builds build/release, the configuration the benchmarks measure, with its
# code laid out from a profile of the game's own play:
#   1. build/train is the same build, instrumented to count what runs;
#   2. it plays: simulated matches in every room, a climbing career, and
#      headless matches through the lobby and shops on a profile on disk;
#   3. build/release is compiled from what those runs counted.
# The profile is recorded again only when the instrumented game changed,
# and the release objects are rebuilt only when the profile is newer.
#   scripts/release-build.sh [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
profile=build/play-profile

cmake --preset train >/dev/null
cmake --build --preset train -j "$jobs"
game=build/train/src/arena
if [ ! -f "$profile/recorded" ] || [ "$game" -nt "$profile/recorded" ]; then
  echo "Recording a profile of play with $game"
  rm -rf "$profile"
  mkdir -p "$profile"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  "$game" simulate --room all --matches 2 --jobs "$jobs" >/dev/null
  "$game" simulate --career --matches 10 >/dev/null
  "$game" prefs set COINS int 20000 --profile "$scratch/p" >/dev/null
  "$game" play --headless --matches 4 --seed 7 --profile "$scratch/p" >/dev/null
  touch "$profile/recorded"
fi

cmake --preset release >/dev/null
used=build/release/profile-used
if [ ! -f "$used" ] || [ "$profile/recorded" -nt "$used" ]; then
  # The build cannot see that the profile changed: compile everything again.
  cmake --build --preset release --target clean >/dev/null
fi
cmake --build --preset release -j "$jobs"
touch -r "$profile/recorded" "$used"
