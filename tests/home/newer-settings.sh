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

real_window_launch "$exe" "$home/app-output.txt" 60 || exit 2
if real_window_wait 30 real_window_other_active; then
  real_window_shot "$out" notice
  real_window_key Return
  real_window_wait 10 real_window_dialog_gone
fi
real_window_leave_account_popup
real_window_focus
real_window_click 36 36
real_window_wait_still 10
real_window_click 36 36
real_window_wait_still 10
real_window_close
sha256sum <"$db" >"$out/settings-after.sha"
exit 0
