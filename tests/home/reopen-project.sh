#!/usr/bin/env bash
# Starts the real application again in a home where a project with photographs and an item
# was made by an earlier run, so no project is open, and clicks the most recent project in
# the projects list that the start opens by itself, which shows its items and its preview.
# Saves a screenshot and the colour of the pixel in the middle of the preview's page, then
# closes the window. Each step waits for what the one before it opens (exit 4 names what
# did not come in time).
#
# Usage (under xvfb-run): reopen-project.sh EXECUTABLE HOME SHOT
set -uo pipefail
exe=$1 home=$2 shot=$3

here=$(dirname "$0")
source "$here/../common/real-window.sh"
source "$here/home-steps.sh"
real_window_start "$exe" "$home"

real_window_expect "the projects list that the start opens" 30 \
  real_window_logged ": ProjectsPanel | Opening Panel"
home_open_listed_project
real_window_capture "$shot"
home_keep_pixel "$shot" "$kPageX" "$kPageY" "$home/page-pixel.txt"

real_window_close
