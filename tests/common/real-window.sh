# Shared steps of the tests that drive the real application in the X server xvfb-run
# provides. Source it, then call real_window_start, drive the window, real_window_close.

# A home of its own for the run (data, settings, runtime and Documents folders), the small
# window manager, the application; sets `window` (its id) and `app` (its process), or exits
# with 2 when no window appears. A step that waits in vain exits with 4 (real_window_expect).
real_window_start() {
  local exe=$1 home=$2
  real_window_home "$home"
  printf 'ServerHostProduction=127.0.0.1\nServerPort=9\n' >"$real_window_data/KorvoVovovoda.conf"
  : >"$home/app-output.txt"
  real_window_fail_shot=$home/timed-out.png
  real_window_scratch=$home/scratch.png
  # A minute: a first start under the sanitizers on a loaded machine can take a third of it.
  real_window_launch "$exe" "$home/app-output.txt" 60
  local launched=$?
  trap 'kill $app $real_window_wm 2>/dev/null' EXIT
  if [ $launched -ne 0 ]; then
    echo "no window appeared" >&2
    exit 2
  fi
  real_window_leave_account_popup
}

# A first start shows the log-in popup over the whole window. These runs have no web
# service (the settings point it at a closed port), so they leave the popup as a new user
# without a connection does: the create-account link, that popup's log-in link, and OK on
# the notice that the service cannot be reached. Each click waits for the popup it is
# meant for to be open and painted.
real_window_leave_account_popup() {
  local screen_height root_height
  screen_height=$(xdotool getdisplaygeometry | cut -d' ' -f2)
  root_height=$((screen_height - real_window_y))  # the maximised window's content reaches the bottom
  local left=$(((real_window_width - 446) / 2))
  real_window_expect "the log-in popup" 60 real_window_logged "LoginPanel | Opened"
  real_window_expect "a still screen under the log-in popup" 30 real_window_still
  real_window_click $((left + 100)) $(((root_height - 390) / 2 + 190))
  real_window_expect "the create-account popup" 30 \
    real_window_logged "CreateAccountPanel | Opened"
  real_window_expect "a still screen under the create-account popup" 30 real_window_still
  real_window_click $((left + 100)) $(((root_height - 500) / 2 + 205))
  # The notice is a message box of its own, which takes the focus when it comes up.
  real_window_expect "the notice that the service cannot be reached" 60 real_window_other_active
  real_window_expect "a still screen under the notice" 30 real_window_still
  xdotool key Return
  real_window_expect "the notice to close" 30 real_window_dialog_gone
  real_window_focus
  real_window_expect "a still screen after the log-in popups" 30 real_window_still
}

