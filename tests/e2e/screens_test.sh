#!/usr/bin/env bash
# The screens as a player sees them, in the real window under Xvfb: screens.json drives the game
# from a prepared saved game (screens.store.json) through the main menu, Free play, Story, a song
# mid-play, the pause menu, a loss and a win, taking a screenshot of each; docs_pictures shrinks
# them into the README's pictures (docs/screens/ of the source tree), rewriting one only when it
# changed. Fails when a step or an expectation fails, the game logs an error, or a picture is
# missing.
set -uo pipefail
lanefall="$1"
pictures="$2"
docs="$3"
work="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work" && mkdir -p "$work/data" "$work/shots"
. "$here/xvfb.sh"

cp "$here/screens.store.json" "$work/data/prefs.json"
# SDL and the X libraries keep some memory for the life of the process; only this test sees them.
(cd "$work/shots" && DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 timeout 300 "$lanefall" \
  --data-dir "$work/data" --seed 1 --script "$here/screens.json" >"$work/out" 2>"$work/err")
rc=$?
if [ $rc -ne 0 ]; then
  echo "the game exited with $rc:"; cat "$work/err"; exit 1
fi
if grep -q "Error: " "$work/err"; then
  echo "the game logged errors:"; grep "Error: " "$work/err"; exit 1
fi
ASAN_OPTIONS=detect_leaks=0 "$pictures" "$work/shots" "$docs" main_menu free_play story lose win --moving play pause || exit 1
echo "ok: the screens shown and their pictures in $docs"
