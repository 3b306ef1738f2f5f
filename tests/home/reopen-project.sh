#!/usr/bin/env bash
# Starts the real application again in a home where a project with photographs and an item
# was made by an earlier run, so no project is open, and clicks the most recent project in
# the projects list that the start opens by itself, which shows its items and its preview.
# Saves a screenshot and the colour of the pixel in the middle of the preview's page, then
# closes the window.
#
# Usage (under xvfb-run): reopen-project.sh EXECUTABLE HOME SHOT
set -uo pipefail
exe=$1 home=$2 shot=$3

source "$(dirname "$0")/../common/real-window.sh"
real_window_start "$exe" "$home"
sleep 2

# The projects list lies at the bar's right edge (72 px), its most recent project's row at
# top 159; the preview lies from 572.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 150)) $((Y + 159)) click 1
sleep 3
import -window root "$shot"
convert "$shot" -format '%[pixel:p{'$((X + 1000))','$((Y + 300))'}]' info: >"$home/page-pixel.txt" 2>/dev/null

real_window_close
