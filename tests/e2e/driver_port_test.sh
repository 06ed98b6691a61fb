#!/usr/bin/env bash
# The driver from outside, against the window build under Xvfb (--driver-port 0): the game says
# which port it took; a client plays the tutorial through it (Free play, autoplay, the win read
# from a dump) while the game runs in real time, never held up by a line half sent; a line that
# is not a step gets an error and the connection stays; a failed expectation answers with its
# status; a second client is refused; a client that goes away mid-step ends the step; the back
# key that quits the game is answered as such. The run was recorded (--record) meanwhile: its
# replay, headless, ends on the same frame with the same score, hearts and judgements. A game
# closed from the window writes its recording too.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}
field() { printf '%s' "$2" | grep -o "\"$1\":[^,}]*" | head -1 | cut -d: -f2-; }

start_game() {  # start_game FOLDER: starts the window game on a free port; sets game and port
  DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 "$lanefall" --data-dir "$1/data" --driver-port 0 \
    --record "$1/run.json" >"$1/out" 2>"$1/err" &
  game=$!
  port=""
  for _ in $(seq 150); do
    port=$(sed -n 's/^lanefall: the driver listens on 127\.0\.0\.1:\([0-9][0-9]*\)$/\1/p' "$1/out")
    [ -n "$port" ] && break
    sleep 0.1
  done
}
finish_game() {  # finish_game: waits up to 20 s for the game to end (else kills it); its status in rc
  for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && { echo "the game did not end; killed"; kill -KILL "$game"; }
  wait "$game"; rc=$?
}
ask() {  # ask LINE [SECONDS]: sends one line on fd 3, the answer in $answer, waited for 60 s or SECONDS
  printf '%s\n' "$1" >&3
  answer=""
  read -r -t "${2:-60}" answer <&3
}

mkdir -p "$work/play"
start_game "$work/play"
[ -n "$port" ]; check "the game says the port it listens on" $? "$(cat "$work/play/out" "$work/play/err")"
exec 3<>"/dev/tcp/127.0.0.1/$port"

ask '{"until": {"buttons.MainScreen/btnFreePlay": true}, "timeout": 10}'
[ "$(field status "$answer")" = 0 ] && [ "$(field step "$answer")" = 1 ]
check "until the main menu reacts: answered, step 1, status 0" $? "$answer"
before=$(field frame "$answer")
printf '{"dump"' >&3
sleep 1
ask ': true}'
after=$(field frame "$answer")
[ -n "$after" ] && [ "$after" -ge $((before + 10)) ]
check "the game runs on while a line is half sent" $? "frame $before, then $after a second later: ${answer:0:200}"
ask '{"press": "MainScreen/btnFreePlay"}'
[ "$(field status "$answer")" = 0 ]; check "a press answered" $? "$answer"
ask 'press the free play button'
[ "$(field status "$answer")" = 2 ] && [ "$(field step "$answer")" = 4 ] && printf '%s' "$answer" | grep -q '"error":"the line: not valid JSON'
check "a malformed line: status 2 with the reason" $? "$answer"
ask '{"wait": 0.5}'
[ "$(field status "$answer")" = 0 ] && [ "$(field step "$answer")" = 5 ]
check "the connection stays after a malformed line" $? "$answer"

exec 4<>"/dev/tcp/127.0.0.1/$port"
refusal=""; read -r -t 10 refusal <&4
rest=""; read -r -t 10 rest <&4; closed=$?
exec 4>&-
printf '%s' "$refusal" | grep -q '"refused": true' && [ $closed -ne 0 ] && [ -z "$rest" ]
check "a second client is refused with a line saying so, and closed" $? "refusal: $refusal, then: $rest"

ask '{"press": "FreePlayScreen/row0/btnPlay"}'
[ "$(field status "$answer")" = 0 ]; check "the tutorial started" $? "$answer"
ask '{"autoplay": true}'
ask '{"until": {"screens.-1": "WinScreen"}, "timeout": 200}' 210  # the tutorial runs a minute in real time
[ "$(field status "$answer")" = 0 ]; check "the bot won the tutorial in the window" $? "$answer"
ask '{"dump": true}'
win="$answer"
printf '%s' "$win" | grep -q '"screens":\[[^]]*"WinScreen"\]' &&
  printf '%s' "$win" | grep -qE '"play":\{"score":(8[5-9]|9[0-9])[0-9]{2},"heart":5,"move":17,"maxMove":17,"perfect":17,"good":0,"miss":0'
