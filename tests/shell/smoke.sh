#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, with a small window
# manager and its own home: waits for the main window to appear and paint, saves a
# screenshot, closes the window the way a user does (Alt+F4 through the window manager)
# and waits for the program to end by itself.
#
# Usage (under xvfb-run): smoke.sh EXECUTABLE SCREENSHOT HOME
set -uo pipefail
exe=$1 shot=$2 home=$3

source "$(dirname "$0")/../common/real-window.sh"
real_window_start "$exe" "$home"

# A capture taken before the first paint is black: the screen must show something.
painted() {
  real_window_capture "$shot"
  local mean
  mean=$(convert "$shot" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }'
}
real_window_expect "the window's first paint" 30 painted

real_window_close
