#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, captures the window,
# then takes the server away under the running program, as a crash of the server or a logout
# that ends it first does. With the settings database's KEY, the settings are first marked
# as a newer version's and the application started again: the server goes while that
# start-up notice is up. Ends with the status the program ended with (100 when it did not
# end within 30 s).
#
# Usage (under xvfb-run): window-system-gone.sh EXECUTABLE SCREENSHOT HOME [KEY]
set -uo pipefail
exe=$1 shot=$2 home=$3 key=${4:-}

source "$(dirname "$0")/../common/real-window.sh"
real_window_start "$exe" "$home"
if [ -n "$key" ]; then
  real_window_close
  sqlcipher "$real_window_data/KSAppData.ksa" "PRAGMA key='$key'; PRAGMA user_version = 999;" \
    >/dev/null || exit 4
  real_window_launch "$exe" "$home/app-output.txt" 60 || exit 2
  real_window_expect "the newer-settings notice" 30 real_window_other_active
fi
real_window_capture "$shot"

# The server's lock file holds its process id.
display=${DISPLAY#:}
server=$(tr -d ' \n' <"/tmp/.X${display%%.*}-lock" 2>/dev/null)
if [ -z "$server" ]; then
  echo "no X server of display $DISPLAY found" >&2
  exit 5
fi
kill -KILL "$server"
if ! real_window_wait 30 bash -c "! kill -0 $app 2>/dev/null"; then
  echo "the application did not end within 30s of its X server's end" >&2
  exit 100
fi
wait $app
