#!/usr/bin/env bash
# Instructions a steady frame of play, under valgrind's callgrind: runs BM_PlayFrameInstructions
# (the busiest chart at HARD, headless, the autoplay bot, from the end of the count-down to the
# win) with callgrind's collection on only around the frames after the first second of play and
# only on the main thread, then divides by those frames: the whole frame (the engine's
# Engine::Frame and the bot's touch before it), the drawing in it (the inclusive cost of
# lf::Renderer::Draw: the sprites', texts' and UI's quads built and handed to the back-end) and
# the simulation (the rest: input, UI pointer, physics, updates, tasks, delayed calls, tweens,
# the end of the frame). Instruction counts depend on the compiler and the libraries, not on the
# machine's speed or load: the same build gives the same figures anywhere.
#   bench/callgrind_frame.sh [build-release/lanefall_bench]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bench="${1:-$root/build-release/lanefall_bench}"
command -v valgrind >/dev/null || { echo "callgrind_frame.sh: valgrind is not installed" >&2; exit 1; }
[ -x "$bench" ] || { echo "callgrind_frame.sh: no benchmark binary at $bench (build build-release first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if ! valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/callgrind.out" \
    "$bench" --benchmark_filter='^BM_PlayFrameInstructions' \
    --benchmark_out="$work/bench.json" --benchmark_out_format=json >"$work/log" 2>&1; then
  echo "callgrind_frame.sh: the run failed:" >&2; tail -20 "$work/log" >&2; exit 1
fi
counter() { grep -o "\"$1\": *[-0-9.e+]*" "$work/bench.json" | head -1 | sed 's/.*: *//'; }
frames="$(counter steady_frames)"
if [ -z "$frames" ] || [ "${frames%.*}" -le 0 ]; then
  echo "callgrind_frame.sh: BM_PlayFrameInstructions counted no frame (built without valgrind's headers?):" >&2
  grep -o '"error_message": *"[^"]*"' "$work/bench.json" >&2 || tail -20 "$work/log" >&2
  exit 1
fi
# "12,345,678 (100.0%)  PROGRAM TOTALS" and "1,234 (10.0%)  file:function" lines.
annotated="$(callgrind_annotate --inclusive=yes --threshold=100 "$work/callgrind.out")"
number() { awk '{gsub(",", "", $1); print $1; exit}'; }
total="$(grep 'PROGRAM TOTALS' <<<"$annotated" | number)"
draw="$(grep -E '[ :]lf::Renderer::Draw\(\)' <<<"$annotated" | number)"
[ -n "$total" ] && [ -n "$draw" ] || { echo "callgrind_frame.sh: callgrind_annotate gave no totals or no lf::Renderer::Draw" >&2; exit 1; }
awk -v t="$total" -v d="$draw" -v f="$frames" -v caught="$(counter caught)" -v notes="$(counter player_notes)" 'BEGIN {
  printf "steady frames counted: %d (caught %d of %d player notes)\n", f, caught, notes
  printf "instructions a frame:   %10.0f  (whole frame)\n", t / f
  printf "  simulation:           %10.0f\n", (t - d) / f
  printf "  drawing:              %10.0f  (lf::Renderer::Draw, inclusive)\n", d / f
}'
