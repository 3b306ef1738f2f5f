#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, in a home of its own,
# and creates a project the way a photographer does: types a name into the new-project
# panel, clicks the drop area, chooses the folder in the folder dialog, then opens the
# projects list from the navigation bar. Saves a screenshot of the list and the colour of
# the pixel in the middle of the most recent project's row, then closes the window. Each
# step waits for what the one before it opens (exit 4 names what did not come in time).
#
# Usage (under xvfb-run): create-project.sh EXECUTABLE HOME FOLDER NAME SHOT
set -uo pipefail
exe=$1 home=$2 folder=$3 name=$4 shot=$5

here=$(dirname "$0")
source "$here/../common/real-window.sh"
source "$here/home-steps.sh"
real_window_start "$exe" "$home"

home_create_project "$name" "$folder"
lists=$(real_window_count_logged ": ProjectsPanel | Opening Panel")
# PROJECTS is active while the new-item panel is open: one press closes it, the next
# opens the projects list.
home_press_projects
home_press_projects
real_window_expect "the projects list" 30 \
  real_window_logged ": ProjectsPanel | Opening Panel" $((lists + 1))
real_window_expect "the most recent project's row highlighted" 30 \
  real_window_pixel_is "$kRowX" "$kRowY" "$kHighlightedRow"
real_window_capture "$shot"
home_keep_pixel "$shot" "$kRowX" "$kRowY" "$home/row-pixel.txt"

real_window_close
