#!/usr/bin/env bash
# The program as a person runs it: first and second start-up with one data folder, the
# exit statuses of the driver, a second game on a folder in use, and the message when there
# is no display.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}

new='{"Gold":0,"ListUnlockSong":[true,false,false,false,false,false,false,false,false,false],"ListScoreStoryEasy":[0,0,0,0,0,0,0,0,0,0],"ListScoreStoryNormal":[0,0,0,0,0,0,0,0,0,0],"ListScoreStoryHard":[0,0,0,0,0,0,0,0,0,0],"ListScoreFreeEasy":[0,0,0,0,0,0,0,0,0,0],"ListScoreFreeNormal":[0,0,0,0,0,0,0,0,0,0],"ListScoreFreeHard":[0,0,0,0,0,0,0,0,0,0]}'

# First run: one snapshot line, the new record stored exactly.
out=$("$lanefall" --headless --data-dir "$work/data" 2>"$work/err1"); rc=$?
check "first run exits 0" $rc "status $rc: $(cat "$work/err1")"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ]; check "first run prints one line" $? "$out"
printf '%s' "$out" | grep -qF "\"data\":$new"; check "snapshot holds the new record" $? "$out"
stored=$(grep -F '"GameData"' "$work/data/prefs.json")
escaped=$(printf '%s' "$new" | sed 's/"/\\"/g')
printf '%s' "$stored" | grep -qF "\"$escaped\""; check "store holds the record in its stored form" $? "$stored"

# Second run: reads the record and does not save at start-up.
before=$(stat -c '%Y %s %i' "$work/data/prefs.json"); sum1=$(sha1sum < "$work/data/prefs.json")
sleep 1
"$lanefall" --headless --data-dir "$work/data" >"$work/out2" 2>"$work/err2"; rc=$?
check "second run exits 0" $rc "status $rc"
after=$(stat -c '%Y %s %i' "$work/data/prefs.json"); sum2=$(sha1sum < "$work/data/prefs.json")
[ "$before" = "$after" ] && [ "$sum1" = "$sum2" ]; check "second run does not save" $? "$before -> $after"

# Driver statuses.
echo '[{"wait": 0.1}, {"nonsense": 1}]' | "$lanefall" --headless --data-dir "$work/d2" --script - >/dev/null 2>"$work/err3"; rc=$?
[ $rc -eq 2 ] && grep -q "step 2" "$work/err3"; check "unreadable script: status 2 naming the step" $? "status $rc: $(cat "$work/err3")"
echo '[{"wait": 0.5}, {"expect": {"data.Gold": 300}}]' | "$lanefall" --headless --data-dir "$work/d3" --script - >/dev/null 2>"$work/err4"; rc=$?
[ $rc -eq 4 ] && grep -q "data.Gold" "$work/err4" && grep -q "expected 300, got 0" "$work/err4"
check "failed expectation: status 4 naming path, expected and actual" $? "status $rc: $(cat "$work/err4")"
echo '[{"press": "MainScreen/btnFreePlay"}]' | "$lanefall" --headless --data-dir "$work/d4" --script - >/dev/null 2>"$work/err5"; rc=$?
[ $rc -eq 3 ]; check "missing button: status 3" $? "status $rc"
# A press no button takes: a touch held on the Free play button keeps the UI, so the press of the
# Story button, as a second finger, reaches nothing.
echo '[{"wait": 1}, {"touch": "down", "x": 0, "y": -1}, {"frames": 1}, {"press": "MainScreen/btnStoryMode"}]' \
  | "$lanefall" --headless --data-dir "$work/d4b" --script - >/dev/null 2>"$work/err5b"; rc=$?
[ $rc -eq 3 ] && grep -qF "pressed 'MainScreen/btnStoryMode', but another touch held the button 'btnFreePlay'" "$work/err5b"
check "a press no button takes: status 3 naming why" $? "status $rc: $(cat "$work/err5b")"
echo '[{"screenshot": "x.png"}]' | "$lanefall" --headless --data-dir "$work/d5" --script - >/dev/null 2>"$work/err6"; rc=$?
[ $rc -eq 3 ]; check "screenshot headless: status 3" $? "status $rc"
"$lanefall" --headless --bogus >/dev/null 2>"$work/err7"; rc=$?
[ $rc -eq 2 ]; check "unknown argument: status 2" $? "status $rc"

# Playing a song from the command line: a song or difficulty the game does not have is refused
# with status 2 naming it; a real one is won by the autoplay bot, headless.
"$lanefall" --headless --data-dir "$work/p1" --play 10 >/dev/null 2>"$work/errp1"; rc=$?
[ $rc -eq 2 ] && grep -qF '"10"' "$work/errp1"; check "--play of a song that does not exist: status 2 naming it" $? "status $rc: $(cat "$work/errp1")"
"$lanefall" --headless --data-dir "$work/p2" --play 1 --diff EXTREME >/dev/null 2>"$work/errp2"; rc=$?
[ $rc -eq 2 ] && grep -qF '"EXTREME"' "$work/errp2"; check "--play with an unknown difficulty: status 2 naming it" $? "status $rc: $(cat "$work/errp2")"
echo '[{"expect": {"screens.-1": "PlayScreen", "context.selectedDiff": "HARD", "context.isFreePlay": true}},
       {"until": {"popups": ["PopupStart"]}, "timeout": 2}, {"autoplay": true},
       {"until": {"screens.-1": "WinScreen"}, "timeout": 200},
       {"expect": {"play.heart": 5, "play.isLose": false, "play.notesInFlight": 0, "audio.songMusic.state": "stopped"}}]' \
  | "$lanefall" --headless --data-dir "$work/p3" --seed 3 --play 1 --diff HARD --script - >"$work/outp3" 2>"$work/errp3"; rc=$?
