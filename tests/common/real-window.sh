# Shared steps of the tests that drive the real application in the X server xvfb-run
# provides. Source it, then call real_window_start, drive the window, real_window_close.

# A home of its own for the run (data, settings, runtime and Documents folders), the small
# window manager, the application; sets `window` (its id) and `app` (its process), or exits
# with 2 when no window appears.
real_window_start() {
  local exe=$1 home=$2
  export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime
  mkdir -p "$XDG_RUNTIME_DIR" "$home/Documents" && chmod 700 "$XDG_RUNTIME_DIR"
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
