#!/usr/bin/env bash
# The best score of a song of the player's own outlives the game: a win of it is saved under
# "UserSongs" (its accuracy and grade under "Results"), never in the record's lists, and the next
# launch on the same data folder shows it on the song's row.
set -uo pipefail
lanefall="$1"
work="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work" && mkdir -p "$work/data/songs"
cp -r "$here/songs/stepping_stones" "$work/data/songs/"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}
play() {  # play NAME SCRIPT: runs the game on the data folder; its status
  printf '%s' "$2" > "$work/$1.json"
  "$lanefall" --headless --data-dir "$work/data" --seed 1 --script "$work/$1.json" >"$work/$1.out" 2>"$work/$1.err"
}

play win '[{"until": {"screens.-1": "MainScreen"}, "timeout": 5}, {"wait": 1},
  {"press": "MainScreen/btnFreePlay"}, {"wait": 0.3}, {"press": "FreePlayScreen/own0/btnPlay"},
  {"autoplay": true}, {"until": {"screens.-1": "WinScreen"}, "timeout": 60},
  {"expect": {"texts.WinScreen/txtScore": "6000"}}]'
check "the song of the player's own is won" $? "$(tail -3 "$work/win.err")"
stored="$(cat "$work/data/prefs.json")"
printf '%s' "$stored" | grep -q '"UserSongs": {"string": "{\\"stepping_stones\\":{\\"EASY\\":6000}}"}'
check "the win is saved under UserSongs by the song's folder" $? "$stored"
printf '%s' "$stored" | grep -q '"Results": {"string": "{\\"user\\":{\\"stepping_stones\\":{\\"EASY\\":{\\"accuracy\\":1.0,\\"grade\\":\\"S\\"}}}}"}'
check "its accuracy and grade are saved under Results" $? "$stored"
! printf '%s' "$stored" | grep -q '6000,\|,6000'
check "the record's score lists do not hold it" $? "$stored"

play again '[{"until": {"screens.-1": "MainScreen"}, "timeout": 5}, {"wait": 1},
  {"press": "MainScreen/btnFreePlay"}, {"wait": 0.3},
  {"expect": {"texts.FreePlayScreen/own0/txtName": "Stepping Stones", "texts.FreePlayScreen/own0/txtScore": "6000"}}]'
check "the next launch shows the best score on the song's row" $? "$(tail -3 "$work/again.err")"
exit $fail
