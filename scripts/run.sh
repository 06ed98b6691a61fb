#!/usr/bin/env bash
# Sets up, builds and starts Lanefall in a window. Arguments go to the game
# (e.g. --data-dir DIR, or --headless for no window).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --play
# Optimised without debug information: a third less compiling on a first run (the debugging and
# test builds keep theirs).
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLANEFALL_TESTS=OFF -DLANEFALL_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target lanefall
exec "$root/build/lanefall" "$@"
