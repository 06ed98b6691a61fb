#!/usr/bin/env bash
# Files with a raw NUL byte in them, as the player's disk or a hand-edited script may hold them:
# the game reads no JSON file only up to the NUL. A script with one is refused before anything
# runs; a store with one is moved aside whole, and the game starts on an empty one.
set -uo pipefail
lanefall="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # check NAME CONDITION-RESULT DETAIL
  if [ "$2" -eq 0 ]; then echo "ok   $1"; else echo "FAIL $1: $3"; fail=1; fi
}

# A script whose first array alone would run and pass: status 2 naming the byte.
printf '[{"frames":1}]\0[{"jump":1}]' > "$work/script.json"
timeout 60 "$lanefall" --headless --data-dir "$work/d1" --script "$work/script.json" >/dev/null 2>"$work/err1"; rc=$?
[ $rc -eq 2 ] && grep -qF "not valid JSON at byte 15: a NUL byte outside a string" "$work/err1"
check "script with a NUL after its steps: status 2 naming the byte" $? "status $rc: $(cat "$work/err1")"

# A store with a NUL before its last key: read whole, it is no store; it is kept aside byte for
# byte (nothing after the NUL is lost), the reason is logged, and the game starts.
mkdir -p "$work/d2"
printf '{\n  "Runs": {"int": 3},\0\n  "Volume": {"float": 0.5}\n}\n' > "$work/d2/prefs.json"
cp "$work/d2/prefs.json" "$work/store.json"
timeout 60 "$lanefall" --headless --data-dir "$work/d2" >/dev/null 2>"$work/err2"; rc=$?
[ $rc -eq 0 ] && cmp -s "$work/store.json" "$work/d2/prefs.json.unreadable" &&
  grep -qF "is unreadable: not valid JSON at byte 24: a NUL byte outside a string" "$work/err2"
check "store with a NUL before its last key: kept aside whole, the reason logged" $? \
  "status $rc: $(cat "$work/err2"); aside: $(ls "$work/d2")"

exit $fail
