#!/usr/bin/env bash
# Builds the readers' fuzz targets with clang's libFuzzer, the address and undefined-behaviour
# sanitizers (BUILD, build-fuzz/ by default) and runs each for a short while over the inputs it
# keeps (tests/fuzz/NAME/): the fuzz part of the test command.
#   fuzz_check.sh [BUILD]        LANEFALL_FUZZ_SECONDS=N: how long each runs (10 by default)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANEFALL_FUZZ=ON \
  -DLANEFALL_FUZZ_SECONDS="${LANEFALL_FUZZ_SECONDS:-10}" >/dev/null
cmake --build "$build" -j "$(nproc)"
# The panels and scenes name the art the test build makes.
export LANEFALL_GENERATED="${LANEFALL_GENERATED:-$root/build-check/generated}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
