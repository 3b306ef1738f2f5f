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

export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" "$home/Documents" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
sleep 0.5

"$exe" >"$home/app-output.txt" 2>&1 &
app=$!

window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Korvo Vovovoda$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
if [ -z "$window" ]; then
  echo "no window appeared" >&2
  kill $app 2>/dev/null
  exit 2
fi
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

xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" alt+F4
for _ in $(seq 1 100); do
  kill -0 $app 2>/dev/null || break
  sleep 0.2
done
if kill -0 $app 2>/dev/null; then
  echo "the application did not end after its window was closed" >&2
  kill $app
  exit 3
fi
wait $app
