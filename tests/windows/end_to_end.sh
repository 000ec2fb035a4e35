#!/usr/bin/env bash
# The real program in a real X server with a window manager: Form1 appears,
# "Selezione e calcoli" opens one "combo1." however often it is pressed, and
# closing both windows ends the program with status 0.
# Usage: end_to_end.sh PROGRAM [SCREENSHOT_DIR]
set -euo pipefail

program=$1
shots=${2:-}
work=$(mktemp -d)
pids=()

cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# What the program printed goes with a failure: a sanitizer's report, say.
fail() {
  echo "end_to_end: $*" >&2
  if [ -s "$work/program.log" ]; then sed 's/^/program: /' "$work/program.log" >&2; fi
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Every call to the X server is bounded, so that the script always gets to its cleanup.
x() { timeout 10 "$@"; }

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 x wmctrl -m || fail "openbox did not start"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)

# Maximised: as wide as the screen.
maximised() { x xdotool getwindowgeometry --shell "$1" | grep -qx 'WIDTH=1600'; }
count() { x wmctrl -l | awk -v t="$1" '{ $1 = $2 = $3 = ""; sub(/^ +/, ""); if ($0 == t) n++ } END { print n + 0 }'; }
shoot() { [ -n "$shots" ] && x import -window root "$shots/$1.png" || true; }

form1=$(timeout 20 xdotool search --sync --name '^Form1$' | head -n1) || fail "no window Form1"
wait_for 10 maximised "$form1" || fail "Form1 is not maximised"
sleep 0.5
shoot form1

# The button's middle, from the layout: 7320 + 3255/2, 5520 + 735/2 twips.
x xdotool windowactivate --sync "$form1"
x xdotool mousemove --window "$form1" 745 490 click 1
combo=$(timeout 20 xdotool search --sync --name '^combo1\.$' | head -n1) || fail "no window combo1."
wait_for 10 maximised "$combo" || fail "combo1. is not maximised"
sleep 0.5
shoot combo1

# Again, by click and by Space and Return on the focused button: the same
# calculation window comes to the front, and no second one opens.
active() { [ "$(x xdotool getactivewindow)" = "$1" ]; }
x xdotool windowactivate --sync "$form1"
x xdotool mousemove --window "$form1" 745 490 click 1
wait_for 10 active "$combo" || fail "a second click did not bring combo1. to the front"
x xdotool windowactivate --sync "$form1"
x xdotool key space
wait_for 10 active "$combo" || fail "Space on the button did not bring combo1. to the front"
x xdotool windowactivate --sync "$form1"
x xdotool key Return
wait_for 10 active "$combo" || fail "Return on the button did not bring combo1. to the front"
sleep 0.5
[ "$(count combo1.)" -eq 1 ] || fail "expected one combo1., found $(count combo1.)"
[ "$(count Form1)" -eq 1 ] || fail "Form1 went away"

closed() { [ "$(count "$1")" -eq 0 ]; }
x wmctrl -c 'combo1.'
wait_for 10 closed combo1. || fail "combo1. did not close"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended with Form1 still open"

ended() { ! kill -0 "$program_pid" 2>/dev/null; }
x wmctrl -c 'Form1'
wait_for 10 ended || fail "the program did not end"
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "end_to_end: passed"
