#!/usr/bin/env bash
# The real window under Xvfb, with SDL's default renderer and with its software one: the game
# starts, runs its start-up in real time and saves a screenshot of the stage, a compressed PNG of
# 1080x1920, with the lanes drawn from the generated art (an art file that cannot be loaded is an
# error in the log, which fails the test); its window is made and shown once (the X server maps
# one window of the game's size); the sound libraries write nothing of their own.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
if ! command -v xev >/dev/null 2>&1; then
  echo "xev is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

run_stage() {  # renderer ("" for SDL's choice), folder
  local renderer="$1" dir="$2"
  mkdir -p "$dir"
  local shot="$dir/stage.png"
  # What the X server does with top-level windows while the game starts: each one mapped.
  DISPLAY="$display" xev -root -event substructure >"$dir/xev" 2>&1 &
  local xev=$!
  sleep 0.3
  # SDL and the X libraries keep some memory for the life of the process; only this test sees them.
  printf '[{"wait": 1.0}, {"screenshot": "%s"}]' "$shot" |
    DISPLAY="$display" SDL_RENDER_DRIVER="$renderer" ASAN_OPTIONS=detect_leaks=0 timeout 60 "$lanefall" \
      --data-dir "$dir/data" --script - >"$dir/out" 2>"$dir/err"
  local rc=$?
  sleep 0.3
  kill $xev 2>/dev/null; wait $xev 2>/dev/null
  local what="renderer ${renderer:-default}"
  if [ $rc -ne 0 ]; then
    echo "$what: the game exited with $rc"; cat "$dir/err"; return 1
  fi
  [ -s "$shot" ] || { echo "$what: no screenshot was saved"; return 1; }
  # PNG signature, then IHDR width and height (big-endian) at bytes 16..23.
  local sig size bytes
  sig=$(od -An -tx1 -N8 "$shot" | tr -d ' \n')
  [ "$sig" = "89504e470d0a1a0a" ] || { echo "$what: not a PNG: $sig"; return 1; }
  size=$(od -An -tu1 -j16 -N8 "$shot" | tr -s ' ' | sed 's/^ //')
  [ "$size" = "0 0 4 56 0 0 7 128" ] || { echo "$what: expected a 1080x1920 image, IHDR size bytes: $size"; return 1; }
  bytes=$(stat -c %s "$shot")
  [ "$bytes" -le 307200 ] || { echo "$what: expected a compressed screenshot of at most 300 KB, got $bytes bytes"; return 1; }
  if grep -q "Error: " "$dir/err"; then
    echo "$what: the game logged errors:"; grep "Error: " "$dir/err"; return 1
  fi
  # The sound libraries keep their own lines to themselves (without a sound card, some ten of
  # them came before the game's one warning).
  if grep -q "^ALSA lib\|^AL lib" "$dir/err"; then
    echo "$what: the sound libraries wrote to standard error:"; grep "^ALSA lib\|^AL lib" "$dir/err"; return 1
  fi
  grep -q "GameData" "$dir/data/prefs.json" || { echo "$what: the window game saved no record"; return 1; }
  # The window is made hidden with the flags its renderer needs and shown once it is ready.
  if grep -q "made again" "$dir/err"; then
    echo "$what: the window was made twice:"; cat "$dir/err"; return 1
  fi
  local maps made
  maps=$(grep -c "^MapNotify" "$dir/xev")
  made=$(grep -c "width 540, height 960" "$dir/xev")
  if [ "$maps" -ne 1 ] || [ "$made" -ne 1 ]; then
    echo "$what: expected one window of 540x960 made and mapped once, got $made made and $maps maps"; return 1
  fi
  echo "ok: $what: window made and mapped once, start-up, screenshot of $bytes bytes"
}

run_play() {  # folder: a song played in the window, in real time, won by the bot up to its first catches
  local dir="$1"
  mkdir -p "$dir"
  local shot="$dir/play.png"
  printf '[{"until": {"context.isPlaying": true}, "timeout": 10}, {"autoplay": true},
           {"until": {"play.move": 2}, "timeout": 30}, {"screenshot": "%s"}, {"expect": {"play.heart": 5, "play.isLose": false}}, {"dump": true}]' "$shot" |
    DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 timeout 60 "$lanefall" \
      --data-dir "$dir/data" --play 1 --diff NORMAL --script - >"$dir/out" 2>"$dir/err"
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "play: the game exited with $rc"; cat "$dir/err"; return 1
  fi
  [ -s "$shot" ] || { echo "play: no screenshot was saved"; return 1; }
  if grep -q "Error: " "$dir/err"; then
    echo "play: the game logged errors:"; grep "Error: " "$dir/err"; return 1
  fi
  grep -q '"score":[1-9]' "$dir/out" || { echo "play: expected a score above 0: $(head -c 600 "$dir/out")"; return 1; }
  echo "ok: a song played in the window, caught by the bot, screenshot saved"
}

failed=0
run_play "$work/play" || failed=1
run_stage "" "$work/default" || failed=1
run_stage software "$work/software" || failed=1
exit $failed
