#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, in a home of its own,
# and creates a project the way a photographer does: types a name into the new-project
# panel, clicks the drop area, chooses the folder in the folder dialog, then opens the
# projects list from the navigation bar. Saves a screenshot of the list and the colour of
# the pixel in the middle of the most recent project's row, then closes the window.
#
# Usage (under xvfb-run): create-project.sh EXECUTABLE HOME FOLDER NAME SHOT
set -uo pipefail
exe=$1 home=$2 folder=$3 name=$4 shot=$5

source "$(dirname "$0")/../common/real-window.sh"
real_window_start "$exe" "$home"
sleep 2

# Positions are those of the window's content: the new-project panel lies at the bar's
# right edge (72 px), its name field at top 108 and its drop area from top 144.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.5
}
click 150 118
xdotool type --delay 50 "$name"
sleep 0.5
click 150 300
sleep 1.5
xdotool type --delay 20 "$folder"
xdotool key Return
sleep 3
# PROJECTS is active while the new-project panel is open: one press closes it, the next
# opens the projects list.
click 36 36
click 36 36
sleep 1
import -window root "$shot"
convert "$shot" -format '%[pixel:p{200,'$((Y + 159))'}]' info: >"$home/row-pixel.txt" 2>/dev/null

real_window_close