# Closes the window the way a user does (Alt+F4 through the window manager) and waits for
# the program to end by itself; exits with 3 when it does not.
real_window_close() {
  xdotool windowactivate --sync "$window" 2>/dev/null
  real_window_close_key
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

# Alt+F4 as the keyboard sends it, which the window manager turns into a close of the
# active window. Aimed at a window (xdotool's --window), the keys are let go by events sent
# to that window, which the close has just destroyed: xdotool fails before the release,
# Alt+F4 stays held, and its repeats close every window that comes up after, so a restart
# or a refused start's box in the same X server ends by itself a moment after it starts.
real_window_close_key() { xdotool key alt+F4 2>/dev/null; }

# ---- Steps of the longer flows (tests/e2e): they start the application on a settings file
# of their own, wait for each effect with a time limit and keep a numbered screenshot of
# every step.

# The environment of a home of its own (data, settings, runtime and Documents folders);
# sets `real_window_data`, the application-data folder where the settings file lives, and
# `real_window_log`, the application's log in it.
real_window_home() {
  local home=$1
  export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime
  mkdir -p "$XDG_RUNTIME_DIR" "$home/Documents" && chmod 700 "$XDG_RUNTIME_DIR"
  real_window_data=$XDG_DATA_HOME/KorvoSoftware/KorvoVovovoda/Data
  real_window_log=$real_window_data/KorvoStudioLog.txt
  mkdir -p "$real_window_data"
  unset QT_QPA_PLATFORM
}

# Starts the window manager once and the application in the home
# that real_window_home made, its output appended to OUTPUT; sets `window` and `app`, or
# returns 2 when no window appears within SECONDS (default 30).
real_window_launch() {
  local exe=$1 output=$2 seconds=${3:-30}
  if [ -z "${real_window_wm:-}" ]; then
    openbox >/dev/null 2>&1 &
    real_window_wm=$!
    # A window mapped before the manager runs is neither maximised nor focused by it.
    real_window_wait 30 real_window_manager_runs || return 2
  fi
  # What the log says from here on is this start's: a restart in the same home keeps the
  # lines of the run before, which must not stand for the ones waited for now.
  real_window_log_start=$(real_window_count_lines "${real_window_log:-}" "")
  "$exe" >>"$output" 2>&1 &
  app=$!
  window=""
  real_window_wait "$seconds" real_window_main_found || return 2
  # A first start is maximised by the window manager a moment after it is mapped; a restart
  # in the same X session comes back at the size the window had, which may be a little
  # short of the screen: the positions are read from the window either way.
  real_window_wait 10 real_window_main_shown
  eval "$(xdotool getwindowgeometry --shell "$window")"
  real_window_x=$X real_window_y=$Y real_window_width=$WIDTH real_window_height=$HEIGHT
}

# True once the main window is on the screen; sets `window`.
real_window_main_found() {
  window=$(xdotool search --onlyvisible --name '^Korvo Vovovoda$' 2>/dev/null | head -1)
  [ -n "$window" ]
}
# True once the main window is on the screen and maximised (as wide as the screen), where
# its content's positions hold; sets `window`.
real_window_main_shown() {
  real_window_main_found || return 1
  local WIDTH=0
  eval "$(xdotool getwindowgeometry --shell "$window" 2>/dev/null)"
  [ "$WIDTH" -eq "$(xdotool getdisplaygeometry | cut -d' ' -f1)" ]
}

# True once a window manager has said it runs (its check window on the root).
real_window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Runs COMMAND... every fifth of a second until it succeeds or SECONDS have passed;
# returns 1 on the time limit.
real_window_wait() {
  local seconds=$1
  shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.2
  done
}

# real_window_wait, and on the time limit the end of the run: says what it waited for (WHAT),
# keeps a screenshot where `real_window_fail_shot` names one, and exits with 4.
real_window_expect() {
  local what=$1 seconds=$2
  shift 2
  real_window_last_difference=""
  real_window_wait "$seconds" "$@" && return 0
  echo "waited ${seconds}s in vain for $what" >&2
  # What the screen held then, for a run whose screenshots are gone with its home.
  [ -n "$real_window_last_difference" ] &&
    echo "the last two captures differed in $real_window_last_difference pixels" >&2
  echo "windows shown: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|')" >&2
  [ -n "${real_window_fail_shot:-}" ] && real_window_capture "$real_window_fail_shot"
  exit 4
}

# How many lines of FILE hold TEXT (a fixed string); 0 when there is no file.
real_window_count_lines() {
  if [ -f "$1" ]; then grep -cF -- "$2" "$1"; else echo 0; fi
}

# True when FILE holds TEXT (a fixed string) at least COUNT times (default 1).
real_window_has_line() { [ -f "$1" ] && [ "$(grep -cF -- "$2" "$1")" -ge "${3:-1}" ]; }

# How many lines of the log that this start (real_window_launch) wrote hold TEXT, and true
# when at least COUNT (default 1) do: a log kept from an earlier run counts for nothing.
real_window_count_logged() {
  tail -n +$((real_window_log_start + 1)) "$real_window_log" 2>/dev/null | grep -cF -- "$1" || true
}
real_window_logged() { [ "$(real_window_count_logged "$1")" -ge "${2:-1}" ]; }

# The screen now, as a PNG file.
real_window_capture() { import -window root "$1" 2>/dev/null; }

# The share of pixels that differ (with a small fuzz) between two pictures of one size.
real_window_difference() {
  compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | awk -v px="$(identify -format '%[fx:w*h]' "$1")" '{ printf "%.6f\n", $1 / px }'
}

# True once the screen differs from the picture BEFORE in more than a few pixels.
real_window_changed_from() {
  real_window_scratch=${real_window_scratch:-$(mktemp --suffix=.png)}
  real_window_capture "$real_window_scratch"
  local share
  share=$(real_window_difference "$1" "$real_window_scratch")
  awk -v s="$share" 'BEGIN { exit !(s > 0.0005) }'
}

# True when the screen stays the same for two captures in a row (a paint has settled);
# real_window_wait_still waits up to SECONDS for that. Raw captures compared byte for byte
# first, which is quick on a loaded machine; only when they differ are they compared with
# the small fuzz, so that a caret's blink counts as still.
real_window_still() {
  real_window_scratch=${real_window_scratch:-$(mktemp --suffix=.png)}
  local first=${real_window_scratch%.png}-still-1.rgb second=${real_window_scratch%.png}-still-2.rgb
  import -window root -depth 8 "rgb:$first" 2>/dev/null
  sleep 0.3
  import -window root -depth 8 "rgb:$second" 2>/dev/null
  cmp -s "$first" "$second" && return 0
  local size
  size=$(xdotool getdisplaygeometry | tr ' ' x)
  real_window_last_difference=$(compare -size "$size" -depth 8 -metric AE -fuzz 3% \
    "rgb:$first" "rgb:$second" null: 2>&1)
  awk -v d="$real_window_last_difference" -v px=$((${size%x*} * ${size#*x})) \
    'BEGIN { exit !(d / px <= 0.0005) }'
}
real_window_wait_still() { real_window_wait "$1" real_window_still; }

# The colour of the screen at X, Y of the window's content, as "srgb(R,G,B)".
real_window_pixel() {
  real_window_scratch=${real_window_scratch:-$(mktemp --suffix=.png)}
  real_window_capture "$real_window_scratch"
  convert "$real_window_scratch" -format "%[pixel:p{$((real_window_x + $1)),$((real_window_y + $2))}]" \
    info: 2>/dev/null
}
# True when the screen at X, Y of the content has the colour COLOUR ("srgb(R,G,B)"), or any
# colour but it when NOT stands before it.
real_window_pixel_is() {
  local colour
  colour=$(real_window_pixel "$1" "$2")
  if [ "$3" = NOT ]; then [ -n "$colour" ] && [ "$colour" != "$4" ]; else [ "$colour" = "$3" ]; fi
}

# A numbered screenshot of the step into FOLDER: NN-NAME.png; sets `real_window_last_shot`.
real_window_shot_number=0
real_window_shot() {
  local folder=$1 name=$2
  real_window_shot_number=$((real_window_shot_number + 1))
  real_window_last_shot=$(printf '%s/%02d-%s.png' "$folder" "$real_window_shot_number" "$name")
  real_window_capture "$real_window_last_shot"
}

# Mouse actions at positions of the window's content (its top-left corner is 0, 0).
real_window_move() { xdotool mousemove $((real_window_x + $1)) $((real_window_y + $2)); }
real_window_click() {
  real_window_move "$1" "$2"
  sleep 0.1
  xdotool click "${3:-1}"
}
real_window_double_click() {
  real_window_move "$1" "$2"
  sleep 0.1
  xdotool click --repeat 2 --delay 80 1
}

# A drag as a hand makes it: press, moves in STEPS steps (default 12), a rest, release.
real_window_drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 steps=${5:-12}
  real_window_move "$x1" "$y1"
  sleep 0.2
  xdotool mousedown 1
  for i in $(seq 1 "$steps"); do
    real_window_move $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.05
  done
  sleep 0.7
  xdotool mouseup 1
}

# How many windows of the application are on the screen (the main window, its dialogs, an
# open menu), and true once more than COUNT are.
real_window_shown_count() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
real_window_more_shown() { [ "$(real_window_shown_count)" -gt "$1" ]; }

# True when the window that has the focus is not the main window (a dialog or message
# box); sets `real_window_dialog` to its id.
real_window_other_active() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || return 1
  [ -n "$active" ] && [ "$active" != "$window" ] && real_window_dialog=$active
}
# True once the dialog that real_window_other_active found is no longer on the screen.
real_window_dialog_gone() { ! xwininfo -id "$real_window_dialog" 2>/dev/null | grep -q IsViewable; }
# Gives the main window the keyboard again (a closed dialog may leave it to no window).
real_window_focus() { xdotool windowactivate --sync "$window" 2>/dev/null; }

# Types TEXT into whatever has the keyboard focus (a field of a real dialog or of the window).
real_window_type() { xdotool type --delay 30 -- "$1"; }
real_window_key() { xdotool key --delay 60 "$@"; }
