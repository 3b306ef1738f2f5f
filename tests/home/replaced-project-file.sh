#!/usr/bin/env bash
# Starts the real application in a home of its own and makes two projects from a folder of
# photographs, Alpha and then Beta, which stays open. A copy of Alpha's file is then renamed
# onto Beta's, as a sync tool replaces a file, and Ctrl+S is pressed: the notice is captured
# and answered, the window closed, and the application started again, its projects list
# captured. Leaves the replaced file's checksum before and after, the projects folder's
# listing and the log's lines about the replacement beside the screenshots in OUT.
#
# Usage (under xvfb-run): replaced-project-file.sh EXECUTABLE HOME PHOTOS OUT
set -uo pipefail
exe=$1 home=$2 photos=$3 out=$4

source "$(dirname "$0")/../common/real-window.sh"
projects=$home/Documents/KorvoSoftware/KorvoVovovoda/Projects
log=$home/.local/share/KorvoSoftware/KorvoVovovoda/Data/KorvoStudioLog.txt

# The new-project panel at the bar's right edge (72 px): its name field at top 108, its
# drop area from top 144, which opens the folder dialog.
create() {
  real_window_click 150 118
  sleep 0.5
  real_window_type "$1"
  real_window_click 150 300
  real_window_wait 20 real_window_other_active || { echo "no folder dialog for $1" >&2; exit 4; }
  real_window_type "$photos"
  real_window_key Return
  real_window_wait 60 test -f "$projects/$1.ksd" || { echo "no file for $1" >&2; exit 4; }
  real_window_wait 60 real_window_has_line "$log" "Project File Loaded: '$1'" || exit 4
  real_window_wait_still 20
}
restart() {
  real_window_launch "$exe" "$home/app-output.txt" 60 || exit 2
  real_window_leave_account_popup
}

real_window_start "$exe" "$home"
create Alpha
real_window_close
restart
# The projects list opens by itself; its add row lies at top 76.
real_window_click 150 90
real_window_wait_still 20
create Beta
real_window_shot "$out" beta-open

cp "$projects/Alpha.ksd" "$projects/Beta.ksd.new" && mv "$projects/Beta.ksd.new" "$projects/Beta.ksd"
sha256sum <"$projects/Beta.ksd" >"$out/replaced-before.sha"
real_window_focus
real_window_key ctrl+s
if real_window_wait 20 real_window_other_active; then
  real_window_shot "$out" notice
  real_window_key Return
  real_window_wait 10 real_window_dialog_gone
fi
real_window_close

restart
real_window_wait_still 20
real_window_shot "$out" restarted
real_window_close
sha256sum <"$projects/Beta.ksd" >"$out/replaced-after.sha"
ls "$projects" >"$out/projects.txt"
grep -E "replaced by another|is kept in" "$log" >"$out/log-lines.txt"
exit 0
