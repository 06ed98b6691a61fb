# Sourced by the window tests: starts an Xvfb screen of its own (720x1280) on a display number
# that Xvfb itself picks, so that tests run at once never share one, sets `display`, and stops it
# when the test ends. Needs `work` (the test's folder) to be set.
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi
exec {lf_displayfd}<> <(:)
Xvfb -displayfd "$lf_displayfd" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
display=""
read -r -t 10 -u "$lf_displayfd" number && display=":$number"
[ -n "$display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
