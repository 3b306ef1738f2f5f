#!/usr/bin/env bash
# The end-to-end flows: the real application in a virtual X server with a small window
# manager, driven only through its window, menus, dialogs and settings file as a
# photographer would, against the local web service of tests/e2e. Every step waits for its
# effect with a time limit and leaves a numbered screenshot (NN-step.png) in OUTPUT; on a
# failure the screenshots, the application's output and log and the service's request log
# stay there too.
#
# Usage: flows.sh EXECUTABLE SERVICE OUTPUT PHOTOS
# Outside an X server it starts itself under xvfb-run (display KORVO_E2E_DISPLAY, else the
# first free one from 99). Exits 77 when a tool it needs is missing. While a flow is being
# written, KORVO_E2E_FLOWS="start_and_log_in create_project ..." runs only those and then
# leaves the window open on its display until the run is killed.
set -uo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 EXECUTABLE SERVICE OUTPUT PHOTOS" >&2
  exit 2
fi
exe=$(realpath "$1") service=$(realpath "$2") out=$3 photos=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)

for tool in xvfb-run openbox xdotool import convert compare identify exiftool sqlcipher; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/install-deps installs it)"
    exit 77
  fi
done

if [ -z "${KORVO_E2E_IN_X:-}" ]; then
  export KORVO_E2E_IN_X=1
  exec xvfb-run -a -n "${KORVO_E2E_DISPLAY:-99}" -s "-screen 0 1920x1080x24 -nolisten tcp" \
    "$0" "$@"
fi

source "$here/../common/real-window.sh"

