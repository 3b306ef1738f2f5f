#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, in a home of its own,
# and gives a new project its first item the way a photographer does: creates the project
# from a folder, chooses the album module in the new-item panel that opens beside the
# projects list, then opens the projects list again and clicks the project, which shows
# its items and its preview. Saves a screenshot and the colours of two pixels of the
# preview (its white margin and the middle of its page), then closes the window.
#
# Usage (under xvfb-run): add-album-item.sh EXECUTABLE HOME FOLDER NAME SHOT
set -uo pipefail
exe=$1 home=$2 folder=$3 name=$4 shot=$5

source "$(dirname "$0")/../common/real-window.sh"
real_window_start "$exe" "$home"
sleep 2

# Positions are those of the window's content: the bar is 72 px wide and each navigation
# panel 250 px, so the projects list lies at 72, its neighbour at 322 and the preview at 572.
eval "$(xdotool getwindowgeometry --shell "$window")"
click() {
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.7
}
click 150 118
xdotool type --delay 50 "$name"
sleep 0.5
click 150 300
sleep 1.5
xdotool type --delay 20 "$folder"
xdotool key Return
sleep 4
# The finished import opens the projects list with the new project's new-item panel:
# choose the album module (its button lies from top 72 to 144).
click 400 100
sleep 2
# The album's side panel is open: PROJECTS opens the list, then the project's row.
click 36 36
click 150 159
sleep 2
import -window root "$shot"
convert "$shot" -format '%[pixel:p{'$((X + 577))','$((Y + 300))'}]' info: >"$home/margin-pixel.txt" 2>/dev/null
convert "$shot" -format '%[pixel:p{'$((X + 1000))','$((Y + 300))'}]' info: >"$home/page-pixel.txt" 2>/dev/null

real_window_close
