#!/usr/bin/env bash
# Sets up, builds and starts Lanefall in a window. Arguments go to the game
# (e.g. --data-dir DIR, or --headless for no window).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEFALL_TESTS=OFF -DLANEFALL_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" --target lanefall
exec "$root/build/lanefall" "$@"
