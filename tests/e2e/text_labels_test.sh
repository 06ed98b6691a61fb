#!/usr/bin/env bash
# A few labels drawn in the real window under Xvfb look as the stored picture shows them
# (text_labels.png, made with `text_labels --save` in a 720x1280 Xvfb screen).
set -uo pipefail
labels="$1"
picture="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

# SDL and the X libraries keep some memory for the life of the process; only this test sees them.
DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 timeout 60 "$labels" --compare "$picture" --out "$work"
rc=$?
[ $rc -eq 0 ] || { echo "the labels differ from $picture (status $rc); see $work"; exit 1; }
echo "ok: the labels look as stored"
