#!/usr/bin/env bash
# Starts the real application in the X server that xvfb-run provides, in a home of its own,
# and gives a new project its first item the way a photographer does: creates the project
# from a folder, chooses the album module in the new-item panel that opens beside the
# projects list, then opens the projects list again and clicks the project, which shows
# its items and its preview. Saves a screenshot and the colours of two pixels of the
# preview (its white margin and the middle of its page), then closes the window. Each step
# waits for what the one before it opens (exit 4 names what did not come in time).
#
# Usage (under xvfb-run): add-album-item.sh EXECUTABLE HOME FOLDER NAME SHOT
set -uo pipefail
exe=$1 home=$2 folder=$3 name=$4 shot=$5

here=$(dirname "$0")
source "$here/../common/real-window.sh"
source "$here/home-steps.sh"
real_window_start "$exe" "$home"

home_create_project "$name" "$folder"
# The new-item panel beside the projects list: the album module's button lies from top 72
# to 144. Choosing it makes the album and opens it, with its side panel.
albums=$(real_window_count_logged ": AlbumVovovodaView | ")
real_window_click 400 100
real_window_expect "the new album opened" 60 real_window_logged ": AlbumVovovodaView | " $((albums + 1))
real_window_expect "a still screen with the album" 30 real_window_still
# PROJECTS opens the list, then the project's row its items and its preview.
lists=$(real_window_count_logged ": ProjectsPanel | Opening Panel")
home_press_projects
real_window_expect "the projects list" 30 \
  real_window_logged ": ProjectsPanel | Opening Panel" $((lists + 1))
items=$(real_window_count_logged ": SubProjectPanel | Opening Panel")
home_open_listed_project
real_window_expect "the project's items" 30 \
  real_window_logged ": SubProjectPanel | Opening Panel" $((items + 1))
real_window_capture "$shot"
home_keep_pixel "$shot" "$kMarginX" "$kPageY" "$home/margin-pixel.txt"
home_keep_pixel "$shot" "$kPageX" "$kPageY" "$home/page-pixel.txt"

real_window_close
