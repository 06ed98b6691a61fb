#!/usr/bin/env bash
# Launch to a usable main menu, from outside: starts the game (as built) RUNS times in a window
# on an Xvfb screen of its own, each in a fresh data folder, and times from the launch to the
# first line on its standard output. With `--play 0`, the game starts play once start-up is over
# (the game scene in, the loading overlay gone: the main menu's buttons react from the next
# frame on), and the script's one step then prints the snapshot; so the time is the launch to a
# usable menu, plus the start of play itself (a few milliseconds). Prints each run's time and
# the median, in milliseconds.
#   bench/launch_time.sh build-release/lanefall [RUNS]
set -uo pipefail
game="$1"
runs="${2:-9}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/xvfb.sh"
times=()
for i in $(seq "$runs"); do
  rm -rf "$work/data"
  rm -f "$work/arrived"
  start=$(date +%s%N)
  # The moment the first line arrives, not when the game has gone.
  echo '[{"dump": true}]' | DISPLAY="$display" timeout 30 "$game" --data-dir "$work/data" --play 0 --script - 2>"$work/err" |
    { IFS= read -r -n 1 first && date +%s%N >"$work/arrived"; echo "$first" >"$work/first"; cat >/dev/null; }
  if [ ! -s "$work/arrived" ] || [ "$(cat "$work/first")" != "{" ]; then
    echo "run $i: no snapshot came:"; cat "$work/err"; exit 1
  fi
  ms=$(( ($(cat "$work/arrived") - start) / 1000000 ))
  times+=("$ms")
  echo "run $i: $ms ms"
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print "median: " a[int((NR+1)/2)] " ms"}'
