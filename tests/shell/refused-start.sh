#!/usr/bin/env bash
# Two starts the program refuses, as a user or a script meets them in the real X server that
# xvfb-run provides: a second instance while one runs, and a start whose data folder cannot
# be written. Each shows its message box (saved as a screenshot), is answered with Return and
# must end by itself with a non-zero status.
#
# Usage (under xvfb-run): refused-start.sh EXECUTABLE SCREENSHOT-PREFIX HOME
set -uo pipefail
exe=$1 shots=$2 home=$3

source "$(dirname "$0")/../common/real-window.sh"

# Starts the program, waits for the box it shows (a new active window), captures it,
# answers it and prints the status the program ended with.
refused_start() {
  local shot=$1 box=""
  "$exe" >>"$home/app-output.txt" 2>&1 &
  local refused=$!
  for _ in $(seq 1 300); do  # a minute, as real_window_start waits
    box=$(xdotool search --onlyvisible --pid $refused 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.2
  done
  sleep 1  # painted
  real_window_capture "$shot"
  [ -n "$box" ] && xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  for _ in $(seq 1 50); do
    kill -0 $refused 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 $refused 2>/dev/null; then
    kill $refused
    echo "the refused start did not end" >&2
  fi
  wait $refused
  echo $?
}

real_window_start "$exe" "$home"
second=$(refused_start "$shots-second-instance.png")
real_window_close

# The data folder of a home of its own is a file: not even root can write into it.
unwritable=$home/unwritable
real_window_home "$unwritable"
rm -rf "$real_window_data" && echo "not a folder" >"$real_window_data"
unwritableStatus=$(refused_start "$shots-unwritable.png")

echo "second instance: $second, unwritable data folder: $unwritableStatus"
[ "$second" -ne 0 ] && [ "$unwritableStatus" -ne 0 ]
