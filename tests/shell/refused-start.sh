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

# True once the refused start (process REFUSED) shows a window; sets `box` to it.
box_shown() { box=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1) && [ -n "$box" ]; }

# Starts the program, waits for the box it shows (a window of that process) and for it to be
# painted, captures it, answers it and prints the status the program ended with, or
# "timed-out" when the box or the end did not come in time (the reason goes to the error
# output).
refused_start() {
  local shot=$1 box=""
  "$exe" >>"$home/app-output.txt" 2>&1 &
  local refused=$!
  # A minute, as real_window_start waits.
  if ! real_window_wait 60 box_shown $refused; then
    echo "the refused start showed no box within 60s" >&2
    kill $refused 2>/dev/null
    wait $refused
    echo timed-out
    return
  fi
  real_window_wait 30 real_window_still || echo "the box was still being painted after 30s" >&2
  real_window_capture "$shot"
  xdotool windowactivate --sync "$box" 2>/dev/null
  xdotool key Return
  if ! real_window_wait 30 bash -c "! kill -0 $refused 2>/dev/null"; then
    kill $refused
    wait $refused
    echo "the refused start did not end within 30s of its box's answer" >&2
    echo timed-out
    return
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
[[ $second =~ ^[0-9]+$ && $unwritableStatus =~ ^[0-9]+$ ]] &&
  [ "$second" -ne 0 ] && [ "$unwritableStatus" -ne 0 ]
