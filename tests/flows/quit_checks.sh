#!/usr/bin/env bash
# Quitting at any moment keeps what was saved: the game is killed (SIGKILL) right after the dump
# that follows a purchase, or a collected reward, and started again on the same data folder.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}

# run_and_kill NAME SCRIPT: runs the game on $work/NAME, kills it as soon as it has dumped.
run_and_kill() {
  local name="$1" script="$2" dir="$work/$1"
  mkdir -p "$dir"
  printf '%s' "$script" > "$dir/script.json"
  "$lanefall" --headless --data-dir "$dir/data" --seed 1 --script "$dir/script.json" >"$dir/out" 2>"$dir/err" &
  local pid=$!
  for _ in $(seq 1 6000); do
    [ -s "$dir/out" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}
stored() {  # the record as the next launch reads it
  "$lanefall" --headless --data-dir "$1" 2>/dev/null
}

# A purchase: 50 gold buys song 1.
mkdir -p "$work/buy/data"
printf '%s' '{"GameData": {"string": "{\"Gold\":50,\"ListUnlockSong\":[true,false,false,false,false,false,false,false,false,false]}"}}' > "$work/buy/data/prefs.json"
run_and_kill buy '[{"wait": 1}, {"press": "MainScreen/btnFreePlay"}, {"wait": 0.5},
  {"press": "FreePlayScreen/row1/btnBuy"}, {"dump": true}, {"wait": 1000000}]'
grep -q '"ListUnlockSong":\[true,true' "$work/buy/out"; check "the purchase is made before the kill" $? "$(tail -c 300 "$work/buy/out") $(tail -3 "$work/buy/err")"
after=$(stored "$work/buy/data")
printf '%s' "$after" | grep -q '"Gold":0,"ListUnlockSong":\[true,true,false,false,false,false,false,false,false,false\]'
check "killed after a purchase, the next launch has the song and the gold left" $? "$(printf '%s' "$after" | head -c 400)"

# A collected reward: song 0 won, its gold taken with the close button.
run_and_kill reward '[{"wait": 1}, {"press": "MainScreen/btnFreePlay"}, {"wait": 0.5},
  {"press": "FreePlayScreen/row0/btnPlay"}, {"autoplay": true}, {"until": {"screens.-1": "WinScreen"}, "timeout": 300},
  {"wait": 3.2}, {"press": "WinScreen/btnClose"}, {"dump": true}, {"wait": 1000000}]'
gold=$(grep -o '"Gold":[0-9]*' "$work/reward/out" | head -1 | cut -d: -f2)
[ -n "$gold" ] && [ "$gold" -ge 50 ]; check "the reward is credited before the kill" $? "gold '$gold': $(tail -3 "$work/reward/err")"
after=$(stored "$work/reward/data")
printf '%s' "$after" | grep -q "\"Gold\":$gold," && ! printf '%s' "$after" | grep -q '"ListScoreFreeEasy":\[0,'
check "killed after collecting a reward, the next launch has the gold and the best score" $? "$(printf '%s' "$after" | head -c 400)"
exit $fail