check "--play with autoplay wins the song" $rc "status $rc: $(tail -3 "$work/errp3")"

# Pause, resume, restart and leave through the real buttons.
echo '[{"wait": 6}, {"press": "PlayScreen/ButtonPause"},
       {"expect": {"popups": ["PopupPause"], "context.isPlaying": false, "play.paused": true, "audio.songMusic.state": "paused"}},
       {"wait": 2}, {"press": "PopupPause/ButtonResume"},
       {"expect": {"context.isPlaying": true, "popups": [], "audio.songMusic.state": "playing"}},
       {"wait": 1}, {"press": "PlayScreen/ButtonPause"}, {"wait": 0.3}, {"press": "PopupPause/ButtonRestart"},
       {"expect": {"context.isPlaying": false, "play.notesInFlight": 0, "audio.songMusic.state": "stopped"}},
       {"wait": 4.1}, {"expect": {"context.isPlaying": true}},
       {"press": "PlayScreen/ButtonPause"}, {"wait": 0.3}, {"press": "PopupPause/ButtonMainMenu"},
       {"expect": {"context.isPlaying": false, "audio.songMusic.state": "stopped"}}, {"wait": 6},
       {"expect": {"screens.-1": "MainScreen", "play.notesInFlight": 0}}]' \
  | "$lanefall" --headless --data-dir "$work/p4" --play 1 --script - >/dev/null 2>"$work/errp4"; rc=$?
check "pause, resume, restart and main menu from the buttons" $rc "status $rc: $(grep -v '^Error: Rival' "$work/errp4" | tail -3)"

# A second game on a data folder in use: one line naming the folder, status 1, no frame run.
# The first prints its snapshot once started (so it holds the folder) and then waits.
shared="$work/shared"
echo '[{"dump": true}, {"wait": 1000000}]' > "$work/long.json"
"$lanefall" --headless --data-dir "$shared" --script "$work/long.json" >"$work/out9" 2>"$work/err9" &
first=$!
trap 'kill -9 "$first" 2>/dev/null' EXIT
for _ in $(seq 1 600); do [ -s "$work/out9" ] || ! kill -0 "$first" 2>/dev/null && break; sleep 0.05; done
[ -s "$work/out9" ]; check "first game on the shared folder starts" $? "$(cat "$work/err9")"
"$lanefall" --headless --data-dir "$shared" >"$work/out10" 2>"$work/err10"; rc=$?
[ $rc -eq 1 ] && [ ! -s "$work/out10" ] && [ "$(grep -c . "$work/err10")" -eq 1 ] &&
  grep -qF "the data folder \"$shared\" is in use" "$work/err10"
check "second game on a folder in use: status 1, one line naming the folder" $? \
  "status $rc: $(cat "$work/err10") $(cat "$work/out10")"
kill -0 "$first" 2>/dev/null; check "first game still running" $? "it ended: $(cat "$work/err9")"
kill -9 "$first" 2>/dev/null; wait "$first" 2>/dev/null

# Killed, it leaves the folder free; a temporary of a save it was making is cleared at start.
printf '{"Game' > "$shared/prefs.json.tmp.Ab3dE9"
"$lanefall" --headless --data-dir "$shared" >/dev/null 2>"$work/err11"; rc=$?
[ $rc -eq 0 ] && [ ! -e "$shared/prefs.json.tmp.Ab3dE9" ]
check "after a kill: the folder is free and the leftover temporary removed" $? "status $rc: $(cat "$work/err11")"

# A store that cannot be opened: the game does not start (status 1, one line naming the file
# and the reason) and nothing in the data folder is moved or written.
listing() { (cd "$1" && find . -printf '%p %y %s %m\n' | sort); }
store_case() {  # store_case NAME REASON MAKE-COMMAND [RUN-AS...]
  local name="$1" reason="$2" make="$3"; shift 3
  local dir="$work/store-$name"
  mkdir -p "$dir" && (cd "$dir" && eval "$make")
  local before; before=$(listing "$dir")
  "$@" timeout 60 "$lanefall" --headless --data-dir "$dir" >"$work/out-$name" 2>"$work/err-$name"; local rc=$?
  [ $rc -eq 1 ] && [ "$(grep -c . "$work/err-$name")" -eq 1 ] && grep -qF "\"$dir/prefs.json\"" "$work/err-$name" &&
    grep -qF -- "$reason" "$work/err-$name" && [ ! -s "$work/out-$name" ] && [ "$(listing "$dir")" = "$before" ]
  check "store that cannot be opened ($name): status 1, one line, nothing touched" $? \
    "status $rc: $(cat "$work/err-$name"); listing before: $before; after: $(listing "$dir")"
}
store_case folder "it is a folder" 'mkdir -p prefs.json/inside'
store_case named_pipe "named pipe (FIFO)" 'mkfifo prefs.json'
store_case link_to_nothing "which does not exist" 'ln -s nowhere.json prefs.json'
store_case link_to_dev_zero "it is a device" 'ln -s /dev/zero prefs.json'
store_case over_the_size_limit "more than the" 'truncate -s 5M prefs.json'
if [ "$(id -u)" -ne 0 ]; then
  store_case no_read_permission "Permission denied" 'echo "{}" > prefs.json && chmod 000 prefs.json'
