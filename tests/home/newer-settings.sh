#!/usr/bin/env bash
# Starts the real application once in a home of its own, so that it makes its settings
# database, then marks that database as made by a newer version (user_version 999, through
# the sqlcipher shell with the key) and starts the application again: the notice is captured
# and answered, the projects list opened and closed, and the window closed. Leaves the
# settings file's checksum before and after that run in OUT.
#
# Usage (under xvfb-run): newer-settings.sh EXECUTABLE HOME KEY OUT
set -uo pipefail
exe=$1 home=$2 key=$3 out=$4

source "$(dirname "$0")/../common/real-window.sh"
data=$home/.local/share/KorvoSoftware/KorvoVovovoda/Data

real_window_start "$exe" "$home"
real_window_close
db=$data/KSAppData.ksa
sqlcipher "$db" "PRAGMA key='$key'; PRAGMA user_version = 999;" >/dev/null || exit 4
sha256sum <"$db" >"$out/settings-before.sha"

# The notice comes up while the start is under way, before the main window can take the
# clicks: the start is waited for by the box (a window of the program far narrower than the
# screen), which is answered before the main window is looked for.
notice_shown() {
  local id WIDTH
  for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    WIDTH=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    if [ "$WIDTH" -gt 0 ] && [ "$WIDTH" -lt $(($(xdotool getdisplaygeometry | cut -d' ' -f1) / 2)) ]; then
      real_window_dialog=$id
      return 0
    fi
  done
  return 1
}
real_window_log_start=$(real_window_count_lines "$real_window_log" "")
"$exe" >>"$home/app-output.txt" 2>&1 &
app=$!
real_window_expect "the notice of the newer settings" 60 notice_shown
real_window_expect "a still screen under the notice" 30 real_window_still
real_window_shot "$out" notice
xdotool windowactivate --sync "$real_window_dialog" 2>/dev/null
xdotool key Return
real_window_expect "the notice to close" 30 real_window_dialog_gone
real_window_expect "the main window" 60 real_window_main_shown
eval "$(xdotool getwindowgeometry --shell "$window")"
real_window_x=$X real_window_y=$Y real_window_width=$WIDTH real_window_height=$HEIGHT
real_window_leave_account_popup
real_window_focus
real_window_click 36 36
real_window_wait_still 10
real_window_click 36 36
real_window_wait_still 10
real_window_close
sha256sum <"$db" >"$out/settings-after.sha"
exit 0
