#!/usr/bin/env bash
# Without a reachable display the program says so in one line on stderr and
# ends with status 1: once with no display set, once with one that has no
# server behind it.
# Usage: no_display.sh PROGRAM
set -uo pipefail

program=$1
expected="integrali: serve un display grafico (nessun display raggiungibile)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A display number with no X server: no socket and no lock file.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

check() {
  local name=$1 status lines
  shift
  timeout 20 env -u WAYLAND_DISPLAY "$@" QT_QPA_PLATFORM= "$program" >"$work/out" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qxF "$expected" "$work/err"; then
    echo "no_display: $name: status $status, $lines line(s) on stderr:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  fi
}

check "no display" -u DISPLAY
check "display :$n without a server" DISPLAY=":$n"
exit $((failures > 0))
