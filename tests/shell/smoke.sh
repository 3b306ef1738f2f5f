#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, with a small window
# manager and its own home: waits for the main window to appear and paint, saves a
# screenshot, closes the window the way a user does (Alt+F4 through the window manager)
# and waits for the program to end by itself.
#
# Usage (under xvfb-run): smoke.sh EXECUTABLE SCREENSHOT HOME
set -uo pipefail
exe=$1 shot=$2 home=$3

export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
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

# A capture taken before the first paint is black: wait until the screen shows something.
for _ in $(seq 1 50); do
  import -window root "$shot" 2>/dev/null
  mean=$(convert "$shot" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
  awk -v m="$mean" 'BEGIN { exit !(m > 0.05) }' && break
  sleep 0.2
done

xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" alt+F4 2>/dev/null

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
