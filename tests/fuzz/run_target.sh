#!/usr/bin/env bash
# A short run of one fuzz target: every file kept in its folder first (the seeds and, under
# regressions/, the inputs of crashes once found, each of which must now pass), then mutations
# of them for SECONDS. New inputs and a crash's input go to WORK, never to the source tree.
#   run_target.sh TARGET CORPUS_DIR WORK SECONDS
set -euo pipefail
target="$1" corpus="$2" work="$3" seconds="$4"
rm -rf "$work"
mkdir -p "$work/corpus" "$work/crashes"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# A fixed seed: the same run each time, so a failure here is one that can be run again.
set +e
"$target" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$corpus" 2>"$work/log"
status=$?
set -e
tail -n 12 "$work/log"
if [ "$status" -ne 0 ]; then
  echo "fuzz target $(basename "$target") failed (status $status); its input is in $work/crashes/:" >&2
  ls "$work/crashes" >&2
  echo "run it again with: $target $work/crashes/FILE; keep it as $corpus/regressions/NAME once fixed" >&2
  exit 1
fi