mkdir -p "$out"
out=$(realpath "$out")
rm -f "$out"/[0-9][0-9]-*.png "$out"/[0-9][0-9][0-9]-*.png "$out"/post-*.jpg "$out"/*.txt
home=$out/home
rm -rf "$home"
mkdir -p "$home"
real_window_home "$home"
real_window_scratch=$out/.scratch.png
log=$real_window_data/KorvoStudioLog.txt
requests=$out/service-requests.txt
output=$out/app-output.txt
: >"$requests"
: >"$output"

# ---- reporting

step() {
  real_window_shot "$out" "$1"
  echo "step $(basename "$real_window_last_shot" .png)"
}

fail() {
  real_window_shot "$out" failed
  echo "FAIL: $*" >&2
  echo "screenshots, application output and log, and the service's requests are in $out" >&2
  [ -f "$log" ] && cp "$log" "$out/app-log.txt"
  exit 1
}

# Runs COMMAND... until it succeeds within SECONDS, else fails the run with WHAT.
expect() {
  local what=$1 seconds=$2
  shift 2
  real_window_wait "$seconds" "$@" || fail "$what (waited ${seconds}s)"
}

# A skipped part of a flow says why, so a green run never hides it.
skip() { echo "SKIPPED: $*"; }

cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
  [ -n "${service_pid:-}" ] && kill "$service_pid" 2>/dev/null
  [ -n "${real_window_wm:-}" ] && kill "$real_window_wm" 2>/dev/null
  [ -f "$log" ] && cp "$log" "$out/app-log.txt"
}
trap cleanup EXIT

# ---- the service and the settings file

start_service() {
  # Its certificate and key go in the run's home too, which the next run clears: the
  # service is ended by a signal, so it never removes them itself.
  HOME=$home TMPDIR=$home "$service" "$requests" >"$out/service-output.txt" 2>&1 &
  service_pid=$!
  expect "the web service printed its port" 60 grep -q '^ca=' "$out/service-output.txt"
  service_port=$(sed -n 's/^port=//p' "$out/service-output.txt")
  service_ca=$(sed -n 's/^ca=//p' "$out/service-output.txt")
  cat >"$real_window_data/KorvoVovovoda.conf" <<EOF
ServerHostProduction=127.0.0.1
ServerPort=$service_port
UpdateFeedHost=127.0.0.1:$service_port
ExtraCaCertificates=$service_ca
EOF
}

# ---- the window

# Positions are those of the window's content (0, 0 is its top-left corner, under the menu
# bar); the menu bar's titles are clicked on the screen itself.
click() {
  real_window_click "$@"
  sleep 0.3
}
# Opens the menu whose title is at TITLE_X on the screen and, once it is shown, presses
# KEYS (an item's mnemonic, or arrows from the last item up and Return).
menu() {
  local title_x=$1 shown
  shift
  shown=$(real_window_shown_count)
  xdotool mousemove "$title_x" $((real_window_y - 12)) click 1
  expect "the menu at $title_x opened" 20 real_window_more_shown "$shown"
  xdotool key --delay 150 "$@"
  sleep 0.3
}
readonly kFileMenuX=20

# Turns the wheel NOTCHES times (negative: up) over X, Y of the content.
wheel_at() {
  local x=$1 y=$2 notches=$3 button=5
  if [ "$notches" -lt 0 ]; then
    button=4 notches=$((-notches))
  fi
  real_window_move "$x" "$y"
  sleep 0.2
  xdotool click --repeat "$notches" --delay 100 "$button"
  sleep 0.3
}

# The CPU time of the application's main thread so far, in clock ticks (user + system);
# the fields after the command's name, which may hold spaces.
main_thread_ticks() { sed 's/.*) //' "/proc/$app/task/$app/stat" | awk '{ print $12 + $13 }'; }

# An idle window does nothing: once the screen has settled after WHAT, the main thread
# may use no more than a small share of a core over a few seconds.
readonly kIdleSeconds=3 kIdleCpuPercent=20
expect_idle() {
  local what=$1 before after percent
  real_window_wait_still 10
  before=$(main_thread_ticks)
  sleep $kIdleSeconds
  after=$(main_thread_ticks)
  percent=$(((after - before) * 100 / ($(getconf CLK_TCK) * kIdleSeconds)))
  echo "idle after $what: ${percent}% of a core" | tee -a "$out/idle-cpu.txt"
  [ "$percent" -le $kIdleCpuPercent ] ||
    fail "the idle window used ${percent}% of a core after $what"
}

count_in_log() { grep -cF -- "$1" "$log" 2>/dev/null || true; }

launch() {
  real_window_launch "$exe" "$output" || fail "no window \"Korvo Vovovoda\" appeared"
}

# Quits through File > Quit and waits for the program to end by itself.
quit_from_menu() { quit_by "File > Quit" menu $kFileMenuX q; }

# Quits by COMMAND... (WHAT names it) and waits for the program to end by itself.
quit_by() {
  local what=$1 shut_down
  shift
  shut_down=$(count_in_log "Korvo Vovovoda has shut down")
  "$@"
  expect "the application ended after $what" 60 bash -c "! kill -0 $app 2>/dev/null"
  wait "$app"
  local status=$?
  app=""
  [ $status -eq 0 ] || fail "the application ended with status $status"
  real_window_has_line "$log" "Korvo Vovovoda has shut down" $((shut_down + 1)) ||
    fail "no shut-down line for this run in the log"
}

source "$here/flow-steps.sh"
source "$here/flow-steps-modules.sh"

start_service
for flow in ${KORVO_E2E_FLOWS:-start_and_log_in create_project album_setup design branding collage exports restart_and_compare quit_while_typing switch_across_projects quit_with_share_popup}; do
  echo "== flow: $flow"
  declare -F "flow_$flow" >/dev/null || fail "no flow named $flow"
  "flow_$flow"
done
if [ -n "${KORVO_E2E_FLOWS:-}" ]; then
  # A chosen part of the run leaves the window open for a look (until killed).
  sleep infinity &
  echo $! >"$out/pause.pid"
  echo "PAUSED after: $KORVO_E2E_FLOWS (DISPLAY=$DISPLAY XAUTHORITY=${XAUTHORITY:-}; kill $(cat "$out/pause.pid") ends it)"
  wait $!
fi
check_logs
echo "PASS: every flow"
