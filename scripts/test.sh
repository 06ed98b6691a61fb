#!/usr/bin/env bash
# Sets up, builds (with the address and undefined-behaviour sanitizers) and runs every test:
# unit tests, the driver's flow tests and the window test under Xvfb. Also builds the
# benchmarks, so that they keep compiling. Then builds the test binary alone with the thread
# sanitizer and runs the tests that use worker threads under it, and makes a short run of every
# reader's fuzz target (clang, build-fuzz/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-check"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLANEFALL_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
(cd "$build" && ctest --output-on-failure -j "$(nproc)")

# The thread sanitizer and the address sanitizer exclude each other: a second, small build of the
# test binary alone, running the tests whose work crosses threads (the services' completions on
# their worker threads, the queue of their events, the analytics written from any thread, the
# art's pages decoded ahead).
tsan="$root/build-tsan"
worker_thread_tests='LocalEventsTest.*:LocalAnalyticsTest.*:LocalFirebaseAppTest.*:LocalMessagingTest.*:GameServices*:TexturePreloadTest.*'
cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=Debug -DLANEFALL_TSAN=ON -DLANEFALL_BENCH=OFF \
  -DLANEFALL_GENERATED_FROM="$build/generated" >/dev/null
cmake --build "$tsan" -j "$(nproc)" --target lanefall_tests
TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/tsan.supp}" \
  "$tsan/lanefall_tests" --gtest_filter="$worker_thread_tests"

# The readers' fuzz targets, built with clang in build-fuzz/: a short run of each.
"$root/tests/fuzz/fuzz_check.sh" "$root/build-fuzz"