elif command -v setpriv >/dev/null; then
  # The superuser reads every file: run the game as nobody on a store nobody may read.
  store_case no_read_permission "Permission denied" 'echo "{}" > prefs.json && chmod 000 prefs.json' \
    setpriv --reuid=65534 --regid=65534 --clear-groups
fi

# A script that is not a readable file: refused at once with status 2.
mkfifo "$work/script.fifo"
timeout 20 "$lanefall" --headless --data-dir "$work/d7" --script "$work/script.fifo" >/dev/null 2>"$work/err12"; rc=$?
[ $rc -eq 2 ] && grep -qF "named pipe" "$work/err12"; check "script that is a named pipe: status 2 at once" $? "status $rc: $(cat "$work/err12")"

# A services file that cannot be read, or holds what no service reads: status 2 at once, one
# line naming the file and the place, nothing run (no data folder made).
printf '{"ads": {"rewarded": ["NoFill", "Nofill"]}}' > "$work/bad.services.json"
"$lanefall" --headless --data-dir "$work/s1" --services "$work/bad.services.json" >/dev/null 2>"$work/errs1"; rc=$?
[ $rc -eq 2 ] && [ "$(grep -c . "$work/errs1")" -eq 1 ] && grep -qF "$work/bad.services.json: /ads/rewarded/1:" "$work/errs1" &&
  [ ! -e "$work/s1" ]
check "bad services file: status 2 naming the file and the place" $? "status $rc: $(cat "$work/errs1")"
"$lanefall" --headless --data-dir "$work/s2" --services "$work/none.services.json" >/dev/null 2>"$work/errs2"; rc=$?
[ $rc -eq 2 ] && grep -qF "none.services.json" "$work/errs2"
check "missing services file: status 2 naming it" $? "status $rc: $(cat "$work/errs2")"
printf '{"social": {"login": ["cancelled", "Perhaps"]}}' > "$work/social.services.json"
"$lanefall" --headless --data-dir "$work/s2b" --services "$work/social.services.json" >/dev/null 2>"$work/errs2b"; rc=$?
[ $rc -eq 2 ] && grep -qF "$work/social.services.json: /social/login/1:" "$work/errs2b"
check "bad social section: status 2 at launch naming the place" $? "status $rc: $(cat "$work/errs2b")"

# Scripted services: the failed dependency check and the rewarded ad's outcomes in the console.
printf '{"firebase": {"status": "Missing"}, "ads": {"rewarded": ["NoFill", "Timeout", "Loaded"]}}' > "$work/s3.services.json"
echo '[{"wait": 8}]' | "$lanefall" --headless --data-dir "$work/s3" --services "$work/s3.services.json" --script -   >/dev/null 2>"$work/errs3"; rc=$?
[ $rc -eq 0 ] && grep -qxF "Error: Could not resolve all Firebase dependencies: Missing" "$work/errs3" &&
  [ "$(grep -cxF "Rewarded ad failed to load with error code: NoFill" "$work/errs3")" -eq 1 ] &&
  [ "$(grep -cxF "Rewarded ad failed to load with error code: Timeout" "$work/errs3")" -eq 1 ] &&
  grep -qxF "Rewarded ad loaded" "$work/errs3" && ! grep -qF "Firebase Inited" "$work/errs3" && [ ! -e "$work/s3/analytics.jsonl" ]
check "scripted services: the failed check and the rewarded ad's outcomes logged, no analytics" $? "status $rc: $(cat "$work/errs3")"

# Offline, the analytics file holds the run's events, one JSON line each.
echo '[{"wait": 1}]' | "$lanefall" --headless --data-dir "$work/s4" --script - >/dev/null 2>"$work/errs4"; rc=$?
[ $rc -eq 0 ] && [ "$(cat "$work/s4/analytics.jsonl")" = '{"event":"Login"}' ]
check "offline: analytics.jsonl holds Login" $? "status $rc: $(cat "$work/s4/analytics.jsonl" 2>&1)"

# No display: one line naming --headless, non-zero status.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$lanefall" --data-dir "$work/d6" >/dev/null 2>"$work/err8"; rc=$?
[ $rc -ne 0 ] && grep -q -- "--headless" "$work/err8" && [ "$(grep -c . "$work/err8")" -eq 1 ]
check "no display: one line naming --headless" $? "status $rc: $(cat "$work/err8")"

exit $fail
