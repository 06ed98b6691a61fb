#!/usr/bin/env bash
# Recorded runs, from the outside: a run recorded with --record (without a seed: the run draws
# one and the file keeps it) and replayed with --script on a fresh data folder ends as the run
# did, to the frame; a run that quits from the main menu replays to its quit; a damaged
# recording is refused as any bad script (status 2 naming the step), an altered one fails its
# own expectation of the run's end (status 4), a seed that contradicts it is refused, and a
# recording that cannot be written stops the game before it starts.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}
# The recording with a dump after its last step.
with_dump() { sed '$ s/]$/,\n{"dump": true}]/' "$1"; }
frame_of() { grep -o '^{"frame":[0-9]*' "$1" | tail -1; }
play_of() { grep -o '"play":{[^}]*}' "$1" | tail -1; }

# The bot wins a song from the command line, recorded.
echo '[{"until": {"popups": ["PopupStart"]}, "timeout": 2}, {"autoplay": true},
       {"until": {"screens.-1": "WinScreen"}, "timeout": 200}, {"wait": 0.5}, {"dump": true}]' |
  "$lanefall" --headless --data-dir "$work/bot" --play 2 --diff HARD --script - --record "$work/bot.json" \
    >"$work/bot.out" 2>"$work/bot.err"; rc=$?
check "a recorded run exits 0" $rc "status $rc: $(tail -3 "$work/bot.err")"
head -1 "$work/bot.json" | grep -qE '^\[\{"seed": [0-9]+\},$'
check "the recording starts with the seed the run drew" $? "$(head -c 200 "$work/bot.json")"
grep -q '^{"play":"2","diff":"HARD"},$' "$work/bot.json"
check "the recording starts play as --play did" $? "$(head -c 300 "$work/bot.json")"
tail -1 "$work/bot.json" | grep -q '^{"expect":{"frame":[0-9]*,.*"play":{"score":[1-9]'
check "the recording ends with an expectation of the run's end" $? "$(tail -c 300 "$work/bot.json")"

with_dump "$work/bot.json" >"$work/bot_dump.json"
"$lanefall" --headless --data-dir "$work/bot_replay" --script "$work/bot_dump.json" >"$work/replay.out" 2>"$work/replay.err"; rc=$?
check "the replay meets the recording's expectation" $rc "status $rc: $(tail -3 "$work/replay.err")"
recorded="$(frame_of "$work/bot.out") $(play_of "$work/bot.out")"
replayed="$(frame_of "$work/replay.out") $(play_of "$work/replay.out")"
[ "$recorded" = "$replayed" ] && [ -n "$(play_of "$work/bot.out")" ]
check "the replay ends as the run did: frame, score, hearts, judgements" $? "recorded $recorded, replayed $replayed"

# A run that quits from the main menu (the back key) replays to the same quit.
echo '[{"until": {"screens.-1": "MainScreen"}, "timeout": 5}, {"wait": 0.5}, {"back": true}]' |
  "$lanefall" --headless --data-dir "$work/quit" --seed 5 --script - --record "$work/quit.json" >/dev/null 2>"$work/quit.err"; rc=$?
check "a run that quits from the main menu exits 0" $rc "status $rc: $(tail -3 "$work/quit.err")"
"$lanefall" --headless --data-dir "$work/quit_replay" --script "$work/quit.json" >/dev/null 2>"$work/quit_replay.err"; rc=$?
check "its replay quits as it did, on the same frame" $rc "status $rc: $(tail -3 "$work/quit_replay.err")"

# Damaged recordings: refused before anything runs, naming what is wrong.
head -c 2000 "$work/bot.json" >"$work/cut.json"
"$lanefall" --headless --data-dir "$work/cut" --script "$work/cut.json" >/dev/null 2>"$work/cut.err"; rc=$?
[ $rc -eq 2 ] && grep -q "^lanefall: the script: not valid JSON" "$work/cut.err"
check "a cut recording: status 2, not JSON" $? "status $rc: $(cat "$work/cut.err")"
sed '2 s/"dt": [0-9.e-]*/"dt": "fast"/' "$work/bot.json" >"$work/bad_dt.json"
"$lanefall" --headless --data-dir "$work/bad" --script "$work/bad_dt.json" >/dev/null 2>"$work/bad_dt.err"; rc=$?
[ $rc -eq 2 ] && grep -qF "step 2: a frame's \"dt\" takes a number of seconds" "$work/bad_dt.err"
check "a frame length that is not a number: status 2 naming the step" $? "status $rc: $(cat "$work/bad_dt.err")"
line=$(grep -n '"events": \[\["down"' "$work/bot.json" | head -1 | cut -d: -f1)
sed "$line s/\[\[\"down\", [0-9]*,/[[\"down\", \"finger\",/" "$work/bot.json" >"$work/bad_event.json"
"$lanefall" --headless --data-dir "$work/bad2" --script "$work/bad_event.json" >/dev/null 2>"$work/bad_event.err"; rc=$?
[ $rc -eq 2 ] && grep -qF "step $line: event 1: a pointer's down is" "$work/bad_event.err"
check "a pointer event without its pointer's number: status 2 naming the step and the event" $? \
  "status $rc: $(cat "$work/bad_event.err")"

# An altered recording plays to another end, and its expectation says so.
sed "$line d" "$work/bot.json" >"$work/altered.json"
"$lanefall" --headless --data-dir "$work/altered" --script "$work/altered.json" >/dev/null 2>"$work/altered.err"; rc=$?
[ $rc -eq 4 ] && grep -q "expectation failed at '" "$work/altered.err"
check "a recording without its first touch: status 4 naming what ended otherwise" $? "status $rc: $(tail -2 "$work/altered.err")"

# The seed: the recording's, or none; a contradicting --seed is refused.
seed=$(head -1 "$work/bot.json" | grep -oE '[0-9]+')
other=$(( ${seed: -3} + 1 ))
"$lanefall" --headless --data-dir "$work/seed" --seed "$other" --script "$work/bot.json" >/dev/null 2>"$work/seed.err"; rc=$?
[ $rc -eq 2 ] && grep -qF "the script seeds the run with $seed (step 1), and --seed with $other" "$work/seed.err"
check "a --seed that contradicts the recording: status 2 naming both" $? "status $rc: $(cat "$work/seed.err")"

# A recording that cannot be written: known before the run.
"$lanefall" --headless --data-dir "$work/nowhere" --record "$work/no/such/folder/run.json" >"$work/nowhere.out" 2>"$work/nowhere.err"; rc=$?
[ $rc -eq 2 ] && grep -q "^lanefall: --record: " "$work/nowhere.err" && [ ! -s "$work/nowhere.out" ]
check "a recording that cannot be written: status 2 before the run" $? "status $rc: $(cat "$work/nowhere.err")"
exit $fail
