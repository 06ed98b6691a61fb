#!/usr/bin/env bash
# Sets up, builds (with the address and undefined-behaviour sanitizers) and runs every test:
# unit tests, the driver's flow tests, the window test under Xvfb, and a short run of every reader's
# fuzz target (clang, build-fuzz/). Also builds the benchmarks, so that they keep compiling.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-check"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLANEFALL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure -j "$(nproc)"
# The readers' fuzz targets, built with clang in build-fuzz/: a short run of each.
"$root/tests/fuzz/fuzz_check.sh" "$root/build-fuzz"