check "the win read from a dump: all 17 notes perfect, some 9000 points with the holds', five hearts" $? "${win:0:1500}"
ask '{"expect": {"play.heart": 4}}'
[ "$(field status "$answer")" = 4 ] && printf '%s' "$answer" | grep -qF "\"error\":\"expectation failed at 'play.heart': expected 4, got 5\",\"meaning\":\"an expectation failed\""
check "a failed expectation: status 4, its reason and meaning" $? "$answer"

# Gone in the middle of a long wait: the step ends, the next client is served at once.
printf '{"wait": 60}\n' >&3
sleep 0.5
exec 3>&-
sleep 0.5
exec 3<>"/dev/tcp/127.0.0.1/$port"
SECONDS=0
ask '{"until": {"buttons.WinScreen/btnClose": true}, "timeout": 10}'
[ "$(field status "$answer")" = 0 ] && [ "$(field step "$answer")" = 1 ] && [ $SECONDS -lt 10 ]
check "a client gone mid-step ends the step: the next is served, its lines counted from 1" $? "after ${SECONDS}s: $answer"
ask '{"press": "WinScreen/btnClose"}'
ask '{"until": {"screens.-1": "MainScreen"}, "timeout": 10}'
[ "$(field status "$answer")" = 0 ]; check "the reward collected, the main menu back" $? "$answer"
ask '{"wait": 0.2}'
ask '{"dump": true}'
last="$answer"
ask '{"back": true}'
[ "$(field status "$answer")" = 0 ] && [ "$(field quit "$answer")" = true ]
check "the back key on the main menu quits the game, and says so" $? "$answer"
quit_frame=$(field frame "$answer")
exec 3>&-
finish_game
check "the game exits 0" $rc "status $rc: $(tail -5 "$work/play/err")"
if grep -q "Error: " "$work/play/err"; then check "no errors logged" 1 "$(grep "Error: " "$work/play/err")"; fi

# The window's run, recorded, replayed headless.
sed '$ s/]$/,\n{"dump": true}]/' "$work/play/run.json" >"$work/play/replay.json"
"$lanefall" --headless --data-dir "$work/play/replay_data" --script "$work/play/replay.json" >"$work/play/replay.out" \
  2>"$work/play/replay.err"; rc=$?
check "the recorded window run replays headless, meeting its expectation" $rc "status $rc: $(tail -3 "$work/play/replay.err")"
replayed=$(cat "$work/play/replay.out")
play_of() { printf '%s' "$1" | grep -o '"play":{[^}]*}'; }
[ "$(field frame "$replayed")" = "$quit_frame" ] && [ "$(play_of "$replayed")" = "$(play_of "$last")" ] && [ -n "$(play_of "$last")" ]
check "the replay ends on the frame the window quit in, with its score, hearts and judgements" $? \
  "frame $(field frame "$replayed") against $quit_frame; $(play_of "$replayed") against $(play_of "$last")"

# Closed from the window (the system's quit): the recording is written.
mkdir -p "$work/closed"
start_game "$work/closed"
exec 3<>"/dev/tcp/127.0.0.1/$port"
ask '{"wait": 1}'
exec 3>&-
kill -TERM $game
finish_game
check "a game closed from the window exits 0" $rc "status $rc: $(tail -3 "$work/closed/err")"
tail -1 "$work/closed/run.json" | grep -q '^{"expect":{"frame":[0-9]'
check "its recording is written, to its last frame" $? "$(tail -c 300 "$work/closed/run.json")"
"$lanefall" --headless --data-dir "$work/closed/replay_data" --script "$work/closed/run.json" >/dev/null 2>"$work/closed/replay.err"; rc=$?
check "and replays headless to the same end" $rc "status $rc: $(tail -3 "$work/closed/replay.err")"
exit $fail
