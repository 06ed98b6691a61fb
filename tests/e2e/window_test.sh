#!/usr/bin/env bash
# The real window under Xvfb: the game starts, runs its start-up in real time and saves a
# screenshot of the stage, 1080x1920, with the lanes drawn from the generated art (an art
# file that cannot be loaded is an error in the log, which fails the test).
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

shot="$work/stage.png"
# SDL and the X libraries keep some memory for the life of the process; only this test sees them.
printf '[{"wait": 1.0}, {"screenshot": "%s"}]' "$shot" |
  DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 timeout 60 "$lanefall" --data-dir "$work/data" --script - \
  >"$work/out" 2>"$work/err"
rc=$?
if [ $rc -ne 0 ]; then
  echo "the game exited with $rc"; cat "$work/err"; exit 1
fi
[ -s "$shot" ] || { echo "no screenshot was saved"; exit 1; }
# PNG signature, then IHDR width and height (big-endian) at bytes 16..23.
sig=$(od -An -tx1 -N8 "$shot" | tr -d ' \n')
[ "$sig" = "89504e470d0a1a0a" ] || { echo "not a PNG: $sig"; exit 1; }
size=$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 4 56 0 0 7 128" ] || { echo "expected a 1080x1920 image, IHDR size bytes: $size"; exit 1; }
if grep -q "Error: " "$work/err"; then
  echo "the game logged errors:"; grep "Error: " "$work/err"; exit 1
fi
grep -q "GameData" "$work/data/prefs.json" || { echo "the window game saved no record"; exit 1; }
echo "ok: window start-up and screenshot"
