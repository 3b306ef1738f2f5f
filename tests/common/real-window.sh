# Shared steps of the tests that drive the real application in the X server xvfb-run
# provides. Source it, then call real_window_start, drive the window, real_window_close.

# A home of its own for the run (data, settings, runtime and Documents folders), the small
# window manager, the application; sets `window` (its id) and `app` (its process), or exits
# with 2 when no window appears.
real_window_start() {
  local exe=$1 home=$2
  export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime
  mkdir -p "$XDG_RUNTIME_DIR" "$home/Documents" && chmod 700 "$XDG_RUNTIME_DIR"
  local data=$XDG_DATA_HOME/KorvoSoftware/KorvoVovovoda/Data
  mkdir -p "$data" && printf 'ServerHostProduction=127.0.0.1\nServerPort=9\n' >"$data/KorvoVovovoda.conf"
  unset QT_QPA_PLATFORM

  openbox >/dev/null 2>&1 &
  real_window_wm=$!
  trap 'kill $real_window_wm 2>/dev/null' EXIT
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
  real_window_leave_account_popup
}

# A first start shows the log-in popup over the whole window. These runs have no web
# service (the settings point it at a closed port), so they leave the popup as a new user
# without a connection does: the create-account link, that popup's log-in link, and OK on
# the notice that the service cannot be reached.
real_window_leave_account_popup() {
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local screen_height root_height
  screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
  root_height=$((screen_height - Y))  # the maximised window's content reaches the bottom
  local left=$((X + (WIDTH - 446) / 2))
  xdotool mousemove $((left + 100)) $((Y + (root_height - 390) / 2 + 190)) click 1
  sleep 1
  xdotool mousemove $((left + 100)) $((Y + (root_height - 500) / 2 + 205)) click 1
  # The notice is a message box of its own, which takes the focus when it comes up.
  for _ in $(seq 1 50); do
    if [ "$(xdotool getactivewindow 2>/dev/null)" != "$window" ]; then
      xdotool key Return
      break
    fi
    sleep 0.2
  done
  sleep 0.5
}

# Closes the window the way a user does (Alt+F4 through the window manager) and waits for
# the program to end by itself; exits with 3 when it does not.
real_window_close() {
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
}
