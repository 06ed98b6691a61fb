#!/usr/bin/env bash
# A few labels drawn in the real window under Xvfb look as the stored picture shows them
# (text_labels.png, made with `text_labels --save` in a 720x1280 Xvfb screen).
set -uo pipefail
labels="$1"
picture="$2"
work="$3"
rm -rf "$work" && mkdir -p "$work"
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
display=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# SDL and the X libraries keep some memory for the life of the process; only this test sees them.
DISPLAY="$display" ASAN_OPTIONS=detect_leaks=0 timeout 60 "$labels" --compare "$picture" --out "$work"
rc=$?
[ $rc -eq 0 ] || { echo "the labels differ from $picture (status $rc); see $work"; exit 1; }
echo "ok: the labels look as stored"
